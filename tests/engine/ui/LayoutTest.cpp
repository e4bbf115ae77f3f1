/*
 * Builds small trees of nodes, lets the layout or the image work, and compares the resulting
 * rectangles with ones worked out by hand. Nodes lie around the middle of the screen with y
 * growing upwards, and a Rect is its lower left corner and its size. Layout runs within a frame or
 * through Layout::Rebuild, while the image tests call Fill themselves and need no frame.
 */
#include "UiFixture.h"
#include "engine/text/Text.h"
#include "engine/ui/Fitters.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroups.h"

namespace QFN {
namespace {

using LayoutTest = UiFixture;

TEST_F(LayoutTest, RowsPlaceTheirChildren) {
    // The row spans -250 to 250 and -50 to 50. With spacing 10 the two children take 210, so they
    // start at -105 and 5. Spread shares the free 300 as 75 on either side of each child: -175 and
    // 75. Equal with spacing 20 gives each (500 - 20) / 2 = 240.
    const struct {
        Data::Map fields;
        Rect first, second;
    } cases[] = {
        {{{"spacing", 10}}, {-105, -20, 100, 40}, {5, -20, 100, 40}},
        {{{"align", "TopLeft"}, {"padding", 10}}, {-240, 0, 100, 40}, {-140, 0, 100, 40}},
        {{{"align", "BottomRight"}, {"reverse", true}}, {150, -50, 100, 40}, {50, -50, 100, 40}},
        {{{"spread", true}}, {-175, -20, 100, 40}, {75, -20, 100, 40}},
        {{{"equal", true}, {"stretch", true}, {"spacing", 20}}, {-250, -50, 240, 100}, {10, -50, 240, 100}},
    };
    for (const auto& [fields, first, second] : cases) {
        Node& row = Box("row", &root, {500, 100});
        Add<Row>(row, fields);
        // An unusual pivot, which must not shift the rectangle. The hidden and the ignored child
        // must take up no room either.
        Box("first", &row, {100, 40}).SetPivot({0, 1});
        Box("hidden", &row, {100, 40}).SetActive(false);
        Box("ignored", &row, {100, 40}).Add<LayoutElement>().SetIgnored(true);
        Box("second", &row, {100, 40});
        engine.Step();
        EXPECT_EQ(row.Find("first")->WorldRect(), first);
        EXPECT_EQ(row.Find("second")->WorldRect(), second);
    }
}

TEST_F(LayoutTest, AChangeDeepInsideReachesTheTopInOneFrameAndThenCostsNothing) {
    // Counts how often the rules of the column are applied, to show that an idle layout is left
    // alone.
    struct Counter : LayoutRule {
        void Apply() override { ++count; }
        int count = 0;
    };
    Node& column = Box("column", &root, {300, 0});
    Add<Column>(column, {{"stretch", true}, {"padding", 10}});
    column.Add<SizeFitter>();
    const auto& counter = column.Add<Counter>();
    Node& label = Box("label", &column, {0, 0});
    auto& text = label.Add<Text>();
    label.Add<SizeFitter>();
    Node& grid = Box("grid", &column, {0, 0});
    grid.Add<GridLayout>();
    grid.Add<SizeFitter>();
    for (int i = 0; i < 3; ++i) Box("cell", &grid, {1, 1});
    text.SetText("One");
    engine.Step();
    const float line = label.Size().y;
    // 20 is the padding above and below; three cells make two rows of 100.
    EXPECT_EQ(column.Size().y, 20 + line + 200);

    text.SetText("Words enough to need several lines");
    // Two cells are left, which fit one row. Both changes must reach the column's height within
    // the one frame that follows.
    grid.Child(0).Destroy();
    engine.Step();
    EXPECT_GT(label.Size().y, 2 * line);
    EXPECT_EQ(column.Size().y, 20 + label.Size().y + 100);
    EXPECT_EQ(label.WorldRect().y, grid.WorldRect().Max().y);

    const int count = counter.count;
    // Moving the column changes no size, so its rules must not run again.
    column.SetX(40);
    engine.Step(5);
    EXPECT_EQ(counter.count, count);

    // A rebuild asked for directly works without a frame and on a hidden column, and the minimum
    // of 500 outweighs the 100 of the cells.
    column.SetActive(false);
    grid.Add<LayoutElement>().SetMin({-1, 500});
    Layout::Rebuild(column);
    EXPECT_EQ(column.Size().y, 20 + label.Size().y + 500);
}

TEST_F(LayoutTest, TheCanvasAndWhatHangsOnItFollowTheWindow) {
    auto& canvas = root.Add<Canvas>();
    Node& safe = Box("safe", &root, {0, 0});
    safe.Add<SafeArea>();
    Node& picture = Box("picture", &safe, {0, 0});
    Add<AspectFitter>(picture, {{"mode", "InsideParent"}, {"ratio", 2}});
    // The square window shows 1920 units on 960 pixels, half a pixel each. The margin of 50 pixels
    // is thus 100 units, and the safe area ends at 960 - 100 = 860. A picture twice as wide as
    // high fills its width of 1920 and is 960 high.
    System<Window>().Resize({960, 960});
    System<Screen>().unsafeMargins.top = 50;
    engine.Step();
    EXPECT_NEAR(root.Size().x, 1920, 0.1);
    EXPECT_NEAR(safe.WorldRect().Max().y, 860, 0.1);
    EXPECT_NEAR(picture.Size().y, 960, 0.1);

    canvas.SetReferenceSize({480, 480});
    // 960 pixels over 480 units, answered without waiting for a frame.
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 2);
    EXPECT_NEAR(Screen::BoundsOf(root).width, 960, 0.1);
}

TEST_F(LayoutTest, ImagesCoverWhatTheirFitAndFillSay) {
    // The box is 400 by 100. Left grows from the right edge, so a quarter covers 100 to 200.
    // Clockwise starts at the top, so a quarter is the upper right; half of Anticlockwise is the
    // left side, which flipX mirrors to the right. Sliced, the ends keep their 20 and half of the
    // other 380 is added: 210.
    const struct {
        const char* sprite;
        Data::Map fields;
        Rect bounds;
    } cases[] = {
        {"square", {{"fit", "Contain"}}, {-50, -50, 100, 100}},
        {"square", {{"fit", "Cover"}}, {-200, -50, 400, 100}},
        {"square", {{"fillAmount", 0.25}, {"fill", "Left"}}, {100, -50, 100, 100}},
        {"square", {{"fillAmount", 0.25}, {"fill", "Clockwise"}}, {0, 0, 200, 50}},
        {"square", {{"fillAmount", 0.5}, {"fill", "Anticlockwise"}, {"flipX", true}}, {0, -50, 200, 100}},
        {"sliced", {{"fillAmount", 0.5}}, {-200, -50, 210, 100}},
    };
    for (const auto& [name, fields, bounds] : cases) {
        // A copy, so that the size and border set here do not change the shared asset.
        auto sprite = std::make_shared<Sprite>(*FindAsset<Sprite>("white"));
        sprite->size = {64, 64};
        sprite->border = name == std::string_view("sliced") ? Insets{10, 10, 10, 10} : Insets{};
        auto& image = Add<Image>(Box("image", &root, {400, 100}), fields);
        image.sprite = sprite;
        Mesh mesh;
        image.Fill(mesh);
        const Rect drawn = mesh.Bounds();
        // Both corners are compared, so a wrong place and a wrong size fail alike.
        EXPECT_LT(glm::distance(drawn.Min(), bounds.Min()) + glm::distance(drawn.Max(), bounds.Max()), 0.01f)
            << drawn.x << " " << drawn.y << " " << drawn.width << " " << drawn.height;
    }
}

// A sliced bar filled less than its two ends are wide is cut from where it grows, in proportion, so that a share of a
// hundredth shows next to nothing where it showed the bar's whole rounded ends; at that width the cut meets the bar's
// own length, and the picture is cut with it rather than squeezed. The bar is 400 by 100, its ends 10 a side.
TEST_F(LayoutTest, ASlicedBarFilledLessThanItsEndsIsCutWhereItGrows) {
    const struct {
        float amount;
        ImageFill fill;
        Rect bounds;
    } cases[] = {
        {0.5f, ImageFill::Right, {-200, -50, 210, 100}},
        // 20 of 400: the ends fit whole, 20 and a share of the middle, 19.
        {0.05f, ImageFill::Right, {-200, -50, 39, 100}},
        {0.025f, ImageFill::Right, {-200, -50, 19.5f, 100}},
        {0.001f, ImageFill::Right, {-200, -50, 0.78f, 100}},
        {0.025f, ImageFill::Left, {180.5f, -50, 19.5f, 100}},
        // Upwards the ends are 20 of 100: a tenth is cut to 18 of the 36 that a fifth draws.
        {0.1f, ImageFill::Up, {-200, -50, 400, 18}},
    };
    for (const auto& [amount, fill, bounds] : cases) {
        auto sprite = std::make_shared<Sprite>(*FindAsset<Sprite>("white"));
        sprite->size = {64, 64};
        sprite->border = Insets{10, 10, 10, 10};
        auto& image = Add<Image>(Box("image", &root, {400, 100}), {});
        image.sprite = sprite;
        image.fillAmount = amount;
        image.fill = fill;
        Mesh mesh;
        image.Fill(mesh);
        const Rect drawn = mesh.Bounds();
        EXPECT_LT(glm::distance(drawn.Min(), bounds.Min()) + glm::distance(drawn.Max(), bounds.Max()), 0.01f)
            << amount << ": " << drawn.x << " " << drawn.y << " " << drawn.width << " " << drawn.height;

        // Each piece keeps as much of the picture for each unit of its length as the uncut bar gives it.
        const Vec2 ends(20), box(400, 100);
        // At 0.025 the bar is laid out 20 + 380 * 0.025 = 29.5 long, of which 19.5 is drawn: one
        // end of 10, 9.5 of the middle and nothing of the other end. Upwards the width stays whole
        // and the height is scaled.
        const Vec2 length = ends + (box - ends) * (fill == ImageFill::Up ? Vec2(1, amount) : Vec2(amount, 1));
        // Filled to the left, the bar is held at its right edge, so its low corner moves with its
        // length.
        const Vec2 low = fill == ImageFill::Left ? Vec2(200 - length.x, -50) : Vec2(-200, -50);
        Mesh uncut;
        uncut.AddSliced(*sprite, Rect::FromMinMax(low, low + length));
        // The loop reads both meshes by the same index, so it must not start when they differ.
        ASSERT_EQ(mesh.vertices.size(), uncut.vertices.size());
        // Four vertices make a piece, and the first and third are its opposite corners.
        for (std::size_t corner = 0; corner + 2 < mesh.vertices.size(); corner += 4) {
            const Vec2 cut = Vec2(mesh.vertices[corner + 2].position - mesh.vertices[corner].position);
            // A piece that is cut away entirely has no length to divide by.
            if (cut.x <= 0 || cut.y <= 0) continue;
            const Vec2 whole = Vec2(uncut.vertices[corner + 2].position - uncut.vertices[corner].position);
            const Vec2 cutUv = mesh.vertices[corner + 2].uv - mesh.vertices[corner].uv;
            const Vec2 wholeUv = uncut.vertices[corner + 2].uv - uncut.vertices[corner].uv;
            EXPECT_LT(glm::distance(cutUv / cut, wholeUv / whole), 1e-5f) << amount << ": piece " << corner / 4;
        }
    }
}

}  // namespace
}  // namespace QFN
