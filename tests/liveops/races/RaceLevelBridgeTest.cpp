/*
 * Plays single levels against joined races and checks what each outcome does to the score, the
 * failed attempts and the submissions. Joined puts a race into the fake manager, NewLevel sets up
 * a bridge that reads the manager's list, and the test then calls the bridge as a level would,
 * from the first move to a win, loss or exit. The order matters: a race has to be joined before
 * the bridge is set up in order to count. Submissions run on after the level, so Submitted waits
 * for them before standings are read.
 */
#include <gmock/gmock.h>

#include "account/level/Level.h"
#include "config/IConfig.h"
#include "core/context/ScopedContext.h"
#include "liveops/races/IRaceEventManager.h"
#include "liveops/races/RaceTestSupport.h"
#include "liveops/races/SimpleRaceEventMatch3Manager.h"

namespace QFN {
namespace {

/// The races that a level sees, without the schedule and the pop-ups of the real manager.
class FakeRaceManager : public Object, public IRaceEventManager {
public:
    // Most answers here are empty. The bridge gets its races from GetAllEvents and can clear their
    // shown gains through ClearLastDeltaScores; those two work on the real list.
    void ProcessEventStates() override {}
    [[nodiscard]] RaceEvent* GetRaceEvent(const std::string&) const override { return nullptr; }
    [[nodiscard]] RaceEvent* GetHighestPriorityEvent() const override { return nullptr; }
    [[nodiscard]] const std::vector<RaceEventPtr>& GetAllEvents() const override { return races; }
    bool ShowRace(RaceEvent&, ShowMode, RaceInfoOpeningReason, bool) override { return false; }
    void ShowInfoModal(RaceInfoOpeningReason, RaceEvent&, ShowMode, bool) override {}
    void ClaimRewardFor(RaceEvent&) override {}
    void HandleLoss(RaceEvent&) override {}
    void IncrementScores(const std::string&, int) override {}
    void DebugSetScore(const std::string&, int) override {}
    void DebugReleaseEvent(const std::string&) override {}
    [[nodiscard]] std::vector<DeltaScore> GetLastDeltaScoreTuples() const override { return {}; }
    void ClearLastDeltaScores() override {
        for (const RaceEventPtr& race : races) race->ClearLastAddedScoreDeltaToShow();
    }
    [[nodiscard]] std::vector<std::pair<RaceEvent*, DateTime>> GetFutureNotifiableEvents(
        const TimeSelector&) const override {
        return {};
    }
    void FetchRemoteData() override {}
    void EnterLevelFlow() override {}
    void CollectEventInitialSetup(bool, RaceEvent&, std::function<void()>) override {}

    // Filled directly by the tests, and handed to the bridge by reference.
    std::vector<RaceEventPtr> races;
};

/// The shipped races, joined on the stand-in server, played through one level's bridge.
class RaceLevelBridgeTest : public RaceFixture {
protected:
    // Launches a shipped race on one of its days, joins it and adds it to the manager's list. Each
    // call moves the time to that race's weekday, so with two races the time left behind is that
    // of the one joined last.
    RaceEventPtr Joined(const std::string& uid) {
        const IConfig& config = Resolve<IConfig>();
        RaceEvent::StageConfigs stages;
        for (const auto& [stageUid, stage] : config.Get<PBConfig::RaceStageConfig>())
            if (stage->RaceEventUid == uid) stages.push_back(stage);
        std::ranges::sort(stages, {}, [](const auto& stage) { return stage->SortOrder; });
        const auto raceConfig = config.Get<PBConfig::RaceGameEventConfig>().at(uid);
        // The collection race needs its own class, while the other two run on the base class.
        RaceEventPtr race = uid == "discorush"
                                ? std::make_shared<DiscoRushEvent>(raceConfig, stages, App().Context(), clock)
                                : std::make_shared<RaceEvent>(raceConfig, stages, App().Context(), clock);
        // Each race runs on its own days of the week.
        RaceAt(uid == "worldrace" ? 0 : uid == "foodcarnival" ? 3 : 5);
        // The time has to be set before this call, which launches the race only within its window.
        race->ProcessState(1000, {});
        bool answered = false;
        race->TryJoinRace([&answered](bool, ResultRaceStatus) { answered = true; });
        Await("the join", [&] { return answered; });
        EXPECT_TRUE(race->Joined()) << uid;
        manager.races.push_back(race);
        return race;
    }

    /// A new bridge, set up as the board of a level does it.
    std::shared_ptr<SimpleRaceEventMatch3Manager> NewLevel() {
        auto bridge = GameEventMatch3ManagerFactory::CreateRaceEventManager(manager);
        bridge->InitializeByContext(App().Context());
        Level level;
        bridge->Setup(level);
        return bridge;
    }

    /// Waits for the submissions under way; whether there were any.
    bool Submitted() {
        // This is read before the wait, because afterwards no race is busy and the answer would be
        // lost.
        const bool any = std::ranges::any_of(manager.races, &RaceEvent::FetchingDataNow);
        Await("the submissions", [&] { return std::ranges::none_of(manager.races, &RaceEvent::FetchingDataNow); });
        return any;
    }

    FakeRaceManager manager;
};

TEST_F(RaceLevelBridgeTest, EachKindOfRaceScoresEachOutcome) {
    enum Outcome { Win, LossAfterAMove, ExitBeforeAMove, ShuffleFailedAfterAMove };
    struct Case {
        std::string uid;
        Outcome outcome;
        // The score before the level and the one expected after it. Where the outcome submits, the
        // server's standings must agree with the second number.
        int before, after;
        bool submits;
    };
    // The food carnival has double score: its first attempt won counts twice.
    for (const Case& c : std::vector<Case>{{"worldrace", Win, 2, 3, true},
                                           {"worldrace", LossAfterAMove, 2, 2, false},
                                           {"worldrace", ExitBeforeAMove, 2, 2, false},
                                           {"foodcarnival", Win, 1, 3, true},
                                           {"foodcarnival", LossAfterAMove, 1, 0, true},
                                           {"foodcarnival", ShuffleFailedAfterAMove, 1, 0, true},
                                           {"foodcarnival", ExitBeforeAMove, 1, 1, false},
                                           {"discorush", Win, 2, 2, true},
                                           {"discorush", LossAfterAMove, 2, 2, false}}) {
        SCOPED_TRACE(fmt::format("{} outcome {}", c.uid, static_cast<int>(c.outcome)));
        manager.races.clear();
        // The list was emptied first, so the bridge sees this case's race and no other.
        const RaceEventPtr race = Joined(c.uid);
        race->DebugSetScore(c.before);
        const auto bridge = NewLevel();
        // A first move is what puts a streak at stake. Only the food carnival has one: its 1 point
        // goes to 0, a win brings it back and adds 2 for 3 in all, and a loss leaves 0. Without a
        // move the point is never touched.
        if (c.outcome != ExitBeforeAMove) {
            bridge->ProcessOnFirstMove();
            EXPECT_EQ(bridge->MakeEventsPenalizable(), c.uid == "foodcarnival");
            if (c.uid == "foodcarnival") EXPECT_EQ(race->CurrentScore(), 0) << "the streak is at stake";
        }
        switch (c.outcome) {
            case Win: bridge->ProcessOnLevelWin(); break;
            case LossAfterAMove: bridge->ProcessOnLevelLose(); break;
            // The argument tells the two exits apart: false for a player who goes before moving,
            // true for a failed shuffle, which costs as much as a loss.
            case ExitBeforeAMove: bridge->ProcessOnExit(false); break;
            case ShuffleFailedAfterAMove: bridge->ProcessOnExit(true); break;
        }
        EXPECT_EQ(race->CurrentScore(), c.after);
        // A lost world race level changes no score and submits nothing, while a lost streak has to
        // tell the server about its 0. A disco rush win adds no point of its own but still
        // submits.
        EXPECT_EQ(Submitted(), c.submits);
        if (c.submits) EXPECT_EQ(race->GetOwnScore(), c.after);
        // The comparison turns into 1 or 0: one failed attempt after a loss or a failed shuffle,
        // for each kind of race, and none otherwise.
        EXPECT_EQ(race->SavedState()->FailedAttempts,
                  c.outcome == LossAfterAMove || c.outcome == ShuffleFailedAfterAMove);
        // Lets go of the race, so that the next case with the same uid can launch and join afresh.
        race->DebugRelease();
    }
}

TEST_F(RaceLevelBridgeTest, DoubleScoreLastsUntilTheFirstLostAttemptAndTheGoalCapsTheScore) {
    const RaceEventPtr race = Joined("foodcarnival");
    const int goal = race->GetCurrentRaceScoreGoal();
    auto bridge = NewLevel();
    // The double score is on before any attempt was lost. The loss below switches it off for the
    // levels that follow.
    EXPECT_TRUE(bridge->IsDoubleScoreActive(true));
    bridge->ProcessOnFirstMove();
    bridge->ProcessOnLevelLose();
    Submitted();
    EXPECT_FALSE(bridge->IsDoubleScoreActive(false));

    // Starting two below the goal tells single from double: a win worth 1 lands on goal - 1, while
    // a doubled one would reach the goal at once.
    race->DebugSetScore(goal - 2);
    for (const int expected : {goal - 1, goal}) {
        bridge = NewLevel();
        bridge->ProcessOnFirstMove();
        bridge->MakeEventsPenalizable();
        bridge->ProcessOnLevelWin();
        EXPECT_EQ(race->CurrentScore(), expected);
        // Each submission is waited for, so that the next level does not start with one still
        // under way.
        Submitted();
    }
    // One more win at the goal leaves the score where it is.
    bridge = NewLevel();
    bridge->ProcessOnLevelWin();
    EXPECT_EQ(race->CurrentScore(), goal);
    EXPECT_TRUE(bridge->IsEventStreakBroken()) << "the server knows a streak above 0";
}

TEST_F(RaceLevelBridgeTest, CollectedItemsGoToTheFirstCollectionRaceOnly) {
    // The world race comes first in the list, so the bridge has to choose the disco rush by its
    // type and not by its position.
    const RaceEventPtr world = Joined("worldrace");
    const RaceEventPtr disco = Joined("discorush");
    const auto bridge = NewLevel();
    EXPECT_TRUE(bridge->IsCollectEvent());
    EXPECT_EQ(bridge->GetEventUid(), "discorush");
    bridge->AddScore(3);
    EXPECT_EQ(disco->CurrentScore(), 3);
    // GetScore is the gain to show, and it equals the race's score here only because nothing was
    // collected before. The loss below separates the two, 0 against 3.
    EXPECT_EQ(bridge->GetScore(), 3);
    EXPECT_EQ(world->CurrentScore(), 0);

    // A lost attempt clears the gain shown, and keeps the items for the next submission.
    bridge->ProcessOnFirstMove();
    bridge->ProcessOnLevelLose();
    EXPECT_EQ(bridge->GetScore(), 0);
    EXPECT_EQ(disco->CurrentScore(), 3);
    EXPECT_FALSE(Submitted());
}

TEST_F(RaceLevelBridgeTest, OnlyRacesJoinedAtTheSetupCount) {
    // The bridge is set up while the list is still empty. The race joined next enters the same
    // list, but the win neither scores for it nor submits anything.
    const auto bridge = NewLevel();
    const RaceEventPtr late = Joined("worldrace");
    bridge->ProcessOnFirstMove();
    bridge->ProcessOnLevelWin();
    EXPECT_EQ(late->CurrentScore(), 0);
    EXPECT_FALSE(Submitted());
    EXPECT_FALSE(bridge->IsCollectEvent());
    EXPECT_EQ(bridge->GetScore(), 0);
    EXPECT_EQ(bridge->GetEventUid(), "");
    EXPECT_FALSE(bridge->MakeEventsPenalizable());
}

}  // namespace
}  // namespace QFN
