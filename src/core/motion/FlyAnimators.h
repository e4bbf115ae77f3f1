#pragma once

#include "core/motion/FlySettings.h"
#include "engine/animation/Tween.h"

// Each animator lives on a root node of its own, made on first use, and hosts the routines of its flights.
namespace QFN {

/// A launch under way.
struct FlyRoutineData {
    RoutineHandle Routine;
    /// In the order of launching.
    std::vector<Tween> PathTweeners;

    /// Launches no more, and leaves the items in the air where they are.
    void Stop();
};

/// Flies a series of items along curves that bow to alternate sides.
class DoFlyAnimator : public Component {
public:
    using SoundMethod = std::function<void(const std::string& soundId)>;

    [[nodiscard]] static DoFlyAnimator& Instance();

    /// Without a sound method there is no start sound.
    std::shared_ptr<FlyRoutineData> Launch(DoFlySettings doFly, SoundMethod playSoundMethod = {});
};

/// Flies one goal icon through a middle point, by curves.
class GoalIconFlyAnimator : public Component {
public:
    [[nodiscard]] static GoalIconFlyAnimator& Instance();

    void Launch(GoalIconFlySettings flySettings);
};

/// Flies one goal icon through way-points, mirrored on the left half of the board.
class WaypointFlyAnimator : public Component {
public:
    [[nodiscard]] static WaypointFlyAnimator& Instance();

    /// `matchIndex` staggers the icons of one match; -1 adds no delay. `centerPosition` is the board's.
    void Launch(GoalIconFlySettings flySettings, int matchIndex, Vec2 centerPosition);
};

}  // namespace QFN
