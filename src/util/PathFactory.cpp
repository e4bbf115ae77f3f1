/*
 * Builds lists of points with z at 0 that end exactly at `end`. The bowed points come from one
 * helper, which moves along the straight line and then sideways in proportion to its length, so a
 * path keeps its shape at any distance. The anticipation variant puts two points in front of the
 * random path.
 */
#include "util/PathFactory.h"

#include "base/Random.h"

namespace QFN::PathFactory {
namespace {

/// The point a share `along` of the way and a share `aside` of the distance to its left.
Vec3 Beside(Vec2 start, Vec2 end, float along, float aside) {
    // `left` is `way` turned a quarter, equally long, so `aside` needs no scaling: from (0,0) to
    // (4,0), 0.25 along and 0.5 aside gives (1,2).
    const Vec2 way = end - start;
    const Vec2 left = glm::length(way) > 0.00001f ? Vec2{-way.y, way.x} : Vec2{};
    return {start + way * along + left * aside, 0};
}

}  // namespace

Points GetThreePointsRandomPath(Vec2 start, Vec2 end, float minPrepOffset, float maxPrepOffset, float mod) {
    const float first = Random::Range(minPrepOffset, maxPrepOffset);
    const float second = Random::Range(minPrepOffset, maxPrepOffset);
    return {Beside(start, end, 0.25f, first * mod), Beside(start, end, 0.75f, second * mod), {end, 0}};
}

Points GetThreePointsRandomPathWithAnticipation(Vec2 start, Vec2 end, float minPrepOffset, float maxPrepOffset,
                                                Vec2 anticipationMultipliers, float mod) {
    Points points = GetThreePointsRandomPath(start, end, minPrepOffset, maxPrepOffset, mod);
    // The absolute value keeps the range's lower end at or below its upper end when the multiplier
    // is negative.
    const float jitter = std::abs(anticipationMultipliers.x * glm::distance(start, end));
    const Vec2 windUp = start + Vec2{Random::Range(-jitter, jitter), (end.y - start.y) * anticipationMultipliers.y};
    points.insert(points.begin(), {Vec3{start, 0}, Vec3{windUp, 0}});
    return points;
}

Points GetCircPath(Vec2 start, Vec2 end, float eccentricity) {
    constexpr int Steps = 20;
    Points points;
    points.reserve(Steps);
    for (int i = 1; i < Steps; ++i) {
        const float along = static_cast<float>(i) / Steps;
        // The root peaks at 0.5 halfway, so an eccentricity of 1 gives a half circle.
        points.push_back(Beside(start, end, along, std::sqrt(along * (1 - along)) * eccentricity));
    }
    points.emplace_back(end, 0);
    return points;
}

Points GetTwoPointsSimplePath(Vec2 start, Vec2 end, float prepOffsetPercent) {
    return {Beside(start, end, 0.25f, prepOffsetPercent), {end, 0}};
}

}  // namespace QFN::PathFactory
