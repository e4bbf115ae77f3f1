#include "account/login/IAccountManager.h"
#include "account/profile/TamSprigProfile.h"
#include "engine/runtime/Runtime.h"
#include "liveops/events/GameEventResourceManager.h"
#include "liveops/races/RaceEventManager.h"
#include "net/TimeManager.h"
#include "support/LevelFixture.h"

namespace QFN {
namespace {

using namespace std::chrono;

/// A level played for the shipped races, on the level's screen.
class RaceLevelPlayTest : public LevelFixture {
protected:
    /// Noon of the next such day, for the game and its server, with the races stepped as the map steps them.
    void GoTo(weekday day) {
        GoToNoonOf(day);
        Races().ProcessEventStates();
    }

    RaceEvent& Join(const std::string& uid) {
        Resolve<IAccountManager>().Profile().SetHighestPassedLevelId("paris20");
        Races().ProcessEventStates();
        RaceEvent* race = nullptr;
        for (const RaceEventPtr& candidate : Races().GetAllEvents())
            if (candidate->Uid() == uid) race = candidate.get();
        EXPECT_TRUE(race && race->IsLaunched());
        bool answered = false;
        race->TryJoinRace([&answered](bool, ResultRaceStatus) { answered = true; });
        Await("the join", [&] { return answered; });
        // The race's pictures come when a map opens.
        auto& resources = Resolve<GameEventResourceManager>();
        resources.TryReload("MapScreen", ScreenType::MapScreen);
        Await("the race's pictures", [&] { return !resources.IsLoading(); });
        return *race;
    }

    [[nodiscard]] RaceEventManager& Races() { return Resolve<RaceEventManager>(); }
};

TEST_F(RaceLevelPlayTest, AWinWithMovesLeftHandsTheCollectedItemsToADiscoRush) {
    GoTo(Saturday);
    RaceEvent& race = Join("discorush");
    // Red matches in row 1 and wins at once, with moves to spare for the end of the level.
    OpenBoard({.Picture = "G Y B G / Y R Y B / R B R G / B G B Y", .Goals = {{Match3::GoalType::Red, 3}}, .Moves = 5});
    Swap({1, 1}, {1, 2});
    PlayOut();
    Await("the success pop-up", [&] { return IsOpen(ModalsType::LevelSuccess) && !race.FetchingDataNow(); });
    Settle();
    EXPECT_GT(race.CurrentScore(), 0);
    EXPECT_EQ(race.GetOwnScore(), race.CurrentScore()) << "the win submits what was collected";
}

TEST_F(RaceLevelPlayTest, AStreakIsAtStakeFromTheFirstMoveAndLostByLeaving) {
    GoTo(Thursday);
    RaceEvent& race = Join("foodcarnival");
    race.AddScore(2);
    OpenBoard({.Picture = "G Y B G / Y R Y B / R B R G / B G B Y", .Moves = 5});
    Move();
    EXPECT_EQ(race.CurrentScore(), 0) << "at stake";
    Controller().Leave();
    Await("the submission", [&] { return !race.FetchingDataNow(); });
    EXPECT_EQ(race.CurrentScore(), 0);
    EXPECT_EQ(race.SavedState()->PenalizedScore, 0);
}

}  // namespace
}  // namespace QFN
