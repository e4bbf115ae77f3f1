// The tools that the lessons share: the tap-to-continue bubble and the lifting of interface elements.
#include "core/routines/CoroutineExecutor.h"
#include "engine/render/Groups.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "support/GameFixture.h"
#include "tutorial/Match3Tutorial.h"
#include "tutorial/ObjectSwitcherBuilder.h"
#include "tutorial/TutorialElementsHighlighter.h"

namespace QFN {
namespace {

// Runs the lessons' shared tools against a started game. The bubble tests build a coroutine over
// one node and drive it by game time and by the `tapped` flag: the routine polls the flag and
// clears it through a callback, and another callback raises `closed`. Both fields outlive a single
// showing, so a test that shows the bubble again resets them first. The other tests cover lifting
// elements by type, the warnings of a board lesson's setup, and the scale of a hint's bubble in
// the frame it is switched on.
class TutorialToolsTest : public GameFixture {
protected:
    void SetUp() override {
        Start();
        // Created switched off, so finding it active later proves that the routine switched it on.
        bubble = &Node::Create("bubble", nullptr, false);
    }

    /// A bubble that waits half a second before it hears a tap, and counts the taps that closed it.
    RoutineHandle ShowBubble(bool skippable) {
        ObjectSwitcherBuilder builder;
        // The condition is true while there is no tap: the bubble stays for as long as it holds.
        builder
            .Init(
                bubble.Get(), nullptr, [this] { return !tapped; }, Resolve<ICoroutineExecutor>(),
                [this] { tapped = false; }, [this] { ++closed; })
            .AddMinimumDelayBeforeWaitingCondtion(0.5f);
        if (skippable) builder.SetupAsSkippableDialog();
        return StartRoutine(owner, builder.GetCoroutine()());
    }

    std::shared_ptr<Object> owner = std::make_shared<Object>();
    Ref<Node> bubble;
    bool tapped = false;
    int closed = 0;
};

TEST_F(TutorialToolsTest, AnEarlyTapSkipsTheBubblesEntranceAndThenItNeedsAFreshTap) {
    const RoutineHandle shown = ShowBubble(true);
    Frames();
    EXPECT_TRUE(bubble->IsActive());
    Pass(0.2);
    tapped = true;
    // 0.2 + 0.6 = 0.8 s is past the half-second wait, so a tap still remembered would have closed
    // the bubble by now.
    Pass(0.6);
    EXPECT_EQ(closed, 0) << "the early tap only hurried the bubble in";
    // The test never lowers the flag itself; only the routine's reset callback can have done it.
    EXPECT_FALSE(tapped);
    tapped = true;
    Frames(2);
    EXPECT_EQ(closed, 1);
    // The bubble plays its way out, and goes two frames after that.
    Pass(0.5);
    EXPECT_TRUE(bubble->IsActive());
    Frames(4);
    EXPECT_FALSE(bubble->IsActive());
    EXPECT_FALSE(shown.IsRunning());
}

TEST_F(TutorialToolsTest, ATapAfterTheWaitClosesTheBubbleAtOnceAndOneBeforeItIsForgotten) {
    for (const bool skippable : {true, false}) {
        SCOPED_TRACE(skippable);
        closed = 0;
        tapped = false;
        static_cast<void>(ShowBubble(skippable));
        Pass(0.7);
        EXPECT_EQ(closed, 0);
        tapped = true;
        Frames(2);
        EXPECT_EQ(closed, 1);
        // The next round shows the same node, so this one's exit gets time to finish.
        Pass(1);
    }
    // Not skippable: a tap within the wait is dropped once the wait is over.
    closed = 0;
    tapped = false;
    static_cast<void>(ShowBubble(false));
    Pass(0.2);
    tapped = true;
    Pass(0.6);
    // The flag is raised once, at 0.2 s, so a count of 1 means that this early tap was kept until
    // the wait ended. With the same timing the skippable bubble counts 0.
    EXPECT_EQ(closed, 1) << "a bubble that cannot be skipped hears the tap once its wait is over";
}

TEST_F(TutorialToolsTest, AnElementIsLiftedAsItWakesAndGoesBackToItsOwnPlaceWhenLowered) {
    // Switched on by type while no such element exists yet: those that wake later must pick it up.
    TutorialElementsHighlighter::EnableHighlightElementsOfType("lesson_panel", true);
    // As a template makes them: the type is set before the element wakes.
    Node& plain = Node::Create("plain", nullptr, false);
    plain.Add<TutorialElementsHighlighter>().SetElementType("lesson_panel");
    Node& sorted = Node::Create("sorted", nullptr, false);
    // Values unlike both the lifted ones and the defaults, so that lowering has something of its
    // own to restore.
    sorted.Add<SortingGroup>().layer = SortingLayer::Hud;
    sorted.Get<SortingGroup>()->order = 7;
    sorted.Add<TutorialElementsHighlighter>().SetElementType("lesson_panel");
    plain.SetActive(true);
    sorted.SetActive(true);
    Frames();
    for (const Node* element : {&plain, &sorted}) {
        // `plain` was given no SortingGroup, so lifting has to add one.
        EXPECT_EQ(element->Get<SortingGroup>()->layer, SortingLayer::Overlay) << element->name;
        EXPECT_EQ(element->Get<SortingGroup>()->order, 200) << element->name;
    }
    EXPECT_EQ(TutorialElementsHighlighter::GetElementsOfType("lesson_panel").size(), 2u);

    TutorialElementsHighlighter::EnableHighlightElementsOfType("lesson_panel", false);
    // The added group stays on `plain` after lowering, back on the default layer.
    EXPECT_EQ(plain.Get<SortingGroup>()->layer, SortingLayer::Default);
    EXPECT_EQ(sorted.Get<SortingGroup>()->layer, SortingLayer::Hud);
    EXPECT_EQ(sorted.Get<SortingGroup>()->order, 7);
    plain.Destroy();
    sorted.Destroy();
    Frames();
    EXPECT_EQ(TutorialElementsHighlighter::GetElementOfType("lesson_panel"), nullptr);
}

TEST_F(TutorialToolsTest, AnInBoardLessonWithoutItsNameOrLevelIsReportedAndOneWithBothIsNot) {
    auto& lesson = bubble->Add<Match3TutorialSetup>();
    lesson.Order = 7;
    const Log::Capture log;
    lesson.Validate();
    EXPECT_EQ(log.Count("Please provide non empty name for Match3TutorialSetup with order: 7"), 1);
    // The message ends with the lesson's name, still empty here.
    EXPECT_EQ(log.Count("Please provide non empty levelUid for Match3TutorialSetup: "), 1);
    EXPECT_EQ(log.errors, std::vector<std::string>()) << "a warning only: the game plays on";

    // A new capture, so that the first validation's warnings are not counted again.
    const Log::Capture named;
    lesson.Name = "Paris9Board";
    lesson.Validate();
    EXPECT_EQ(named.Count("Please provide non empty name"), 0);
    EXPECT_EQ(named.Count("levelUid for Match3TutorialSetup: Paris9Board"), 1);
}

TEST_F(TutorialToolsTest, ABubbleThatOpensByItsAnimationIsNotSeenAtRestInTheFrameItIsSwitchedOn) {
    // The hint's bubble pops in from nothing.
    const auto lesson = FindAsset<Template>("TutorialSecondLevel");
    ASSERT_TRUE(lesson);
    const auto scaleOnEnable = [&](bool forced) {
        Node& root = lesson->Instantiate();
        Node* shown = root.Find("bubble");
        // Set before the node wakes, since the scale is read at once, with no frame run between.
        shown->Require<AnimatorForceUpdateOnEnable>().SetEnabled(forced);
        shown->SetActive(true);
        const float scale = shown->WorldScale().x;
        root.Destroy();
        return scale;
    };
    EXPECT_LT(scaleOnEnable(true), 0.5f);
    EXPECT_NEAR(scaleOnEnable(false), 1, 0.01f) << "without it, the first frame shows the rest pose";
}

}  // namespace
}  // namespace QFN
