/*
 * Exercises the order, the holds and the clearing away of pop-ups, mostly with probes whose
 * readiness, priority and way round a hold a test can switch while it runs. Each probe adds its
 * name to one shared string when it is shown, so a whole sequence of openings can be compared as
 * text, such as "abcde". A pop-up asked for may open, wait in the queue, wait for a blocker or a
 * screen change, or go on loading, and the tests move it between these states by passing time and
 * pressing the back key. The last tests cover input locks, plain windows, queued actions and
 * priority handlers, and several of them write to the same string.
 */
#include <set>

#include "core/screens/IScreensManager.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/input/Gestures.h"
#include "engine/input/UiEvents.h"
#include "engine/scene/Template.h"
#include "support/PopupFixture.h"
#include "ui/framework/actions/GenericModalFactory.h"
#include "ui/framework/modals/GenericModalsBlocker.h"
#include "ui/framework/modals/ModalPriorityFilter.h"
#include "ui/framework/modals/ModalsManager.h"
#include "ui/framework/modals/QueueableActions.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "ui/framework/views/InputManager.h"
#include "ui/framework/views/PopupFactory.h"

namespace QFN::ModalsTests {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using enum ShowMode;

struct Page : ModalSetupParamsBase {
    explicit Page(int value) : number(value) {}
    // Two pages made apart are equal when their numbers are. The cast to a reference throws
    // std::bad_cast for any other kind of setup, so a probe must be given nothing but pages.
    bool Equals(const ModalSetupParamsBase& other) const override {
        return number == dynamic_cast<const Page&>(other).number;
    }
    int number;
};

struct Probe : BaseModalsController<ModalsViewPresenter> {
    int DisplayPriority() const override { return priority; }
    // Setting isLoaded to false keeps a probe loading for as long as a test wants.
    bool IsReady() const override { return isLoaded && BaseModalsController::IsReady(); }
    // The page number replaces the name, so the log tells which setup was in force at a showing:
    // "7" stands for Page(7).
    void Setup(const ModalSetupParamsBase& page) override {
        name = std::to_string(dynamic_cast<const Page&>(page).number);
    }

    void OnDiscard() override {
        ++discarded;
        // The callback is taken out of the field before it runs, so it runs once at most, even if
        // it leads to another discard of this probe.
        if (onDiscard) std::exchange(onDiscard, {})();
    }

    bool CanBypassTransition() const override { return bypasses; }
    bool ShouldHideHudWhenPushed() const override { return hidesHud; }
    bool ShouldHideHud() const override { return hidesHud; }

    std::string name;
    int priority = 0;
    bool hidesHud = true;
    bool bypasses = false;
    bool isLoaded = true;
    int discarded = 0;
    std::function<void()> onDiscard;
};

class ModalsTest : public PopupFixture {
protected:
    ModalsManager& Modals() { return Resolve<ModalsManager>(); }

    /// A pop-up of the kit under a type of its own.
    Probe& Make(std::string name, int priority = 0) {
        Node& node = Asset<Template>("Popup")->InstantiateInactive(Modals().GetNode().Find("modals"));
        node.name = name;
        // The counter rises before it is used, giving types 1, 2 and so on, so no two probes of
        // one test share a type.
        const auto pair = Modals().GetOrCreateController(static_cast<ModalsType>(++_made), ControllerClass::Of<Probe>(),
                                                         App().Context(), &node.Add<ModalsViewPresenter>());
        // The cast holds because the controller class handed over above is that of Probe.
        auto& probe = static_cast<Probe&>(*pair->Controller);
        probe.name = std::move(name);
        probe.priority = priority;
        // Captures the probe and not its name, so the name is read at each showing and a change
        // made by Setup gets into the log.
        probe.Shown.Add(probe, [this, shownOne = &probe] { shown += shownOne->name; });
        return probe;
    }
    void CloseAllByTheBackKey() {
        // Eight presses at most, so a pop-up that ignores the key makes a test fail and not hang.
        for (int presses = 0; presses < 8 && Modals().IsShowingAModal(true); ++presses) Back();
    }

    std::string shown;

private:
    int _made = 0;
};

TEST_F(ModalsTest, DelayedOnesComeOneAtATimeByTagThenPriorityThenNewest) {
    // The tagged a and b go before the rest though they were queued last. Within a group the lower
    // number goes first, 10 before 20 and 3 before 5, and of c and d, both at 3, the newer c wins.
    Modals().PrioritizeNextModalWithTag(ModalsTags::Passport);
    Make("e", 5).ShowModal(Delayed);
    Make("d", 3).ShowModal(Delayed);
    Make("c", 3).ShowModal(Delayed);
    Make("b", 20).ShowModal(Delayed, ModalsTags::Passport);
    Make("a", 10).ShowModal(Delayed, ModalsTags::Passport);
    Settle();
    EXPECT_EQ(shown, "a");
    CloseAllByTheBackKey();
    EXPECT_EQ(shown, "abcde");
}

// The next one waits for the exit of the one that closed to end: they never stand on the screen together, with two
// close buttons, where the next came in two frames after the close, over the exit.
TEST_F(ModalsTest, TheNextDelayedOneOpensOnceTheOneClosedHasLeft) {
    Probe& first = Make("a", 1);
    Probe& second = Make("b", 2);
    first.ShowModal(Delayed);
    second.ShowModal(Delayed);
    Settle();
    ASSERT_EQ(shown, "a");
    first.Hide();
    // Without an exit still playing, the count of shared frames below would prove nothing.
    ASSERT_TRUE(first.IsVisible()) << "its exit plays";
    int together = 0, frames = 0;
    for (; frames < 600 && !second.IsVisible(); ++frames) Frames();
    // Looks on for 60 frames, beginning with the very one in which the second became visible, as
    // the check runs before the frame is advanced.
    for (int after = 0; after < 60; ++after, Frames()) together += first.IsVisible() && second.IsVisible();
    EXPECT_EQ(shown, "ab");
    EXPECT_EQ(together, 0) << "frames with both on the screen";
    EXPECT_LT(frames, 120) << "the next one comes soon after";
}

TEST_F(ModalsTest, APopupLetsItsTemplateGoOnceItsViewIsMadeAndShowsThatViewAgain) {
    // Held weakly, since a strong pointer here would itself keep the template alive and it could
    // never expire.
    const std::weak_ptr<const Template> menu = System<AssetLibrary>().Load<Template>("MenuModal");
    ASSERT_FALSE(menu.expired());
    Popup(ModalsType::Menu).ShowModal();
    Settle();
    ASSERT_TRUE(Sees("MenuModal"));
    EXPECT_TRUE(menu.expired()) << "the view is kept, and its template is of no more use";

    CloseAllByTheBackKey();
    ASSERT_FALSE(Sees("MenuModal"));
    Popup(ModalsType::Menu).ShowModal();
    Settle();
    EXPECT_TRUE(Sees("MenuModal"));
    EXPECT_TRUE(menu.expired());
}

TEST_F(ModalsTest, APopupWaitsOnceForEachDistinctSetup) {
    Probe& probe = Make("");
    // The two pages numbered 1 are equal, so 1 is logged once, and the newer 2 comes before it.
    // The probe's own name is empty, so a showing without a page would add nothing to the log.
    for (const int page : {1, 1, 2}) probe.ShowModal(Delayed, "", std::make_shared<Page>(page));
    probe.ShowModal(Delayed);
    CloseAllByTheBackKey();
    EXPECT_EQ(shown, "21");
}

TEST_F(ModalsTest, TheBlockerHoldsAllBackUntilItsTimeIsUpAndImmediateOnesGoFirst) {
    Resolve<IGenericModalsBlocker>().StartBlocking("Test", 2);
    Make("delayed").ShowModal(Delayed);
    Make("immediate").ShowModal(Immediate);
    Probe& withdrawn = Make("withdrawn");
    withdrawn.ShowModal(Immediate);
    // 1.5 of the 2 seconds have gone, so all three still wait when one is withdrawn. The next
    // second passes the end of the hold, and the immediate one opens ahead of the delayed one
    // queued before it.
    Pass(1.5);
    withdrawn.Hide();
    EXPECT_EQ(shown, "");
    Pass(1);
    EXPECT_EQ(shown, "immediate");
    Back();
    EXPECT_TRUE(Sees("delayed"));
}

TEST_F(ModalsTest, OneThatWaitedButOpenedByAWayRoundTheHoldTakesItsSetupAndShowsAgainOnce) {
    Resolve<IGenericModalsBlocker>().StartBlocking("Test", 1);
    Probe& probe = Make("a");
    // This request waits for the hold with its page. The next one has no page and goes round the
    // hold, which logs "a"; once the hold ends, the waiting request adds "7". A single press of
    // the back key must then leave nothing open or waiting.
    probe.ShowModal(Immediate, {}, std::make_shared<Page>(7));
    probe.bypasses = true;
    probe.ShowModal(Immediate);
    Frames();
    EXPECT_EQ(shown, "a");
    Pass(1.5);
    EXPECT_EQ(shown, "a7");
    Back();
    Settle();
    EXPECT_FALSE(Modals().IsShowingAModal(true));
}

TEST_F(ModalsTest, OneThatWaitedButIsStillLoadingByAWayRoundTheHoldOpensWithItsSetup) {
    Resolve<IGenericModalsBlocker>().StartBlocking("Test", 1);
    Probe& probe = Make("a");
    // The probe is still loading when the hold ends, so both requests end in one opening that has
    // the page: "7", where "a7" would mean that it opened twice.
    probe.isLoaded = false;
    probe.ShowModal(Immediate, {}, std::make_shared<Page>(7));
    probe.bypasses = true;
    probe.ShowModal(Immediate);
    Pass(1.5);
    EXPECT_EQ(shown, "");
    probe.isLoaded = true;
    Settle();
    EXPECT_EQ(shown, "7");
    Back();
    Settle();
    EXPECT_FALSE(Modals().IsShowingAModal(true));
}

// While the top bar counts a reward, a pop-up that a tap puts in the queue opens; those that the game queues, and one
// that follows from another's closing though a tap closed that one, wait for the count to end.
TEST_F(ModalsTest, WhileTheTopBarCountsOnlyWhatATapAskedForOpens) {
    OpenMap();
    (void)TakeErrors();  // The map of a new player logs some of its own.
    auto& blocker = Resolve<IGenericModalsBlocker>();
    // Pop-ups that leave the HUD in sight, so that its passport button can be tapped while they wait.
    Probe& byItself = Make("byitself");
    Probe& closed = Make("closed");
    Probe& following = Make("following");
    for (Probe* probe : {&byItself, &closed, &following}) probe->hidesHud = false;
    Resolve<IModalsManager>().ModalHidden.Add(Owner::Forever(), [&](IController& hidden) {
        if (&hidden == &closed) following.ShowModal(Delayed);
    });
    blocker.StartBlocking(BlockingReason::CurrencyCount, 5);
    byItself.ShowModal(Delayed);
    Pass(0.5);
    // The passport opens during the count because a tap asked for it, while byItself, queued
    // before, goes on waiting.
    driver->Tap("passportHolder/passport");
    Await("the passport", [&] { return IsOpen(ModalsType::Passport); }, 20);
    Popup(ModalsType::Passport).Hide();
    Pass(0.5);
    EXPECT_EQ(shown, "") << "the count holds what opens by itself";

    // An immediate pop-up gets past this count, unlike the hold named Test in the tests above.
    closed.ShowModal(Immediate);
    Pass(0.5);
    driver->Tap("closed/close");
    Pass(1);
    EXPECT_EQ(shown, "closed") << "nor does a pop-up that a tap's closing brings";
    // Had the count run out by itself, the wait of the other two would no longer be put down to
    // it.
    ASSERT_TRUE(blocker.IsBlockedBy(BlockingReason::CurrencyCount));
    blocker.StopBlocking(BlockingReason::CurrencyCount);
    CloseAllByTheBackKey();
    // Both waited with priority 0, so the newer request, following, goes before byitself.
    EXPECT_EQ(shown, "closedfollowingbyitself");
}

TEST_F(ModalsTest, TheTopOneTakesTapsAndTheBackKeyAndGesturesAreRestored) {
    // Set to a known value before any pop-up opens, so that the last check can tell that it was
    // put back.
    System<Gestures>().uiCompatibility = false;
    Probe& lower = Make("lower");
    Probe& upper = Make("upper");
    lower.ShowModal();
    upper.ShowModal();
    // The upper pop-up covers the lower one, so the driver finds no way to tap its button.
    EXPECT_THROW(Tap("lower/close"), DriverError);
    Back();
    EXPECT_TRUE(Sees("lower"));
    EXPECT_FALSE(Sees("upper"));

    // Whoever heard of a push hears of its hiding: of one that was shown, and of one that was cleared away before
    // it ever opened.
    std::multiset<const IController*> waiting;
    Modals().ModalPushed.Add(&upper, [&](IController& modal) { waiting.insert(&modal); });
    Modals().ModalHidden.Add(&upper, [&](IController& modal) {
        if (const auto it = waiting.find(&modal); it != waiting.end()) waiting.erase(it);
    });
    upper.ShowModal();
    Make("queued").ShowModal(Delayed);
    Make("opening").ShowModal(Immediate);
    ASSERT_EQ(waiting.size(), 3u);
    Modals().HideAllModals();
    Settle();
    EXPECT_TRUE(waiting.empty()) << "a pop-up is still awaited once all are cleared away";
    // The handlers refer to the local set, so they have to go before it does.
    Modals().ModalPushed.RemoveAll(&upper);
    Modals().ModalHidden.RemoveAll(&upper);
    EXPECT_FALSE(Modals().IsShowingAModal(true));
    EXPECT_FALSE(Sees("lower") || Sees("upper") || Sees("queued"));
    EXPECT_FALSE(System<Gestures>().uiCompatibility);
}

TEST_F(ModalsTest, ClosingAllTellsEachOneThatNeverShowedAndThoseWhoHeardOfItsPush) {
    Probe& shownOne = Make("shown");
    Probe& loading = Make("loading");
    Probe& delayed = Make("delayed");
    Probe& held = Make("held");
    Probe& opensAnother = Make("opensAnother");
    Probe& opened = Make("opened");
    shownOne.ShowModal();
    Settle();
    loading.isLoaded = false;
    loading.ShowModal();
    delayed.ShowModal(Delayed);
    Resolve<IGenericModalsBlocker>().StartBlocking("Test", 10);
    held.ShowModal(Immediate);
    opensAnother.ShowModal(Delayed);
    // Queues one more pop-up in the middle of the clearing. It must be cleared away as well, with
    // one discard and one notice of its own.
    opensAnother.onDiscard = [&opened] { opened.ShowModal(Delayed); };
    ASSERT_TRUE(Modals().HasModalInQueue());

    // Counts notices by name, so the comparison with the exact map below catches a second notice
    // as well as a missing or an unexpected one.
    std::map<std::string, int> hidden;
    const auto listener = std::make_shared<Object>();
    Modals().ModalHidden.Add(listener, [&hidden](IController& modal) { ++hidden[dynamic_cast<Probe&>(modal).name]; });
    Modals().HideAllModals();
    Settle();
    // Lifts the hold only after the clearing, so that a request which had survived it would now
    // open and appear in the log.
    Resolve<IGenericModalsBlocker>().StopBlocking("Test");
    Settle();
    EXPECT_FALSE(Modals().IsShowingAModal(true));
    EXPECT_EQ(shown, "shown") << "nothing that was dropped shows later";
    const std::map<std::string, int> once = {{"shown", 1}, {"loading", 1},      {"delayed", 1},
                                             {"held", 1},  {"opensAnother", 1}, {"opened", 1}};
    EXPECT_EQ(hidden, once);
    EXPECT_EQ(shownOne.discarded, 0) << "it was shown, and hidden as ever";
    for (const Probe* probe : {&loading, &delayed, &held, &opensAnother, &opened})
        EXPECT_EQ(probe->discarded, 1) << probe->name;
}

TEST_F(ModalsTest, AChangeOfScreenHoldsAnImmediateOneBackButNotAMessage) {
    const auto& screens = Resolve<IScreensManager>();
    Resolve<IScreensBuilder>().ShowScreen(ScreenType::MapScreen);
    Frames(2);
    Make("a").ShowModal(Immediate);
    Resolve<GenericModalFactory>().ShowNoConnectionModal();
    bool messageDuringChange = false;
    // The message may open in any frame of the change, so the sightings are gathered over all of
    // them, while the probe must stay away in each. The limit on frames ends the loop if the
    // change never does.
    for (int frame = 0; frame < DefaultPatience && screens.IsTransitionInProgress(); ++frame) {
        EXPECT_EQ(shown, "");
        messageDuringChange |= IsOpen(ModalsType::NoConnectionModal);
        Frames();
    }
    EXPECT_TRUE(messageDuringChange);
    Frames();
    EXPECT_EQ(shown, "a");
    EXPECT_EQ(screens.GetCurrentScreenType(), ScreenType::MapScreen);
    CloseAllByTheBackKey();
}

TEST_F(ModalsTest, OnePushedDuringItsExitComesBack) {
    Probe& probe = Make("a");
    probe.ShowModal();
    Settle();
    probe.Hide();
    probe.ShowModal();
    // The second request has not shown yet, as the exit still plays. The tap then closes the
    // second showing, by which time the log reads "aa".
    EXPECT_EQ(shown, "a");
    Tap("a/close");
    EXPECT_EQ(shown, "aa");
}

TEST_F(ModalsTest, OneThatIsLoadingLocksTheScreenOpensOnceAndCanBeCalledOff) {
    Probe& slow = Make("a");
    slow.isLoaded = false;
    slow.ShowModal();
    // Asked for twice while loading, it must still open once: the log ends as "ab", not "aab".
    slow.ShowModal();
    Make("b").ShowModal(Delayed);
    Settle();
    EXPECT_TRUE(Sees("locker"));
    slow.isLoaded = true;
    CloseAllByTheBackKey();
    EXPECT_EQ(shown, "ab");

    slow.isLoaded = false;
    slow.ShowModal();
    Frames();
    // Called off before loading is done, so becoming ready afterwards must not open it.
    slow.Hide();
    slow.isLoaded = true;
    Settle();
    EXPECT_EQ(shown, "ab");
}

TEST_F(ModalsTest, OneWithoutAControllerOrAViewHoldsNothingUp) {
    auto& builder = Resolve<IModalsBuilder>();
    // With no controller registered the request is refused at once. After the registration below
    // it is accepted, and the missing view comes out only as a logged error, while the pop-up
    // queued behind it still opens.
    EXPECT_FALSE(builder.ShowModal(ModalsType::SyncServerModal));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Can't find modal view for SyncServerModal")));

    Make("next", 1).ShowModal(Delayed);
    builder.RegisterView<Probe>(ModalsType::SyncServerModal);
    EXPECT_TRUE(builder.ShowModal(ModalsType::SyncServerModal));
    Settle();
    EXPECT_EQ(shown, "next");
    EXPECT_THAT(TakeErrors(), testing::Contains(HasSubstr("Can't find view for type:SyncServerModal")));
}

TEST_F(ModalsTest, GlobalLocksEndWithTheLastOwnerATimerOrTheOwnersDeath) {
    auto& input = Resolve<IInputManager>();
    const UiEvents& events = System<UiEvents>();
    Object first, timed;
    // An optional, so that the test can end this owner's life by reset while its lock is still
    // held.
    std::optional<Object> mortal(std::in_place);
    input.AddGlobalLock(first);
    input.AddGlobalLock(*mortal);
    input.ReleaseGlobalLock(first);
    // One of the two owners has let go, but the other still locks the input.
    EXPECT_FALSE(events.IsEnabled());
    mortal.reset();
    Frames();
    EXPECT_TRUE(events.IsEnabled());

    input.AddAutoReleaseLock(timed, 30);
    Pass(9.5);
    EXPECT_FALSE(events.IsEnabled());
    Pass(1);
}

TEST_F(ModalsTest, APlainWindowReportsItsButtonsAndShowsThePriceThatIsDue) {
    Node* layer = &Resolve<PopupManager>().GetRootTransform();
    const auto record = [this](int button) { shown += std::to_string(button); };
    auto& dual = PopupFactory::CreateDualButtonPopup("APP_QUIT_TITLE", "MM_EXIT_TITLE", record, layer, 0,
                                                     "CANCEL_BUTTON", "OK_BUTTON");
    Tap("GenericPopup_P/second");
    Back();
    Tap("GenericPopup_P/close");
    EXPECT_EQ(shown, "101");
    // The windows go by the same node name in the paths used here, so each is destroyed before the
    // next is made. A press does not close one: the first has just reported three.
    dual.GetNode().Destroy();

    // With 2 in the place where the first window had 0, the back key reports nothing and the
    // window stays.
    auto& uncancellable = PopupFactory::CreateDualButtonPopup("APP_QUIT_TITLE", "MM_EXIT_TITLE", record, layer, 2,
                                                              "CANCEL_BUTTON", "OK_BUTTON");
    Back();
    EXPECT_EQ(shown, "101");
    EXPECT_TRUE(Sees("GenericPopup_P"));
    uncancellable.GetNode().Destroy();

    PopupFactory::CreateSingleButtonPopup("", "", record, layer, "OK_BUTTON",
                                          PopupPrice{{"regular", 0}, {"premium", 5}});
    Settle();
    // Of the two amounts, the regular one is 0, so the premium 5 is the one shown.
    EXPECT_EQ(TextOf("GenericPopup_P/price"), "5");
}

TEST_F(ModalsTest, QueuedActionsWaitForEachOtherAndAResetOneNoLongerCounts) {
    QueueableActionsExecutor executor;
    const auto step = [this](char name) {
        return std::make_shared<SimpleQueueableAction>([this, name] { shown += name; });
    };
    const auto waiting = [] { return std::make_shared<SimpleQueueableActionWithCallback>(nullptr); };
    const auto first = waiting(), dropped = waiting(), last = waiting();
    // Plain steps finish as they run, while the waiting ones hold the queue until their completion
    // is invoked. So a runs, first holds b back, and its completion lets b and c through as far as
    // dropped. The repeated completion must not count for dropped, or x would run.
    executor.AddActionsToQueue({step('a'), first, step('b')});
    executor.AddActionsToQueue({step('c'), dropped, step('x')});
    EXPECT_EQ(shown, "a");
    first->InvokeCompletedEvent();
    first->InvokeCompletedEvent();
    EXPECT_EQ(shown, "abc");

    executor.ResetQueue();
    // The action first was completed earlier and does not hold the queue again, so completing last
    // alone empties it. The completion of dropped, which belongs to the queue that was reset,
    // changes nothing.
    executor.AddActionsToQueue({first, last});
    dropped->InvokeCompletedEvent();
    EXPECT_FALSE(executor.IsEmpty());
    last->InvokeCompletedEvent();
    EXPECT_TRUE(executor.IsEmpty());
    EXPECT_EQ(shown, "abc");
}

/// Notes its name when it is asked, and in upper case when it shows.
struct Leaf : ModalPriorityHandlerBase {
    // The log is kept by reference, so the string has to outlive the handler.
    Leaf(IContext& context, std::string& log, std::string name, bool wants)
        : ModalPriorityHandlerBase(context), _log(log), _name(std::move(name)), _wants(wants) {}
    bool ShouldShow(ScreenType) override {
        _log += _name;
        return _wants;
    }
    Routine Show() override {
        // Waits a frame before it writes, so handlers shown one after another also finish in that
        // order.
        co_await NextFrame();
        _log += ToUpper(_name);
    }

    std::string& _log;
    std::string _name;
    bool _wants;
};

TEST_F(ModalsTest, ASelectorStopsAtItsFirstTakerAndASequenceShowsAllOfItsOwn) {
    SelectorPriorityHandler root(App().Context());
    root.Add<Leaf>(shown, "a", false);
    auto& sequence = root.Add<SequencePriorityHander>();
    sequence.Add<Leaf>(shown, "b", true);
    sequence.Add<Leaf>(shown, "c", false);
    sequence.Add<Leaf>(shown, "d", true);
    root.Add<Leaf>(shown, "e", true);
    // Asking goes a, which declines, then b, c and d of the sequence, which takes the turn, so e
    // is never asked: "abcd". Show then runs only those that wanted it, which adds "BD".
    ASSERT_TRUE(root.ShouldShow(ScreenType::MapScreen));
    StartRoutine(root, root.Show());
    Frames(4);
    EXPECT_EQ(shown, "abcdBD");
}

}  // namespace
}  // namespace QFN::ModalsTests
