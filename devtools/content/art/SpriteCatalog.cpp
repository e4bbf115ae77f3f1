/*
 * Turns the definitions and drawings of `art` into sprite plans, which hold the drawing's text or
 * a picture file's path, the size and density, and the atlas to pack it in. Declare expands a
 * definition into variants and plans each; Find adds plans for stock art on demand. The plans and
 * the set of used drawings are shared between jobs and guarded by one mutex. DeclareSprites
 * handles definitions first, since only then is it known which drawings no definition uses.
 */
#include "content/art/SpriteCatalog.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include "content/Variants.h"
#include "content/Yaml.h"
#include "content/art/StockArt.h"
#include "content/art/Svg.h"

namespace fs = std::filesystem;

namespace QFN::Content {
namespace {

constexpr std::array Sources = {"svg", "draw", "emoji", "flag", "file"};
const std::vector<std::string> Options = {"svg",   "draw",   "emoji",   "flag",    "file",   "size",  "width", "height",
                                          "pivot", "border", "density", "outline", "shadow", "atlas", "repeat"};
constexpr int LargestPacked = 1000;
constexpr int LargestTexture = 4096;
constexpr std::string_view StockAtlas = "emoji";

std::string StockDrawing(std::string_view prefix, const Data& name, Vec2 size) {
    return Svg::Document(
        size, fmt::format(R"(<image href="{}{}" width="{}" height="{}"/>)", prefix, name.ToText(), size.x, size.y));
}

/// The root element's `data-…` attributes, under the options that were given.
Data WithRootOptions(const Data& options, std::string_view svg) {
    Data all = At(options.origin, Data::Map{});
    for (const auto& [name, text] : Svg::RootAttributes(svg)) {
        if (!name.starts_with("data-")) continue;
        Data::List words;
        // Commas and spaces both part words: `data-border="4, 8"` becomes the list 4, 8 under
        // `border`, and a single word becomes a plain value.
        const std::string spaced = ReplaceAll(text, ",", " ");
        for (const std::string_view word : Split(spaced, ' ')) {
            if (!word.empty()) words.push_back(At(options.origin, ParseScalar(word)));
        }
        all.Set(name.substr(name.find('-') + 1), At(options.origin, words.size() == 1 ? words[0] : Data(words)));
    }
    Merge(all, options);
    return all;
}

/// The drawing, shrunk to make room for an outline and a shadow, with those around it.
std::string WithEffects(const std::string& svg, Vec2 size, const Data& outline, const Data& shadow) {
    if (outline.IsNull() && shadow.IsNull()) return svg;
    const auto given = Items(outline);
    // The width sets the blur in the filter below, with a deviation of width / 1.7. The blurred
    // alpha then goes through 30 * alpha - 1, which is 0 up to 1/30, half at 0.05 and full from
    // 1/15; a straight edge blurred so falls to 0.05 about `width` away.
    const float width = given.empty() ? 0 : given[0].AsFloat();
    const std::string colour = given.size() > 1 ? given[1].AsString() : "#ffffff";
    const float depth = shadow.IsNull() ? 0 : shadow.AsFloat();
    const float room = width + depth;
    if (room * 2 >= std::min(size.x, size.y))
        (width > 0 ? outline : shadow).Fail("this leaves no room for the picture");

    // A blurred shape, cut off where it has nearly faded, is the shape grown evenly with round corners.
    const std::string filter = fmt::format(
        R"svg(<filter id="effects" filterUnits="userSpaceOnUse" x="0" y="0" width="{}" height="{}" )svg"
        R"svg(color-interpolation-filters="sRGB"><feGaussianBlur in="SourceAlpha" stdDeviation="{}"/>)svg"
        R"svg(<feComponentTransfer result="grown"><feFuncA type="linear" slope="30" intercept="-1"/></feComponentTransfer>)svg"
        R"svg(<feFlood flood-color="{}" flood-opacity="{}"/><feComposite in2="grown" operator="in"/>)svg"
        R"svg(<feComposite in="SourceGraphic" result="shape"/><feOffset dy="{}"/>)svg"
        R"svg(<feGaussianBlur stdDeviation="{}" result="cast"/><feFlood flood-color="#140a32" flood-opacity="{}"/>)svg"
        R"svg(<feComposite in2="cast" operator="in"/><feComposite in="shape"/></filter>)svg",
        size.x, size.y, width / 1.7f, colour, width > 0 ? 1 : 0, depth * 0.6f, depth * 0.35f, depth > 0 ? 0.45f : 0);
    // The shadow falls downwards, so the picture sits above the middle: an outline of 4 and a
    // shadow of 6 leave 10 at the sides, 7 above and 13 below.
    const Rect box{room, width + depth / 2, size.x - room * 2, size.y - room * 2};
    return Svg::Document(
        size, fmt::format(R"svg({}<g filter="url(#effects)">{}</g>)svg", filter, Svg::Nested(svg, box, false, "e-")));
}

/// The last folder of a downloadable bundle would not tell two cities' atlases apart.
std::string DefaultAtlas(const Definition& definition) {
    const fs::path& file = definition.file;
    // A sprite in the bundle named by its first folder is packed by its second:
    // `art/ui/button.yaml` in `art` goes to `ui`, while `art/button.yaml` goes to `art`.
    if (definition.bundle != file.begin()->string()) return definition.bundle;
    return std::distance(file.begin(), file.end()) > 2 ? std::next(file.begin())->string() : definition.bundle;
}

}  // namespace

void SpriteCatalog::Declare(const Definition& definition) {
    for (Variant& variant : VariantsOf(definition, _build.Style())) {
        SpritePlan plan = Plan(variant.definition, std::move(variant.values));
        // Locked only after Plan, because Plan may lock the same mutex in ReadDrawing.
        const std::scoped_lock lock(_mutex);
        const auto [first, isNew] = _plans.try_emplace(ToLower(variant.definition.name), std::move(plan));
        if (isNew) continue;
        definition.value.Fail(fmt::format("the sprite '{}' is also defined at {}", variant.definition.name,
                                          first->second.definition.value.origin.ToString()));
    }
}

SpritePlan SpriteCatalog::Plan(Definition definition, Values values) {
    const Data with = values.Substitute(definition.value["with"]);
    // `with` holds defaults: try_emplace leaves alone any parameter that the variant already has.
    for (const auto& [name, value] : with.AsMap()) values.parameters.try_emplace(name, value);
    Data given = definition.value;
    given.AsMap().erase("with");
    // The elements of `draw` are kept out of the general substitution and put back as written, as
    // ReadDrawing fills them in with FillDrawing.
    given.AsMap().erase("draw");
    // An option that comes out null counts as not given, so a variant can switch off one source
    // and use another.
    given = WithoutNulls(values.Substitute(given));
    if (const Data* elements = definition.value.Find("draw")) given.Set("draw", *elements);
    if (std::ranges::count_if(Sources, [&](const char* source) { return given.Find(source); }) != 1) {
        given.Fail(fmt::format("a sprite needs exactly one of {}", fmt::join(Sources, ", ")));
    }

    SpritePlan plan{.definition = definition};
    std::optional<Vec2> natural;
    if (const Data* file = given.Find("file")) {
        plan.file = _build.Installed(*file);
        int width = 0, height = 0;
        if (!gdk_pixbuf_get_file_info(plan.file.c_str(), &width, &height)) file->Fail("this is no picture");
        natural = Vec2(width, height);
    } else {
        plan.svg = ReadDrawing(definition, given, values);
        natural = Svg::SizeOf(plan.svg);
        if (!natural) given.Fail("the drawing needs a width and a height");
    }

    // From here on the drawing's own `data-` attributes count as options too, so a misspelt one
    // fails like a misspelt key.
    const Data options = WithRootOptions(given, plan.svg);
    for (const auto& [name, value] : options.AsMap()) {
        if (std::ranges::count(Options, name) == 0)
            value.Fail(fmt::format("a sprite has no option '{}'{}", name, Suggestion(name, Options)));
    }
    plan.size = ReadSize(options, *natural, true);
    plan.border = ReadMargins(options["border"]);
    plan.repeats = IsTrue(options["repeat"]);
    if (const Data* pivot = options.Find("pivot")) plan.pivot = ReadPivot(*pivot);
    if (const Data* density = options.Find("density")) plan.density = density->AsFloat();
    // A picture file has fixed pixels, so its density follows from them, whatever was given: 200
    // pixels shown 50 wide make 4.
    if (!plan.file.empty()) plan.density = natural->x / plan.size.x;
    const int side = std::max(plan.Pixels().x, plan.Pixels().y);
    if (plan.size.x <= 0 || plan.size.y <= 0 || plan.density <= 0 || side > LargestTexture) {
        options.Fail(fmt::format("a sprite has 1 to {} pixels a side; mend its size or density", LargestTexture));
    }
    if (plan.border.left + plan.border.right > plan.size.x || plan.border.top + plan.border.bottom > plan.size.y) {
        options["border"].Fail("the border is larger than the sprite");
    }
    if (plan.file.empty()) plan.svg = WithEffects(plan.svg, plan.size, options["outline"], options["shadow"]);
    plan.atlas = options.Find("atlas") ? options["atlas"].AsString() : DefaultAtlas(definition);
    // An empty atlas gives the sprite its own texture in DrawSprites. A repeating sprite needs
    // that, since repetition wraps a whole texture.
    if (plan.atlas == "none" || plan.repeats || side > LargestPacked || !plan.file.empty()) plan.atlas.clear();
    return plan;
}

std::string SpriteCatalog::ReadDrawing(const Definition& definition, const Data& options, const Values& values) {
    if (const Data* emoji = options.Find("emoji")) {
        return StockDrawing(StockArt::EmojiPrefix, *emoji, ReadSize(options, StockArt::EmojiSize, true));
    }
    if (const Data* flag = options.Find("flag")) {
        return StockDrawing(StockArt::FlagPrefix, *flag, ReadSize(options, StockArt::FlagSize, true));
    }
    if (const Data* elements = options.Find("draw")) {
        return Svg::Document(ReadSize(options, {0, 0}, false),
                             values.FillDrawing(elements->AsString(), elements->origin));
    }
    // The path is brought to its plain form, without inner `..` steps, to match the one that Uses
    // is asked about.
    const fs::path file = (definition.file.parent_path() / options["svg"].AsString()).lexically_normal();
    if (!fs::is_regular_file(_build.folders.source / file))
        options["svg"].Fail(fmt::format("{} does not exist", file.string()));
    {
        const std::scoped_lock lock(_mutex);
        _usedDrawings.insert(file);
    }
    return values.FillDrawing(_build.ReadText(file), _build.OriginOf(file));
}

// Walks lists and maps to the texts inside, and has Find plan the stock art they name, so that it
// is there when All lists the sprites.
void SpriteCatalog::DeclareMentioned(const Data& value) {
    if (value.IsList()) {
        for (const Data& item : value.AsList()) DeclareMentioned(item);
    } else if (value.IsMap()) {
        for (const auto& member : value.AsMap()) DeclareMentioned(member.second);
    } else if (value.IsString() && StockArt::Names(value.AsString())) {
        std::ignore = Find(value);
    }
}

const SpritePlan* SpriteCatalog::Find(const Data& name) {
    const std::string key = ToLower(name.ToText());
    const std::scoped_lock lock(_mutex);
    if (const auto found = _plans.find(key); found != _plans.end()) return &found->second;
    if (!StockArt::Names(key)) return nullptr;
    const size_t slash = key.find('/');
    const Data options =
        At(name.origin, Data::Map{{key.substr(0, slash), key.substr(slash + 1)}, {"atlas", StockAtlas}});
    // Plan runs here with the mutex held. That works because an emoji or a flag returns from
    // ReadDrawing before it locks; a name that led to `svg` would lock the mutex twice.
    return &_plans.emplace(key, Plan({key, options, "art", "art"}, Values(_build.Style()))).first->second;
}

std::vector<const SpritePlan*> SpriteCatalog::All() const {
    const std::scoped_lock lock(_mutex);
    std::vector<const SpritePlan*> plans;
    // The pointers outlive the lock, so a plan must not be moved or removed once it is in the
    // catalog.
    for (const auto& [name, plan] : _plans) plans.push_back(&plan);
    return plans;
}

bool SpriteCatalog::Uses(const fs::path& drawing) const {
    const std::scoped_lock lock(_mutex);
    return _usedDrawings.contains(drawing);
}

void DeclareSprites(Build& build) {
    SpriteCatalog& sprites = build.Sprites();
    build.ForEach(build.Definitions("art"), [&](const Definition& definition) { sprites.Declare(definition); });
    // A definition that failed may not have recorded its drawing, which the next step would then
    // take for a sprite of its own.
    if (!build.Faults().empty()) return;
    build.ForEach(build.Files("art", ".svg"), [&](const fs::path& file) {
        if (sprites.Uses(file)) return;
        // Such a sprite is named after its file and has no options but those in the drawing's root
        // element.
        const Data options = At(build.OriginOf(file), Data::Map{{"svg", file.filename().string()}});
        sprites.Declare({file.stem().string(), options, Build::BundleOf(file), file});
    });
}

}  // namespace QFN::Content
