#include "content/cities/Cities.h"

#include <numbers>

#include "content/Values.h"
#include "content/art/SpriteCatalog.h"
#include "content/cities/CityPicture.h"
#include "content/configs/ConfigSources.h"

namespace QFN::Content {
namespace {

/// One pixel for each of the canvas's, when the map fills its width.
constexpr float Density = 1080 / CityPlan::Width;
constexpr float CoverMargin = 40;
constexpr Vec2 MarkerSize{300, 300};
constexpr float FabricTile = 96;

Data Pair(Vec2 point) { return Data::List{point.x, point.y}; }
Data Point(Vec2 point) { return Data::Map{{"X", point.x}, {"Y", point.y}}; }

/// A wonder wrapped in sheets, with its shape showing through and scaffolding in front.
std::string CoverDrawing(const std::string& wonder, Vec2 size) {
    std::string poles;
    const float foot = size.y - 30, height = std::min(size.y * 0.55f, 400.f);
    for (const float left : {24.f, size.x - 164}) {
        poles += fmt::format("M{0} {1}v-{2}M{3} {1}v-{2}", left, foot, height, left + 140);
        for (float y = foot - 20; y - 110 > foot - height; y -= 110) {
            poles += fmt::format("M{} {}l140 -110m16 0h-172", left, y);
        }
    }
    return fmt::format(
        R"svg(<defs><g id="wonder"><image href="sprite/{0}" x="{1}" y="{1}"/></g>
<filter id="grow"><feGaussianBlur in="SourceAlpha" stdDeviation="11"/><feColorMatrix values="0 0 0 0 1 0 0 0 0 1 0 0 0 0 1 0 0 0 30 -1.5"/></filter>
<filter id="sketch"><feColorMatrix values=".3 .4 .1 0 0 .25 .35 .1 0 .2 .1 .15 .05 0 .68 0 0 0 .6 0"/></filter>
<pattern id="weave" width="56" height="56" patternUnits="userSpaceOnUse"><path d="M0 0h56v56H0z" fill="#8fb8ee"/><path d="M0 2h56M2 0v56" stroke="#e4f0ff" stroke-width="3"/></pattern>
<mask id="shape"><use href="#wonder" filter="url(#grow)"/></mask></defs>
<rect width="{2}" height="{3}" fill="url(#weave)" mask="url(#shape)"/><use href="#wonder" filter="url(#sketch)"/>
<g fill="none" stroke-linecap="round"><path d="{4}" stroke="#7a4a1c" stroke-width="17"/><path d="{4}" stroke="#f0b45a" stroke-width="9"/>
<path d="M14 {5}H{6}" stroke="#a8321e" stroke-width="44"/><path d="M14 {5}H{6}" stroke="#fff" stroke-width="32"/></g>
<path d="M14 {5}H{6}" stroke="#ff5a3c" stroke-width="32" stroke-dasharray="44"/>)svg",
        wonder, CoverMargin, size.x, size.y, poles, foot - 6, size.x - 14);
}

class Composer {
public:
    Composer(Build& build, const Definition& city)
        : _build(build), _city(city), _plan(city.value["districts"]), _picture(city.value, _plan, build.Sprites()) {}

    void Compose() {
        AddFragments();
        PlaceLevels();
        for (const auto& district : _plan.districts) {
            if (district.description.Find("wonder")) PlaceWonder(district);
            if (district.description.Find("cover")) PlaceCover(district);
            PlaceDecorations(district);
            PlaceWalkers(district);
        }
    }

private:
    std::string FragmentName(int index) const { return fmt::format("{}_map_{:02}", _city.name, index + 1); }

    void Contribute(std::string_view config, const std::string& uid, Data::Map fields) {
        _build.Configs().Contribute(config, uid, At(_city.value.origin, std::move(fields)));
    }

    /// A sprite of the city's bundle, with a texture of its own unless an atlas is named.
    void Declare(const std::string& name, Vec2 size, std::string drawing, const std::string& atlas = "none",
                 Data::Map more = {}) {
        Data::Map options{{"draw", std::move(drawing)}, {"size", Pair(size)}, {"density", Density}, {"atlas", atlas}};
        for (auto& [key, value] : more) options.insert_or_assign(key, std::move(value));
        _build.Sprites().Declare(
            {name, At(_city.value.origin, options), fmt::format("downloadable/{}/city", _city.name), _city.file});
    }

    void AddFragments() {
        const Vec2 size{CityPlan::Width, CityPlan::FragmentHeight};
        Data::List fragments;
        for (int index = 0; index < _plan.FragmentCount(); ++index) {
            Declare(FragmentName(index), size, _picture.Fragment(index));
            fragments.emplace_back(Data::Map{{"Uid", FragmentName(index)}, {"Size", Pair(size)}});
        }
        Contribute("LocationConfig", _city.name,
                   {{"AssetPrefix", _city.name + "_map"},
                    {"NumberOfFragments", _plan.FragmentCount()},
                    {"FragmentSize", Pair(size)},
                    {"Fragments", std::move(fragments)}});
    }

    void PlaceLevels() {
        for (int level = 0; level < CityPlan::LevelCount; ++level) {
            Data::Map fields{{"Position", Pair(_plan.LevelPlace(level))}, {"Size", Pair(MarkerSize)}};
            if (level + 1 < CityPlan::LevelCount) {
                const Vec2 centre = _plan.LevelPlace(level + 0.5f);
                const auto at = [&](float thirds) { return _plan.LevelPlace(level + thirds / 3) - centre; };
                // The control points of the cubic curve that passes through these four.
                const Data::List points{
                    Pair(at(0)), Pair((-5.f * at(0) + 18.f * at(1) - 9.f * at(2) + 2.f * at(3)) / 6.f),
                    Pair((2.f * at(0) - 9.f * at(1) + 18.f * at(2) - 5.f * at(3)) / 6.f), Pair(at(3))};
                fields["Links"].AsList().emplace_back(Data::Map{{"Center", Pair(centre)}, {"Points", points}});
            }
            Contribute("LevelConfig", _city.name + std::to_string(level + 1), std::move(fields));
        }
    }

    void PlaceWonder(const CityPlan::District& district) {
        const std::string& uid = district.description["wonder"].AsString();
        Contribute(
            "MapPlaceableConfig", uid,
            {{"Position", Pair(district.centre)}, {"Size", Pair({1, 1})}, {"Thumbnail", uid}, {"PopupThumbnail", uid}});

        const Rect box = _picture.SightBox(district);
        const Vec2 corner = Vec2(box.x, box.y) - CoverMargin, size = box.Size() + 2 * CoverMargin;
        Declare(uid + "_mask", size, CoverDrawing(uid, size), "BackgroundMasks_" + _city.name);
        // The cover's place on each fragment that it reaches is in fractions of the fragment, and the cloth repeats
        // every FabricTile map pixels.
        const Vec2 fragment{CityPlan::Width, CityPlan::FragmentHeight};
        Data::List parts;
        for (int index = corner.y / CityPlan::FragmentHeight; index * CityPlan::FragmentHeight < corner.y + size.y;
             ++index) {
            const Vec2 place = (corner - Vec2(0, index * CityPlan::FragmentHeight)) / fragment;
            parts.emplace_back(Data::Map{{"FragmentUid", FragmentName(index)},
                                         {"X", place.x},
                                         {"Y", place.y},
                                         {"Z", size.x / fragment.x},
                                         {"W", size.y / fragment.y},
                                         {"Offset", Pair({0, 0})},
                                         {"Scale", Pair(size / FabricTile)}});
        }
        Contribute("MapBackgroundMaskConfig", uid + "_mask",
                   {{"MaskUid", uid + "_mask"}, {"PlaceableUid", uid}, {"MaskData", parts}});
    }

    /// A sight wrapped as a wonder would be, on a mask of the city's atlas that the game lays on one fragment where it
    /// says: `cover: {mask: NAME, fragment: 1, rect: [X, Y, Z, W]}`, the mask's corner and size in fractions of the
    /// fragment, as its records of the masks give them. Nothing is contributed: the record is the game's own.
    void PlaceCover(const CityPlan::District& district) {
        const Data& cover = district.description["cover"];
        if (!district.description.Find("sight")) cover.Fail("a cover wraps the district's sight");
        const Data::List& rect = cover["rect"].AsList();
        if (rect.size() != 4) cover["rect"].Fail("the rectangle is [X, Y, Z, W]");
        const Data* fragmentNumber = cover.Find("fragment");
        const float bottom = ((fragmentNumber ? fragmentNumber->AsInt() : 1) - 1) * CityPlan::FragmentHeight;
        const Vec2 fragment{CityPlan::Width, CityPlan::FragmentHeight};
        const Vec2 corner = Vec2(rect[0].AsFloat(), rect[1].AsFloat()) * fragment + Vec2(0, bottom);
        const Vec2 size = Vec2(rect[2].AsFloat(), rect[3].AsFloat()) * fragment;

        const Rect box = _picture.SightBox(district);
        const Vec2 site = box.Size() + 2 * CoverMargin;
        // The drawing's y runs down from the mask's top edge; the map's runs up from its bottom.
        const Vec2 offset{box.x - CoverMargin - corner.x, corner.y + size.y - (box.y - CoverMargin + site.y)};
        // An atlas takes a picture of up to 1000 pixels, and a cover needs no more. The game lays the whole of the
        // mask on the rectangle, so the atlas must keep its empty margins, as it does for a sliced sprite.
        Declare(cover["mask"].AsString(), size,
                fmt::format(R"svg(<g transform="translate({} {})">{}</g>)svg", offset.x, offset.y,
                            CoverDrawing(district.description["sight"].AsString(), site)),
                "BackgroundMasks_" + _city.name,
                {{"density", std::min(Density, 990 / std::max(size.x, size.y))}, {"border", 1}});
    }

    /// Each is a template and its place from the district's middle: what moves (`life`), and what stands still
    /// (`scenery`, each a template as large as SceneryBox whose place is its middle).
    void PlaceDecorations(const CityPlan::District& district) {
        constexpr Vec2 SceneryBox{400, 400};
        for (const auto& [prefab, offset] : district.description["scenery"].AsMap()) {
            const Vec2 middle = district.centre + ReadPair(offset);
            Contribute("MiscObjectDecorationConfig", fmt::format("{}_scenery_{:02}", _city.name, ++_scenery),
                       {{"LocationUid", _city.name},
                        {"Prefab", prefab},
                        {"Position", Point(middle - SceneryBox / 2.0f)},
                        {"VisualBoxSize", Point(SceneryBox)}});
        }
        constexpr Vec2 box{1200, 800};
        for (const auto& [prefab, offset] : district.description["life"].AsMap()) {
            const Vec2 middle = district.centre + ReadPair(offset);
            Contribute("AnimatedDecorationConfig", fmt::format("{}_life_{:02}", _city.name, ++_decorations),
                       {{"LocationUid", _city.name},
                        {"Prefab", prefab},
                        {"Position", Point(middle - Vec2(box.x / 2, 0))},
                        {"VisualBoxSize", Point(box)},
                        {"Flipped", district.side < 0},
                        {"RelatedPlaceable", district.description["wonder"].ToText()},
                        {"AnimationData", Data::Map{{"StartAnimation", "Idle"}, {"StartingLoop", true}}}});
        }
    }

    /// People stroll along the pavements of a district of streets, and visit the plaza of a square.
    void PlaceWalkers(const CityPlan::District& district) {
        if (district.ground == "streets") {
            // The streets that no lawn or river of a neighbour covers.
            for (float y = CityPicture::FirstStreetY; y < _plan.Height(); y += CityPicture::StreetSpacing) {
                if (std::abs(y - district.centre.y) > CityPlan::DistrictHeight * 0.36f) continue;
                for (const float side : {-1.f, 1.f}) PlacePavement(y + side * CityPicture::PavementOffset);
            }
        } else if (district.ground == "square" && district.description.Find("sight")) {
            PlacePlaza(district);
        }
    }

    /// Both ends lie beyond the map's edges, so that the walkers come and go out of sight.
    void PlacePavement(float y) {
        WalkerPath path;
        int previous = 0;
        constexpr int Steps = 8;
        for (int step = 0; step <= Steps; ++step) {
            const float x = -60 + (CityPlan::Width + 120) * step / Steps;
            const bool end = step == 0 || step == Steps;
            const int id = path.Add({x, y}, end ? Data::List{"SPAWN", "DESPAWN"} : Data::List{});
            if (previous) path.Link(previous, id);
            previous = id;
        }
        AddSpawner(path, {{"walker_pass", 1}}, 1, 2, 0.08f);
    }

    /// A ring round the sight, and a lane over the lawn that leads to it from beyond the map's edge.
    void PlacePlaza(const CityPlan::District& district) {
        const Rect box = _picture.SightBox(district);
        const Vec2 foot{district.centre.x, box.y + 50}, radii = Vec2(box.width / 2 + 70, 150) - 17.f;
        WalkerPath path;
        constexpr int RingPoints = 12;
        // The lane joins the ring on the side of the lawn, which is the district's side of the map.
        const int entry = district.side > 0 ? 0 : RingPoints / 2;
        std::vector<int> ring;
        for (int i = 0; i < RingPoints; ++i) {
            const float angle = 2 * std::numbers::pi_v<float> * i / RingPoints;
            Data::List tags{"CITY_WANDERING"};
            if (i == entry) tags.emplace_back("PLAZA");
            ring.push_back(path.Add(foot + Vec2(std::cos(angle), std::sin(angle)) * radii, std::move(tags)));
        }
        for (int i = 0; i < RingPoints; ++i) path.Link(ring[i], ring[(i + 1) % RingPoints]);
        const float edge = district.side > 0 ? CityPlan::Width + 60 : -60;
        const Vec2 entrance = foot + Vec2(radii.x * district.side, 0);
        int previous = ring[entry];
        for (const float share : {0.5f, 1.f}) {
            const Vec2 place{glm::mix(entrance.x, edge, share), foot.y};
            const int id = path.Add(place, share == 1 ? Data::List{"SPAWN", "DESPAWN"} : Data::List{});
            path.Link(previous, id);
            previous = id;
        }
        // Most go round once and rest; some stop to look at the sight, and go round and look again.
        AddSpawner(path, {{"walker_visit", 2}, {"walker_sightsee", 1}}, 1, 3, 0.05f);
    }

    /// Way points by number, and their two-way links.
    struct WalkerPath {
        Data::Map points;
        std::map<int, std::pair<Data::List, Data::List>> vertices;

        int Add(Vec2 place, Data::List tags) {
            const int id = static_cast<int>(vertices.size()) + 1;
            points[std::to_string(id)] = Point(glm::round(place));
            vertices[id].second = std::move(tags);
            return id;
        }
        void Link(int a, int b) {
            vertices[a].first.emplace_back(b);
            vertices[b].first.emplace_back(a);
        }
        [[nodiscard]] Data ToData() const {
            Data::List list;
            for (const auto& [id, vertex] : vertices)
                list.emplace_back(Data::Map{{"Owner", id}, {"Neigbours", vertex.first}, {"Tags", vertex.second}});
            return Data::Map{{"Points", points}, {"Vertices", list}, {"IntermediateStep", 100}};
        }
    };

    /// `behaviors`: each behaviour's uid and its weight in the pick of a new walker's first behaviour.
    void AddSpawner(const WalkerPath& path, const std::vector<std::pair<std::string, int>>& behaviors, int min, int max,
                    float frequency) {
        Data::List picks;
        for (const auto& [uid, weight] : behaviors) picks.emplace_back(Data::Map{{"Uid", uid}, {"Weight", weight}});
        Contribute("SpawnDecorationConfig", fmt::format("{}_walkers_{:02}", _city.name, ++_walkers),
                   {{"LocationUid", _city.name},
                    {"Path", path.ToData()},
                    {"Spawns", Data::List{Data::Map{{"Uid", "walker_person"}, {"Weight", 1}}}},
                    {"Behaviors", std::move(picks)},
                    {"Min", min},
                    {"Max", max},
                    {"Frequency", frequency},
                    {"FrequencyRange", 1}});
    }

    static Vec2 ReadPair(const Data& pair) {
        if (pair.AsList().size() != 2) pair.Fail("a place is [x, y]");
        return {pair.AsList()[0].AsFloat(), pair.AsList()[1].AsFloat()};
    }

    Build& _build;
    const Definition& _city;
    CityPlan _plan;
    CityPicture _picture;
    int _decorations = 0;
    int _scenery = 0;
    int _walkers = 0;
};

}  // namespace

void ComposeCities(Build& build) {
    build.ForEach(build.Definitions("cities"), [&](const Definition& city) { Composer(build, city).Compose(); });
}

}  // namespace QFN::Content
