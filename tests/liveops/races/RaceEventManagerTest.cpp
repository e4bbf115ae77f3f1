/*
 * Runs the race manager over the game's own race configs: which race each weekday launches, how
 * scores travel, and how a race is released or comes back at login. The tests move the clock to a
 * chosen day and wait for answers that arrive some frames later. Joining comes before scoring, and
 * a score shows in the race only once its answer is in.
 */
#include <gmock/gmock.h>

#include "account/login/IAccountManager.h"
#include "account/profile/TamSprigProfile.h"
#include "core/routines/CoroutineExecutor.h"
#include "engine/runtime/Runtime.h"
#include "liveops/events/GameEventResourceManager.h"
#include "liveops/races/RaceEventManager.h"
#include "liveops/races/RaceTestSupport.h"
#include "net/TimeManager.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "world/map/location/MapQueueableActions.h"

namespace QFN {
namespace {

using namespace std::chrono;

/// The races of the shipped content, as the game makes them.
class RaceEventManagerTest : public RaceDays<GameFixture> {
protected:
    void SetUp() override {
        Start();
        // Gives the profile enough progress for races to run; with an empty level id none is
        // offered, as a test below shows.
        Profile().SetHighestPassedLevelId("paris20");
    }

    [[nodiscard]] TamSprigProfile& Profile() { return Resolve<IAccountManager>().Profile(); }
    // Waits for any answer and does not look at whether the join succeeded. The callback writes to
    // a local, so the method must not return before it has run.
    void Join(RaceEvent& race) {
        bool answered = false;
        race.TryJoinRace([&answered](bool, ResultRaceStatus) { answered = true; });
        Await("the join", [&] { return answered; });
    }
};

TEST_F(RaceEventManagerTest, MakesEachRaceOfTheConfigsWithItsStagesInOrder) {
    const auto& races = Races().GetAllEvents();
    ASSERT_EQ(races.size(), 3u);
    EXPECT_EQ(races[0]->Uid(), "worldrace");
    EXPECT_EQ(races[1]->RaceEventType(), RaceEventType::Streak);
    EXPECT_TRUE(dynamic_cast<DiscoRushEvent*>(races[2].get()));
    EXPECT_EQ(races[0]->TotalRaceStages(), 3);
    // The interface and the concrete class have to lead to the same object, or callers of the two
    // would see different races.
    EXPECT_EQ(&Resolve<IRaceEventManager>(), static_cast<IRaceEventManager*>(&Races()));
}

TEST_F(RaceEventManagerTest, EachDayOfTheWeekRunsItsOwnRace) {
    // Without a passed level a race day offers nothing, so the day alone is not enough.
    Profile().SetHighestPassedLevelId("");
    GoToRaceDay(Monday);
    EXPECT_FALSE(Races().GetHighestPriorityEvent());

    Profile().SetHighestPassedLevelId("paris20");
    for (const auto& [day, uid] : std::vector<std::pair<weekday, std::string>>{
             {Tuesday, "worldrace"}, {Thursday, "foodcarnival"}, {Saturday, "discorush"}}) {
        GoToRaceDay(day);
        const RaceEvent* race = Races().GetHighestPriorityEvent();
        ASSERT_TRUE(race) << uid;
        EXPECT_EQ(race->Uid(), uid);
        // The other races exist but are not launched, so moving to a new day must also end the
        // race of the day before.
        EXPECT_EQ(std::ranges::count_if(Races().GetAllEvents(), [](const auto& r) { return r->IsLaunched(); }), 1);
    }
    // The clock stands on Saturday, so worldrace is known but not running and yields null without
    // an error. Only the uid that no config has is logged.
    EXPECT_FALSE(Races().GetRaceEvent("worldrace"));
    EXPECT_FALSE(Races().GetRaceEvent("nosuchrace"));
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Event nosuchrace was not found")));
}

TEST_F(RaceEventManagerTest, AWonLevelsPointsAreSentAndFlownOnce) {
    GoToRaceDay(Monday);
    RaceEvent* race = Races().GetRaceEvent("worldrace");
    ASSERT_TRUE(race);
    EXPECT_THAT(Races().GetLastDeltaScoreTuples(), testing::IsEmpty());
    Join(*race);
    Races().IncrementScores("worldrace", 2);
    Await("the score", [&] { return race->GetOwnScore() == 2; });
    // The points are listed under the race and its current stage, "worldrace_1", not under the
    // race alone.
    EXPECT_THAT(Races().GetLastDeltaScoreTuples(),
                testing::ElementsAre(IRaceEventManager::DeltaScore{"worldrace", "worldrace_1", 2}));
    // The map flies them to the HUD, each under its stage's own icon.
    Resolve<IScreensBuilder>().ShowScreen(ScreenType::MapScreen);
    Pass(2);
    TriggerCurrencyFlightQueueableAction(App().Context(), {}).Execute();
    Pass(1);
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
    // The flight uses up the difference, so running the action again has nothing left to fly.
    EXPECT_EQ(race->LastAddedScoreDeltaToShow(), 0);
}

TEST_F(RaceEventManagerTest, TheDebugResetReleasesTheRaceWhateverTheServerSays) {
    GoToRaceDay(Wednesday);
    RaceEvent* race = Races().GetRaceEvent("worldrace");
    ASSERT_TRUE(race);
    Join(*race);
    std::vector<std::string> released;
    Races().OnRaceEventReleased.Add(&Races(), [&released](RaceEvent& r) { released.push_back(r.Uid()); });
    Races().DebugReleaseEvent("worldrace");
    // The release does not have to happen within the call, so the test waits for the event before
    // looking at the race.
    Await("the release", [&] { return !released.empty(); });
    EXPECT_FALSE(race->IsLaunched());
    EXPECT_EQ(released, std::vector<std::string>{"worldrace"});
}

TEST_F(RaceEventManagerTest, TheLoginAnswerReachesTheLaunchedRaces) {
    GoToRaceDay(Thursday);
    // A score of 3 between 5 and 1 gives second place, which is checked below.
    RPC::Social::RaceRemoteDataDto joined = Standings(3, {5, 1});
    joined.Uid = "foodcarnival";
    // Left without a Uid, this entry cannot be matched to a race: it is reported and passed over.
    RPC::Social::RaceRemoteDataDto nameless = Standings(1, {});
    RPC::Social::RaceRemoteDataDto other = Standings(1, {});
    // worldrace does not run on a Thursday, so its data is not taken and its status stays Unknown.
    other.Uid = "worldrace";
    RaceEventManager::UpdateRemoteRaceEventsDataStatic(
        Resolve<ICoroutineExecutor>(), std::vector{joined, nameless, other}, [this] { return &Races(); });
    // The update goes through the coroutine executor, so it needs frames before its result can be
    // seen.
    Frames(2);
    EXPECT_EQ(Races().GetRaceEvent("foodcarnival")->GetOwnPlace(), 2);
    EXPECT_EQ(Races().GetAllEvents()[0]->Status(), ResultRaceStatus::Unknown);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("raceDto has null Uid")));
}

TEST_F(RaceEventManagerTest, AJoinedRaceComesBackWithTheLogin) {
    GoToRaceDay(Tuesday);
    Join(*Races().GetRaceEvent("worldrace"));
    Races().IncrementScores("worldrace", 2);
    Await("the score", [&] { return Races().GetAllEvents()[0]->GetOwnScore() == 2; });
    // After the restart the profile and the race are fetched anew, since those from before belong
    // to the ended session. The join and the score of 2 must then come from the login's data.
    Restart();
    Profile().SetHighestPassedLevelId("paris20");
    const RaceEvent& race = *Races().GetAllEvents()[0];
    Await("the login's races", [&] { return race.RemoteDataLoaded(); });
    EXPECT_TRUE(race.Joined());
    EXPECT_EQ(race.GetOwnScore(), 2);
    EXPECT_EQ(race.GetOpponentsData()->size(), 4u);
}

}  // namespace
}  // namespace QFN
