/*
 * Nests a vertical list in a horizontal pager and checks which of the two a drag moves, how each
 * comes to rest, and when the button in the list is still clicked. The list shows 600 of 2000
 * units, so its content travels from 0 at the top to 1400 at the bottom.
 */
#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/PageSnap.h"
#include "engine/ui/ScrollView.h"

namespace QFN {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Three pages side by side, on the first of which is a list with a button.
class ScrollTest : public UiFixture {
protected:
    ScrollTest() {
        pager.content = &pages;
        pager.horizontal = true;
        pager.vertical = false;
        // The list is already the first child, as members are made before this body runs, so these
        // become the second and third page.
        for (int i = 0; i < 2; ++i) Box("page", &pages, {600, 600});
        list.content = &content;
        content.SetAnchors({0.5f, 1}, {0.5f, 1});
        content.SetPivot({0.5f, 1});
        Record(Box("button", &content, {600, 2000}).Add<Button>().onClick, "click");
        Record(snap.onSnapped, "snapped");
        engine.Step();
    }

    ScrollView& pager = Box("pager", &root, {600, 600}).Add<ScrollView>();
    PageSnap& snap = pager.GetNode().Add<PageSnap>();
    Node& pages = Box("pages", &pager.GetNode(), {600, 600});
    ScrollView& list = Box("list", &pages, {600, 600}).Add<ScrollView>();
    Node& content = Box("content", &list.GetNode(), {600, 2000});
};

TEST_F(ScrollTest, FollowsTheFingerGlidesAndTakesTheClickAway) {
    Down({0, -200});
    MoveTo({0, 0});
    EXPECT_NEAR(content.Position().y, 200, 0.1);
    Up();
    engine.Step(300);
    // The drag itself gave 200; the rest is glide, which must end at a velocity of exactly zero.
    EXPECT_GT(content.Position().y, 600);
    EXPECT_EQ(list.velocity, Vec2(0));
    EXPECT_THAT(Heard(), IsEmpty());
    Tap({0, 0});
    EXPECT_THAT(Heard(), ElementsAre("click"));
}

TEST_F(ScrollTest, ResistsAndSpringsBackAtItsEnds) {
    Down({0, 200});
    // Pulled 400 past the top, the content follows only part of the way.
    MoveTo({0, -200});
    EXPECT_THAT(content.Position().y, testing::AllOf(testing::Lt(-50), testing::Gt(-250)));
    Up();
    engine.Step(90);
    EXPECT_EQ(list.VerticalFraction(), 1);

    input.Wheel(Pixel({0, 0}), -100);
    engine.Step(90);
    EXPECT_EQ(content.Position().y, 1400);
    // Over a list the wheel scrolls and is not turned into a pinch.
    EXPECT_FALSE(System<Gestures>().IsPinching());
    list.SetVerticalFraction(0.5f);
    EXPECT_EQ(content.Position().y, 700);

    content.SetHeight(100);
    engine.Step(90);
    EXPECT_EQ(content.Position().y, 0) << "short content rests at the top";
}

TEST_F(ScrollTest, ASidewaysDragPassesTheListAndTurnsThePage) {
    Down({100, 0});
    MoveTo({0, 0});
    // Resting before the release takes the speed away, and 100 of 600 is too short to turn the
    // page.
    engine.Step(30);
    Up();
    engine.Step(90);
    EXPECT_EQ(snap.CurrentPage(), 0) << "short and slow";

    Drag({100, 0}, {0, 10});
    engine.Step(90);
    EXPECT_EQ(snap.CurrentPage(), 1);
    EXPECT_NEAR(pages.Child(1).WorldPosition().x, 0, 0.01);
    EXPECT_EQ(content.Position().y, 0);
    // Settling back on the same page is reported too.
    EXPECT_THAT(Heard(), ElementsAre("snapped", "snapped"));

    // A page past the end becomes the last one, reached without a frame.
    snap.GoToPage(9, false);
    EXPECT_NEAR(pages.Child(2).WorldPosition().x, 0, 0.01);
    // This destroys the list and its content as well, so neither may be used after it.
    pages.DestroyChildren();
    Drag({100, 0}, {0, 0});
    EXPECT_EQ(snap.CurrentPage(), 0);
}

}  // namespace
}  // namespace QFN
