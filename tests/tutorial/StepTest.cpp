// A lesson's script: its stages one after another, what each holds back while it runs, and the news of the level and
// the screens that the stages wait for.
#include "board/render/TileRevealer.h"
#include "core/events/IEventDispatcher.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "support/GameFixture.h"
#include "tutorial/TutorialStep.h"
#include "world/map/screen/MapFlow.h"

namespace QFN {
namespace {

// Runs a bare BaseStep inside a started game and moves it on a few frames at a time: a test adds
// stages to the step, or feeds screens and events to the helper, starts a routine, and reads flags
// and counters between the frames. Step and helper are made anew for each test, so no hold or flag
// carries over.
class TutorialStepTest : public GameFixture {
protected:
    void SetUp() override {
        // The game starts first, since the helper and the step are both handed its context.
        Start();
        helper = std::make_unique<TutorialStepsPersistentExecutionHelper>(App().Context());
        step = &Node::Create("step", nullptr, true).Add<BaseStep>();
        step->Init(App().Context());
        step->SetupTutorialStepsExecutionHelper(helper.get());
        step->Setup();
    }

    void TearDown() override {
        // The step is still null if the set-up stopped before making it.
        if (step) step->GetNode().Destroy();
    }

    // Owned here, while the step gets only a raw pointer to it; TearDown destroys the step's node
    // while the helper still lives.
    std::unique_ptr<TutorialStepsPersistentExecutionHelper> helper;
    Ref<BaseStep> step;
    // The owner under which the tests start their routines and subscribe to events.
    std::shared_ptr<Object> owner = std::make_shared<Object>();
};

TEST_F(TutorialStepTest, AStageWhoseAbortHoldsAtOnceStillStartsItsWorkEndsTheLessonAndLetsGoOfItsHolds) {
    bool firstStarted = false;
    bool laterStarted = false;
    int aborts = 0;
    // This work never returns by itself, so only the abort can end the stage.
    Substep& first = step->AddSubstep([&firstStarted]() -> Routine {
        firstStarted = true;
        for (;;) co_await NextFrame();
    });
    first.SetupAbortCondition([] { return true; }).SetupAbortAction([&aborts] { ++aborts; });
    // The map scroll hold is left unset, so that the checks below also show that a stage raises no
    // hold it did not ask for.
    first.isBlockingNonImmediatePopups = first.isForceShowingHUD = true;
    step->AddSubstep([&laterStarted]() -> Routine {
        laterStarted = true;
        co_return;
    });
    int changes = 0;
    step->OnSubstepChangedEvent.Add(owner.get(), [&changes] { ++changes; });

    EXPECT_FALSE(step->GetNode().IsActive()) << "a lesson is hidden until it runs";
    // The routine runs up to its first wait inside this call, so the checks that follow need no
    // frame to pass.
    const RoutineHandle running = StartRoutine(owner, step->ExecuteStep());
    EXPECT_TRUE(firstStarted) << "the work runs up to its first wait as the stage starts";
    EXPECT_TRUE(step->GetNode().IsActive());
    EXPECT_TRUE(step->IsBlockingNonImmediatePopupsDisplay);
    EXPECT_TRUE(step->IsForceShowingHUD);
    EXPECT_FALSE(step->IsBlockingMapScroll);
    EXPECT_EQ(aborts, 0) << "the abort is first weighed a frame after the start";

    Frames(3);
    EXPECT_EQ(aborts, 1);
    EXPECT_FALSE(laterStarted) << "an aborted stage skips the rest of the lesson";
    EXPECT_FALSE(running.IsRunning());
    EXPECT_FALSE(step->GetNode().IsActive());
    EXPECT_FALSE(step->IsBlockingNonImmediatePopupsDisplay || step->IsForceShowingHUD);
    EXPECT_EQ(changes, 2) << "once as the stage started, once as the lesson ended";
}

TEST_F(TutorialStepTest, StagesRunInTurnEachAtLeastAFrameAndEachPublishesItsOwnHolds) {
    std::vector<std::string> order;
    // With neither work nor abort condition, this stage ends by itself, yet its hold must be seen
    // before the next stage replaces it.
    Substep& plain = step->AddSubstep();
    plain.isBlockingMapScroll = true;
    bool release = false;
    Substep& waiting = step->AddSubstep([&]() -> Routine {
        order.push_back("waiting");
        while (!release) co_await NextFrame();
    });
    waiting.isBlockingNonImmediatePopups = true;
    // An abort condition that never holds lets the stage end with its work.
    waiting.SetupAbortCondition([] { return false; });
    step->AddSubstep([&]() -> Routine {
        order.push_back("last");
        co_return;
    });

    const RoutineHandle running = StartRoutine(owner, step->ExecuteStep());
    EXPECT_TRUE(step->IsBlockingMapScroll);
    EXPECT_TRUE(order.empty()) << "a stage without work still lasts a frame";
    Frames(3);
    EXPECT_EQ(order, std::vector<std::string>{"waiting"});
    EXPECT_TRUE(step->IsBlockingNonImmediatePopupsDisplay);
    EXPECT_FALSE(step->IsBlockingMapScroll) << "each stage publishes its own holds, not those before it";
    // Further frames alone must not move the lesson on: the order stays at one entry until the
    // work sees its release.
    Frames(5);
    EXPECT_EQ(order, std::vector<std::string>{"waiting"});
    release = true;
    Frames(4);
    EXPECT_EQ(order, (std::vector<std::string>{"waiting", "last"}));
    EXPECT_FALSE(running.IsRunning());
    EXPECT_FALSE(step->IsBlockingNonImmediatePopupsDisplay || step->IsBlockingMapScroll);
}

TEST_F(TutorialStepTest, TheBoardsAndTheMapsNewsLastUntilTheScreenThatMakesThemStale) {
    IEventDispatcher& events = Resolve<IEventDispatcher>();
    struct Case {
        ScreenType screen;
        // What is left of each flag after the change to that screen, both having been up before
        // it.
        bool boardReady, effectsDone;
    };
    // The board was revealed and the map's effects after the level were played before each change of screen.
    for (const Case& change : {Case{ScreenType::LevelScreen, true, false}, Case{ScreenType::HelpingHands, true, false},
                               Case{ScreenType::MapScreen, false, true}, Case{ScreenType::SideMapScreen, false, false},
                               Case{ScreenType::WorldCityScreen, false, false}}) {
        // Both are raised again in each round, because the change before took down at least one:
        // LevelScreen keeps the board's flag and drops the effects', MapScreen does the reverse.
        events.TriggerEvent(Match3::TileRevealFinishedEvent{});
        events.TriggerEvent(LevelFXChainCompleted{"paris1"});
        ASSERT_TRUE(helper->BoardIsReady && helper->LeveFXSequenceCompleted);
        helper->OnScreenChanged(change.screen);
        EXPECT_EQ(helper->LastScreenType, change.screen);
        EXPECT_EQ(helper->BoardIsReady, change.boardReady) << ToString(change.screen);
        EXPECT_EQ(helper->LeveFXSequenceCompleted, change.effectsDone) << ToString(change.screen);
    }

    // The waits end on the flag at their first advance, and not before it is raised.
    bool boardWaitOver = false;
    // The last case, WorldCityScreen, left the board's flag down, so this wait has something to
    // wait for. The step and the bool come in as parameters because a coroutine does not keep its
    // lambda's captures alive: this lambda is a temporary, gone after the statement, while the
    // reference parameters name objects that outlast the routine.
    const RoutineHandle waiting = StartRoutine(owner, [](BaseStep& lesson, bool& over) -> Routine {
        co_await lesson.WaitForTheBoardReady();
        over = true;
    }(*step, boardWaitOver));
    Frames(3);
    EXPECT_FALSE(boardWaitOver);
    events.TriggerEvent(Match3::TileRevealFinishedEvent{});
    Frames(2);
    EXPECT_TRUE(boardWaitOver);
}

TEST_F(TutorialStepTest, TheMapsWaitTakesOnlyTheCityMapAndTheLevelsWaitAnyLevelScreen) {
    for (const ScreenType screen :
         {ScreenType::MapScreen, ScreenType::SideMapScreen, ScreenType::WorldCityScreen, ScreenType::LevelScreen,
          ScreenType::SideMapLevelScreen, ScreenType::MayorLevelScreen, ScreenType::HelpingHands}) {
        helper->OnScreenChanged(screen);
        // Fresh for each round, so an earlier screen's result cannot pass for this one's.
        bool onMap = false, onLevel = false;
        // Both waits run side by side on the same screen, so one round shows what each makes of
        // it: on MapScreen the map's wait ends, on SideMapScreen it does not.
        RoutineHandle map = StartRoutine(owner, [](BaseStep& lesson, bool& over) -> Routine {
            co_await lesson.WaitForMapScreen();
            over = true;
        }(*step, onMap));
        RoutineHandle level = StartRoutine(owner, [](BaseStep& lesson, bool& over) -> Routine {
            co_await lesson.WaitForLevelScreen();
            over = true;
        }(*step, onLevel));
        Frames(2);
        EXPECT_EQ(onMap, screen == ScreenType::MapScreen) << ToString(screen);
        EXPECT_EQ(onLevel, HasAny(screen, ScreenType::Levels)) << ToString(screen);
        // A wait that did not end still refers to this round's bools and could end on a later
        // round's screen, writing to variables that are gone.
        map.Stop();
        level.Stop();
    }
}

// Both waits listen to the same signal, one after the other. If the first click were remembered,
// the second wait would end on it and the count would be 2 after a single click.
TEST_F(TutorialStepTest, EachWaitForAMaskedClickTakesAClickOfItsOwn) {
    Signal<> clicked;
    int waitsOver = 0;
    const RoutineHandle waiting = StartRoutine(owner, [](BaseStep& lesson, Signal<>& click, int& over) -> Routine {
        co_await lesson.MaskClickWaiter(click);
        ++over;
        co_await lesson.MaskClickWaiter(click);
        ++over;
    }(*step, clicked, waitsOver));
    // No click has come yet, so these frames show that the wait does not end by itself.
    Frames(2);
    EXPECT_EQ(waitsOver, 0);
    clicked.Emit();
    Frames(3);
    EXPECT_EQ(waitsOver, 1) << "one click ends one wait";
    clicked.Emit();
    Frames(3);
    EXPECT_EQ(waitsOver, 2);
    EXPECT_FALSE(waiting.IsRunning());
}

TEST_F(TutorialStepTest, APlayedPressShowsTheButtonPressedForAMomentAndClicksNothing) {
    Node& node = Node::Create("button", nullptr, true);
    node.SetSize({200, 100});
    Button& button = node.Add<Button>();
    int clicks = 0;
    button.onClick.Add(owner.get(), [&clicks] { ++clicks; });
    // As while its lesson runs: the press plays on the lesson's own node.
    step->GetNode().SetActive(true);
    step->InvokeButtonClick(node);
    // One frame is enough to show the press, and half a second, below, is enough for it to be let
    // go.
    Frames();
    EXPECT_TRUE(button.IsPressed());
    Pass(0.5);
    EXPECT_FALSE(button.IsPressed());
    EXPECT_EQ(clicks, 0);
    // The button's node stands apart from the step's, so TearDown does not remove it.
    node.Destroy();
}

}  // namespace
}  // namespace QFN
