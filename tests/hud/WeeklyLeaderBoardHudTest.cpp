/*
 * Checks the weekly button on the map's HUD: its trophy count, the flag that announces flown
 * trophies, and the ribbon's colour. SetUp raises the player's level, processes the events and
 * opens the map, so that a weekly event and its button exist. The trophy total comes from the
 * leaderboard manager, while Fly plays the wallet's announcement of trophies on their way. The
 * tests compare the two as time passes.
 */
#include "account/login/IAccountManager.h"
#include "account/profile/TamSprigProfile.h"
#include "core/events/IEventDispatcher.h"
#include "currency/Currencies.h"
#include "economy/ui/UIWalletManager.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "hud/GenericHudManager.h"
#include "liveops/events/GameEventManager.h"
#include "liveops/events/competition/CompetitionGameEvent.h"
#include "liveops/leaderboards/ILeaderboardManager.h"
#include "liveops/leaderboards/WeeklyLeaderBoardHud.h"
#include "support/PopupFixture.h"
#include "world/map/screen/MapFlow.h"

namespace QFN {
namespace {

class WeeklyLeaderBoardHudTest : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        Resolve<IAccountManager>().Profile().SetHighestPassedLevelId("paris5");
        Resolve<GameEventManager>().Process();
        // The map leads on to the next level; the pop-up of its start is not wanted here.
        OpenMap();
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so the tests can
        // dereference Weekly() without a check.
        ASSERT_TRUE(Weekly());
    }
    [[nodiscard]] CompetitionGameEvent* Weekly() { return Resolve<ILeaderboardManager>().GetEventLeaderBoard(); }
    [[nodiscard]] Node& HudNode() {
        Node* node = Resolve<GenericHudManager>().GetNode().Find("safe/left/WeeklyLeaderBoardHud");
        if (!node) throw std::runtime_error("no weekly button");
        return *node;
    }
    [[nodiscard]] WeeklyLeaderBoardHud& Hud() { return HudNode().Require<WeeklyLeaderBoardHud>(); }
    [[nodiscard]] std::string TextAt(std::string_view path) { return HudNode().Find(path)->Require<Text>().GetText(); }
    // Raises the two wallet events in their order: first the amount that is scheduled, then the
    // start of the flight with the time until the first landing. It adds nothing to the
    // leaderboard's total, so a test must add the trophies itself.
    void Fly(int trophies, float timeTillFirstLand) {
        auto& wallet = Resolve<IUIWalletManager>();
        wallet.CurrenciesScheduledToVisualizeEvent({{InventoryItems::WEEKLY_TOURNAMENT, trophies}});
        CurrencyDictionary deltas;
        deltas[InventoryItems::WEEKLY_TOURNAMENT] = trophies;
        wallet.CurrenciesVisualizationStartedEvent(deltas, timeTillFirstLand);
    }
};

TEST_F(WeeklyLeaderBoardHudTest, TheWeekShowsItsTrophiesAndATapOpensTheWeeklyBoard) {
    Resolve<ILeaderboardManager>().TryAddWeeklyTrophy(4);
    Hud().TryToHide();
    Pass(0.5);
    Hud().TryToShow();
    ASSERT_TRUE(Hud().IsShown());
    EXPECT_EQ(TextAt("button/cup/count"), "4");
    Tap("WeeklyLeaderBoardHud/button");
    EXPECT_TRUE(IsOpen(ModalsType::LeaderboardModal));
    Resolve<IModalsManager>().HideAllModals();
    Settle();
}

TEST_F(WeeklyLeaderBoardHudTest, TrophiesOfAWonLevelCountFromBeforeThemAndPopAFlagThatAnInterruptionHurries) {
    Resolve<ILeaderboardManager>().TryAddWeeklyTrophy(5);
    // The total is already 5, so the button must show 5 - 2 = 3 while the two are in the air.
    Fly(2, 0.6f);
    EXPECT_EQ(TextAt("button/cup/count"), "3") << "the flown trophies are not counted until they land";
    EXPECT_TRUE(Hud().ForceShow);
    // No time has passed since Fly, so the 0.6 s to the landing are still ahead. The flag and the
    // end of ForceShow must come from the event itself.
    Resolve<IEventDispatcher>().TriggerEvent(LevelRewardInterruptionEvent{});
    EXPECT_EQ(TextAt("flag/delta/label"), "+2");
    EXPECT_FALSE(Hud().ForceShow);

    // The landing at 0.3 s falls within the first Pass of 0.5 s, which leaves the flag up and
    // ForceShow held. Two more seconds see the flag off.
    Fly(1, 0.3f);
    Pass(0.5);
    EXPECT_EQ(TextAt("flag/delta/label"), "+1");
    EXPECT_TRUE(Hud().ForceShow);
    Pass(2);
    EXPECT_FALSE(Hud().ForceShow);
    EXPECT_EQ(TextAt("button/cup/count"), "5") << "the flag's landing counts them";
}

TEST_F(WeeklyLeaderBoardHudTest, TheRibbonsTakeTheColourOfEachStatusTheButtonShowsWith) {
    using enum GameEventStatus;
    Image& ribbon = HudNode().Find("button/ribbon")->Require<Image>();
    // Kept so that the event gets its own status back after the loop; a failed EXPECT does not
    // leave the test early.
    const int week = Weekly()->State->Status;
    Color previous{};
    // Ended recurs between the others because each colour is compared with the one just before it.
    // Two statuses that are not neighbours here may share a colour.
    for (const GameEventStatus status :
         {Ended, Active, Accomplished, Ended, AccomplishedWanderfeedViewed, Ended, AccomplishmentRewardCollected}) {
        Weekly()->State->Status = static_cast<int>(status);
        // The status is written straight into the state, so the button is hidden and shown again
        // to take it up.
        Hud().TryToHide();
        Pass(0.5);
        Hud().TryToShow();
        EXPECT_NE(ribbon.color, previous) << ToString(status) << " has a colour of its own from the one before";
        previous = ribbon.color;
        if (status == Ended) EXPECT_EQ(TextAt("button/cup/count"), "") << "an ended week shows no trophies";
    }
    Weekly()->State->Status = week;
}

}  // namespace
}  // namespace QFN
