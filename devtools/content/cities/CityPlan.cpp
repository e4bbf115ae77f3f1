#include "content/cities/CityPlan.h"

#include <numbers>

namespace QFN::Content {
namespace {

constexpr float FirstDistrictY = 1366;
/// High enough that the first level stands clear of the big Level button over the bottom bar.
constexpr float FirstLevelY = 1000;
/// How far the road bends from the middle: the markers at its bends stand clear of the HUD's side buttons.
constexpr float Swing = 420;
constexpr float RoomOffset = 330;
constexpr float RoadStep = 20;
/// Keeps the last level and its wonder clear of the HUD.
constexpr float Headroom = 1100;

}  // namespace

CityPlan::CityPlan(const Data& list) {
    for (const Data& district : list.AsList()) {
        const float side = districts.size() % 2 == 0 ? -1 : 1;
        const Data* x = district.Find("x");
        const Vec2 centre{Width / 2 + (x ? x->AsFloat() : side * RoomOffset),
                          FirstDistrictY + districts.size() * DistrictHeight};
        districts.push_back({district, district["ground"].AsString(), centre, side});
    }
    if (districts.size() < 2) list.Fail("a city needs at least two districts");

    road.emplace_back(RoadX(FirstLevelY), FirstLevelY);
    for (float y = FirstLevelY; y < districts.back().centre.y; y += 0.25f) {
        if (const Vec2 point{RoadX(y), y}; glm::distance(point, road.back()) >= RoadStep) road.push_back(point);
    }
}

int CityPlan::FragmentCount() const { return std::ceil((road.back().y + Headroom) / FragmentHeight); }

float CityPlan::RoadX(float y) {
    // The second harmonic squares the bends, which widens the districts.
    const float phase = (y - FirstDistrictY) / DistrictHeight * std::numbers::pi_v<float>;
    return Width / 2 + Swing * (1.1f * std::cos(phase) - 0.1f * std::cos(3 * phase));
}

Vec2 CityPlan::LevelPlace(float level) const {
    const float along = level / (LevelCount - 1) * (road.size() - 1);
    const size_t before = std::min<size_t>(along, road.size() - 2);
    return glm::round(glm::mix(road[before], road[before + 1], along - before));
}

float CityPlan::DistanceToRoad(Vec2 point) const {
    float nearest = Width;
    auto place = std::ranges::lower_bound(road, point.y - DistrictHeight / 2, {}, [](Vec2 on) { return on.y; });
    for (; place != road.end() && place->y < point.y + DistrictHeight / 2; ++place) {
        nearest = std::min(nearest, glm::distance(point, *place));
    }
    return nearest;
}

const CityPlan::District& CityPlan::DistrictAt(float y) const {
    const long index = std::lround((y - FirstDistrictY) / DistrictHeight);
    return districts[std::clamp<long>(index, 0, districts.size() - 1)];
}

}  // namespace QFN::Content
