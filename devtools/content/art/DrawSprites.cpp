// Draws the sprites and packs them. The records that describe them are read by engine/assets/AssetReaders.cpp.
#include "content/Values.h"
#include "content/art/Picture.h"
#include "content/art/ShelfPacker.h"
#include "content/art/SpriteCatalog.h"
#include "content/art/StockArt.h"
#include "content/art/Svg.h"

namespace QFN::Content {
namespace {

constexpr int PageSide = 2048;
/// Enough to keep neighbours apart down to a quarter of the size.
constexpr int Bleed = 4;
// A drawing that contains itself would recurse for ever, so Compose takes anything deeper than
// this for a cycle.
constexpr int DeepestNesting = 8;
constexpr std::string_view SpritePrefix = "sprite/";

Data Numbers(std::initializer_list<float> numbers) { return Data::List(numbers.begin(), numbers.end()); }

/// The part `kept` of the sprite's pixels lies in the texture at `corner`.
Data Record(const SpritePlan& plan, const std::string& texture, Vec2 textureSize, Vec2 corner, PixelBox kept) {
    const Vec2 pixels = plan.Pixels();
    // The margins cut off, turned from pixels into units of the sprite's size. With 100x100 pixels
    // for a size of 50x50 and a kept box at (10, 20) of 60x50, `before` is (5, 10) and `after` is
    // (15, 15), which makes the trim 5, 15, 15, 10: left, bottom, right, top.
    const Vec2 before = Vec2(kept.x, kept.y) * plan.size / pixels;
    const Vec2 after = (pixels - Vec2(kept.x + kept.width, kept.y + kept.height)) * plan.size / pixels;
    return Data::Map{
        {"texture", texture},
        {"textureSize", Numbers({textureSize.x, textureSize.y})},
        {"repeat", plan.repeats},
        {"region", Numbers({corner.x, corner.y, float(kept.width), float(kept.height)})},
        {"size", Numbers({plan.size.x, plan.size.y})},
        {"pivot", Numbers({plan.pivot.x, plan.pivot.y})},
        {"border", Numbers({plan.border.left, plan.border.bottom, plan.border.right, plan.border.top})},
        {"trim", Numbers({before.x, after.y, after.x, before.y})},
    };
}

/// A picture file as a drawing.
std::string Embedded(const SpritePlan& plan) {
    const auto type = std::filesystem::path(plan.file).extension() == ".png" ? "png" : "jpeg";
    return Svg::Document(plan.size,
                         fmt::format(R"(<image width="{}" height="{}" href="data:image/{};base64,{}"/>)", plan.size.x,
                                     plan.size.y, type, ToBase64(ReadBytes(plan.file).value())));
}

// Turns plans into assets: AddTexture gives one sprite a texture of its own, AddAtlas packs
// several into shared pages. Both build their cache keys on Key, which is made from the composed
// drawing, so a picture is reused until the drawing, its pixel size or the version text changes.
// One painter serves all the jobs of DrawSprites.
class Painter {
public:
    explicit Painter(Build& build)
        : _build(build), _stock(build.folders.cache), _version("picture 1 " + _stock.Version()) {}

    void AddTexture(const SpritePlan& plan) {
        const auto encode = [&] { return Draw(plan).ToPng(); };
        // A picture file is used as it is, byte for byte, without a pass through the renderer or
        // the cache.
        Bytes encoded =
            plan.file.empty() ? _build.Cached({"texture 1", Key(plan)}, encode) : ReadBytes(plan.file).value();
        const glm::ivec2 pixels = plan.Pixels();
        _build.Add(plan.definition, AssetKind::Texture, std::move(encoded));
        _build.Add(plan.definition, AssetKind::Sprite,
                   Record(plan, plan.definition.name, pixels, {0, 0}, {0, 0, pixels.x, pixels.y}));
    }

    // The plans must all name the same atlas, and there must be at least one: the first supplies
    // the atlas's name, bundle and origin.
    void AddAtlas(std::span<const SpritePlan* const> plans) {
        Definition atlas = plans[0]->definition;
        atlas.name = plans[0]->atlas;
        std::string keys = atlas.name;
        for (const SpritePlan* plan : plans) {
            if (plan->definition.bundle != atlas.bundle) {
                plan->definition.value.Fail(
                    fmt::format("the atlas '{}' is in the bundle '{}'", atlas.name, atlas.bundle));
            }
            // The key has to cover all that Pack puts in its result. Key stands for the pixels;
            // the record adds the size, pivot and border, which can change while the drawing stays
            // the same. Texture and place are left blank, being results of the packing.
            keys += plan->definition.name + Key(*plan) + Fingerprint(Record(*plan, "", {}, {}, {}));
            _build.AddPackedSprite(plan->definition, atlas.name);
        }
        const Data packed = Data::FromBinary(_build.Cached({"atlas 1", keys}, [&] { return Pack(plans).ToBinary(); }));
        _build.Add(atlas, AssetKind::Atlas, packed["sprites"].ToBinary());
        for (const auto& [name, png] : packed["pages"].AsMap()) {
            _build.Add({name, atlas.value, atlas.bundle}, AssetKind::Texture, ToBytes(png.AsString()));
        }
    }

private:
    /// The drawing with the sprites that it names inside it, and the stock art too if it is to be drawn.
    std::string Compose(const SpritePlan& plan, bool withStock, int depth = 0) {
        if (depth > DeepestNesting) plan.definition.value.Fail("the drawing is part of itself");
        return Svg::ReplaceImages(plan.svg, [&](const std::string& name) -> std::optional<std::string> {
            // For a key the stock art is not expanded; `_version` holds its version instead.
            if (StockArt::Names(name) && withStock) return _stock.Drawing(name);
            if (!name.starts_with(SpritePrefix)) return std::nullopt;
            const SpritePlan* inner = _build.Sprites().Find(name.substr(SpritePrefix.size()));
            if (inner && !inner->file.empty()) return Embedded(*inner);
            if (!inner || inner->svg.empty()) plan.definition.value.Fail(fmt::format("there is no drawing '{}'", name));
            return Svg::Document(inner->size, Svg::Nested(Compose(*inner, withStock, depth + 1),
                                                          {0, 0, inner->size.x, inner->size.y}, true, ""));
        });
    }

    // Compose writes out the sprites that the drawing names, so a change to an inner sprite also
    // changes the keys of the sprites that contain it.
    std::string Key(const SpritePlan& plan) {
        const std::string inputs =
            fmt::format("{} {} {} {}", _version, plan.Pixels().x, plan.Pixels().y, Compose(plan, false));
        return Hash128::Of(AsBytes(inputs)).ToString();
    }

    Picture Draw(const SpritePlan& plan) {
        try {
            return Picture::FromSvg(Compose(plan, true), plan.Pixels().x, plan.Pixels().y);
        } catch (const std::runtime_error& error) {
            plan.definition.value.Fail(fmt::format("can't draw '{}': {}", plan.definition.name, error.what()));
        }
    }

    Data Pack(std::span<const SpritePlan* const> plans) {
        const std::string& atlas = plans[0]->atlas;
        std::vector<Picture> pictures(plans.size());
        std::vector<PixelBox> kept(plans.size());
        std::vector<glm::ivec2> boxes(plans.size());
        _build.ForEachIndex(plans.size(), [&](size_t index) {
            const SpritePlan& plan = *plans[index];
            const Picture& picture = pictures[index] =
                Picture::FromBytes(_build.Cached({Key(plan)}, [&] { return Draw(plan).ToBytes(); }));
            // A sliced sprite keeps its clear edges, because its border is measured from them.
            kept[index] = plan.IsSliced() ? PixelBox{0, 0, picture.width, picture.height} : picture.Ink();
            // Room for the bleed on both sides, rounded up to a multiple of Bleed: 10 pixels need
            // 18 and get (10 + 11) / 4 * 4 = 20. The corners of the boxes are then multiples of 4
            // as well.
            boxes[index] = (glm::ivec2(kept[index].width, kept[index].height) + Bleed * 3 - 1) / Bleed * Bleed;
        });
        // A width of 0 means that no picture was stored at that index. Throwing keeps a partial
        // atlas from being returned to the cache.
        if (std::ranges::count(pictures, 0, &Picture::width) > 0) {
            throw std::runtime_error(fmt::format("the atlas '{}' lacks a picture, and is not packed", atlas));
        }

        const Packing packing = PackOnShelves(boxes, PageSide);
        const auto pageName = [&](size_t page) { return fmt::format("{}#{}", atlas, page); };
        std::vector<Picture> pages;
        for (const glm::ivec2 size : packing.pages) pages.emplace_back(size.x, size.y);
        Data::Map sprites;
        for (size_t index = 0; index < plans.size(); ++index) {
            const int page = packing.places[index].page;
            // The picture starts Bleed pixels inside its box, so the repeated edges stay off the
            // neighbours: a box at (20, 0) puts it at (24, 4).
            const glm::ivec2 corner = packing.places[index].corner + Bleed;
            pages[page].Paste(pictures[index], kept[index], corner.x, corner.y, Bleed);
            sprites[plans[index]->definition.name] =
                Record(*plans[index], pageName(page), packing.pages[page], corner, kept[index]);
        }

        std::vector<Bytes> pngs(pages.size());
        _build.ForEachIndex(pages.size(), [&](size_t page) { pngs[page] = pages[page].ToPng(); });
        Data::Map encoded;
        for (size_t page = 0; page < pngs.size(); ++page) encoded[pageName(page)] = AsText(pngs[page]);
        return Data::Map{{"sprites", std::move(sprites)}, {"pages", std::move(encoded)}};
    }

    Build& _build;
    StockArt _stock;
    std::string _version;
};

}  // namespace

void DrawSprites(Build& build) {
    // Each job is an atlas, or a picture that has a texture to itself.
    std::vector<std::vector<const SpritePlan*>> jobs;
    std::map<std::string, size_t> jobOfAtlas;
    for (const SpritePlan* plan : build.Sprites().All()) {
        // A sprite without an atlas opens a new job; one with an atlas joins the job that its
        // atlas opened. For the atlases ui, none given, ui the jobs are 0, 1, 0.
        const size_t job =
            plan->atlas.empty() ? jobs.size() : jobOfAtlas.try_emplace(plan->atlas, jobs.size()).first->second;
        jobs.resize(std::max(jobs.size(), job + 1));
        jobs[job].push_back(plan);
    }
    Painter painter(build);
    build.ForEach(jobs, [&](const auto& plans) {
        plans[0]->atlas.empty() ? painter.AddTexture(*plans[0]) : painter.AddAtlas(plans);
    });
}

}  // namespace QFN::Content
