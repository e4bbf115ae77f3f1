#include "engine/ui/UiFixture.h"
#include "social/teams/views/InterfaceUtilities.h"

namespace QFN {
namespace {

class SingleTouchScroll : public UiFixture {
protected:
    SingleTouchScroll() {
        list.content = &content;
        content.SetAnchors({0.5f, 1}, {0.5f, 1});
        content.SetPivot({0.5f, 1});
        engine.Step();
    }

    SingleTouchScrollRect& list = Box("list", &root, {600, 600}).Add<SingleTouchScrollRect>();
    Node& content = Box("content", &list.GetNode(), {600, 2000});
};

// A mouse has no second finger, so the key M stands in for one.
TEST_F(SingleTouchScroll, TheKeyMEndsTheDragAndOnlyANewDragScrollsAgain) {
    Down({0, -200});
    MoveTo({0, -100});
    ASSERT_TRUE(list.IsDragInProgress());
    Press(WindowEvent::Kind::M);
    EXPECT_FALSE(list.IsDragInProgress());
    const float stopped = content.Position().y;
    MoveTo({0, 100});
    EXPECT_LT(content.Position().y, stopped + 100) << "The list no longer follows the finger";
    Up();

    engine.Step(300);
    const float rested = content.Position().y;
    Down({0, -200});
    MoveTo({0, 0});
    EXPECT_TRUE(list.IsDragInProgress());
    EXPECT_GT(content.Position().y, rested + 100);
    Up();
}

}  // namespace
}  // namespace QFN
