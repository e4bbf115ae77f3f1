/*
 * Compiles small content folders and checks what the asset library then loads from the result.
 * Most tests write YAML or SVG sources through the fixture, compile and mount them, and load
 * assets by name; others look at the bundle files, the merged texts or the reported faults.
 * Together they cover drawing and trimming, rebuilding after an edit, the order of mounted
 * bundles, typed data and the lifetime of loaded assets. The last test checks the shelf packer
 * directly.
 */
#include "ContentFixture.h"
#include "base/Log.h"
#include "content/art/ShelfPacker.h"
#include "content/texts/Texts.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/audio/AudioClip.h"
#include "engine/runtime/TypeRegistry.h"

namespace QFN::Content {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using CompiledAssets = ContentFixture;

struct FlightSettings {
    static void Describe(TypeBuilder<FlightSettings>& type) { QFN_MEMBERS(speed); }
    float speed = 0;
};

// The virtual destructor puts a table pointer in front, so the FlightSettings part starts at an
// offset. Loading an ArcSettings as its base must then adjust the pointer; otherwise speed would
// be read from the wrong place.
struct ArcSettings : FlightSettings {
    static void Describe(TypeBuilder<ArcSettings>& type) {
        type.Extends<FlightSettings>();
        QFN_MEMBERS(height);
    }
    virtual ~ArcSettings() = default;  // So that the base does not lie at the start.
    float height = 0;
};

// Looks up the centre of the sprite's region in its texture, so it works wherever the sprite was
// packed. The four channels are returned as ints because bytes would print as characters when a
// match fails.
std::vector<int> MiddlePixel(const Sprite& sprite) {
    const Vec2 middle = sprite.region.Center();
    const uint8_t* pixel = sprite.texture->Pixels().At(static_cast<int>(middle.x), static_cast<int>(middle.y));
    return {pixel, pixel + 4};
}

TEST_F(CompiledAssets, OneDrawingYieldsTrimmedSpritesInOneAtlas) {
    Write("art/gems/gem.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" data-pivot="bottom">
        <rect x="11" y="21" width="32" height="40" fill="{{base}}"/></svg>)");
    // The first entry makes one sprite per tone, such as gem_red, and none named plain gem. The
    // second draws one of those sprites inside another, so gem_blue has to be resolved first.
    Write("art/gems/gems.yaml", R"(
gem_<variant>: {svg: gem.svg, variants: <tones>}
framed: {size: 80, border: [1, 2, 3, 4], draw: '<image href="sprite/gem_blue" x="8" y="8" opacity=".5"/>'}
sky: {size: [2000, 100], density: 0.6, draw: '<rect width="2000" height="100" fill="#0f0"/>'}
)");
    // A fatal failure inside a helper only leaves the helper; this macro ends the test as well.
    ASSERT_NO_FATAL_FAILURE(CompileAndMount());

    const auto red = library.Load<Sprite>("GEM_RED"), framed = library.Load<Sprite>("framed"),
               sky = library.Load<Sprite>("sky");
    ASSERT_TRUE(red && framed && sky);
    EXPECT_FALSE(library.Load<Sprite>("gem"));
    EXPECT_EQ(library.Load<SpriteAtlas>("gems")->GetSprite("gem_red"), red);
    EXPECT_THAT(MiddlePixel(*red), ElementsAre(255, 0, 0, 255));
    EXPECT_EQ(red->size, Vec2(64));
    EXPECT_EQ(red->pivot, Vec2(0.5f, 0));
    // The rectangle spans 11 to 43 across and 21 to 61 down in a drawing of 64, leaving 11, 21, 21
    // and 3 clear at left, top, right and bottom. Each trim is one less, so a clear pixel stays
    // around the shape.
    EXPECT_EQ(red->trim, (Insets{.left = 10, .bottom = 2, .right = 20, .top = 20}));

    EXPECT_EQ(framed->texture, red->texture);
    // Half opacity gives an alpha of 128, while blue stays at 255: the colour isn't multiplied by
    // alpha.
    EXPECT_THAT(MiddlePixel(*framed), ElementsAre(0, 0, 255, 128));
    // The YAML order is left, top, right, bottom, which differs from the member order of Insets.
    EXPECT_EQ(framed->border, (Insets{.left = 1, .bottom = 4, .right = 3, .top = 2}));
    // The bordered sprite isn't trimmed, although there is clear space around the gem in it.
    EXPECT_EQ(framed->trim, Insets{});

    // Density scales the pixels: 2000 * 0.6 = 1200 and 100 * 0.6 = 60. The texture is exactly that
    // size, so the sprite has it to itself.
    EXPECT_EQ(sky->texture->Size(), (PixelSize{1200, 60}));
    EXPECT_EQ(library.Load<Texture>("sky"), sky->texture);
}

TEST_F(CompiledAssets, AnEditReachesTheOutputThroughTheCacheAndOldFilesGo) {
    ASSERT_EQ(Faults(), "");
    // Has to be read before the edit, since compiling again replaces the list.
    const BundleList before = BundleList::Read(folders.output);
    Write("art/shapes.yaml", R"(box: {size: [40, 20], draw: '<rect width="40" height="20" fill="#00f"/>'})");
    ASSERT_NO_FATAL_FAILURE(CompileAndMount());

    EXPECT_THAT(MiddlePixel(*library.Load<Sprite>("box")), ElementsAre(0, 0, 255, 255));
    for (const BundleList::Item& item : before.bundles) {
        // Only art was edited, so its old file must be gone, while the other bundles keep their
        // paths.
        EXPECT_EQ(std::filesystem::exists(folders.output / item.Path()), item.name != "art") << item.name;
    }
}

TEST_F(CompiledAssets, DownloadableBundlesAreServedUnlessListedAndHideShippedAssets) {
    Write("bundles.yaml", "shipped: [downloadable/paris/*]");
    Write("data/downloadable/paris/map/a.yaml", "Paris: {n: 1}");
    // The variant Rome supplies both the bundle name, in lower case, and the value 2 for n. Its
    // bundle doesn't match the shipped pattern, so mounting the compiled content doesn't bring it
    // in.
    Write("data/a.yaml", "City<variant>: {variants: {Rome: 2}, bundle: downloadable/<variant|lower>/map, n: <value>}");
    ASSERT_NO_FATAL_FAILURE(CompileAndMount());
    EXPECT_TRUE(library.Load<Data>("Paris"));
    EXPECT_FALSE(library.Load<Data>("CityRome"));

    const BundleList list = BundleList::Read(folders.output);
    const auto& served = *std::ranges::find(list.bundles, "downloadable/rome/map", &BundleList::Item::name);
    const auto rome = Bundle::FromBytes(ReadBytes(folders.output / served.Path()).value());
    EXPECT_EQ(rome->Hash(), served.hash);
    library.Mount(rome);
    // Held across the mounts below to show that a later bundle hides this asset without changing
    // the copy already loaded.
    const auto held = library.Load<Data>("CityRome");

    BundleWriter update("update");
    update.Add(AssetKind::Data, "cityrome", Data(3).ToBinary());
    library.Mount(Bundle::FromBytes(update.Write()));
    EXPECT_EQ(library.Load<Data>("CityRome")->AsInt(), 3);
    // The bundle mounted last is at the back, so this removes the update and leaves rome for the
    // next line.
    library.Unmount(*library.Mounted().back());
    library.Unmount(*rome);
    EXPECT_FALSE(library.Load<Data>("CityRome"));
    EXPECT_EQ((*held)["n"].AsInt(), 2);
}

TEST_F(CompiledAssets, DataAssetsExtendAndLoadAsTheirClassOrItsBase) {
    // The classes must be registered before the loads below, which find ArcSettings by the name in
    // the YAML.
    TypeRegistry::Shared().Add<FlightSettings, ArcSettings>();
    Write("data/a.yaml", R"(
Arc: {type: ArcSettings, params: {size: 1}, speed: 4, height: <size> * 10}
HighArc: {extends: Arc, with: {size: 3}}
Plain: {speed: 2}
Wrong: {type: ArcSettings, sped: 2}
)");
    ASSERT_NO_FATAL_FAILURE(CompileAndMount());
    EXPECT_EQ(library.Load<ArcSettings>("HighArc")->height, 30);
    EXPECT_EQ(library.Load<FlightSettings>("HighArc")->speed, 4);
    EXPECT_EQ(library.Load<FlightSettings>("Plain")->speed, 2);
    const Log::Capture log;
    EXPECT_FALSE(library.Load<ArcSettings>("Wrong"));
    EXPECT_EQ(log.Count("sped"), 1);
}

TEST_F(CompiledAssets, UnloadingKeepsWhatIsHeld) {
    Write("sounds/a.yaml", "Tone: {notes: A4}\nChime: {notes: E5}");
    ASSERT_NO_FATAL_FAILURE(CompileAndMount());
    auto box = library.Load<Sprite>("box");
    const std::weak_ptr<const Texture> page = box->texture;
    const auto tone = library.Load<AudioClip>("Tone");
    std::ignore = library.Load<AudioClip>("Chime");
    library.UnloadUnused(AssetKind::Sound);
    EXPECT_EQ(library.LoadedCount(AssetKind::Sound), 1) << "the sound that is held";
    EXPECT_EQ(library.LoadedCount(AssetKind::Sprite), 1) << "one of another kind";
    library.UnloadUnused();
    EXPECT_EQ(library.Load<SpriteAtlas>("art")->GetSprite("box"), box);
    box.reset();
    library.UnloadUnused();
    EXPECT_TRUE(page.expired());
    EXPECT_EQ(library.LoadedCount(), 1) << "the tone";
}

TEST_F(CompiledAssets, AMissingTextIsTheEnglishOne) {
    Write("texts/EN/b.yaml", "BYE: Bye");
    Write("texts/FR/a.yaml", "HELLO: Salut {0}");
    Build build(folders);
    EXPECT_EQ(LoadTexts(build, "FR", LoadEnglish(build)), (TextTable{{"BYE", "Bye"}, {"HELLO", "Salut {0}"}}));
}

TEST_F(CompiledAssets, FaultsOfArtDataAndTexts) {
    const std::array<const char*, 3> cases[] = {
        {"art/x.yaml", "box: {size: 4, draw: ''}", "already defined at content/art/shapes.yaml:1"},
        {"art/x.yaml", "a: {size: 4, draw: '<g>'}", "can't draw 'a'"},
        {"art/x.yaml", "a: {svg: none.svg}", "does not exist"},
        {"art/x.yaml", "a: {size: 4, draw: '', bordr: 1}", "did you mean 'border'?"},
        {"art/x.yaml", R"(a: {size: 4, draw: '<image href="sprite/a"/>'})", "part of itself"},
        {"art/x.yaml", "a: {flag: qq}", "no flag 'qq'"},
        {"data/x.yaml", "A: {extends: A}", "extends itself"},
        {"data/x.yaml", "A: {bundle: ../up}", "can't name a bundle"},
        {"texts/FR/x.yaml", "HELO: Salut", "English has no text HELO"},
        {"texts/FR/x.yaml", "HELLO: Salut {1}", "an argument that the English text lacks"},
    };
    for (const auto& [file, text, reason] : cases) {
        Write(file, text);
        EXPECT_THAT(Faults(), testing::AllOf(HasSubstr(fmt::format("content/{}:1: ", file)), HasSubstr(reason)));
        Write(file, "");
    }
}

TEST(ShelfPacker, BoxesNeverOverlapOrLeaveTheirPage) {
    std::vector<glm::ivec2> boxes;
    for (int index = 0; index < 200; ++index) boxes.emplace_back(1 + index * 37 % 100, 1 + index * 53 % 90);
    const Packing packing = PackOnShelves(boxes, 256);
    const auto rect = [&](size_t index) {
        return Rect::FromMinMax(packing.places[index].corner, packing.places[index].corner + boxes[index]);
    };
    for (size_t a = 0; a < boxes.size(); ++a) {
        const glm::ivec2 page = packing.pages.at(packing.places[a].page);
        EXPECT_TRUE(rect(a).Max().x <= page.x && rect(a).Max().y <= page.y && page.x <= 256 && page.y <= 256);
        for (size_t b = 0; b < a; ++b)
            EXPECT_FALSE(packing.places[a].page == packing.places[b].page && rect(a).Overlaps(rect(b)));
    }
}

}  // namespace
}  // namespace QFN::Content
