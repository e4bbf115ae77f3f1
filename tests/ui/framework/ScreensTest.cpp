/*
 * Runs screen changes through the started game and checks what the manager reports, what the
 * player sees and what the controllers were told. The fixture registers one probe controller for
 * three screens and goes to the first, and from then on the manager's signals are written down by
 * name in a list whose order the tests compare. Requests enter through the screens builder, a
 * transition covers the switch, and the probe keeps its own log of being set up, shown and hidden.
 * A change takes several frames, so a test settles or awaits before it looks at the outcome.
 */
#include "assets/images/PersistantCacheController.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/input/UiEvents.h"
#include "engine/scene/Scene.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "support/HeardSounds.h"
#include "support/PopupFixture.h"
#include "support/TestConfig.h"
#include "ui/framework/actions/GenericModalFactory.h"
#include "ui/framework/screens/BaseScreensController.h"
#include "ui/framework/screens/IEventTransitionProvider.h"
#include "ui/framework/screens/ScreensManager.h"
#include "ui/framework/views/InputManager.h"

namespace QFN {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Screens that the game itself does not register.
constexpr ScreenType First = ScreenType::WorldCityScreen, Second = ScreenType::PassportScreen,
                     Third = ScreenType::VisitFriendScreen;

struct Greeting : BaseScreenParam {
    std::string text;
};

/// Locks the input while it is being left, as real screens do.
struct Probe : BaseScreensController<ScreensViewPresenter>, IControllerParams<Greeting> {
    // The log adds up over the probe's life: the greeting's text for a setup, "+" for a show and
    // "-" for a hide. A controller that is kept and shown again carries its earlier marks along,
    // which is how the tests tell reuse from a new one.
    void Setup(const Greeting& greeting) override { log += greeting.text; }
    void OnShow() override { log += "+"; }
    // Gives back the lock by calling the completion itself, so the controller does not hold the
    // input any longer once it is hidden.
    void OnHide() override {
        log += "-";
        OnTransitionCompleted();
    }
    // The probe passes itself as the owner of the lock, so the release has to come from the same
    // object that took it.
    void OnTransitionStarted() override { Context->Resolve<IInputManager>().AddGlobalLock(this); }
    void OnTransitionCompleted() override { Context->Resolve<IInputManager>().ReleaseGlobalLock(this); }

    std::string log;
};

// Stands in for the loading of a screen's resources: it is never busy and its progress is full, so
// the outcome is known as soon as TryReload returns. Being required, its failure counts against
// the change.
struct Resources : Object, ISpecializedResourceManager {
    // Decided anew for the screen asked for, so a failure for one does not stick when a fallback
    // screen is tried next.
    void TryReload(const std::string&, ScreenType screen) override { _hasFailed = screen == failsFor; }
    bool IsLoading() const override { return false; }
    bool HasFailed() const override { return _hasFailed; }
    void ResetFailure() override { _hasFailed = false; }
    float Progress() const override { return 1; }
    bool IsRequired() const override { return true; }

    // None matches no screen that these tests open, so nothing fails until a test picks one.
    ScreenType failsFor = ScreenType::None;
    bool _hasFailed = false;
};

class ScreensTest : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        for (const ScreenType type : {First, Second, Third}) {
            // The view's factory looks for a node of the type's name before it creates one. A node
            // that still stands is used again, and GetOrAdd keeps its components from being added
            // twice.
            Resolve<IScreenRegisterer>().RegisterScreenView<Probe>(type, [type] {
                Node* node = System<Scene>().Top().Find(ToString(type));
                if (!node) node = &Node::Create(ToString(type), nullptr, false);
                node->GetOrAdd<Canvas>();
                // The node is built in code with nothing in it, so the image gives the screen
                // something to draw.
                node->GetOrAdd<Image>().sprite = "white";
                return &node->GetOrAdd<ScreensViewPresenter>();
            });
        }
        // The first visit comes before the listeners are attached, so it leaves no trace in the
        // events. It does count as a visit to First.
        Go(First);
        Screens().OnScreenChangingStarted.Add(_listener, [this] { events.emplace_back("started"); });
        Screens().OnScreenTransitionComplete.Add(_listener, [this] { events.emplace_back("complete"); });
        Screens().ScreenCreated.Add(_listener, [this] { events.emplace_back("created"); });
        // Writes down the type that was reported and not the one asked for. After a failed change
        // this is the old screen's name.
        Screens().OnScreenChanged.Add(_listener,
                                      [this](ScreenType type, auto*, auto*) { events.push_back(ToString(type)); });
        Screens().OnFailedScreenTransition.Add(_listener, [this] { events.emplace_back("failed"); });
    }

    ScreensManager& Screens() { return Resolve<ScreensManager>(); }
    IScreensBuilder& Builder() { return Resolve<IScreensBuilder>(); }
    // The cast to a reference throws std::bad_cast when the current controller is not a Probe, so
    // call it on a screen registered with one.
    Probe& Current() { return dynamic_cast<Probe&>(*Screens().GetCurrentController()); }
    void Go(ScreenType type) {
        Builder().ShowScreen(type);
        Settle();
    }
    /// Lists the screen for caching, and pays it a visit.
    void KeepCached(ScreenType screen) {
        // fmt turns the doubled braces into single ones and fills the [{}] alone, so the list
        // holds just this screen.
        const auto config =
            TestConfig::Of(fmt::format("SystemConfig: {{default: {{EnableCachingForScreens: [{}]}}}}", screen));
        Screens().SetConfig(*config, UpdatedConfigs::All());
        // A screen enters the cache by being left, hence the visit and the way back. The visit
        // puts "+-" in the probe's log, and the events are cleared so that a test starts from an
        // empty list.
        Go(screen);
        Go(First);
        events.clear();
    }
    // Gives one screen its kind of transition and the comma-separated templates for it. The quotes
    // in the config keep such a list together as one value, and the frames afterwards leave time
    // for the templates to load.
    void UseTransition(ScreenType screen, std::string_view kind, std::string_view prefabs) {
        Resolve<TransitionManager>().Load(*TestConfig::Of(
            fmt::format("ScreenConfig: {{{}: {{Transition: {}, TransitionPrefab: '{}'}}}}", screen, kind, prefabs)));
        Frames(5);
    }

    std::vector<std::string> events;

private:
    Object _listener;
};

// The request for Third arrives while the change to Second is under way and is dropped, so Second
// is the current type even before anything has settled.
TEST_F(ScreensTest, AChangeRunsItsCommandHandsOverItsParameterAndRefusesAnother) {
    // Cached, since a command would otherwise have its template loaded, and it has none.
    KeepCached(Second);
    // A pop-up still open when the change begins has to be gone once the new screen is up.
    Resolve<GenericModalFactory>().ShowWithOkButton("", "Left behind");
    Builder().ShowScreen(Second, Greeting{.text = "hello"},
                         std::make_shared<CustomActionCommand>([this] { events.emplace_back("command"); }));
    Builder().ShowScreen(Third);
    EXPECT_EQ(Screens().GetCurrentScreenType(), Second);
    Settle();

    // The command runs after the start and before the switch is reported. "complete" comes ahead
    // of "created" and of the new screen's name, so a listener for completion hears of it first.
    EXPECT_THAT(events, ElementsAre("started", "command", "complete", "created", "PassportScreen"));
    // "+-" is from the visit in KeepCached, "hello" from the setup and the last "+" from the show.
    // The cached controller was used again, and its setup came before its show.
    EXPECT_EQ(Current().log, "+-hello+");
    EXPECT_TRUE(Sees("PassportScreen"));
    EXPECT_FALSE(Sees("WorldCityScreen") || Sees("GenericModal") || Sees("LoadingScreen"));
    Builder().ShowPreviousScreen();
    Settle();
    EXPECT_TRUE(Sees("WorldCityScreen"));
    // Three visits: one in SetUp, one on the way back in KeepCached and one through
    // ShowPreviousScreen.
    EXPECT_EQ(Screens().GetVisitsCountPerSession(First), 3);
}

TEST_F(ScreensTest, EachTransitionCoversTheSwitchAndLeaves) {
    // Each row names the kind, its templates, the picture that should cover the switch and whether
    // the progress bar belongs to it. The last row asks for a template that does not exist, and
    // the plain curtain has to step in without a bar.
    const struct {
        std::string_view kind, prefabs, picture;
        bool hasBar;
    } cases[] = {
        {"DefaultTransition", "Transition_Clouds", "Transition_Clouds", true},
        {"EventTransition", "Transition_Generic", "Transition_Generic", false},
        {"HintTransition", "Transition_HintBomb,Transition_City", "Transition_HintBomb", true},
        {"DefaultTransition", "NoSuchTemplate", "curtain/cover", false},
    };
    for (const auto& [kind, prefabs, picture, hasBar] : cases) {
        SCOPED_TRACE(picture);
        UseTransition(Second, kind, prefabs);
        Builder().ShowScreen(Second);
        Await("the new screen", [&] { return Sees("PassportScreen"); });
        // The new screen is already there at this point, so what lies topmost at the middle of the
        // display tells whether the picture still covers it.
        EXPECT_TRUE(UiEvents::HitTest(Screen::Size() / 2.0f)->IsInside(*driver->FindVisible(picture).at(0)));
        EXPECT_EQ(Resolve<TransitionManager>().GetNode().Find("progress")->IsActive(), hasBar);
        Text& log = Resolve<TransitionManager>().GetNode().Find("bundlesLog")->Require<Text>();
        EXPECT_TRUE(log.IsEnabled());
        // Puts a text in the log so that its end can be checked twice over: the transition has to
        // switch the log off and empty it as well.
        log.SetText("loaded");
        Settle();
        EXPECT_FALSE(Sees(picture) || Sees("transitions/progress"));
        EXPECT_FALSE(log.IsEnabled());
        EXPECT_EQ(log.GetText(), "");
        // Back to First, since the next row has to enter Second anew.
        Go(First);
    }
}

// Loading is a step of its own: Begin refuses while there is no picture for the city, and agrees
// after LoadTransitionScreen and a few frames.
TEST_F(ScreensTest, ACitysPictureShowsOnceItHasBeenLoaded) {
    const std::string city = CurrentLocationUid(App().Context());
    ScopedContext context;
    // The config with the city's template goes into a context of the test's own, which is the one
    // handed to the transition.
    context.AddServiceToRegister<IConfig>(
        TestConfig::Of(fmt::format("LocationConfig: {{'{}': {{TransitionPrefab: Transition_City}}}}", city)));
    context.RegisterContext(&App().Context());
    CityTransition transition({.Holder = &Resolve<TransitionManager>().GetNode(), .Context = &context});
    EXPECT_FALSE(transition.Begin(ScreenType::LevelScreen, First));

    transition.LoadTransitionScreen(city);
    Frames(5);
    ASSERT_TRUE(transition.Begin(ScreenType::LevelScreen, First));
    Await("the picture", [&] { return transition.IsShown(); });
    transition.End();
    Await("its end", [&] { return !Sees("Transition_City"); });
}

TEST_F(ScreensTest, AnEventsOwnPictureComesInSilentlyWhereTheGenericOneSoundsIn) {
    // Declared ahead of the context and the transition that use it. Locals are destroyed in
    // reverse order, so the event outlives both.
    struct Event : Object, IEventTransitionProvider {
        Picture CurrentEventTransition() const override { return picture; }
        Picture picture;
    } event;
    ScopedContext game;
    game.AddServiceToRegister<IEventTransitionProvider>(&event);
    game.RegisterContext(&App().Context());
    // The generic template is given up front, while the event is found through the game's context,
    // which is passed as a function.
    EventTransition transition({.Prefabs = {"Transition_Generic"},
                                .Holder = &Resolve<TransitionManager>().GetNode(),
                                .Context = &App().Context(),
                                .GameContext = [&game]() -> IContext* { return &game; }});
    transition.Preload();
    Await("the generic picture", [&] { return transition.IsLoaded(); });

    HeardSounds heard;
    AudioProxy::SetInstances(nullptr, nullptr, &heard);
    // The first round has an empty picture, so the generic one comes in and goes out with a sound
    // for each. The second has the event's own, which is heard going out alone. That makes one
    // "In" and two "Out" in the list.
    for (const bool own : {false, true}) {
        event.picture =
            own ? IEventTransitionProvider::Picture{"weekend",
                                                    System<AssetLibrary>().Load<Template>("Transition_Clouds")}
                : IEventTransitionProvider::Picture{};
        ASSERT_TRUE(transition.Begin(Second, First));
        Await("the picture", [&] { return transition.IsShown(); });
        transition.End();
        Await("its end", [&] { return !transition.IsShown(); });
    }
    // The recorder is a local of this test, so it is taken out of the audio before it goes.
    AudioProxy::SetInstances(nullptr, nullptr, nullptr);
    EXPECT_EQ(heard.ids,
              (std::vector<std::string>{"TransitionScreenIn", "TransitionScreenOut", "TransitionScreenOut"}));
}

TEST_F(ScreensTest, AHintStaysToBeReadButOnlyOnce) {
    UseTransition(Second, "HintTransition", "Transition_HintBomb,Transition_City");
    Builder().ShowScreen(Second);
    // Nearly two seconds in, the hint still holds the change open so that it can be read.
    Pass(1.9);
    EXPECT_TRUE(Screens().IsTransitionInProgress());
    Settle();
    Go(First);
    Builder().ShowScreen(Second);
    // On the second visit the picture is already the next in the list, Transition_City, and not
    // the hint again.
    Pass(0.5);
    EXPECT_TRUE(Sees("Transition_City"));
    Settle();
}

// Covers a failure with and without a fallback screen. Without one the player stays on First, and
// with one the change goes on to the fallback.
TEST_F(ScreensTest, AFailedChangeLeavesThePlayerWhereTheyWereOrFallsBack) {
    Resources resources;
    resources.failsFor = Second;
    Screens().AddResourceManager(&resources);
    Go(Second);
    // The manager reports the old screen again before it tells of the failure, and Second never
    // appears in the list.
    EXPECT_THAT(events, ElementsAre("started", "WorldCityScreen", "failed"));
    EXPECT_EQ(Builder().CurrenScreenType(), First);
    // A failed change has to clean up after itself too: the input works again and the curtain is
    // gone.
    EXPECT_TRUE(System<UiEvents>().IsEnabled());
    EXPECT_FALSE(Sees("curtain/cover") || Sees("PassportScreen"));

    // The third argument is the fallback. Second fails once more, then TryReload is asked for
    // Third and clears the failure.
    Builder().ShowScreen(Second, nullptr, Third);
    Settle();
    EXPECT_TRUE(Sees("VisitFriendScreen"));
    // The screen that failed does not enter the history, so the way back from Third leads to
    // First.
    EXPECT_EQ(Builder().PreviousScreenType(), First);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("canceling transition"), HasSubstr("canceling transition")));
}

// Two faults with one outcome. At first the type has no controller, then it has one but no view,
// and both times the player is put back on the screen they came from.
TEST_F(ScreensTest, AScreenWithoutAControllerOrAViewFailsSoftly) {
    Go(ScreenType::IAPStore);
    Resolve<IScreenRegisterer>().RegisterView<Probe>(ScreenType::IAPStore);
    Go(ScreenType::IAPStore);
    EXPECT_THAT(events, ElementsAre("started", "WorldCityScreen", "failed", "started", "WorldCityScreen", "failed"));
    EXPECT_TRUE(Sees("WorldCityScreen"));
    EXPECT_THAT(TakeErrors(), testing::Contains(HasSubstr("Can't find view for type:IAPStore")));
}

TEST_F(ScreensTest, ACommandThatThrowsOrARequestedRestartRestartsTheGame) {
    KeepCached(Second);
    // The reference turns null when the app it points to is destroyed, which is the sign that the
    // old game is gone and a new one can be started.
    const Ref<AppController> firstApp = &App();
    Builder().ShowScreen(Second, std::make_shared<CustomActionCommand>([] { throw std::runtime_error("broken"); }));
    Await("the restart", [&] { return !firstApp; });
    Start();
    Settle();
    EXPECT_THAT(TakeErrors(), testing::Each(HasSubstr("broken")));

    // The helpers resolve their services on every call, so from here on they reach the app started
    // above. The requested restart has to be under way as soon as the next change is asked for.
    Screens().RequestRestart();
    Builder().ShowScreen(Second);
    EXPECT_TRUE(App().IsRestarting());
}

// Asking for the screen on display hides it and shows it again with the same controller: "+" from
// SetUp, then "-+" from this change.
TEST_F(ScreensTest, AScreenThatFollowsItselfStaysOnDisplay) {
    Go(First);
    EXPECT_EQ(Current().log, "+-+");
    EXPECT_TRUE(Sees("WorldCityScreen"));
}

// First is not on the list, so it is dropped when left, while Second stays for another visit.
TEST_F(ScreensTest, ListedScreensStayCachedUntilMemoryRunsLow) {
    KeepCached(Second);
    Go(Third);
    EXPECT_FALSE(Screens().IsScreenCached(First));
    EXPECT_TRUE(Screens().IsScreenCached(Second));

    // Low memory empties the cache but must not touch Third, which is on display.
    Screens().OnLowMemoryHandler();
    EXPECT_FALSE(Screens().IsScreenCached(Second));
    EXPECT_TRUE(Sees("VisitFriendScreen"));
}

}  // namespace
}  // namespace QFN
