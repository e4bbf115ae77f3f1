/*
 * Plays the shipped quests through the real managers, from a new game in Paris. Wins, stars,
 * opened places, cards and the clock change the game's state; a refresh of the quest conditions
 * then moves objectives on, and a claim pays the wallet. A claim can also finish a quest, and a
 * further refresh lets the quests waiting for it start, which is why the tests alternate claims
 * and refreshes. Tests that restart the game save first and then look their quests up again.
 * Expected payments are written as separate sums, so that each reward can be found in the quest
 * data.
 */
#include <gmock/gmock.h>

#include "account/level/LevelsOrderingManager.h"
#include "account/player/IPlayerManager.h"
#include "economy/wallet/WalletManager.h"
#include "liveops/quests/QuestManager.h"
#include "liveops/quests/QuestManagerValidator.h"
#include "net/TimeManager.h"
#include "support/GameFixture.h"
#include "world/WinParis.h"
#include "world/poi/POIManager.h"
#include "world/wonders/MapPlaceableManager.h"

namespace QFN {
namespace {

/// The shipped quests, as a new player of Paris meets them.
class ParisQuestsTest : public GameFixture {
protected:
    // The game has to be started before anything is resolved, and Paris needs its state before
    // levels can be won in it.
    ParisQuestsTest() {
        Start();
        Resolve<LocationManager>().InitStateOfLocation("paris");
    }

    IQuestAccessor& Quests() { return Resolve<IQuestAccessor>(); }
    int64_t Coins() { return Resolve<WalletManager>().Balance().GetValueFor("regular"); }
    int64_t Gems() { return Resolve<WalletManager>().Balance().GetValueFor("premium"); }
    int Boosters(std::string_view uid) { return Resolve<IPlayerManager>().PlayerInventory().GetBoosterAmount(uid); }
    // Both ends are included, and each level is won with one star: levels 1 to 8 give eight stars.
    void Win(int first, int last) {
        WinParis(Resolve<LocationManager>(), Resolve<IPlayerManager>().Player(), first, last);
    }
    /// The player is away that long, and the server's clock with the device's.
    void Away(double seconds) {
        // Both clocks move by the same amount. Shifting only one would set the device and the
        // server at odds, and a timed quest could then read the wrong hour.
        Runtime::Current().ShiftDate(seconds);
        auto& clock = Resolve<TimeManager>();
        clock.SetLastServerTimeStamp(clock.LastServerTimeStamp() + seconds);
    }
};

TEST_F(ParisQuestsTest, WonLevelsCountWithinTenSecondsAndTheClaimsPayTheWallet) {
    // Half a second over the refresh interval, so the first periodic refresh has run and the quest
    // is under way.
    Pass(QuestManager::DELAY_BETWEEN_QUESTS_CONDITIONS_REFRESHES + 0.5);
    Quest& steps = *Quests().GetQuest("paris_first_steps");
    ASSERT_EQ(steps.GetState(), QuestState::InProgress);
    EXPECT_EQ(Resolve<QuestManager>().GetObjectiveProgressNumber("paris_first_steps", "paris_win_3"), 0);

    Win(1, 3);
    // Winning alone does not move the objective; its state changes when the conditions are next
    // refreshed.
    EXPECT_EQ(steps.GetObjectiveState("paris_win_3"), ObjectiveState::InProgress) << "until the next refresh";
    Pass(QuestManager::DELAY_BETWEEN_QUESTS_CONDITIONS_REFRESHES);
    EXPECT_EQ(steps.GetObjectiveState("paris_win_3"), ObjectiveState::Done);
    EXPECT_EQ(Resolve<QuestManager>().GetObjectiveProgressNumber("paris_first_steps", "paris_win_3"), 3);

    const int64_t coins = Coins();
    steps.ClaimObjective("paris_win_3");
    EXPECT_EQ(Coins(), coins + 100);
    EXPECT_EQ(steps.GetObjectiveState("paris_win_8"), ObjectiveState::InProgress);

    Win(4, 8);
    // Refreshes directly instead of waiting out the interval, which the first half of the test has
    // already covered.
    Resolve<QuestManager>().QuestsConditionsRefresh();
    steps.ClaimObjective("paris_win_8");
    // The first claim paid 100. The second brings 150 and 250 together, as claiming the last
    // objective also finishes the quest, so the wallet stands 500 above the start.
    EXPECT_EQ(Coins(), coins + 100 + 150 + 250);
    EXPECT_EQ(steps.GetState(), QuestState::AllObjectivesClaimed);
    EXPECT_EQ(Quests().GetQuest("paris_better_stars")->GetState(), QuestState::InProgress);
}

TEST_F(ParisQuestsTest, PeppersQuestFollowsTheFirstStepsAndEndsWithHerCard) {
    // All eight levels are won before the first refresh, yet the two steps are still claimed one
    // at a time, with a refresh after each.
    Win(1, 8);
    Resolve<QuestManager>().QuestsConditionsRefresh();
    Quest& steps = *Quests().GetQuest("paris_first_steps");
    steps.ClaimObjective("paris_win_3");
    Resolve<QuestManager>().QuestsConditionsRefresh();
    steps.ClaimObjective("paris_win_8");
    Resolve<QuestManager>().QuestsConditionsRefresh();
    Quest& pepper = *Quests().GetQuest("paris_meet_pepper");
    ASSERT_EQ(pepper.GetState(), QuestState::InProgress);
    EXPECT_TRUE(pepper.IsVipQuest());
    EXPECT_EQ(pepper.GetObjectiveState("paris_card_pepper"), ObjectiveState::InProgress) << "no card yet";

    // Her own level won: the card is the player's.
    const auto paris = Resolve<LocationManager>().GetLocationByUid("paris");
    // The city may hold no state for this card yet, in which case one is made and added. The
    // accepted state is set afterwards, on the shared object, so both paths end alike.
    auto card = paris->GetCardState("paris_pepper");
    if (!card) {
        card = std::make_shared<PBGame::TradingCardState>();
        card->SourceUid = std::string("paris_pepper");
        card->LevelUid = std::string("paris_tc101");
        paris->AddState(card);
    }
    card->SetStateType(TradingCardStateType::Accepted);
    // The manager reports the state as a number, and 3 is what it gives for an accepted card.
    EXPECT_EQ(Resolve<LocationManager>().GetCardState("paris", "paris_pepper"), 3);
    Resolve<QuestManager>().QuestsConditionsRefresh();
    ASSERT_EQ(pepper.GetObjectiveState("paris_card_pepper"), ObjectiveState::Done);
    const int64_t coins = Coins();
    pepper.ClaimObjective("paris_card_pepper");
    EXPECT_EQ(Coins(), coins + 150 + 100) << "the card's objective and the quest";
    EXPECT_EQ(pepper.GetState(), QuestState::AllObjectivesClaimed);
}

TEST_F(ParisQuestsTest, EachWonderQuestHandsOverThePlansAndEndsWhenItsWonderIsInaugurated) {
    const int64_t start = Coins();
    // This refresh starts the quest and also completes its first objective: handing over the plans
    // needs no claim from the player.
    Resolve<QuestManager>().QuestsConditionsRefresh();
    Quest& wonder = *Quests().GetQuest("paris_notredame_restore");
    EXPECT_EQ(wonder.GetQuestType(), QuestType::Special);
    EXPECT_EQ(wonder.GetPlaceable(), "paris_notredame");
    EXPECT_EQ(wonder.GetObjectiveState("paris_plan_notredame"), ObjectiveState::Claimed) << "claimed by its check";
    EXPECT_EQ(wonder.GetObjectiveState("paris_build_notredame"), ObjectiveState::InProgress);
    EXPECT_EQ(Coins(), start) << "the plans pay nothing";
    EXPECT_EQ(Quests().GetQuest("paris_louvre_restore")->GetState(), QuestState::WaitingForCondition);

    Win(1, 10);
    // Read after the wins, so the difference checked below is only what the restoration brings.
    const int64_t won = Coins();
    // The stars start the restoration, which ends at once, and the wonder is inaugurated.
    Resolve<MapPlaceableManager>().ApplyActionForPlaceable("paris_notredame");
    // No claim and no refresh is called in between: the inauguration itself finishes the build
    // objective and the quest, and pays 300 in all.
    EXPECT_EQ(wonder.GetState(), QuestState::AllObjectivesClaimed);
    EXPECT_EQ(Coins(), won + 100 + 200) << "the objective and the wonder";
    // The next wonder's quest starts only on a refresh, and its plans objective does not hold it
    // up.
    Resolve<QuestManager>().QuestsConditionsRefresh();
    Quest& next = *Quests().GetQuest("paris_louvre_restore");
    EXPECT_EQ(next.GetState(), QuestState::InProgress);
    EXPECT_EQ(next.GetObjectiveState("paris_build_louvre"), ObjectiveState::InProgress);

    // Saving comes before the restart, or the finished quest would have nothing to come back from.
    // The quests are then fetched again by id, not read through the references taken before.
    Resolve<IPlayerManager>().Save(true);
    Restart();
    Resolve<QuestManager>().QuestsConditionsRefresh();
    EXPECT_EQ(Quests().GetQuest("paris_notredame_restore")->GetState(), QuestState::AllObjectivesClaimed);
    EXPECT_EQ(Quests().GetQuest("paris_louvre_restore")->GetObjectiveState("paris_build_louvre"),
              ObjectiveState::InProgress);
}

// A game saved before New York had its quests, with its first wonder restored already.
TEST_F(ParisQuestsTest, AWondersQuestEndsAtOnceWithoutPayingWhenTheWonderWasRestoredBeforeIt) {
    Win(1, 100);
    // Written straight into the player's data and saved, so the wonder is already inaugurated when
    // the quests are first looked at after the restart.
    auto restored = std::make_shared<PBGame::PBMapPlaceable>("newyork_brooklynbridge");
    restored->Inaugurated = true;
    Resolve<IPlayerManager>().Player().Placeables()["newyork_brooklynbridge"] = restored;
    Resolve<IPlayerManager>().Save(true);
    Restart();
    // Taken before the refresh, so a reward paid for the old restoration would show as a
    // difference.
    const int64_t coins = Coins();
    Resolve<QuestManager>().QuestsConditionsRefresh();

    EXPECT_EQ(Quests().GetQuest("newyork_brooklynbridge_restore")->GetState(), QuestState::AllObjectivesClaimed);
    EXPECT_EQ(Coins(), coins);
    // The chain moves on past the finished wonder: the next quest is open, its plans handed over
    // and its building still to do.
    Quest& next = *Quests().GetQuest("newyork_flatiron_restore");
    EXPECT_EQ(next.GetState(), QuestState::InProgress);
    EXPECT_EQ(next.GetObjectiveState("newyork_plan_flatiron"), ObjectiveState::Claimed);
    EXPECT_EQ(next.GetObjectiveState("newyork_build_flatiron"), ObjectiveState::InProgress);
}

TEST_F(ParisQuestsTest, ProgressSurvivesARestart) {
    // Starts the quest before the wins, so the save holds progress of a quest already under way.
    Resolve<QuestManager>().QuestsConditionsRefresh();
    Win(1, 3);
    Resolve<QuestManager>().QuestsConditionsRefresh();
    Quests().GetQuest("paris_first_steps")->ClaimObjective("paris_win_3");
    Resolve<IPlayerManager>().Save(true);
    Restart();
    Resolve<QuestManager>().QuestsConditionsRefresh();
    Quest& steps = *Quests().GetQuest("paris_first_steps");
    // The first step must come back as claimed and not merely done, or its reward could be taken a
    // second time.
    EXPECT_EQ(steps.GetObjectiveState("paris_win_3"), ObjectiveState::Claimed);
    EXPECT_EQ(steps.GetObjectiveState("paris_win_8"), ObjectiveState::InProgress);
}

// The second step of the first steps starts once the first is reached, not once it is claimed: the quest reads the
// same before a restart and after it, whether the first step is under way, reached or claimed.
struct StepsCase {
    // The last level won, counting from the first, and whether the step for three wins is then
    // claimed. The two states are those expected of the steps for three and for eight wins.
    int won;
    bool claimed;
    ObjectiveState first, second;
};
// Takes the helpers of the Paris fixture and adds the parameter, so the cases run in the same new
// game.
class ParisQuestsRestartTest : public ParisQuestsTest, public testing::WithParamInterface<StepsCase> {};

TEST_P(ParisQuestsRestartTest, AChildStepStartsOnceItsParentIsReachedAndReadsTheSameAfterARestart) {
    const StepsCase& each = GetParam();
    Resolve<QuestManager>().QuestsConditionsRefresh();
    Win(1, each.won);
    Resolve<QuestManager>().QuestsConditionsRefresh();
    if (each.claimed) Quests().GetQuest("paris_first_steps")->ClaimObjective("paris_win_3");
    // The order matters: the first pass reads the live game, and the second saves, restarts and
    // reads again. The quest is looked up inside the loop so that the second pass does not use a
    // reference from before the restart.
    for (const bool restarted : {false, true}) {
        SCOPED_TRACE(restarted ? "after a restart" : "before it");
        if (restarted) {
            Resolve<IPlayerManager>().Save(true);
            Restart();
            Resolve<QuestManager>().QuestsConditionsRefresh();
        }
        Quest& steps = *Quests().GetQuest("paris_first_steps");
        EXPECT_EQ(steps.GetObjectiveState("paris_win_3"), each.first);
        EXPECT_EQ(steps.GetObjectiveState("paris_win_8"), each.second);
    }
}

// Two wins leave the first step short and the second inactive. Three wins open the second step,
// claimed or not, and eight complete both with nothing claimed.
INSTANTIATE_TEST_SUITE_P(Steps, ParisQuestsRestartTest,
                         testing::Values(StepsCase{2, false, ObjectiveState::InProgress, ObjectiveState::Inactive},
                                         StepsCase{3, false, ObjectiveState::Done, ObjectiveState::InProgress},
                                         StepsCase{3, true, ObjectiveState::Claimed, ObjectiveState::InProgress},
                                         StepsCase{8, false, ObjectiveState::Done, ObjectiveState::Done}));

TEST_F(ParisQuestsTest, TheLevelRepairOpensTheWonderQuestsLevelAndLocksTheHiddenOnesAfterIt) {
    auto& players = Resolve<IPlayerManager>();
    players.SetCurrentLocation("paris");
    const auto& states = players.CurrentLocation()->GetLevelStates();
    // Position 20 is the last one touched below, so at least 21 states are needed.
    ASSERT_GE(states.size(), 21u);
    // Hides eleven positions, 10 to 20, one more than the repair reaches, so that its limit can be
    // seen.
    for (size_t position = 10; position < 21; ++position) states[position]->SetStateType(LevelStateType::Invisible);

    QuestRelatedLevelsChecker::Validate({"", "gone", "paris_first_steps", "paris_notredame_restore"}, players,
                                        Resolve<IConfig>(), Resolve<LevelsOrderingManager>(),
                                        Resolve<LevelStatesDependenciesManager>());
    // Of the hidden run the first becomes playable and the next nine, 11 to 19, are locked;
    // position 20 keeps the state set above.
    EXPECT_EQ(states[10]->StateType(), LevelStateType::AvailableToPlay) << "the position of level 10";
    for (size_t position = 11; position < 20; ++position)
        EXPECT_EQ(states[position]->StateType(), LevelStateType::Lock);
    EXPECT_EQ(states[20]->StateType(), LevelStateType::Invisible) << "ten positions and no more";
}

TEST_F(ParisQuestsTest, TheEldersAchievementFollowsTheFirstStepsAndCountsTheStarsOfEveryCityStepByStep) {
    auto& quests = Resolve<QuestManager>();
    Win(1, 8);
    quests.QuestsConditionsRefresh();
    Quest& elder = *Quests().GetQuest("elder_achievement");
    EXPECT_NE(elder.GetState(), QuestState::InProgress) << "it waits for the first steps";
    Quest& steps = *Quests().GetQuest("paris_first_steps");
    // The steps are claimed in turn with a refresh after each, and the last refresh is the one
    // that lets the achievement start.
    steps.ClaimObjective("paris_win_3");
    quests.QuestsConditionsRefresh();
    steps.ClaimObjective("paris_win_8");
    quests.QuestsConditionsRefresh();
    ASSERT_EQ(elder.GetState(), QuestState::InProgress);
    EXPECT_EQ(quests.GetObjectiveProgressNumber("elder_achievement", "elder_points_60"), 8) << "a star a level won";

    // A second star on the first level, and fifty-one more levels: sixty points.
    auto& cities = Resolve<LocationManager>();
    // The last argument is the level's star total, not an addition: level 1 goes from one star to
    // two, which adds one point. Then 8 + 1 + 51 makes 60.
    WinParis(cities, Resolve<IPlayerManager>().Player(), 1, 1, 2);
    Win(9, 59);
    // Stops here if the stars were miscounted, so that a wrong total is not mistaken for a fault
    // in the quest.
    ASSERT_EQ(cities.GetElderPoints(), 60);
    quests.QuestsConditionsRefresh();
    ASSERT_EQ(elder.GetObjectiveState("elder_points_60"), ObjectiveState::Done);
    const int64_t coins = Coins();
    elder.ClaimObjective("elder_points_60");
    EXPECT_EQ(Coins(), coins + 200);
    quests.QuestsConditionsRefresh();
    EXPECT_EQ(elder.GetObjectiveState("elder_points_180"), ObjectiveState::InProgress) << "the next step";
    // The next step starts from the total of 60 and not from zero, because it counts all the
    // points held and not those gained since the last claim.
    EXPECT_EQ(quests.GetObjectiveProgressNumber("elder_achievement", "elder_points_180"), 60);
}

TEST_F(ParisQuestsTest, TheMapsAchievementsCountTheSecondAndThirdStarsOfEveryLevelAndPayWhenTheLastIsIn) {
    auto& quests = Resolve<QuestManager>();
    auto& cities = Resolve<LocationManager>();
    // Both map quests need the first steps finished and then the quest for better stars claimed,
    // so the test walks through that chain before counting.
    Win(1, 8);
    quests.QuestsConditionsRefresh();
    Quest& steps = *Quests().GetQuest("paris_first_steps");
    steps.ClaimObjective("paris_win_3");
    quests.QuestsConditionsRefresh();
    steps.ClaimObjective("paris_win_8");
    quests.QuestsConditionsRefresh();
    Quest& better = *Quests().GetQuest("paris_map_all_better");
    Quest& best = *Quests().GetQuest("paris_map_all_best");
    EXPECT_EQ(better.GetState(), QuestState::WaitingForCondition) << "they wait for the first second stars";
    EXPECT_EQ(best.GetState(), QuestState::WaitingForCondition);

    WinParis(cities, Resolve<IPlayerManager>().Player(), 1, 5, 2);
    quests.QuestsConditionsRefresh();
    Quests().GetQuest("paris_better_stars")->ClaimObjective("paris_better_5");
    quests.QuestsConditionsRefresh();
    ASSERT_EQ(better.GetState(), QuestState::InProgress);
    ASSERT_EQ(best.GetState(), QuestState::InProgress);
    // The first five levels now have two stars, which counts for the "better" quest, while the
    // "best" one wants three and stays at 0.
    EXPECT_EQ(quests.GetObjectiveProgressNumber("paris_map_all_better", "paris_map_all_better_100"), 5);
    EXPECT_EQ(quests.GetObjectiveProgressNumber("paris_map_all_best", "paris_map_all_best_100"), 0);

    // Every level of the road but the last at its second star: not yet.
    WinParis(cities, Resolve<IPlayerManager>().Player(), 6, 99, 2);
    quests.QuestsConditionsRefresh();
    EXPECT_EQ(better.GetObjectiveState("paris_map_all_better_100"), ObjectiveState::InProgress);
    EXPECT_EQ(quests.GetObjectiveProgressNumber("paris_map_all_better", "paris_map_all_better_100"), 99);
    WinParis(cities, Resolve<IPlayerManager>().Player(), 100, 100, 2);
    quests.QuestsConditionsRefresh();
    ASSERT_EQ(better.GetObjectiveState("paris_map_all_better_100"), ObjectiveState::Done);
    EXPECT_EQ(best.GetObjectiveState("paris_map_all_best_100"), ObjectiveState::InProgress);
    // Balances are read once, before either claim, so the later checks add both payments: 4500
    // coins and 35 gems at the end.
    const int64_t coins = Coins(), gems = Gems();
    const int bombs = Boosters("bomb"), strikes = Boosters("lightningstrike");
    // One claim gives the objective's coins and bombs and, as it was the only objective left, the
    // quest's gems too.
    better.ClaimObjective("paris_map_all_better_100");
    EXPECT_EQ(better.GetState(), QuestState::AllObjectivesClaimed);
    EXPECT_EQ(Coins(), coins + 1500);
    EXPECT_EQ(Boosters("bomb"), bombs + 2);
    EXPECT_EQ(Gems(), gems + 10) << "the quest's own reward";

    // Three stars on every level.
    WinParis(cities, Resolve<IPlayerManager>().Player(), 1, 100, 3);
    quests.QuestsConditionsRefresh();
    ASSERT_EQ(best.GetObjectiveState("paris_map_all_best_100"), ObjectiveState::Done);
    best.ClaimObjective("paris_map_all_best_100");
    EXPECT_EQ(best.GetState(), QuestState::AllObjectivesClaimed);
    EXPECT_EQ(Coins(), coins + 1500 + 3000);
    EXPECT_EQ(Boosters("lightningstrike"), strikes + 2);
    EXPECT_EQ(Gems(), gems + 10 + 25);
}

TEST_F(ParisQuestsTest, NewYorksMapAchievementsStartWithTheCityAndCountItsOwnLevelsOnly) {
    auto& quests = Resolve<QuestManager>();
    auto& cities = Resolve<LocationManager>();
    quests.QuestsConditionsRefresh();
    EXPECT_EQ(Quests().GetQuest("newyork_map_all_better")->GetState(), QuestState::WaitingForCondition);

    // Paris is filled with three stars throughout, the strongest case: if its levels were counted
    // for New York, the number below would not be 0.
    WinParis(cities, Resolve<IPlayerManager>().Player(), 1, 100, 3);
    WinNewYorkFirst(cities);
    quests.QuestsConditionsRefresh();
    for (const char* uid : {"newyork_map_all_better", "newyork_map_all_best"})
        ASSERT_EQ(Quests().GetQuest(uid)->GetState(), QuestState::InProgress) << uid;
    EXPECT_EQ(quests.GetObjectiveProgressNumber("newyork_map_all_better", "newyork_map_all_better_100"), 0)
        << "Paris's stars are not New York's";
}

TEST_F(ParisQuestsTest, TheSightseerCountsEachPlaceOpenedAndIsDoneOnceTheBakerNotreDameAndTheLouvreAre) {
    auto& quests = Resolve<QuestManager>();
    // Twenty wins are enough for the quest to be in progress before a place is opened.
    Win(1, 20);
    quests.QuestsConditionsRefresh();
    Quest& sights = *Quests().GetQuest("paris_sightseer");
    ASSERT_EQ(sights.GetState(), QuestState::InProgress);
    auto& places = Resolve<POIManager>();
    // Reads the running count kept with the objective, fetched again on each call so that it shows
    // the latest refresh.
    const auto accumulated = [&] {
        return quests.GetObjectiveProgress("paris_sightseer", "paris_sights_3")->Accumulator;
    };
    // Two of the three places bring the count to 2 and leave the objective open; the third
    // completes it.
    for (const char* uid : {"paris_baker", "paris_notredame"}) places.GetEntity(uid)->Unlock();
    quests.QuestsConditionsRefresh();
    EXPECT_EQ(accumulated(), 2) << "each place opened tells the quest";
    EXPECT_EQ(sights.GetObjectiveState("paris_sights_3"), ObjectiveState::InProgress) << "the Louvre is still closed";

    places.GetEntity("paris_louvre")->Unlock();
    quests.QuestsConditionsRefresh();
    ASSERT_EQ(sights.GetObjectiveState("paris_sights_3"), ObjectiveState::Done);
    const int64_t coins = Coins();
    sights.ClaimObjective("paris_sights_3");
    EXPECT_EQ(sights.GetState(), QuestState::AllObjectivesClaimed);
    // Claiming the only objective ends the quest as well, so 200 and 150 arrive together.
    EXPECT_EQ(Coins(), coins + 200 + 150);
}

/// The express quest, from the twelfth win, with the player back after that many seconds to win up to the 25th.
class ParisExpressTest : public ParisQuestsTest, public testing::WithParamInterface<bool> {};

TEST_P(ParisExpressTest, PaysAWinOfTheTwentyFifthLevelWithinADayAndEndsWithoutPayAfter) {
    const bool inTime = GetParam();
    auto& quests = Resolve<QuestManager>();
    // The twelfth win starts the quest, and those twelve already count towards the twenty-five.
    Win(1, 12);
    quests.QuestsConditionsRefresh();
    Quest& express = *Quests().GetQuest("paris_express");
    ASSERT_EQ(express.GetState(), QuestState::InProgress);
    EXPECT_TRUE(express.IsObjectiveExpirable("paris_express_25"));
    EXPECT_EQ(quests.GetObjectiveProgressNumber("paris_express", "paris_express_25"), 12);

    // Twelve hours for the case in time, and one second more than a day for the late one.
    Away(inTime ? 43200 : 86400 + 1);
    Win(13, 25);
    // In the late case the wins and the expiry meet in this refresh, and the expiry has to prevail
    // even though level 25 has been won.
    quests.QuestsConditionsRefresh();
    // Read before the claim in the first branch, and before the further refresh in the second.
    const int64_t coins = Coins();
    if (inTime) {
        ASSERT_EQ(express.GetObjectiveState("paris_express_25"), ObjectiveState::Done);
        express.ClaimObjective("paris_express_25");
        EXPECT_EQ(express.GetState(), QuestState::AllObjectivesClaimed);
        EXPECT_EQ(Coins(), coins + 250 + 200);
    } else {
        EXPECT_TRUE(quests.IsQuestExpired("paris_express")) << "the time ran out before the win was counted";
        // An expired objective reads as claimed although nobody claimed it, so this state alone
        // does not tell that a reward was paid; the expiry check above does.
        EXPECT_EQ(express.GetObjectiveState("paris_express_25"), ObjectiveState::Claimed) << "over";
        // The twelve wins that started the quest still stand, so another refresh is its chance to
        // begin again.
        quests.QuestsConditionsRefresh();
        EXPECT_NE(express.GetState(), QuestState::InProgress) << "and not started again";
        EXPECT_EQ(Coins(), coins);
    }
}

// Names the two cases by outcome instead of by index; GoogleTest needs such names to be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(Express, ParisExpressTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "InTime" : "TooLate"; });

}  // namespace
}  // namespace QFN
