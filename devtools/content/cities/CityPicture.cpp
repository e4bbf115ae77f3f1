// Elements are written with y negated, since SVG's axis points down; a fragment moves them into view.
#include "content/cities/CityPicture.h"

#include "content/art/SpriteCatalog.h"

namespace QFN::Content {
namespace {

// RiverWidth is the nominal width: PaintRiver derives its banks, quay and water from it, and
// IsFree and FillRows use it to keep props off them.
constexpr float Width = CityPlan::Width, RoadWidth = CityPlan::RoadWidth, DistrictHeight = CityPlan::DistrictHeight;
constexpr float RiverWidth = 520;
constexpr float RowHeight = 400;
constexpr float StreetWidth = 76;

std::string Line(std::span<const Vec2> points) {
    std::string path;
    for (const Vec2 point : points) path += fmt::format("{}{:.0f} {:.0f}", path.empty() ? 'M' : 'L', point.x, -point.y);
    return path;
}

std::string Stroke(std::string_view path, std::string_view colour, float width, std::string_view more = "") {
    return fmt::format(R"(<path d="{}" fill="none" stroke="{}" stroke-width="{}" stroke-linejoin="round" {}/>)", path,
                       colour, width, more);
}

std::string Oval(Vec2 centre, Vec2 radii, std::string_view fill, std::string_view more = "") {
    return fmt::format(R"(<ellipse cx="{:.0f}" cy="{:.0f}" rx="{:.0f}" ry="{:.0f}" fill="{}" {}/>)", centre.x,
                       -centre.y, radii.x, radii.y, fill, more);
}

const Data& SightOf(const CityPlan::District& district) {
    return district.description[district.description.Find("wonder") ? "wonder" : "sight"];
}

}  // namespace

// Grounds are drawn in the order they are added, so the streets lie under the districts and the
// road over both. The districts come before the rows because they reserve the room of the sights.
// One generator serves every random choice, so a call added or moved changes what is chosen after
// it. The city, plan and sprites are kept by reference and must outlive the picture.
CityPicture::CityPicture(const Data& city, const CityPlan& plan, SpriteCatalog& sprites)
    : _city(city), _plan(plan), _sprites(sprites), _random(city["seed"].AsInt()) {
    PaintStreets();
    for (const auto& district : plan.districts) PaintDistrict(district);
    PaintRoad();
    FillRows();
    LineRoad();
    // The lowest feet are nearest to the viewer, so they come last and cover what stands behind.
    // Props at the same height keep their order.
    std::ranges::stable_sort(_props, std::greater(), [](const Prop& prop) { return prop.box.y; });
}

Vec2 CityPicture::SizeOf(const Data& sprite) const {
    const SpritePlan* plan = _sprites.Find(sprite);
    if (!plan) sprite.Fail(fmt::format("there is no sprite '{}'", sprite.ToText()));
    return plan->size;
}

const Data& CityPicture::Pick(std::string_view list) {
    const Data::List& choices = _city[list].AsList();
    if (choices.empty()) _city.Fail(fmt::format("a city needs a list of {}", list));
    return choices[_random() % choices.size()];
}

// The sprite's foot lies below the centre by 42% of its height, at most 360: 252 for a sprite 600
// high, but 360 rather than 420 for one of 1000.
Rect CityPicture::SightBox(const CityPlan::District& district) const {
    const Vec2 size = SizeOf(SightOf(district));
    return {district.centre.x - size.x / 2, district.centre.y - std::min(size.y * 0.42f, 360.f), size.x, size.y};
}

// The sine is 0 where the road passes the district's centre, so there the river's middle lies 40
// below that centre. The painting, the free room and the greenery all follow this one curve.
float CityPicture::RiverY(const CityPlan::District& district, float x) {
    return district.centre.y - 40 + 60 * std::sin((x - CityPlan::RoadX(district.centre.y)) / 420);
}

void CityPicture::PaintStreets() {
    for (float y = 0; y < _plan.Height(); y += RowHeight) {
        // The street's middle lies 52 below the row's line, so its upper edge is 14 below the feet
        // of the houses.
        const std::string path = fmt::format("M0 {}H{}", StreetWidth / 2 + 14 - y, Width);
        _grounds.push_back({y - RowHeight, y + RowHeight,
                            Stroke(path, Colour("kerb"), StreetWidth + 40) +
                                Stroke(path, Colour("street"), StreetWidth) +
                                Stroke(path, "#ffffffb0", 5, R"(stroke-dasharray="36 40")")});
    }
}

void CityPicture::PaintDistrict(const CityPlan::District& district) {
    const Vec2 centre = district.centre;
    const auto paint = [&](std::string elements) {
        _grounds.push_back({centre.y - DistrictHeight, centre.y + DistrictHeight, std::move(elements)});
    };
    if (district.ground == "river") {
        PaintRiver(district);
    } else if (district.ground == "park" || district.ground == "square") {
        const Vec2 lawn{Width / 2 + district.side * 520, centre.y};
        paint(Oval(lawn, {1190, 610}, Colour("kerb")) + Oval(lawn, {1170, 590}, Colour("hedge")) +
              Oval(lawn - Vec2(0, 8), {1146, 562}, Colour("lawn")));
        for (int tuft = 0; tuft < 26; ++tuft) {
            const Vec2 place = lawn + Vec2(Between(-800, 800), Between(-380, 380));
            paint(Oval(place, {Between(50, 130), 26}, "#ffffff1c"));
        }
    } else if (district.ground != "streets") {
        district.description.Fail("a district's ground is streets, park, square or river");
    }
    if (SightOf(district).IsNull()) return;

    const Rect box = SightBox(district);
    const Vec2 foot{centre.x, box.y + 50}, radii{box.width / 2 + 70, 150};
    if (district.ground == "square") {
        paint(Oval(foot - Vec2(0, 12), radii + 14.f, Colour("roadEdge")) + Oval(foot, radii, Colour("road")) +
              Oval(foot, radii - 34.f, "none", R"(stroke="#ffffff90" stroke-width="10" stroke-dasharray="44 22")"));
    }
    _props.push_back({SightOf(district).AsString(), box});
    // The room reaches from 110 below the foot to 50 short of the sprite's top, counted up to 620:
    // 570 above the foot for a sprite 1000 high. Higher up, houses may stand behind it.
    _reserved.push_back({box.x, box.y - 110, box.width, std::min(box.height, 620.f) + 60});
}

void CityPicture::PaintRiver(const CityPlan::District& district) {
    std::vector<Vec2> course;
    for (float x = -64; x <= Width + 64; x += 32) course.emplace_back(x, RiverY(district, x));
    // Wide strokes come first, so that they remain as borders of the narrower ones. The quay moves
    // up by 12 and the water down by 12, which leaves the quay about 44 wide on the upper bank and
    // covers it on the lower. The raw strings need their own delimiter because they hold a bracket
    // followed by a quote.
    const std::string path = Line(course);
    std::string river = Stroke(path, Colour("lawn"), RiverWidth + 420) +
                        Stroke(path, Colour("kerb"), RiverWidth + 110) +
                        Stroke(path, Colour("quay"), RiverWidth + 20, R"svg(transform="translate(0 -12)")svg") +
                        Stroke(path, Colour("water"), RiverWidth - 20, R"svg(transform="translate(0 12)")svg") +
                        Stroke(path, "#ffffff20", RiverWidth - 150) + Stroke(path, "#ffffff18", RiverWidth - 320);
    for (int ripple = 0; ripple < 34; ++ripple) {
        const float x = Between(0, Width), y = RiverY(district, x) + Between(-200, 190);
        river += Stroke(fmt::format("M{:.0f} {:.0f}q18 14 36 0q18 14 36 0", x, -y), "#ffffff90", 7,
                        R"(stroke-linecap="round")");
    }

    // The bridge follows the road's own curve from 310 below the river's middle to 310 above, past
    // the water on both sides.
    const float reach = RiverWidth / 2 + 50, middle = RiverY(district, CityPlan::RoadX(district.centre.y));
    std::vector<Vec2> span;
    for (float y = middle - reach; y <= middle + reach; y += 20) span.emplace_back(CityPlan::RoadX(y), y);
    const std::string bridge = Line(span);
    river += Stroke(bridge, "#0a306040", RoadWidth + 130, R"svg(transform="translate(26 10)")svg") +
             Stroke(bridge, Colour("quay"), RoadWidth + 150, R"(stroke-dasharray="56 130")") +
             Stroke(bridge, Colour("quay"), RoadWidth + 104) + Stroke(bridge, "#fffaf0", RoadWidth + 86);
    _grounds.push_back({district.centre.y - DistrictHeight, district.centre.y + DistrictHeight, river});
}

void CityPicture::PaintRoad() {
    // Each fragment draws the road's whole length, so that its dashes meet across the seams.
    const std::string path = Line(_plan.road);
    constexpr auto round = R"(stroke-linecap="round")";
    // The range of the whole map puts the road into every fragment. The dashes are 220 wide and
    // the edge over them 196, so they remain as a strip of 12 along each side.
    _grounds.push_back(
        {0, _plan.Height(),
         Stroke(path, "#1a204030", RoadWidth + 56, R"svg(stroke-linecap="round" transform="translate(0 16)")svg") +
             Stroke(path, Colour("roadEdge"), RoadWidth + 44, round) +
             Stroke(path, "#ffffff70", RoadWidth + 30, R"(stroke-dasharray="44 12")") +
             Stroke(path, Colour("roadEdge"), RoadWidth + 6, round) +
             Stroke(path, Colour("road"), RoadWidth - 4, round) + Stroke(path, "#ffffff48", RoadWidth - 70, round)});
}

// Tests a single point against the river, the road and the reserved rooms. Other props do not
// count, so a caller that minds them has to check for itself.
bool CityPicture::IsFree(Vec2 point, float margin) const {
    const auto& district = _plan.DistrictAt(point.y);
    if (district.ground == "river" && std::abs(point.y - RiverY(district, point.x)) < RiverWidth / 2 + 20) return false;
    return _plan.DistanceToRoad(point) > RoadWidth / 2 + margin &&
           std::ranges::none_of(_reserved, [&](const Rect& rect) { return rect.Contains(point); });
}

bool CityPicture::TryPlace(const Data& sprite, Vec2 foot, float scale) {
    const Vec2 size = SizeOf(sprite) * scale;
    // Five points stand for the sprite's shape: two at its base, two nearly halfway up and one
    // near the top. Only the base keeps the extra margin, so its points must be more than 121 from
    // the road's middle and the others more than 95.
    for (const Vec2 share : {Vec2(-0.45f, 0), Vec2(0.45f, 0), Vec2(-0.4f, 0.45f), Vec2(0.4f, 0.45f), Vec2(0, 0.85f)}) {
        if (!IsFree(foot + share * size, share.y > 0 ? 0 : 26)) return false;
    }
    _props.push_back({sprite.AsString(), {std::round(foot.x - size.x / 2), std::round(foot.y), size.x, size.y}});
    return true;
}

void CityPicture::FillRows() {
    // These ovals reach 40 further sideways and 30 further up than the painted lawns, and the
    // river's strip 20 past its banks, so houses and cars stop short of the green. A lawn that
    // moves in PaintDistrict has to move here too.
    const auto isGreen = [&](Vec2 point) {
        const auto& district = _plan.DistrictAt(point.y);
        if (district.ground == "river") return std::abs(point.y - RiverY(district, point.x)) < RiverWidth / 2 + 230;
        const Vec2 fromLawn = point - Vec2(Width / 2 + district.side * 520, district.centre.y);
        return district.ground != "streets" && glm::length(fromLawn / Vec2(1230, 640)) < 1;
    };
    for (float y = 0; y < _plan.Height(); y += RowHeight) {
        for (float x = Between(-140, -40); x < Width;) {
            const Data& house = Pick("houses");
            const float width = SizeOf(house).x;
            const Vec2 foot{x + width / 2, y};
            // Neighbouring houses overlap by 4, which leaves no gap. Where a house finds no room,
            // the row moves on by 40 and tries another pick.
            x += !isGreen(foot) && TryPlace(house, foot) ? width - 4 : 40;
        }
        for (float x = Between(0, 400); x < Width; x += Between(380, 900)) {
            if (const Vec2 foot{x, y - StreetWidth}; !isGreen(foot)) TryPlace(Pick("cars"), foot);
        }
    }
    // Greenery fills what the houses left.
    std::vector<Rect> taken;
    // A snapshot of the sights, houses and cars, each from 110 below its foot to 270 above and 30
    // wider on both sides. Plants are not added, so they may overlap each other.
    for (const Prop& prop : _props) taken.push_back({prop.box.x - 30, prop.box.y - 110, prop.box.width + 60, 380});
    for (float y = 50; y < _plan.Height(); y += RowHeight / 3) {
        for (float x = Between(0, 120); x < Width; x += Between(130, 230)) {
            const Vec2 foot{x, y + Between(-24, 24)};
            // Leaves out the last 130 below each row, where the street runs: a foot at 690 gives
            // 290, which is over 270, and is skipped. Lawns are painted over the streets, so
            // plants may stand there.
            if (!isGreen(foot) && std::fmod(foot.y, RowHeight) > RowHeight - 130) continue;
            if (std::ranges::any_of(taken, [&](const Rect& rect) { return rect.Contains(foot); })) continue;
            TryPlace(Pick("plants"), foot, Between(0.85f, 1.15f));
        }
    }
}

void CityPicture::LineRoad() {
    // Lamps stand halfway between two levels, from 0.5 in steps of 2 to 98.5, so the places on
    // either side that give the direction stay on the road.
    for (float level = 0.5f; level < CityPlan::LevelCount - 1; level += 2) {
        const Vec2 along = glm::normalize(_plan.LevelPlace(level + 0.2f) - _plan.LevelPlace(level - 0.2f));
        // The sign keeps the lamp on the upper side of the road whichever way it bends: the
        // directions (0.6, 0.8) and (-0.6, 0.8) give (-0.8, 0.6) and (0.8, 0.6).
        const Vec2 aside = Vec2(-along.y, along.x) * (along.x > 0 ? 1.f : -1.f);
        TryPlace(_city["lamp"], _plan.LevelPlace(level) + aside * (RoadWidth / 2 + 56));
    }
}

std::string CityPicture::Fragment(int index) const {
    const float bottom = index * CityPlan::FragmentHeight, top = bottom + CityPlan::FragmentHeight;
    std::string elements;
    for (const Ground& ground : _grounds) {
        if (ground.top > bottom && ground.bottom < top) elements += ground.elements;
    }
    std::map<std::string, Vec2> used;
    for (const auto& [sprite, box] : _props) {
        // A prop on a seam goes into both fragments. The 40 leaves room for its shadow, which
        // reaches 10 below the foot.
        if (box.y + box.height < bottom || box.y - 40 > top) continue;
        const Vec2 size = used.try_emplace(sprite, SizeOf(sprite)).first->second;
        elements += Oval({box.x + box.width * 0.54f, box.y + 8}, {box.width * 0.52f, 18}, "#1a20402c");
        elements += fmt::format(R"svg(<use href="#{}" transform="translate({:.0f} {:.0f}) scale({:.2f})"/>)svg", sprite,
                                box.x, -box.y - box.height, box.width / size.x);
    }
    std::string definitions;
    for (const auto& [sprite, size] : used) {
        definitions += fmt::format(R"(<g id="{0}"><image href="sprite/{0}" width="{1}"/></g>)", sprite, size.x);
    }
    // The shift brings the negated y into view: in fragment 1 the top is 4096, so a point at 3000
    // lands 1096 below the upper edge.
    return fmt::format(
        R"svg(<defs>{}</defs><rect width="100%" height="100%" fill="{}"/><g transform="translate(0 {})">{}</g>)svg",
        definitions, Colour("ground"), top, elements);
}

}  // namespace QFN::Content
