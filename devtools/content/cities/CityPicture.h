#pragma once

#include <random>

#include "content/cities/CityPlan.h"

namespace QFN::Content {

class SpriteCatalog;

/// The painting of a whole city, from which its fragments are cut. The same description always gives the same picture.
class CityPicture {
public:
    CityPicture(const Data& city, const CityPlan& plan, SpriteCatalog& sprites);

    /// The SVG elements of one fragment, counted from 0 at the bottom.
    [[nodiscard]] std::string Fragment(int index) const;
    /// Where a district's wonder or sight stands.
    [[nodiscard]] Rect SightBox(const CityPlan::District& district) const;
    /// The streets cross the map from side to side, this far apart, with a pavement on either side.
    static constexpr float StreetSpacing = 400, FirstStreetY = -52, PavementOffset = 48;

    /// The middle of the river that crosses a district.
    [[nodiscard]] static float RiverY(const CityPlan::District& district, float x);

private:
    struct Ground {
        float bottom, top;
        std::string elements;
    };
    struct Prop {
        std::string sprite;
        Rect box;
    };

    void PaintDistrict(const CityPlan::District& district);
    void PaintRiver(const CityPlan::District& district);
    void PaintStreets();
    void PaintRoad();
    void LineRoad();
    void FillRows();
    /// Stands a sprite on a point, if there is room.
    bool TryPlace(const Data& sprite, Vec2 foot, float scale = 1);
    [[nodiscard]] bool IsFree(Vec2 point, float margin) const;
    [[nodiscard]] Vec2 SizeOf(const Data& sprite) const;
    [[nodiscard]] std::string Colour(std::string_view name) const { return _city["colors"][name].AsString(); }
    [[nodiscard]] const Data& Pick(std::string_view list);
    [[nodiscard]] float Between(float low, float high) { return low + (high - low) * (_random() % 1024) / 1024; }

    const Data& _city;
    const CityPlan& _plan;
    SpriteCatalog& _sprites;
    std::mt19937 _random;
    std::vector<Ground> _grounds;
    std::vector<Prop> _props;
    /// What houses and trees keep out of.
    std::vector<Rect> _reserved;
};

}  // namespace QFN::Content
