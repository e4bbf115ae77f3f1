#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/Enum.h"
#include "engine/animation/Curve.h"
#include "engine/scene/Node.h"

namespace QFN {

/// One launch of icons across the screen. Positions are in the world, times in seconds.
struct DoFlySettings {
    /// Whose callbacks these are. Once it is gone none is called, nothing more is launched, and what arrives is
    /// destroyed.
    Owner owner = Owner::Forever();

    Vec2 fromPos{};
    Vec2 toPos{};
    int stepsCount = 10;
    float startDelay = 0.1f;
    float stepDelay = 0.1f;
    float flightDuration = 0.9f;

    std::function<void()> onStartCallback;
    /// After the last of `stepsCount` arrivals.
    std::function<void()> onEndCallback;
    /// As each item starts to move, in place of the start sound.
    std::function<void()> onSingleStartCallback;
    /// With the number of earlier arrivals.
    std::function<void(int)> onTargetReachedCallback;
    /// Makes one item. Null skips it.
    std::function<Node*()> factoryMethod;
    std::function<void(Node&)> releaseMethod;

    /// How far a path bows, as a share of its length.
    float maxPrepOffset = 0.2f;
    float minPrepOffset = 0;
    float startSoundDelay = 0;
    std::string startSoundUid;
    /// The wind-up's sideways jitter as a share of the distance, and its height as a share of the rise.
    Vec2 AnticipationMultipliers{};
    Ease easeType = Ease::InOutSine;
};

QFN_ENUM(GoalFlyMode, int, GoalFlyAnimator, DoFlyAnimator, WaypointAnimator);

/// The flight of one icon from the board to the goal panel.
struct GoalIconFlySettings : DoFlySettings {
    Vec2 midPos{};
    /// Also the whole of a way-point flight.
    float flightDurationFirstSegment = 0;
    float flightDurationSecondSegment = 0;
    /// Progress over each segment's own time.
    Curve motionFirstSegment;
    Curve motionSecondSegment;
    /// Offsets over the whole flight's time. Each segment takes its own x curve and the other segment's y curve.
    Curve motionSecondaryX;
    Curve motionSecondaryY;
    Curve motionSecondSecondaryX;
    Curve motionSecondSecondaryY;

    GoalFlyMode flyMode = GoalFlyMode::GoalFlyAnimator;
    /// The way-points from the start, for an icon on the right half of the board.
    std::vector<Vec3> relativeWaypointsTemplate;
    float additionalPerTileDelay = 0;
    /// Between showing the icon and moving it.
    float rocketRelatedDelay = 0;
    /// A random factor within the limits replaces the match index.
    bool overridePerTileDelay = false;
    bool disableXMirroring = false;
    Vec2 randomTileDelayLimits{};
};

}  // namespace QFN
