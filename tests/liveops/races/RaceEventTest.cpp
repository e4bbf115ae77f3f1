/*
 * Checks the rules of a race with no server involved: ranking, prizes, the goal, launching and
 * release, auto-showing, texts and streaks. A test takes a race from Make, or from Launched when
 * it has to be running already, and feeds it standings through UpdateRemoteData in place of a
 * server's answer. Time is the fixture's clock, moved by hand; a race is launched or released for
 * the new time once ProcessState is called. Logged errors gather until TakeErrors collects them,
 * so a test that provokes some also takes them.
 */
#include <gmock/gmock.h>

#include "liveops/races/RaceTestSupport.h"

namespace QFN {
namespace {

class RaceEventTest : public RaceFixture {};

TEST_F(RaceEventTest, OpponentsWithThePlayersScoreRankAhead) {
    struct Case {
        int own;
        std::vector<int> opponents;
        int place;
        // The place with three points fewer against unchanged opponents: 5 against 4 and 6 is
        // second, but 2 would be behind both and so third.
        int placeBeforeThreePoints;
    };
    // A place is one plus the number of opponents whose score is at least the player's, so 5
    // against {5, 5} is third. In the last row there are no three points to take away, and the
    // place stays second.
    for (const auto& [own, opponents, place, before] :
         std::vector<Case>{{5, {}, 1, 1}, {5, {5, 5}, 3, 3}, {5, {4, 6}, 2, 3}, {9, {1, 2, 7}, 1, 2}, {0, {0}, 2, 2}}) {
        const RaceRemoteData data(Standings(own, opponents));
        EXPECT_EQ(data.OwnPlace, place) << own;
        EXPECT_EQ(data.GetOwnPlaceBeforeDeltaScore(0), place);
        EXPECT_EQ(data.GetOwnPlaceBeforeDeltaScore(3), before) << own;
    }
    // Data made by default stands for a race without an answer yet. Its place 0 lies outside the
    // real places, which start at 1.
    const RaceRemoteData none;
    EXPECT_EQ(none.RaceStatus, ResultRaceStatus::Unknown);
    EXPECT_EQ(none.OwnPlace, 0);
}

TEST_F(RaceEventTest, TheRaceUidDecidesHowManyPlacesWinAPrize) {
    struct Case {
        std::string uid;
        int prizes;
    };
    for (const auto& [uid, prizes] : std::vector<Case>{{"worldrace", 3}, {"foodcarnival", 1}, {"citysprint", 0}}) {
        const auto race = Launched(uid);
        EXPECT_EQ(race->GetCurrentRaceStagePrizeCount(), prizes) << uid;
        // One opponent tied at 0 puts the player second. Nobody has scored yet, so a race with
        // prizes is still open.
        race->UpdateRemoteData(Standings(0, {0}));
        // A race without prizes has nothing left to race for as soon as it has an opponent.
        EXPECT_EQ(race->IsFinished(), prizes == 0) << uid;
        race->UpdateRemoteData(Standings(3, {}));
        EXPECT_EQ(race->IsInPrizePlace(false), prizes > 0) << uid;
    }
    const auto race = Launched();
    // Place indexes count from zero: index 1 is the second place and pays 10. Index 3 would be a
    // fourth place, beyond the three prizes, so it yields nothing and logs the one error taken
    // below.
    EXPECT_EQ(race->GetRewardForPlaceIndex(1)->at("regular"), 10);
    EXPECT_FALSE(race->GetRewardForPlaceIndex(3));
    EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(RaceEventTest, ScoreStopsAtTheGoalAndShowsOnlyTheRealGain) {
    const auto race = Launched();
    ASSERT_EQ(race->GetCurrentRaceScoreGoal(), 10);
    // Twice 7 would be 14, so the second call adds just 3 and the gain to show becomes 7 + 3 = 10.
    // The further point at the goal changes neither number.
    race->AddScore(7);
    race->AddScore(7);
    EXPECT_EQ(race->CurrentScore(), 10);
    EXPECT_EQ(race->LastAddedScoreDeltaToShow(), 10);
    race->AddScore(1);
    EXPECT_EQ(race->LastAddedScoreDeltaToShow(), 10);
    // The gain adds up over calls until it is cleared. With it cleared first, the check shows that
    // the debug setter caps 40 at the goal and leaves no gain to show.
    race->ClearLastAddedScoreDeltaToShow();
    race->DebugSetScore(40);
    EXPECT_EQ(race->CurrentScore(), 10);
    EXPECT_EQ(race->LastAddedScoreDeltaToShow(), 0);

    // Points added to a race that was never launched are dropped.
    const auto unlaunched = Make("foodcarnival");
    unlaunched->AddScore(3);
    EXPECT_EQ(unlaunched->CurrentScore(), 0);
}

TEST_F(RaceEventTest, AlmostWonIsOneToThreePointsFromTheGoalInAPrizePlace) {
    const auto race = Launched();
    // With the goal at 10, a score of 6 is four points short and fails, while 7 is three short and
    // passes. One opponent cannot push the player out of the three prize places, so the distance
    // alone decides here.
    for (const auto& [own, almost] : std::vector<std::pair<int, bool>>{{0, false}, {6, false}, {7, true}, {9, true}}) {
        race->UpdateRemoteData(Standings(own, {1}));
        EXPECT_EQ(race->AlmostWon(), almost) << own;
    }
    // The distance is one point, but three tied opponents rank ahead and make the player fourth.
    race->UpdateRemoteData(Standings(9, {9, 9, 9}));
    EXPECT_FALSE(race->AlmostWon());
}

TEST_F(RaceEventTest, LaunchesPastTheRequiredLevelAndIsReleasedWhenTheScheduleMovesOn) {
    const auto race = Make();
    // The window is already open, as the launch at level 5 shows without moving the clock. Level 2
    // alone holds the race back.
    race->ProcessState(2, {});
    EXPECT_FALSE(race->IsLaunched());
    EXPECT_FALSE(race->ShouldShowIcon());
    race->ProcessState(5, {});
    ASSERT_TRUE(race->IsLaunched());
    EXPECT_EQ(race->GetStartTimestamp(), RaceMonday(0, 0));
    EXPECT_TRUE(States().GetEventState("worldrace"));

    // Still the same occurrence until Tuesday is over, and for the hour of expiry after it.
    clock.now = RaceMonday(1, 22);
    race->ProcessState(5, {});
    EXPECT_TRUE(race->IsLaunched());
    race->UpdateRemoteData(Standings(0, {}, ResultRaceStatus::Active, false));
    EXPECT_TRUE(race->ShouldShowIcon());
    // Half an hour into Wednesday lies within the hour of expiry: the unjoined race loses its
    // icon, yet ProcessState keeps it launched.
    clock.now = RaceMonday(2, 0) + std::chrono::minutes(30);
    EXPECT_FALSE(race->ShouldShowIcon());
    race->ProcessState(5, {});
    EXPECT_TRUE(race->IsLaunched());

    // Next week's occurrence: the state is dropped and the race starts afresh.
    clock.now = RaceMonday(7);
    // The first call releases last week's occurrence and the second launches the new one, so both
    // are needed.
    race->ProcessState(5, {});
    race->ProcessState(5, {});
    EXPECT_TRUE(race->IsLaunched());
    EXPECT_EQ(race->GetStartTimestamp(), RaceMonday(7, 0));
    // Last week's Active standings went with the released state.
    EXPECT_EQ(race->Status(), ResultRaceStatus::Unknown);
}

TEST_F(RaceEventTest, AStoppedOrClosedRaceIsReleasedOnceThePlayerLeft) {
    const auto race = Launched();
    // The last argument says whether the player is still in the race. The clock does not move in
    // this test, so the release below comes from the standings and not from the schedule.
    race->UpdateRemoteData(Standings(2, {3}, ResultRaceStatus::Closed, true));
    race->ProcessState(5, {});
    EXPECT_TRUE(race->IsLaunched());
    race->UpdateRemoteData(Standings(2, {3}, ResultRaceStatus::Stopped, false));
    EXPECT_TRUE(race->IsFinished());
    race->ProcessState(5, {});
    EXPECT_FALSE(race->IsLaunched());
    // Release also drops the event's stored state, which a launch creates.
    EXPECT_FALSE(States().GetEventState("worldrace"));
}

TEST_F(RaceEventTest, AnUnjoinedRaceAutoShowsOncePerRun) {
    const auto race = Launched();
    EXPECT_FALSE(race->ShouldAutoShow());
    race->UpdateRemoteData(Standings(0, {}, ResultRaceStatus::Active, false));
    // Asking uses up the showing: the first call answers true, and the second answers false on the
    // same data.
    EXPECT_TRUE(race->ShouldAutoShow());
    EXPECT_FALSE(race->ShouldAutoShow());
    EXPECT_FALSE(Make()->ShouldAutoShow());

    // Being seen is written to the saved state: the introduction, the place shown, which is 1
    // without opponents, and the score seen under the given key.
    race->HandleAfterSeen("me");
    EXPECT_TRUE(race->SavedState()->WasIntroduced);
    EXPECT_EQ(race->SavedState()->LastShownPlace, 1);
    EXPECT_EQ(race->GetLastScoreSeenFor("me"), 0);

    // A race object built anew stays quiet about an unjoined race that was already introduced. A
    // joined player at the goal of 10 is a new reason to show it.
    const auto rebuilt = Make();
    rebuilt->UpdateRemoteData(Standings(0, {}, ResultRaceStatus::Active, false));
    EXPECT_FALSE(rebuilt->ShouldAutoShow());
    rebuilt->UpdateRemoteData(Standings(10, {4}, ResultRaceStatus::Active, true));
    EXPECT_TRUE(rebuilt->ShouldAutoShow());
}

TEST_F(RaceEventTest, TheMainTextFollowsTheOutcome) {
    const auto race = Launched();
    // Before any standings arrive a claim is refused. The two calls together log two errors, and
    // their order matters to the check below.
    EXPECT_EQ(race->CurrentMainModalText(), "");
    EXPECT_FALSE(race->ClaimReward());
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("race status in not known"),
                                                   testing::HasSubstr("race status is unknown for worldrace")));
    struct Case {
        int own;
        std::vector<int> opponents;
        std::string text;
        // What ClaimReward pays in "regular", or nullopt where it refuses the claim.
        std::optional<int> prize;
        ResultRaceStatus status = ResultRaceStatus::Active;
    };
    constexpr auto Stopped = ResultRaceStatus::Stopped;
    const std::string timeUp = "Time is up, and nobody reached the finish. Try the race again!";
    for (const auto& [own, opponents, text, prize, status] :
         std::vector<Case>{{4, {2}, "MAIN", std::nullopt},
                           {10, {4}, "WIN1", 100},
                           {10, {10}, "WIN2", 10},
                           // The clock ends the race: one runner at the finish beat the player; none at it beat no one,
                           // not even when the player leads. (The place's prize is answered, but the pop-up pays it
                           // only at the finish.)
                           {3, {10, 2}, "LOSS", 10, Stopped},
                           {1, {0, 0, 0, 0}, timeUp, 100, Stopped},
                           {0, {}, timeUp, 100, Stopped},
                           {3, {10, 10, 10}, "LOSS", std::nullopt}}) {
        // One race serves all rows, since each update replaces the standings before it. In {10,
        // {10}} the tie ranks the opponent ahead, so the player is second and gets 10. In the last
        // row three opponents at the goal hold all three prizes, so the race is lost while its
        // status is still Active.
        race->UpdateRemoteData(Standings(own, opponents, status));
        EXPECT_EQ(race->CurrentMainModalText(), text) << own;
        const auto reward = race->ClaimReward();
        EXPECT_EQ(reward ? std::optional(reward->at("regular")) : std::nullopt, prize) << text;
    }
    // The stage texts are not in the texts config; only the two refused claims are the race's own errors.
    EXPECT_EQ(std::ranges::count_if(TakeErrors(),
                                    [](const auto& line) { return line.find("claiming reward") != std::string::npos; }),
              2);
    // The item follows the standings applied last: fourth place from the final row gives the
    // consolation, and first place gives a name ending in the place.
    EXPECT_EQ(race->GetCurrencyFlowAnalyticsData().Item, "consolation_prize");
    race->UpdateRemoteData(Standings(10, {4}));
    EXPECT_EQ(race->GetCurrencyFlowAnalyticsData().Item, "worldrace_s1_top_1");
}

TEST_F(RaceEventTest, AStreakPutsTheScoreAtStakeDuringALevel) {
    const auto race = Launched("foodcarnival", "Streak", "IsDoubleScoreStreakEnabled: true");
    race->AddScore(6);
    // Caching moves the whole score aside, from 6 to 0, and restoring brings it back.
    EXPECT_TRUE(race->CacheToPenalizableScore());
    EXPECT_EQ(race->CurrentScore(), 0);
    race->RestorePenalizableScore();
    EXPECT_EQ(race->CurrentScore(), 6);

    EXPECT_TRUE(race->IsDoubleScoreStreakActive(false));
    // One failed attempt ends the double score when asked with false, but not when asked with
    // true.
    race->IncrementFailedAttempt();
    EXPECT_FALSE(race->IsDoubleScoreStreakActive(false));
    EXPECT_TRUE(race->IsDoubleScoreStreakActive(true));
    race->DecrementFailedAttempt();
    // This is one decrement more than there were failures, and the count stops at 0 instead of
    // going negative.
    race->DecrementFailedAttempt();
    EXPECT_EQ(race->SavedState()->FailedAttempts, 0);

    // The game ends in the middle of a level: the stake is lost when the race is made again.
    EXPECT_TRUE(race->CacheToPenalizableScore());
    const auto rebuilt = Make("foodcarnival", "Streak");
    EXPECT_EQ(rebuilt->CurrentScore(), 0);
    EXPECT_EQ(rebuilt->SavedState()->PenalizedScore, 0);

    // A simple race has no stake: both calls return false and leave the 4 points alone.
    const auto simple = Launched();
    simple->AddScore(4);
    EXPECT_FALSE(simple->CacheToPenalizableScore());
    EXPECT_FALSE(simple->ResetScore());
    EXPECT_EQ(simple->CurrentScore(), 4);
}

TEST_F(RaceEventTest, ACollectionRaceIsClosedWhenItsCountdownEnds) {
    const auto race = Launched<DiscoRushEvent>("discorush", "Collect");
    EXPECT_EQ(race->RaceEventType(), RaceEventType::Collect);
    // The countdown is measured from this timestamp, in Unix seconds, so setting it to the present
    // leaves the full ten minutes.
    race->SavedState()->CollectionStartTimeStamp = static_cast<double>(ToUnixTimeSeconds(clock.now));
    EXPECT_EQ(race->GetTimeLeft(), std::chrono::minutes(10));
    race->UpdateRemoteData(Standings(5, {3}));
    EXPECT_FALSE(race->IsFinished());
    EXPECT_TRUE(race->ShouldShowIcon());

    clock.now += std::chrono::minutes(11);
    // The same standings as before now end up Closed, because the countdown ran out a minute ago.
    // First place, 5 against 3, still holds its prize.
    race->UpdateRemoteData(Standings(5, {3}));
    EXPECT_EQ(race->Status(), ResultRaceStatus::Closed);
    EXPECT_TRUE(race->IsFinished());
    EXPECT_TRUE(race->IsInPrizePlace(true));
    // An Expired status in the standings is kept and not turned into Closed by the finished
    // countdown.
    race->UpdateRemoteData(Standings(5, {3}, ResultRaceStatus::Expired));
    EXPECT_EQ(race->Status(), ResultRaceStatus::Expired);
}

TEST_F(RaceEventTest, TypesNamesAndScreens) {
    // Type names are matched by case: "collect" is not "Collect" and falls back to Simple.
    EXPECT_EQ(Make("worldrace", "collect")->RaceEventType(), RaceEventType::Simple);
    EXPECT_EQ(Make("worldrace", "Streak")->RaceEventType(), RaceEventType::Streak);
    // The trailing number is dropped, so a numbered race uses the same resource id as the plain
    // one.
    EXPECT_EQ(Make("worldrace2")->EventResourceId(), "worldrace");
    EXPECT_FALSE(RaceEvent::CanShowInScreen(ScreenType::SideMapScreen));
    EXPECT_TRUE(RaceEvent::CanShowInScreen(ScreenType::MapScreen));
    // The first two parts between underscores are kept and the rest is ignored. Without an
    // underscore even the first part is missing.
    EXPECT_EQ(RaceEventHelper::SplitRaceUid("worldrace_s1_x"),
              std::pair(std::optional<std::string>("worldrace"), std::optional<std::string>("s1")));
    EXPECT_EQ(RaceEventHelper::SplitRaceUid("worldrace").first, std::nullopt);

    const auto race = Launched();
    auto standings = Standings(0, {});
    // A bot's uid is recognised with a prefix in front of it too, so two of these three count.
    for (const auto* uid : {"aaaaaab1-aab1-ab1-ab1-aaaaaaaaaab1", "x-aaaaaab1-aab1-ab1-ab1-aaaaaaaaaab1", "human"})
        standings.OpponentsStates.push_back({.Uid = uid, .Name = "", .AvatarUrl = "", .Country = "", .Score = 1});
    race->UpdateRemoteData(standings);
    EXPECT_EQ(race->GetBotCountForThisRace(), 2);
}

}  // namespace
}  // namespace QFN
