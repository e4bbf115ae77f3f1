// What live events, races, the daily tour and quests remember between runs.
#pragma once

#include "codec/Record.h"

namespace PBGame {

using QFN::OrderedMap;
using QFN::PBString;

/// Its maps are keyed by League.
struct PBCompetitiveGameEventState {
    int CurrentSubmittedScore = 0;
    int CurrentLeague = 0;
    bool QualifiedToJoin = false;
    bool IntroductionAlreadyShown = false;
    bool QualificationRewardCollected = false;
    OrderedMap<int, int> LastPositionShownInTheLeague;
    int LastPlayedLeague = 0;
    std::vector<std::string> WatchedUidsList;
    bool InfoAlreadyShown = false;
    bool LastTimeInDemotionZone = false;
    OrderedMap<int, int> LastRankShownInTheLeague;
};
QFN_RECORD(PBCompetitiveGameEventState);

struct PBGameEventState {
    int Status = 0;  ///< A GameEventStatus.
    int CurrentScore = 0;
    bool WaitingForShowcase = false;
    int LastAddedScoreDelta = 0;
    bool WanderfeedReady = false;
    int ScoreIncrementsCount = 0;
    std::optional<PBCompetitiveGameEventState> CompetitiveState;
    double EventLaunchUnixUtcTime = 0;
    bool WaittingToBeNotified = false;
    bool JustStarted = false;
    int CurrentRound = 0;
    int CurrentRoundAttempt = 0;
    OrderedMap<std::string, int> LastShownScore;
    int FailedAttempts = 0;
    /// How many milestones have had their prize paid; absent in saves older than it, where the status tells.
    std::optional<int> PaidMilestones;
};
QFN_RECORD(PBGameEventState);

/// Named numbers that outlive an event's run, such as the player's league.
struct GameEventPersistentState {
    OrderedMap<std::string, int> ValuesTable;
};
QFN_RECORD(GameEventPersistentState);

struct PBRaceEventState {
    PBString Uid;
    int Score = 0;
    double CurrentStartTimestamp = 0;
    int LastShownPlace = 0;
    int NumberOfRacesPlayed = 0;
    bool Finalized = false;
    bool WasIntroduced = false;
    OrderedMap<std::string, int> LastShownScore;
    int LastAddedScoreDeltaToShow = 0;
    int PenalizedScore = 0;
    double CollectionStartTimeStamp = 0;
    int FailedAttempts = 0;

    /// The clean time of the fields that start afresh when the player leaves a race.
    static constexpr std::string_view LeaveRace = "leave_Race";
};
QFN_RECORD(PBRaceEventState);

/// A letter of the tour's word, and the level that reveals it.
struct PBDailyEventLevelProgress {
    std::uint16_t Char = 0;
    int LevelHashCode = 0;  ///< LevelLocationInfo::GetHashCode.
    int State = 0;          ///< A DailyEventLevelState.
};
QFN_RECORD(PBDailyEventLevelProgress);

/// One daily tour.
struct PBDailyEventRecord {
    std::uint16_t EventId = 0;
    PBString EventConfigUid;
    std::vector<PBDailyEventLevelProgress> LevelProgress;
    int State = 0;  ///< A DailyEventRecordState.
    PBString Word;
    bool IsStartedDailyEventLevel = false;
};
QFN_RECORD(PBDailyEventRecord);

struct PBObjectiveProgress {
    PBString Uid;
    PBString ParentUid;
    int State = 0;  ///< An ObjectiveState.
    float Accumulator = 0;
    double CreatedAt = 0;
    float AccumulatorVisited = 0;
    std::vector<std::string> ActionsExecuted;
    int PreviousState = 0;
    bool StateVisited = false;
    int Duration = 0;  ///< Seconds; below 1 there is no limit.
};
QFN_RECORD(PBObjectiveProgress);

struct PBQuestProgress {
    PBString Uid;
    double CreatedAt = 0;
    std::vector<std::string> ActionsExecuted;
    int PreviousState = 0;
    float AccumulatorVisited = 0;
};
QFN_RECORD(PBQuestProgress);

/// Only carried along.
struct PBPassport {
    std::vector<std::string> QuestsCompleted;
    std::vector<std::shared_ptr<PBObjectiveProgress>> ObjectivesInProgress;
};
QFN_RECORD(PBPassport);

struct PBPassportGameEventRecord {
    PBString GameEventUid;
    std::vector<int> PassedTimestamps;
    int MaxVisitedStarIndex = 0;
    int MaxSeenProgressIndex = 0;
    bool IsFullProgressRewardCollected = false;
    OrderedMap<std::string, int> MilestoneCompletion;

    [[nodiscard]] int TotalPassedTimes() const { return static_cast<int>(PassedTimestamps.size()); }
};
QFN_RECORD(PBPassportGameEventRecord);

}  // namespace PBGame
