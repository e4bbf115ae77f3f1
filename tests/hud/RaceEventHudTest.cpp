/*
 * Drives the map's race button through a joined race: its place, its tap, the flag for flying
 * points, the bubble near the goal and the debug panel. The fixture brings up the map for a racer,
 * each test joins with JoinedRace(), and the button is then read through its scene node. Flights
 * of points are imitated by raising the wallet's visualization events, so the button reacts while
 * the race's score stays under the test's control. Timed steps run through Pass and Frames, and
 * modals are hidden again where a later step needs the map clear.
 */
#include "account/login/IAccountManager.h"
#include "account/profile/TamSprigProfile.h"
#include "core/AppDefinesConverter.h"
#include "core/events/IEventDispatcher.h"
#include "economy/ui/OverlayEffects.h"
#include "economy/ui/UIWalletManager.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Toggle.h"
#include "hud/GenericHudManager.h"
#include "liveops/races/RaceTestSupport.h"
#include "liveops/races/ui/RaceEventDebugPanel.h"
#include "liveops/races/ui/RaceEventHud.h"
#include "liveops/races/ui/RaceViewModels.h"
#include "support/MayorWeek.h"
#include "support/PopupFixture.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "world/map/screen/MapFlow.h"

namespace QFN {
namespace {

using namespace std::chrono;

class RaceEventHudTest : public RaceDays<PopupFixture> {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        ShowMapToARacer();
    }

    // Looks the button up at each call and keeps no pointer, so the helpers below also work after
    // Restart() has built the HUD again. A missing button throws, which ends the test with a
    // message instead of a null dereference.
    [[nodiscard]] Node& HudNode() {
        Node* node = Resolve<GenericHudManager>().GetNode().Find("safe/items/right/races/RaceEventHudWorldRace");
        if (!node) throw std::runtime_error("no race button");
        return *node;
    }
    [[nodiscard]] RaceEventHud& Hud() { return HudNode().Require<RaceEventHud>(); }
    [[nodiscard]] std::string TextAt(std::string_view path) { return HudNode().Find(path)->Require<Text>().GetText(); }
    // Raises only the start of a flight, with one currency and the seconds until its first icon
    // lands. Nothing is paid into the wallet and the end event is not sent: a test that needs it
    // raises it itself.
    void Fly(const std::string& uid, int amount, float timeTillFirstLand) {
        CurrencyDictionary deltas;
        deltas[uid] = amount;
        Resolve<IUIWalletManager>().CurrenciesVisualizationStartedEvent(deltas, timeTillFirstLand);
    }
};

TEST_F(RaceEventHudTest, AJoinedRaceShowsItsPlaceOnTheMapAndItsOwnButtonOnly) {
    RaceEvent& race = JoinedRace();
    ASSERT_TRUE(Hud().IsShown());
    const std::string place = TextAt("rosette/place");
    // A race without a place yet, below 1, leaves the rosette empty and must not print 0.
    EXPECT_EQ(place, race.GetOwnPlace() >= 1 ? std::to_string(race.GetOwnPlace()) : "");
    EXPECT_NE(place, "0");
    EXPECT_FALSE(Resolve<GenericHudManager>()
                     .GetNode()
                     .Find("safe/items/right/races/RaceEventHudFoodCarnival")
                     ->Require<RaceEventHud>()
                     .IsShown())
        << "the food carnival does not run on a Tuesday";

    // The race's points end their way on its button, wherever the HUD's column has put it.
    Layout::Flush();
    const auto way = TransformDrivenPathsRegister::GetPositions("race_hud_worldrace");
    ASSERT_TRUE(way && !way->empty());
    EXPECT_TRUE(HudNode().Find("button")->WorldRect().Contains(Vec2(way->back())));

    Tap("RaceEventHudWorldRace/button");
    EXPECT_TRUE(IsOpen(ModalsType::RaceEventCompetition));
    Resolve<IModalsManager>().HideAllModals();
    Settle();
}

// The races are made anew when the profile changes, as at a login, and the events too, which clear their pictures: the
// race keeps its own and is still found, and its button shows again; the same when the events alone are made anew. At
// the next start the race is read back, and its button comes to the map again once its pictures and standings have.
TEST_F(RaceEventHudTest, AJoinedRaceKeepsItsButtonOnTheMapThroughAProfileUpdateAndARestart) {
    // The returned reference is not kept: the profile update makes the races anew, so every later
    // check looks the race up by its uid.
    JoinedRace();
    ASSERT_TRUE(Hud().IsShown());
    Resolve<IAccountManager>().ProfileUpdated(Resolve<IPlayerManager>().Player());
    // none_of also holds for an empty list, so the wait alone proves nothing about the race; the
    // assertion after it does.
    Await("the standings", [&] { return std::ranges::none_of(Races().GetAllEvents(), &RaceEvent::FetchingDataNow); });
    Settle();
    ASSERT_TRUE(Races().GetRaceEvent("worldrace")) << "its pictures are kept";
    EXPECT_TRUE(Hud().IsShown());

    // A refresh of the events' config alone makes the events anew, and the races stay as they were.
    ServeConfig("GameEventConfig", HarbourAsMayorEvents, true);
    Settle();
    ASSERT_TRUE(Races().GetRaceEvent("worldrace")) << "its pictures outlive the events' own";
    EXPECT_TRUE(Hud().IsShown());

    Restart();
    Settle();
    Resolve<IModalsManager>().HideAllModals();
    Settle();
    Resolve<IScreensBuilder>().ShowScreen(ScreenType::MapScreen);
    Settle();
    Await("the standings", [&] { return std::ranges::none_of(Races().GetAllEvents(), &RaceEvent::FetchingDataNow); });
    Resolve<IModalsManager>().HideAllModals();
    Settle();
    const RaceEvent* race = Races().GetRaceEvent("worldrace");
    ASSERT_TRUE(race && race->Joined() && race->Status() == ResultRaceStatus::Active);
    EXPECT_TRUE(Hud().IsShown());
    EXPECT_TRUE(HudNode().IsActiveInTree());
}

TEST_F(RaceEventHudTest, TheRacePointsOfAWonLevelPopAFlagThatHoldsTheButtonUntilItsHighlightEnds) {
    RaceEvent& race = JoinedRace();
    const std::string points = "race_event_" + race.GetRaceStageUid();
    // The currency's uid carries the race's stage, and the button answers only to its own stage's
    // uid.
    Fly("race_event_nosuchstage", 3, 0.2f);
    EXPECT_FALSE(Hud().ForceShow) << "points of another stage change nothing";

    Fly(points, 3, 0.5f);
    EXPECT_TRUE(Hud().ForceShow);
    // The flight takes 0.5 seconds: at 0.3 the flag must not show the points yet, at 0.7 it must,
    // and 2 seconds later the highlight is over and the hold released.
    Pass(0.3);
    EXPECT_NE(TextAt("flag/delta/label"), "+3");
    Pass(0.4);
    EXPECT_EQ(TextAt("flag/delta/label"), "+3");
    Pass(2);
    EXPECT_FALSE(Hud().ForceShow);
    EXPECT_TRUE(Hud().IsShown()) << "the HUD is up, so the button stays";
}

TEST_F(RaceEventHudTest, CuttingTheRewardsShortEndsTheFlagAtOnceOrMakesTheNextOneInstant) {
    RaceEvent& race = JoinedRace();
    const std::string points = "race_event_" + race.GetRaceStageUid();
    auto& events = Resolve<IEventDispatcher>();

    Fly(points, 2, 0.8f);
    events.TriggerEvent(LevelRewardInterruptionEvent{});
    EXPECT_EQ(TextAt("flag/delta/label"), "+2");
    EXPECT_FALSE(Hud().ForceShow);

    // This time no flight is under way, so the interruption is remembered for the next one: its
    // "+4" stands after two frames, where the landing would take 0.8 seconds.
    events.TriggerEvent(LevelRewardInterruptionEvent{});
    Fly(points, 4, 0.8f);
    Frames(2);
    EXPECT_EQ(TextAt("flag/delta/label"), "+4");
    EXPECT_FALSE(Hud().ForceShow);
}

TEST_F(RaceEventHudTest, ABubbleCountsTheMissingWinsNearTheGoalInAPrizePlace) {
    RaceEvent& race = JoinedRace();
    const int goal = race.GetCurrentRaceScoreGoal();
    const struct {
        int Missing;
        std::string Text;
    } cases[] = {{1, "One more win and it is yours!"}, {3, "Just 3 more wins to take the race!"}, {4, ""}};
    for (const auto& [missing, text] : cases) {
        // The local score and the served standings get the same value, so both agree on how many
        // wins are missing. The zeros are the other scores, which leave the player in front.
        race.DebugSetScore(goal - missing);
        race.UpdateRemoteData(Standings(goal - missing, {0, 0, 0, 0}));
        Resolve<IUIWalletManager>().CurrenciesVisualizationEndedEvent();
        // Hiding and showing the button again makes it weigh the bubble afresh for this case's
        // score.
        Hud().TryToHide();
        Pass(0.5);
        Hud().TryToShow();
        Pass(1.5);
        // The bubble opens by growing, so its scale tells whether it is open; the label is
        // compared only then.
        const bool open = HudNode().Find("bubble")->Scale().x > 0.5f;
        EXPECT_EQ(open, !text.empty()) << missing;
        if (open) EXPECT_EQ(TextAt("bubble/label"), text) << missing;
        Tap("RaceEventHudWorldRace/timer");  // any tap closes it
        Resolve<IModalsManager>().HideAllModals();
        Settle();
    }
}

// As a won level's points land on the button that their flight keeps in sight, the bubble opens there and then when
// they bring the race near its goal.
TEST_F(RaceEventHudTest, TheBubbleOpensAsAWonLevelsPointsLandNearTheGoal) {
    RaceEvent& race = JoinedRace();
    const int goal = race.GetCurrentRaceScoreGoal();
    const std::string points = "race_event_" + race.GetRaceStageUid();
    race.DebugSetScore(goal - 2);
    race.UpdateRemoteData(Standings(goal - 2, {0, 0, 0, 0}));
    // The flight does not add to the score, which stays at goal - 2, so the bubble speaks of 2
    // more wins and not of 1. The button is neither hidden nor shown by hand here: the end event
    // alone has to open the bubble.
    Fly(points, 1, 0.3f);
    Pass(0.5);
    ASSERT_TRUE(Hud().IsShown());
    Resolve<IUIWalletManager>().CurrenciesVisualizationEndedEvent();
    Pass(1.5);
    ASSERT_TRUE(HudNode().Find("bubble")->Scale().x > 0.5f) << "open as the points landed";
    EXPECT_EQ(TextAt("bubble/label"), "Just 2 more wins to take the race!");
}

// Spaces around the number and a sign are accepted, but the whole text must be a number: "12x"
// gives -1, not 12. One above the largest 32-bit value gives -1 too and does not wrap. Since "-4"
// comes through as -4, a negative result does not by itself mean unreadable text.
TEST(RaceEventDebugPanel, ReadsATypedScoreAsA32BitIntegerOrMinusOne) {
    const struct {
        std::string_view Text;
        int Score;
    } cases[] = {{"25", 25},         {" 7 ", 7},  {"+3", 3},   {"-4", -4},
                 {"", -1},           {"abc", -1}, {"12x", -1}, {"2147483647", 2147483647},
                 {"2147483648", -1}, {"1.5", -1}};
    for (const auto& [text, score] : cases) EXPECT_EQ(RaceEventDebugPanel::ParseScore(text), score) << text;
}

/// A build with the debug switch on, as the developers run the game.
class RaceEventHudDebugTest : public RaceEventHudTest {
protected:
    // Both switches are static and outlive the test, so their values are saved first. The debug
    // switch goes on before the base SetUp, which brings up the map with the race's button.
    void SetUp() override {
        _wasDebug = AppDefinesConverter::QfnDebug;
        _wasOpponentsDebug = RaceCompetitionViewModel::OpponentsDebug;
        AppDefinesConverter::QfnDebug = true;
        RaceEventHudTest::SetUp();
    }
    // The base takes the game down while the switch is still on; only then do the old values
    // return, so that later tests in the same process do not inherit them.
    void TearDown() override {
        RaceEventHudTest::TearDown();
        AppDefinesConverter::QfnDebug = _wasDebug;
        RaceCompetitionViewModel::OpponentsDebug = _wasOpponentsDebug;
    }
    void Type(const std::string& text) { HudNode().Find("debugPanel/scoreInput")->Require<InputField>().SetText(text); }

private:
    bool _wasDebug = false;
    bool _wasOpponentsDebug = false;
};

TEST_F(RaceEventHudDebugTest, TheGearOpensTheRacesShortCutsWhichChangeTheScoreAndReleaseTheRace) {
    RaceEvent& race = JoinedRace();
    Node& panel = *HudNode().Find("debugPanel");
    ASSERT_TRUE(HudNode().Find("debug")->IsActive());
    EXPECT_FALSE(panel.IsActive());
    Tap("RaceEventHudWorldRace/debug");
    ASSERT_TRUE(panel.IsActive());
    EXPECT_EQ(panel.Require<RaceEventDebugPanel>().EventUid(), "worldrace");

    race.DebugSetScore(1);
    Type("2");
    Tap("debugPanel/addScore");
    EXPECT_EQ(race.CurrentScore(), 3);
    Type("5");
    Tap("debugPanel/setScore");
    EXPECT_EQ(race.CurrentScore(), 5);
    // Both buttons refuse what is not above zero: "0" and "-2" parse as themselves and "many" as
    // -1, so the score stays at 5.
    for (const char* refused : {"0", "-2", "many"}) {
        Type(refused);
        Tap("debugPanel/addScore");
        Tap("debugPanel/setScore");
        EXPECT_EQ(race.CurrentScore(), 5) << refused;
    }

    // Starts from a known value, so that a single tap on the toggle must turn it on.
    RaceCompetitionViewModel::OpponentsDebug = false;
    Tap("debugPanel/opponents/toggle");
    EXPECT_TRUE(RaceCompetitionViewModel::OpponentsDebug);
    EXPECT_TRUE(HudNode().Find("debugPanel/opponents/toggle")->Require<Toggle>().IsOn());

    Tap("RaceEventHudWorldRace/debug");
    EXPECT_FALSE(panel.IsActive()) << "the gear closes the panel again";
    // The panel was just closed, and its reset button can be tapped only with the panel open.
    Tap("RaceEventHudWorldRace/debug");
    Tap("debugPanel/resetRace");
    // The release does not finish with the tap: the race has let go once its saved state is gone,
    // and only then is the button expected to leave.
    Await("the release", [&] { return !race.SavedState(); });
    Settle();
    EXPECT_FALSE(Hud().IsShown());
}

TEST_F(RaceEventHudTest, OnlyADebugBuildShowsTheRacesGear) {
    // The plain fixture leaves the switch as the build set it, so the check means something only
    // where it is off.
    if (AppDefinesConverter::QfnDebug) GTEST_SKIP() << "this build has the debug switch on";
    JoinedRace();
    EXPECT_FALSE(HudNode().Find("debug")->IsActive());
    EXPECT_FALSE(HudNode().Find("debugPanel")->IsActive());
}

}  // namespace
}  // namespace QFN
