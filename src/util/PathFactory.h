#pragma once

#include <vector>

#include "base/Math.h"

/// The points that flying icons and board effects pass through. None but the path with anticipation holds its start.
/// Offsets are shares of the distance, to the left of the flight when positive.
namespace QFN::PathFactory {

using Points = std::vector<Vec3>;

/// Bows at a quarter and three quarters of the way, to the side given by the sign of `mod`.
[[nodiscard]] Points GetThreePointsRandomPath(Vec2 start, Vec2 end, float minPrepOffset, float maxPrepOffset,
                                              float mod);

/// The same, behind the start and a wind-up point: `anticipationMultipliers` is its sideways jitter and its height.
[[nodiscard]] Points GetThreePointsRandomPathWithAnticipation(Vec2 start, Vec2 end, float minPrepOffset,
                                                              float maxPrepOffset, Vec2 anticipationMultipliers,
                                                              float mod);

/// Twenty points of a half ellipse over the chord.
[[nodiscard]] Points GetCircPath(Vec2 start, Vec2 end, float eccentricity);

[[nodiscard]] Points GetTwoPointsSimplePath(Vec2 start, Vec2 end, float prepOffsetPercent);

}  // namespace QFN::PathFactory
