/*
 * Sends touches, wheel turns and window events through the input and checks what comes out of its
 * two channels: the gestures, which report any touch, and the UI events, which find the node under
 * the finger and click buttons. The button sits in a panel in the middle of the screen, so points
 * near the origin hit it and points 400 away miss both. Heard empties the record, so each
 * expectation covers what happened since the one before it.
 */
#include "UiFixture.h"
#include "engine/render/Groups.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace QFN {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class InputTest : public UiFixture {
protected:
    // The click is recorded first, so listeners that a test adds to the button come after it.
    InputTest() { Record(button.onClick, "click"); }

    void RecordGestures() {
// Records each gesture under its own name, so the two cannot drift apart.
#define RECORD(name) Record(gestures.name, #name)
        RECORD(touchStart), RECORD(touchUp), RECORD(simpleTap), RECORD(doubleTap), RECORD(longTapStart);
        RECORD(longTapEnd), RECORD(swipeStart), RECORD(swipeEnd), RECORD(pinch), RECORD(pinchEnd);
#undef RECORD
    }

    Gestures& gestures = System<Gestures>();
    Node& panel = Box("panel", &root, {600, 600});
    Button& button = Box("button", &panel, {200, 100}).Add<Button>();
};

TEST_F(InputTest, TellsGesturesApart) {
    RecordGestures();
    const Vec2 away{400, 400};
    Tap(away);
    Tap(away);
    EXPECT_THAT(Heard(),
                ElementsAre("touchStart", "simpleTap", "touchUp", "touchStart", "simpleTap", "doubleTap", "touchUp"));
    Down(away);
    // Held still for 60 frames, the touch becomes a long tap and is no longer a simple one.
    engine.Step(60);
    Up();
    EXPECT_THAT(Heard(), ElementsAre("touchStart", "longTapStart", "longTapEnd", "touchUp"));
    // A wheel turn is played as two touches, which make a pinch that ends by itself.
    input.Wheel(Pixel(away), 1);
    engine.Step();
    EXPECT_EQ(input.TouchCount(), 2);
    engine.Step(60);
    EXPECT_THAT(Heard(), ElementsAre("pinch", "pinchEnd"));
    Down(away);
    // Losing the focus ends the touch at once: one touchUp and no tap, and the later release adds
    // nothing.
    Press(WindowEvent::Kind::FocusLost);
    Up();
    EXPECT_THAT(Heard(), ElementsAre("touchStart", "touchUp"));
}

TEST_F(InputTest, ASwipeLosesNoneOfItsWayEvenWithinOneFrame) {
    Vec2 swiped{0, 0}, lastDown{0, 0};
    gestures.swipe.Add(engine, [&](const Gesture& gesture) { swiped += gesture.deltaPosition; });
    gestures.touchDown.Add(engine, [&](const Gesture& gesture) { lastDown = gesture.position; });
    // Gestures are measured in window pixels, two canvas units to each here, so 128 units make 64.
    // The way is split into 16 steps of 4 pixels, so small moves at the start must be counted too.
    Drag({400, 0}, {400, 128}, 16);
    EXPECT_NEAR(swiped.y, 64, 0.01);

    // Press and release arrive with no frame between them, yet the 80 pixels from 10 to 90 must be
    // reported.
    input.PointerDown({10, 10});
    input.PointerUp({90, 10});
    engine.Step();
    EXPECT_EQ(lastDown, Vec2(90, 10));
    EXPECT_NEAR(swiped.x, 80, 0.01);
}

TEST_F(InputTest, TheTwoChannelsAreSwitchedApart) {
    RecordGestures();
    System<UiEvents>().SetEnabled(false);
    Ref<Node> over;
    // With the UI events off the gesture still tells which node lies under the finger.
    gestures.touchStart.Add(engine, [&](const Gesture& gesture) { over = gesture.uiNode; });
    Tap({0, 0});
    EXPECT_THAT(Heard(), ElementsAre("touchStart", "simpleTap", "touchUp"));
    EXPECT_EQ(over, &button.GetNode());

    System<UiEvents>().SetEnabled(true);
    // Now a touch that starts on the UI is kept from the gestures, while one that starts beside it
    // stays a gesture to its end, even when it is let go on the button.
    gestures.uiCompatibility = true;
    Tap({0, 0});
    EXPECT_THAT(Heard(), ElementsAre("click"));
    Drag({400, 0}, {0, 0});
    EXPECT_THAT(Heard(), ElementsAre("touchStart", "swipeStart", "swipeEnd", "touchUp"));
}

TEST_F(InputTest, AClickNeedsPressAndReleaseOnTheButton) {
    // The button reaches 100 to the side. Pressed, it shrinks below 0.95, so its edge comes inside
    // 95 and the finger at 98 is left outside the drawn shape.
    Down({98, 0});
    engine.Step(20);
    EXPECT_LT(button.GetNode().Scale().x, 0.95f);
    Up();
    EXPECT_THAT(Heard(), ElementsAre("click")) << "though the button shrank from under the finger";
    engine.Step(90);
    EXPECT_EQ(button.GetNode().Scale(), Vec3(1));

    // Three presses that must not click: one let go below the button, one cut off by switching the
    // UI events off, and one covered by a pop-up before the release.
    Drag({0, 0}, {0, 200});
    Down({0, 0});
    System<UiEvents>().SetEnabled(false);
    System<UiEvents>().SetEnabled(true);
    EXPECT_FALSE(button.IsPressed());
    Up();
    Down({0, 0});
    Box("popup", &root, {900, 900}).Add<HitArea>();
    Up();
    EXPECT_THAT(Heard(), IsEmpty());
}

// A swipe meant for a board that a pop-up has just covered must not press the pop-up's button: only a touch that goes
// down on the button while it is there, and comes up on it without having moved as a drag does, is its tap.
TEST_F(InputTest, OnlyATapThatStaysOnTheButtonWhileItIsThereClicksIt) {
    struct Case {
        const char* touch;
        std::function<void()> play;
        bool clicks;
    };
    Node& node = button.GetNode();
    const Case cases[] = {
        {"a tap that trembles less than a drag", [&] { Down({0, 0}), MoveTo({6, 4}), Up(); }, true},
        {"a swipe from one end of the button to the other", [&] { Drag({-80, 0}, {80, 0}); }, false},
        {"a swipe that leaves the button and comes back", [&] { Down({0, 0}), MoveTo({0, 300}), MoveTo({0, 0}), Up(); },
         false},
        {"a press beside the button that is let go on it", [&] { Drag({0, 250}, {0, 0}); }, false},
        {"a press before the button showed, let go on it",
         [&] {
             // A frame runs with the button hidden, so the touch goes down on what lies behind it.
             // The button is shown again before the release and for the cases after.
             node.SetActive(false);
             engine.Step();
             Down({0, 0});
             node.SetActive(true);
             engine.Step();
             Up();
         },
         false},
    };
    for (const Case& c : cases) {
        c.play();
        // Lets the press animation run out before the next case.
        engine.Step(30);
        EXPECT_EQ(Heard(), c.clicks ? std::vector<std::string>{"click"} : std::vector<std::string>{}) << c.touch;
        EXPECT_FALSE(button.IsPressed()) << c.touch << ": the press is over";
    }
}

// A finger is as large whichever way the window is turned, though a landscape window shows the canvas smaller.
TEST_F(InputTest, AFingerThatTremblesAFewPixelsTapsTheButtonInEitherWindow) {
    for (const PixelSize size : {PixelSize{540, 960}, PixelSize{960, 540}}) {
        System<Window>().Resize(size);
        engine.Step();
        const Vec2 at = Pixel({0, 0});
        input.PointerDown(at);
        engine.Step();
        // The offset is added in window pixels after the conversion, so it is the same 8 by 3 in
        // both windows, whereas MoveTo would scale it with the canvas.
        input.PointerMove(at + Vec2(8, 3));
        engine.Step();
        input.PointerUp(at + Vec2(8, 3));
        engine.Step(30);
        EXPECT_THAT(Heard(), ElementsAre("click")) << size.width << "x" << size.height;

        Drag({-80, 0}, {80, 0});
        EXPECT_THAT(Heard(), IsEmpty()) << "a swipe across the button, " << size.width << "x" << size.height;
    }
}

TEST_F(InputTest, WhatIsInFrontClippedFilteredOrSwitchedOffDecidesTheHit) {
    // Takes hits in the right half of the window, measured in pixels as the filter is given them.
    struct RightHalf : Component, IHitFilter {
        bool AcceptsHit(Vec2 screen) const override { return screen.x > Screen::Size().x / 2; }
    };
    const auto hit = [this](float x) { return UiEvents::HitTest(Pixel({x, 0})); };
    Node& cover = Box("cover", &root, {900, 900});
    cover.Add<HitArea>();
    EXPECT_EQ(hit(50), &cover);
    // The cover takes the hit but has nothing to tap, and the button behind it is not offered
    // instead.
    EXPECT_EQ(UiEvents::TapTarget(Pixel({50, 0})), nullptr);
    cover.Add<RightHalf>();
    EXPECT_EQ(hit(-50), &button.GetNode());
    // A lower order puts the cover behind the panel, although it was added later.
    cover.Add<SortingGroup>().order = -1;
    EXPECT_EQ(hit(50), &button.GetNode());

    auto& group = panel.Add<AlphaGroup>();
    // A group that is not interactable stops the click but still catches the touch; without
    // blocksInput the touch goes through to the cover.
    group.interactable = false;
    Tap({50, 0});
    EXPECT_THAT(Heard(), IsEmpty());
    group.blocksInput = false;
    EXPECT_EQ(hit(50), &cover);
    // Set back so that the clip alone decides: the panel now reaches 20 to the side, and 50 lies
    // outside it.
    group.blocksInput = true;
    panel.Add<RectClip>();
    panel.SetWidth(40);
    EXPECT_EQ(hit(50), &cover);
}

TEST_F(InputTest, AButtonCallsANamedMethodAndMayBeDestroyedByItsClick) {
    // The finger lands on this child, and the press has to find its way up to the button.
    Box("inner", &button.GetNode(), {50, 50}).Add<HitArea>();
    auto& outer = Box("outer", &root, {10, 10}, {500, 0}).Add<Button>();
    Record(outer.onClick, "outer");
    // The named method runs before the listeners of onClick, so "outer" is heard first. The last
    // listener destroys the button while its own signal is being sent, and the second tap finds
    // nothing there.
    button.call = "Click";
    button.target = &outer.GetNode();
    button.onClick.Add(engine, [this] { panel.Destroy(); });
    Tap({0, 0});
    Tap({0, 0});
    EXPECT_THAT(Heard(), ElementsAre("outer", "click"));
}

}  // namespace
}  // namespace QFN
