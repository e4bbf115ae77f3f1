/*
 * Builds small scenes of coloured boxes and checks them at three depths: the order in which items
 * are gathered, the batches and indices prepared from them, and the pixels of the finished
 * picture. Most scenes use a window of 108 by 192 pixels for a canvas of 1080 by 1920 units, so
 * ten units make a pixel and the origin lies in the middle. Opacity of a texture becomes known by
 * drawing it, so tests of hidden art draw once before they count. The shown window tests step the
 * runtime instead, to see when and where a frame is redrawn.
 */
#include <dlfcn.h>
#include <gmock/gmock.h>

#include <functional>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shapes.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/system/Window.h"

namespace QFN {
namespace {

constexpr Color Red{1, 0, 0, 1};
constexpr Color Blue{0, 0, 1, 1};

// One pixel stretched to 200 by 200 units, so a point anywhere inside shows the same colour.
// Channels are truncated to bytes, 0.5 becoming 127, which the tolerance of Near absorbs.
std::shared_ptr<Sprite> Filled(Color color) {
    Bitmap bitmap(1, 1);
    bitmap.pixels = {uint8_t(color.r * 255), uint8_t(color.g * 255), uint8_t(color.b * 255), uint8_t(color.a * 255)};
    auto sprite = Sprite::FromTexture(std::make_shared<Texture>(bitmap));
    sprite->size = {200, 200};
    return sprite;
}

MATCHER_P(Near, expected, "") {
    *result_listener << fmt::format("is {} {} {} {}", arg.r, arg.g, arg.b, arg.a);
    const Color difference = arg - expected;
    // The distance is taken over the four channels together; 0.03 is between 7 and 8 steps of 255
    // if a single channel is off.
    return glm::length(Vec4(difference.r, difference.g, difference.b, difference.a)) < 0.03f;
}

class RenderTest : public testing::Test {
protected:
    RenderTest() {
        runtime.Install<Window>(WindowOptions{.size = {108, 192}});
        System<Renderer>().background = Color::Black();
    }

    // Each call makes a texture of its own, which the batching test relies on when it counts
    // textures by counting boxes.
    SpriteRenderer& Box(std::string name, Node* parent = nullptr, Vec2 at = {}, Color color = Red) {
        Node& node = Node::Create(std::move(name), parent);
        node.SetPosition(at);
        node.SetSize({200, 200});
        auto& box = node.Add<SpriteRenderer>();
        box.sprite = Filled(color);
        return box;
    }

    // Joins the names in drawing order, backmost first, so one-letter names make the order
    // readable as a word.
    std::string Order() {
        std::string names;
        for (const DrawItem& item : System<Renderer>().Gather().items) names += item.drawable->GetNode().name;
        return names;
    }

    /// In a screenshot of the screen's size, or of another.
    Color SeenAt(Vec2 world, PixelSize size = {}) {
        const Bitmap picture = System<Renderer>().Screenshot(size);
        const PixelSize screen = System<Window>().Size();
        // The canvas gives a position in window pixels, which is then scaled to the picture. The
        // origin is at (54, 96) in the window and at (18, 32) in a picture of 36 by 64.
        const Vec2 at = Vec2(Renderer::CanvasView().WorldToScreen({world, 0})) *
                        Vec2(float(picture.width) / float(screen.width), float(picture.height) / float(screen.height));
        // Screen positions count up from the bottom and picture rows down from the top, so height
        // 96 of 192 is row 95.
        const uint8_t* rgba = picture.At(int(at.x), picture.height - 1 - int(at.y));
        return Color{float(rgba[0]), float(rgba[1]), float(rgba[2]), float(rgba[3])} * (1 / 255.0f);
    }

    Runtime runtime;
};

TEST_F(RenderTest, SortsByLayerThenOrderThenTree) {
    Node& screen = Box("a").GetNode();
    SpriteRenderer& tile = Box("b", &screen);
    Node& rig = Box("c", &screen).GetNode();
    // The order of -1 puts "d" before even its own ancestors; the others share an order and follow
    // the tree.
    Box("d", &rig).sortingOrder = -1;
    Box("e");
    EXPECT_EQ(Order(), "dabce");

    // The group moves "c" and its child together behind order 0, and the child's -1 now counts
    // only inside the group, giving "dc" at the end.
    rig.Add<SortingGroup>().order = 5;
    EXPECT_EQ(Order(), "abedc");
    tile.sortingLayer = SortingLayer::Overlay;
    EXPECT_EQ(Order(), "aedcb");
    // A sealed group keeps "b" inside it despite the Overlay layer, so the whole tree under "a"
    // comes before "e".
    screen.Add<SortingGroup>().sealed = true;
    EXPECT_EQ(Order(), "adcbe");

    tile.SetEnabled(false);
    // Destroying the node takes its child "d" along, and "b" is disabled, so two names are left.
    rig.Destroy();
    EXPECT_EQ(Order(), "ae");
}

TEST_F(RenderTest, BatchesTexturesAndDropsWhatCannotBeSeen) {
    // Additive and ordinary boxes alternate, so a single batch also shows that this setting does
    // not split one.
    for (int i = 0; i < DrawList::MaxTextures; ++i) Box("seen").material.SetFloat("_Additive", i % 2);
    // This box spans heights 1000 to 1200, past the canvas's top edge at 960.
    Box("outside", nullptr, {0, 1100});
    Box("clear").GetNode().Add<AlphaGroup>().alpha = 0;
    const DrawList& list = System<Renderer>().Prepare();
    EXPECT_EQ(list.batches.size(), 1);
    // Four points for each seen box leave no room for the two that were dropped.
    EXPECT_EQ(list.points.size(), 4 * DrawList::MaxTextures);

    Box("one too many");
    EXPECT_EQ(System<Renderer>().Prepare().batches.size(), 2);
}

TEST_F(RenderTest, MaterialsChangeTheColour) {
    Box("under", nullptr, {}, Blue);
    Node& group = Node::Create("group");
    SpriteRenderer& box = Box("over", &group);
    // A red box over a blue one makes the effects tell apart: half alpha mixes both, additive sums
    // them to magenta, a full dissolve uncovers the blue, and a third of a turn in hue makes red
    // green.
    const std::tuple<std::string, Vec4, Color> cases[] = {
        {"_Alpha", {0.5f, 0, 0, 0}, {0.5f, 0, 0.5f, 1}},    {"_Additive", {1, 0, 0, 0}, {1, 0, 1, 1}},
        {"_Grey", {1, 0, 0, 0}, {0.3f, 0.3f, 0.3f, 1}},     {"_Glow", {0.5f, 0, 0, 0}, {0.5f, 0, 0, 1}},
        {"_Flash", {1, 0, 0, 0}, Color::White()},           {"_Dissolve", {1, 0, 0, 0}, Blue},
        {"_HSVAAdjust", {1 / 3.0f, 0, 0, 0}, {0, 1, 0, 1}},
    };
    for (const auto& [name, value, expected] : cases) {
        box.material.SetVector(name, value);
        EXPECT_THAT(SeenAt({0, 0}), Near(expected)) << name;
        // Without the removal the effects would pile up from case to case.
        box.material.Remove(name);
    }
    // The box's own material has been emptied by now, so the white can only come from the group on
    // its parent.
    group.Add<MaterialGroup>().material.SetFloat("_Flash", 1);
    EXPECT_THAT(SeenAt({0, 0}), Near(Color::White()));
}

TEST_F(RenderTest, ShrunkArtShowsTheBlendOfItsPixels) {
    // Columns of two colours, which a tenth of their size blends into one, from textures that are all new to the
    // frame and so readied side by side.
    const auto striped = [](Color first, Color second) {
        // 64 columns land on 20 pixels, a little over three columns to a pixel, so picking a
        // single column would show a pure stripe instead of the blend.
        Bitmap stripes(64, 64);
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                const Color color = x % 2 ? second : first;
                std::ranges::copy(std::array{uint8_t(color.r * 255), uint8_t(color.g * 255), uint8_t(color.b * 255),
                                             uint8_t(color.a * 255)},
                                  stripes.At(x, y));
            }
        }
        auto sprite = Sprite::FromTexture(std::make_shared<Texture>(stripes));
        sprite->size = {200, 200};
        return sprite;
    };
    const std::tuple<Vec2, Color, Color, Color> cases[] = {
        {{-300, 0}, Red, Blue, {0.5f, 0, 0.5f, 1}},
        {{0, 0}, Red, Color::Clear(), {0.5f, 0, 0, 1}},
        {{300, 0}, Blue, Blue, Blue},
    };
    // The boxes are all made before the first picture is taken; adding and checking them one by
    // one would never ready several textures in one frame.
    for (const auto& [at, first, second, expected] : cases) Box("stripes", nullptr, at).sprite = striped(first, second);
    for (const auto& [at, first, second, expected] : cases) EXPECT_THAT(SeenAt(at), Near(expected)) << at.x;
}

TEST_F(RenderTest, APictureGivenNewPixelsShowsThemWhateverTheirSize) {
    const auto filled = [](int side, Color color) {
        Bitmap bitmap(side, side);
        for (int n = 0; n < side * side; ++n) {
            std::ranges::copy(std::array{uint8_t(color.r * 255), uint8_t(color.g * 255), uint8_t(color.b * 255),
                                         uint8_t(color.a * 255)},
                              bitmap.pixels.begin() + 4 * n);
        }
        return bitmap;
    };
    // The sprite keeps pointing at this one texture throughout, so a new colour can reach the
    // screen only through Replace.
    const auto texture = std::make_shared<Texture>(filled(1, Red));
    auto sprite = Sprite::FromTexture(texture);
    // The size in units is fixed here and does not follow the bitmap's side, so the sampled point
    // stays inside the box.
    sprite->size = {200, 200};
    Box("box").sprite = sprite;
    EXPECT_THAT(SeenAt({}), Near(Red));
    // Larger, the same size again, then smaller: each replaces what the driver held.
    for (const auto& [side, color] : {std::pair{16, Blue}, {16, Red}, {2, Blue}}) {
        texture->Replace(filled(side, color));
        EXPECT_THAT(SeenAt({}), Near(color)) << side;
    }
}

TEST_F(RenderTest, WhatOpaqueArtHidesWholeIsNotDrawn) {
    Box("under", nullptr, {}, Red);
    struct Cover {
        Vec2 at, size;
    };
    // The halves meet at height 0, in the middle of the red box, so neither hides it alone and
    // their union has to be recognised. The cover of 150 units leaves a rim of the 200 visible.
    const std::tuple<std::string, std::vector<Cover>, float, bool> cases[] = {
        {"a backdrop", {{{0, 0}, {1080, 1920}}}, 1, true},
        {"a backdrop seen through", {{{0, 0}, {1080, 1920}}}, 0.5f, false},
        {"two halves", {{{0, 480}, {1080, 960}}, {{0, -480}, {1080, 960}}}, 1, true},
        {"a smaller picture", {{{0, 0}, {150, 150}}}, 1, false},
    };
    for (const auto& [name, covers, alpha, hides] : cases) {
        std::vector<Node*> nodes;
        for (const Cover& cover : covers) {
            SpriteRenderer& box = Box("cover", nullptr, cover.at, Blue);
            box.GetNode().SetSize(cover.size);
            // The copy shares the texture but takes the cover's size, so that the picture fills
            // its node.
            auto sprite = std::make_shared<Sprite>(*box.sprite);
            sprite->size = cover.size;
            box.sprite = sprite;
            box.color.a = alpha;
            nodes.push_back(&box.GetNode());
        }
        // Once drawn, its picture is known to be opaque.
        const Color seen = SeenAt({0, 0});
        EXPECT_THAT(seen, Near(alpha == 1 ? Blue : Color{0.5f, 0, 0.5f, 1})) << name;
        int indices = 0;
        for (const DrawList::Batch& batch : System<Renderer>().Prepare().batches) indices += batch.indexCount;
        // A box is 6 indices. The two halves give 12 with the red box left out, and the smaller
        // picture gives 12 with it kept.
        EXPECT_EQ(indices, 6 * (covers.size() + (hides ? 0 : 1))) << name;
        EXPECT_THAT(SeenAt({0, 0}), Near(seen)) << name;
        // Hidden covers would otherwise still lie over the red box in the next case.
        for (Node* node : nodes) node->SetActive(false);
    }
}

TEST_F(RenderTest, APartHiddenUnderOpaqueArtIsNotDrawnThere) {
    // A backdrop seen through at the edges, the map's opaque art over most of it, and a marker on the map.
    SpriteRenderer& backdrop = Box("backdrop", nullptr, {}, Blue);
    backdrop.GetNode().SetSize({1080, 1920});
    backdrop.color.a = 0.5f;
    // The map spans heights -750 to 950, so the backdrop shows in a thin strip above it and a
    // wider one below.
    SpriteRenderer& map = Box("map", nullptr, {0, 100});
    map.GetNode().SetSize({1080, 1700});
    Box("marker", nullptr, {0, 300}).color.a = 0.5f;
    for (SpriteRenderer* box : {&backdrop, &map}) {
        auto sprite = std::make_shared<Sprite>(*box->sprite);
        sprite->size = box->GetNode().Size();
        box->sprite = sprite;
    }
    // The drawing is wanted for its side effect: it finds out which textures are opaque, and
    // without that the map could hide nothing.
    std::ignore = SeenAt({0, 0});
    const DrawList& list = System<Renderer>().Prepare();
    // With one box to a batch, the batch index below names the backdrop, the map or the marker.
    ASSERT_EQ(list.batches.size(), 3);
    const auto pixel = [](Vec2 world) { return glm::ivec2(Renderer::CanvasView().WorldToScreen({world, 0})); };
    const auto around = [&](Vec2 world) {
        const glm::ivec2 at = pixel(world);
        // Ten pixels are 100 units, so the square around height 950 reaches from 900 to 1000 and
        // straddles the map's top edge.
        return PixelRect{at.x - 5, at.y - 5, 10, 10};
    };
    struct Case {
        std::string name;
        PixelRect part;
        bool backgroundShows;
        std::array<bool, 3> drawn;  ///< The backdrop, the map, the marker.
    };
    const Case cases[] = {
        {"inside the map", around({-300, -300}), false, {false, true, false}},
        {"under the marker", around({0, 300}), false, {false, true, true}},
        {"across the map's edge", around({0, 950}), true, {true, true, false}},
        {"beyond the map", around({0, -930}), true, {true, false, false}},
    };
    std::vector<DrawList::Range> ranges;
    for (const Case& one : cases) {
        // Within fills one range for each batch, empty where nothing needs drawing, and returns
        // whether the background shows through. It does wherever the half transparent backdrop is
        // the lowest thing seen.
        EXPECT_EQ(list.Within(one.part, ranges), one.backgroundShows) << one.name;
        ASSERT_EQ(ranges.size(), 3);
        for (std::size_t b = 0; b < 3; ++b) {
            EXPECT_EQ(ranges[b].indexCount, one.drawn[b] ? 6 : 0) << one.name << ", batch " << b;
            if (one.drawn[b]) EXPECT_EQ(ranges[b].firstIndex, list.batches[b].firstIndex) << one.name;
        }
    }
}

TEST_F(RenderTest, AChangedPictureNamesTheOldAndNewPlacesOfWhatChanged) {
    // Boxes of 20 pixels: a far one that never changes, and others that each case changes in turn.
    Box("far", nullptr, {-400, 800});
    SpriteRenderer& moving = Box("moving", nullptr, {-300, -300});
    SpriteRenderer& tinted = Box("tinted", nullptr, {300, -300});
    SpriteRenderer& leaving = Box("leaving", nullptr, {300, 300});
    Renderer& renderer = System<Renderer>();
    const auto pixel = [](Vec2 world) { return Vec2(Renderer::CanvasView().WorldToScreen({world, 0})); };
    // The far edges are excluded, so a point on the border of two touching rectangles belongs to
    // one of them.
    const auto holds = [](const std::vector<PixelRect>& rects, Vec2 at) {
        return std::ranges::any_of(rects, [&](const PixelRect& r) {
            return at.x >= r.x && at.x < r.x + r.width && at.y >= r.y && at.y < r.y + r.height;
        });
    };
    // Overlapping rectangles count twice, so wasteful overlap also uses up the allowance of a
    // case.
    const auto area = [](const std::vector<PixelRect>& rects) {
        int sum = 0;
        for (const PixelRect& r : rects) sum += r.width * r.height;
        return sum;
    };
    const Texture* repainted = nullptr;
    // The lambda reads the pointer at the time of the call, which lets a case name a texture as
    // repainted without touching its pixels.
    const auto isRepainted = [&](const Texture* texture) { return texture == repainted; };
    DrawList before = renderer.Prepare();
    EXPECT_TRUE(renderer.Prepare().ChangesFrom(before, isRepainted).empty());

    struct Case {
        std::string name;
        std::function<void()> change;
        std::vector<Vec2> changed;  ///< Where the picture changes, in the world.
        int most;                   ///< Pixels that the rectangles may hold at most.
    };
    // The box moves from -400..-200 to -300..-100, so -330 lies only in the old place and -170
    // only in the new one. A side of 24 allows two pixels of margin around the 20 of a box.
    const Case cases[] = {
        {"a move", [&] { moving.GetNode().SetPosition({-200, -300}); }, {{-330, -300}, {-170, -300}}, 2 * 24 * 24},
        {"a colour", [&] { tinted.color = Blue; }, {{300, -300}}, 24 * 24},
        {"new pixels", [&] { repainted = tinted.sprite->texture.get(); }, {{300, -300}}, 24 * 24},
        {"one gone", [&] { leaving.GetNode().SetActive(false); }, {{300, 300}}, 24 * 24},
        {"one come", [&] { Box("coming", nullptr, {-300, 300}); }, {{-300, 300}}, 24 * 24},
        {"one come back under another", [&] { leaving.GetNode().SetActive(true); }, {{300, 300}}, 24 * 24},
    };
    for (const Case& one : cases) {
        // The earlier list has to be taken afresh for each case, or the changes of the cases
        // before would be reported again.
        before = renderer.Prepare();
        one.change();
        const std::vector<PixelRect> changes = renderer.Prepare().ChangesFrom(before, isRepainted);
        // The mark is cleared so that the next case does not report the tinted box once more.
        repainted = nullptr;
        for (const Vec2& at : one.changed) EXPECT_TRUE(holds(changes, pixel(at))) << one.name << " at " << at.x;
        EXPECT_FALSE(holds(changes, pixel({-400, 800}))) << one.name;
        EXPECT_LE(area(changes), one.most) << one.name;
    }

    before = renderer.Prepare();
    // After a change of size nothing of the old picture can be kept, so a single rectangle covers
    // the new window.
    System<Window>().Resize({216, 384});
    EXPECT_THAT(renderer.Prepare().ChangesFrom(before, isRepainted), testing::ElementsAre(PixelRect{0, 0, 216, 384}));
}

TEST_F(RenderTest, APaintedMaskWipesTheCover) {
    Material& material = Box("map").material;
    material.SetTexture("_MaskTex1", Filled(Red)->texture);
    material.SetVector("_UVInfo1", {0, 0.5f, 1, 0.5f});
    material.SetTexture("_FabricTex1", Filled(Blue)->texture);
    material.SetFloat("_BlendValue1", 1);
    // The brush mask has one channel and two pixels side by side, both full, so at first the left
    // and right halves of the box behave alike.
    material.SetPaintable("_BrushMaskTex", std::make_shared<Texture>(Bitmap(2, 1, 1, 255)));
    EXPECT_THAT(SeenAt({-80, 50}), Near(Blue));
    EXPECT_THAT(SeenAt({-80, -50}), Near(Red));

    *material.GetPaintable("_BrushMaskTex")->Edit().At(0, 0) = 0;
    EXPECT_THAT(SeenAt({-80, 50}), Near(Red));
    EXPECT_THAT(SeenAt({80, 50}), Near(Blue));
}

TEST_F(RenderTest, ClipsAndNestedMasksCutPicturesAndTouchesAlike) {
    Node& outer = Box("outer", nullptr, {0, 300}, Blue).GetNode();
    outer.Add<ShapeMask>();
    // The outer box spans heights 200 to 400, and the padding lowers its visible top to 350.
    outer.Add<RectClip>().padding.top = 50;
    Node& hole = Box("hole", &outer, {100, 0}).GetNode();
    auto& mask = hole.Add<ShapeMask>();
    // The hole spans 0 to 200 across and cuts its content away there, so the red remains from -100
    // to 0, where the outer mask also lets it through.
    mask.inverted = true;
    mask.showShape = false;
    Box("content", &hole).size = {2000, 2000};

    // In turn: inside both masks, inside the hole where the outer blue shows, outside the outer
    // box, and above the clip's lowered top.
    const std::pair<Vec2, Color> cases[] = {
        {{-50, 300}, Red}, {{50, 300}, Blue}, {{-150, 300}, Color::Black()}, {{-50, 380}, Color::Black()}};
    for (const auto& [point, expected] : cases) {
        EXPECT_THAT(SeenAt(point), Near(expected));
        // A picture a third of the screen's size is drawn at that size, with the clip and the masks in their places.
        EXPECT_THAT(SeenAt(point, {36, 64}), Near(expected)) << point.x << ", " << point.y;
        const DrawOrder& order = System<Renderer>().Gather();
        const Vec2 screen = Renderer::CanvasView().WorldToScreen({point, 0});
        // The content is drawn last and so is the last item. A touch finds it exactly where its
        // red is visible, though its picture of 2000 units reaches all four points.
        EXPECT_EQ(order.LocalPoint(order.items.back(), screen).has_value(), expected == Red);
    }
    const Bitmap small = System<Renderer>().Screenshot({36, 64});
    EXPECT_EQ(std::pair(small.width, small.height), std::pair(36, 64));
}

TEST_F(RenderTest, ACameraShowsItsContentByLayerAndCapturesIt) {
    Node& map = Box("m", nullptr, {5000, 0}).GetNode();
    Box("d", &map, {0, 100}, Blue).GetNode().layer = 3;
    auto& camera = Node::Create("camera").Add<Camera>();
    camera.GetNode().SetPosition({5000, 0});
    camera.content = &map;
    camera.orthographicSize = 400;
    // The camera shows 400 units above and below its centre on the canvas's 960, so -200 on the
    // canvas is about -83 in its world: inside the map's box and below the blue one.
    EXPECT_THAT(SeenAt({0, -200}), Near(Red));
    EXPECT_NEAR(camera.ScreenToWorld({54, 192}).y, 400, 0.1f);

    // A square capture shows 800 units on 8 pixels, 100 to a pixel. Pixel (4, 2) covers heights
    // 100 to 200, where the blue box lies, and the corner pixel stays transparent.
    const auto texture = camera.Capture({8, 8});
    EXPECT_THAT(std::vector(texture->Pixels().At(4, 2), texture->Pixels().At(5, 2)),
                testing::ElementsAre(0, 0, 255, 255));
    EXPECT_EQ(texture->Pixels().At(0, 0)[3], 0);

    // The mask is a set of bits, one for each layer: 1 holds layer 0, while layer 3 would need the
    // bit of value 8.
    camera.cullingMask = 1;
    EXPECT_EQ(Order(), "m");
    camera.SetEnabled(false);
    EXPECT_EQ(Order(), "");
}

TEST_F(RenderTest, ATapOnTheGlobeFindsThePlaceDrawnThere) {
    auto& globe = Node::Create("globe").Add<Sphere>();
    globe.radius = 50;
    auto& camera = Node::Create("camera").Add<Camera>();
    camera.GetNode().SetPosition3D({0, 0, 300});
    // The camera stands at depth 300 and is turned half way round to look back at the globe in the
    // origin.
    camera.GetNode().SetAngles({0, 180, 0});
    camera.content = &globe.GetNode();
    camera.perspective = true;

    const Vec3 place = Sphere::DirectionOf(30, 40) * 50.0f;
    const Vec2 screen = camera.WorldToScreen(place);
    EXPECT_GT(screen.x, 54) << "east is on the right";
    EXPECT_GT(screen.y, 96);
    // The point goes to the screen and back through a ray, and must return to within 0.1 on a
    // globe of radius 50, so the two conversions have to agree.
    EXPECT_LT(glm::distance(globe.Raycast(camera.ScreenPointToRay(screen)).value(), place), 0.1f);
    // This point is near the top edge of the window, where the ray passes the globe by.
    EXPECT_FALSE(globe.Raycast(camera.ScreenPointToRay({54, 190})));
}

TEST(ShownWindowTest, AFrameThatWouldShowNothingNewIsNotDrawn) {
    // A window that is shown, without a display: SDL's own driver draws it off screen.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Runtime runtime;
    runtime.Install<Window>(WindowOptions{.size = {108, 192}, .headless = false});
    Renderer& renderer = System<Renderer>();
    Node& node = Node::Create("box");
    node.SetSize({200, 200});
    SpriteRenderer& box = node.Add<SpriteRenderer>();
    box.sprite = Filled(Red);
    // The result is the growth of the renderer's counter, so steps that skip drawing do not show
    // in it.
    const auto drawnIn = [&](int frames) {
        const std::int64_t before = renderer.FramesDrawn();
        for (int i = 0; i < frames; ++i) runtime.Step();
        return renderer.FramesDrawn() - before;
    };
    // A picture is known to be opaque once it has been drawn, which the next frame draws anew as it can blend less.
    EXPECT_EQ(drawnIn(1), 1);
    EXPECT_LE(drawnIn(1), 1);
    EXPECT_EQ(drawnIn(3), 0);

    const std::pair<std::string, std::function<void()>> changes[] = {
        {"a move", [&] { node.SetPosition({10, 0}); }},
        {"a colour", [&] { box.color = Blue; }},
        {"a material", [&] { box.material.SetFloat("_Grey", 1); }},
        {"new pixels", [&] { *std::const_pointer_cast<Texture>(box.sprite->texture)->Edit().At(0, 0) = 0; }},
        {"the background", [&] { renderer.background = Color::White(); }},
        {"something hidden", [&] { node.SetActive(false); }},
    };
    for (const auto& [name, change] : changes) {
        // The changes add up, and hiding the node comes last because later changes to a hidden box
        // would show nothing. After each one the drawing has to come to rest again.
        change();
        EXPECT_GE(drawnIn(2), 1) << name;
        EXPECT_EQ(drawnIn(3), 0) << name;
    }
    // What moves in every frame is drawn in every frame; what moves a tenth of a pixel a frame (a unit of the
    // canvas, at a tenth of its size) stays where it was shown until it has moved a quarter of a pixel from there.
    node.SetActive(true);
    float step = 5;
    // The handler reads the step by reference, so assigning it below changes the speed of the same
    // movement.
    runtime.On(Phase::Update).Add(&runtime, [&] { node.SetPosition(node.Position() + Vec2(step, 0)); });
    EXPECT_EQ(drawnIn(5), 5);
    step = 1;
    // At 0.1 pixel a frame the offset is 0.3 on the third frame, the first past 0.25. Counting
    // then starts anew from there, which makes 3 drawings in 9 frames.
    EXPECT_EQ(drawnIn(9), 3);
    // Anything else that changes with it is drawn at once, and the slight move with it.
    runtime.On(Phase::Update).Add(&runtime, [&] { box.color.g = box.color.g > 0 ? 0 : 1; });
    EXPECT_EQ(drawnIn(4), 4);
}

TEST(ShownWindowTest, AFrameDrawnOnlyWhereItChangedShowsWhatAWholeDrawingWould) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Runtime runtime;
    runtime.Install<Window>(WindowOptions{.size = {108, 192}, .headless = false});
    Renderer& renderer = System<Renderer>();
    const auto box = [](Vec2 at, Vec2 size, Color color) -> SpriteRenderer& {
        Node& node = Node::Create("box");
        node.SetPosition(at);
        node.SetSize(size);
        SpriteRenderer& made = node.Add<SpriteRenderer>();
        auto sprite = std::make_shared<Sprite>(*Filled(color));
        sprite->size = size;
        made.sprite = sprite;
        return made;
    };
    // A backdrop seen at the top only, under opaque art that hides the rest of it.
    box({0, 0}, {1080, 1920}, {1, 1, 0, 0.5f});
    // The opaque art ends at height 760, so the backdrop shows in the top 200 units.
    box({0, -100}, {1080, 1720}, Color::FromRgb(0x336699));
    SpriteRenderer& walker = box({-300, 0}, {150, 150}, Red);
    SpriteRenderer& marker = box({200, 400}, {120, 120}, {0, 1, 0, 0.5f});
    SpriteRenderer& over = box({0, 0}, {500, 100}, {1, 1, 1, 0.5f});
    // What the window shows, read back from its back buffer, top row first, through the driver the engine loaded.
    const auto readPixels =
        reinterpret_cast<void (*)(int, int, int, int, unsigned, unsigned, void*)>(dlsym(RTLD_DEFAULT, "glReadPixels"));
    // The lookup comes after the window is installed, as that is what loads the driver; calling a
    // null pointer would crash the whole run.
    ASSERT_NE(readPixels, nullptr);
    constexpr unsigned Rgba = 0x1908, Bytes = 0x1401;
    const auto shown = [&] {
        Bitmap picture(108, 192);
        readPixels(0, 0, 108, 192, Rgba, Bytes, picture.pixels.data());
        Bitmap flipped(108, 192);
        // OpenGL returns the bottom row first, so the rows are turned over to match a screenshot.
        for (int y = 0; y < 192; ++y) std::copy_n(picture.At(0, 191 - y), 108 * 4, flipped.At(0, y));
        return flipped;
    };
    // Counts pixels, not channels, and lets a channel be off by 1 for rounding. Alpha is not
    // compared.
    const auto differing = [](const Bitmap& a, const Bitmap& b) {
        int count = 0;
        for (std::size_t i = 0; i < a.pixels.size(); i += 4) {
            for (std::size_t c = 0; c < 3; ++c) {
                if (std::abs(int(a.pixels[i + c]) - int(b.pixels[i + c])) > 1) {
                    ++count;
                    break;
                }
            }
        }
        return count;
    };
    runtime.Step();
    runtime.Step();
    // The walker's shift of 37 and 11 units is 3.7 and 1.1 pixels, so its edges fall between
    // pixels. At a height of 800 or 810 it crosses the opaque art's edge at 760, where both the
    // backdrop and the art lie behind it.
    const std::function<void(int)> steps[] = {
        [&](int) { walker.GetNode().SetPosition(walker.GetNode().Position() + Vec2(37, 11)); },
        [&](int i) { marker.color.a = 0.3f + 0.1f * float(i % 5); },
        [&](int i) { over.GetNode().SetActive(i % 3 != 0); },
        [&](int i) { marker.GetNode().SetPosition({200, 400 + 10 * float(i % 4)}); },
        [&](int i) { walker.GetNode().SetPosition({-300, 800 + 10 * float(i % 4)}); },
    };
    for (int i = 0; i < 12; ++i) {
        steps[i % std::size(steps)](i);
        runtime.Step();
        // What an update leaves undrawn stays in the window's picture, so comparing after every
        // step catches a stale pixel at the frame that caused it.
        EXPECT_EQ(differing(shown(), renderer.Screenshot()), 0) << "frame " << i;
    }
}

TEST(MeshTest, SlicingKeepsTheBorderAndHonoursTrimming) {
    Sprite sprite = *Filled(Red);
    sprite.border = {40, 40, 40, 40};
    sprite.trim.left = 10;
    Mesh mesh;
    mesh.AddSliced(sprite, {0, 0, 1000, 300});
    // Slicing makes nine patches of four vertices each.
    ASSERT_EQ(mesh.vertices.size(), 36);
    // The trimmed 10 units move the first vertex inwards while its texture coordinate stays 0. The
    // border is still measured from the untrimmed edge, so the next column is at 40, not 50.
    EXPECT_NEAR(mesh.vertices[0].position.x, 10, 0.01f);
    EXPECT_NEAR(mesh.vertices[0].uv.x, 0, 0.001f);
    EXPECT_NEAR(mesh.vertices[2].position.x, 40, 0.01f);

    mesh.Clear();
    mesh.AddSliced(sprite, {0, 0, 1000, 40});
    // Borders of 40 above and below need 80 units, but the height is 40, so they are halved. The
    // side borders take the same factor and become 20.
    EXPECT_NEAR(mesh.vertices[2].position.x, 20, 0.01f) << "corners shrink evenly";
}

TEST(BitmapTest, ReadsWhatItWroteAndRefusesDamage) {
    Bitmap bitmap(16, 8, 4, 90);
    bitmap.At(3, 2)[1] = 200;
    auto png = bitmap.EncodePng();
    EXPECT_EQ(Texture::FromEncoded(png)->Pixels().pixels, bitmap.pixels);
    // JPEG is lossy, so a small deviation is allowed, and the pixel is taken far from the altered
    // one.
    EXPECT_NEAR(Bitmap::Decode(bitmap.EncodeJpeg()).value().At(15, 7)[0], 90, 3);

    // A header that claims a picture too large to hold is refused before anything is read.
    auto jpeg = bitmap.EncodeJpeg();
    // These two bytes mark the start of a baseline JPEG frame. After them come two bytes of length
    // and one of precision, so offsets 5 and 7 are the high bytes of the height and width.
    const auto frame = std::ranges::search(jpeg, std::array<std::uint8_t, 2>{0xFF, 0xC0}).begin();
    ASSERT_NE(frame, jpeg.end());
    frame[5] = frame[7] = 0x30;  // 12,288 pixels high and wide
    EXPECT_FALSE(Bitmap::Measure(jpeg));
    EXPECT_FALSE(Bitmap::Decode(jpeg));

    // The closing chunk of a PNG takes 12 bytes, so cutting 30 also damages the chunk before it.
    png.resize(png.size() - 30);
    EXPECT_FALSE(Bitmap::Decode(png));
    // A damaged PNG still gives a texture, but a transparent one in place of the alpha of 90;
    // bytes that are no picture at all give none.
    EXPECT_EQ(Texture::FromEncoded(png)->Pixels().At(3, 2)[3], 0);
    EXPECT_FALSE(Texture::FromEncoded({1, 2, 3}));
}

}  // namespace
}  // namespace QFN
