#pragma once

#include "base/Data.h"
#include "base/Math.h"

namespace QFN::Content {

/// Where everything lies on a city's map, in reference pixels from the bottom left corner. The road swings from side
/// to side, and each swing leaves room for one district.
class CityPlan {
public:
    static constexpr float Width = 2048, FragmentHeight = 2048, DistrictHeight = 1200, RoadWidth = 190;
    static constexpr int LevelCount = 100;

    struct District {
        Data description;
        std::string ground;
        /// The middle of the room that the road leaves.
        Vec2 centre;
        /// 1 if that room is on the right, else -1.
        float side;
    };

    explicit CityPlan(const Data& districts);

    [[nodiscard]] int FragmentCount() const;
    [[nodiscard]] float Height() const { return FragmentCount() * FragmentHeight; }
    [[nodiscard]] static float RoadX(float y);
    /// Counted from 0; a fraction lies between two levels.
    [[nodiscard]] Vec2 LevelPlace(float level) const;
    [[nodiscard]] float DistanceToRoad(Vec2 point) const;
    [[nodiscard]] const District& DistrictAt(float y) const;

    std::vector<District> districts;
    /// Evenly spaced points, from the first level to the last.
    std::vector<Vec2> road;
};

}  // namespace QFN::Content
