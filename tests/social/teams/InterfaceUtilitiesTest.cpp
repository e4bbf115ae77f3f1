#include "base/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/UiFixture.h"
#include "social/teams/StreamProperties.h"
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

// A picture is turned upright by the orientation that its sender's gallery gave it, in the chat's row and in the
// viewer.
class ImageOrientation : public UiFixture {};

TEST_F(ImageOrientation, QuarterTurnsSwapTheSizeAndFlipsAreOnlyTurnedAndNamed) {
    struct Case {
        Data orientation;
        int code;
        float rotation, scale;
        Vec2 size;
        const char* logged;
    };
    const std::vector<Case> cases{
        {Data(), 0, 360, 1, {200, 100}, nullptr},
        {Data(-1), -1, 0, 1, {200, 100}, nullptr},
        {Data(1), 1, 270, 2, {100, 200}, nullptr},
        {Data("3"), 3, 90, 2, {100, 200}, nullptr},
        {Data(2), 2, 180, 1, {200, 100}, nullptr},
        {Data(5), 5, -90, 1, {200, 100}, "Unknown orientation format: Transpose"},
        {Data("upright"), 0, 360, 1, {200, 100}, nullptr},
    };
    for (const Case& test : cases) {
        Chat::Attachment attachment;
        if (!test.orientation.IsNull())
            attachment.CustomData = Data::Map{{StreamProperties::ImageOrientation, test.orientation}};
        const int code = StreamExtensions::GetImageOrientation(attachment);
        EXPECT_EQ(code, test.code) << test.orientation.ToText();
        Node& node = Box("picture", &root, {200, 100});
        const Log::Capture log;
        const Vec2 size = ApplyImageOrientation(node, code, {200, 100});
        EXPECT_FLOAT_EQ(node.Rotation(), test.rotation) << code;
        EXPECT_FLOAT_EQ(node.Scale().x, test.scale) << code;
        EXPECT_EQ(size, test.size) << code;
        if (test.logged) EXPECT_EQ(log.Count(test.logged), 1) << code;
    }
}

}  // namespace
}  // namespace QFN
