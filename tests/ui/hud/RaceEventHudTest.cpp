/*
 * Checks the World Race's button on the map: the place it shows, the flag for points won and the
 * bubble for wins still missing. The fixture opens the map, and each test joins the race on a
 * Tuesday before it looks at the button. Points are not really earned: the tests raise the
 * wallet's and the rewards' events themselves, with the time until the first one lands, and
 * compare the button just before and after that moment.
 */
#include "account/login/IAccountManager.h"
#include "core/events/IEventDispatcher.h"
#include "economy/ui/UIWalletManager.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "liveops/races/RaceTestSupport.h"
#include "social/profile/TamSprigProfile.h"
#include "support/PopupFixture.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "ui/hud/GenericHudManager.h"
#include "ui/hud/RaceEventHud.h"
#include "world/map/screen/MapFlow.h"

namespace QFN {
namespace {

using namespace std::chrono;

class RaceEventHudTest : public RaceDays<PopupFixture> {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        // The player's progress is set before the map is opened, so the map and its HUD come up
        // with it.
        Resolve<IAccountManager>().Profile().SetHighestPassedLevelId("paris20");
        Resolve<IScreensBuilder>().ShowScreen(ScreenType::MapScreen);
        Settle();
    }

    /// The World Race on a Tuesday, joined.
    RaceEvent& JoinedRace() {
        GoToRaceDay(Tuesday);
        Resolve<IModalsManager>().HideAllModals();
        Settle();
        RaceEvent* race = Races().GetRaceEvent("worldrace");
        EXPECT_TRUE(race);
        // The callback writes to this local, so the function must not return before it has been
        // called. The wait also covers the fetch, because an answered join can still have data on
        // its way.
        bool answered = false;
        race->TryJoinRace([&answered](bool, ResultRaceStatus) { answered = true; });
        Await("the join", [&] { return answered && !race->FetchingDataNow(); });
        Settle();
        return *race;
    }
    [[nodiscard]] Node& HudNode() {
        Node* node = Resolve<GenericHudManager>().GetNode().Find("safe/items/RaceEventHudWorldRace");
        // Throws with a plain message, so a missing button fails the test by name instead of
        // through a null pointer.
        if (!node) throw std::runtime_error("no race button");
        return *node;
    }
    [[nodiscard]] RaceEventHud& Hud() { return HudNode().Require<RaceEventHud>(); }
    [[nodiscard]] std::string TextAt(std::string_view path) { return HudNode().Find(path)->Require<Text>().GetText(); }
    // Announces points as on their way to the HUD, landing after the given seconds, without
    // changing what the player owns.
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
    // A place below 1 means there is none yet, and the rosette stays blank instead of showing a 0.
    EXPECT_EQ(place, race.GetOwnPlace() >= 1 ? std::to_string(race.GetOwnPlace()) : "");
    EXPECT_NE(place, "0");
    EXPECT_FALSE(Resolve<GenericHudManager>()
                     .GetNode()
                     .Find("safe/items/RaceEventHudFoodCarnival")
                     ->Require<RaceEventHud>()
                     .IsShown())
        << "the food carnival does not run on a Tuesday";

    Tap("RaceEventHudWorldRace/button");
    EXPECT_TRUE(IsOpen(ModalsType::RaceEventCompetition));
    Resolve<IModalsManager>().HideAllModals();
    Settle();
}

TEST_F(RaceEventHudTest, TheRacePointsOfAWonLevelPopAFlagThatHoldsTheButtonUntilItsHighlightEnds) {
    RaceEvent& race = JoinedRace();
    // The flag answers to the points of the race's current stage, whose id is this prefix with the
    // stage's uid.
    const std::string points = "race_event_" + race.GetRaceStageUid();
    Fly("race_event_nosuchstage", 3, 0.2f);
    EXPECT_FALSE(Hud().ForceShow) << "points of another stage change nothing";

    Fly(points, 3, 0.5f);
    EXPECT_TRUE(Hud().ForceShow);
    // The points land after 0.5 seconds. At 0.3 the flag must not show them yet, and at 0.7 it
    // must.
    Pass(0.3);
    EXPECT_NE(TextAt("flag/delta/label"), "+3");
    Pass(0.4);
    EXPECT_EQ(TextAt("flag/delta/label"), "+3");
    // ForceShow ends with the highlight. The button is then held up by the HUD alone.
    Pass(2);
    EXPECT_FALSE(Hud().ForceShow);
    EXPECT_TRUE(Hud().IsShown()) << "the HUD is up, so the button stays";
}

TEST_F(RaceEventHudTest, CuttingTheRewardsShortEndsTheFlagAtOnceOrMakesTheNextOneInstant) {
    RaceEvent& race = JoinedRace();
    const std::string points = "race_event_" + race.GetRaceStageUid();
    auto& events = Resolve<IEventDispatcher>();

    Fly(points, 2, 0.8f);
    // Comes while the points are still flying. The flag jumps to its final text and lets go of the
    // button with no frame run in between.
    events.TriggerEvent(LevelRewardInterruptionEvent{});
    EXPECT_EQ(TextAt("flag/delta/label"), "+2");
    EXPECT_FALSE(Hud().ForceShow);

    // This time the interruption comes first and is remembered for the next flight: two frames are
    // enough for "+4", though it was to land after 0.8 seconds.
    events.TriggerEvent(LevelRewardInterruptionEvent{});
    Fly(points, 4, 0.8f);
    Frames(2);
    EXPECT_EQ(TextAt("flag/delta/label"), "+4");
    EXPECT_FALSE(Hud().ForceShow);
}

// The bubble comes up close to the goal: one win short has its own wording, three short are
// counted, and four short bring no bubble.
TEST_F(RaceEventHudTest, ABubbleCountsTheMissingWinsNearTheGoalInAPrizePlace) {
    RaceEvent& race = JoinedRace();
    const int goal = race.GetCurrentRaceScoreGoal();
    const struct {
        int Missing;
        std::string Text;
    } cases[] = {{1, "One more win and it is yours!"}, {3, "Just 3 more wins to win!"}, {4, ""}};
    for (const auto& [missing, text] : cases) {
        race.DebugSetScore(goal - missing);
        // The score goes into the race and into its standings, so the two agree, and the zeros
        // beside it leave the player in front.
        race.UpdateRemoteData(Standings(goal - missing, {0, 0, 0, 0}));
        Resolve<IUIWalletManager>().CurrenciesVisualizationEndedEvent();
        // Takes the button away and brings it back, so that the bubble is decided on the new
        // score.
        Hud().TryToHide();
        Pass(0.5);
        Hud().TryToShow();
        Pass(1.5);
        // The bubble's node is there even while closed, so its scale tells whether it is open.
        const bool open = HudNode().Find("bubble")->Scale().x > 0.5f;
        EXPECT_EQ(open, !text.empty()) << missing;
        if (open) EXPECT_EQ(TextAt("bubble/label"), text) << missing;
        Tap("RaceEventHudWorldRace/timer");  // any tap closes it
        Resolve<IModalsManager>().HideAllModals();
        Settle();
    }
}

}  // namespace
}  // namespace QFN
