/*
 * Lists which member of the event, race, daily tour, quest and passport records travels under
 * which field number in the saved game. Nested records, such as CompetitiveState and
 * LevelProgress, have tables of their own. Some tables skip numbers; a new member is better given
 * one above the highest in use, since an existing file may hold something else under a gap.
 */
#include "saved_game/EventRecords.h"

#include "codec/Table.h"

namespace PBGame {

QFN_FIELDS(PBCompetitiveGameEventState, (1, CurrentSubmittedScore), (2, CurrentLeague), (3, QualifiedToJoin),
           (4, IntroductionAlreadyShown), (5, QualificationRewardCollected), (6, LastPositionShownInTheLeague),
           (7, LastPlayedLeague), (8, WatchedUidsList), (9, InfoAlreadyShown), (10, LastTimeInDemotionZone),
           (11, LastRankShownInTheLeague));
QFN_FIELDS(PBGameEventState, (1, Status), (2, CurrentScore), (3, WaitingForShowcase), (4, LastAddedScoreDelta),
           (5, WanderfeedReady), (6, ScoreIncrementsCount), (7, CompetitiveState), (8, EventLaunchUnixUtcTime),
           (9, WaittingToBeNotified), (10, JustStarted), (11, CurrentRound), (12, CurrentRoundAttempt),
           (13, LastShownScore), (14, FailedAttempts), (15, PaidMilestones));
QFN_FIELDS(GameEventPersistentState, (1, ValuesTable));
// The six fields marked with LeaveRace are the score, place and failure values of one race. The
// uid, the timestamps, the number of races played and the two flags carry no mark, so a clean-up
// by that name does not cover them.
QFN_FIELDS(PBRaceEventState, (1, Uid), (2, Score, CleanTime(Described::LeaveRace)), (3, CurrentStartTimestamp),
           (5, LastShownPlace, CleanTime(Described::LeaveRace)), (6, NumberOfRacesPlayed), (7, Finalized),
           (8, WasIntroduced), (9, LastShownScore, CleanTime(Described::LeaveRace)),
           (10, LastAddedScoreDeltaToShow, CleanTime(Described::LeaveRace)),
           (11, PenalizedScore, CleanTime(Described::LeaveRace)), (12, CollectionStartTimeStamp),
           (13, FailedAttempts, CleanTime(Described::LeaveRace)));
QFN_FIELDS(PBDailyEventLevelProgress, (1, Char), (2, LevelHashCode), (3, State));
QFN_FIELDS(PBDailyEventRecord, (1, EventId), (2, EventConfigUid), (4, LevelProgress), (5, State), (6, Word),
           (7, IsStartedDailyEventLevel));
QFN_FIELDS(PBObjectiveProgress, (1, Uid), (2, ParentUid), (4, State), (5, Accumulator), (6, CreatedAt),
           (8, AccumulatorVisited), (9, ActionsExecuted), (10, PreviousState), (11, StateVisited), (12, Duration));
// Fields 1, 6, 9 and 10 match those of PBObjectiveProgress, but 11 does not: here it is the float
// AccumulatorVisited, there the bool StateVisited.
QFN_FIELDS(PBQuestProgress, (1, Uid), (6, CreatedAt), (9, ActionsExecuted), (10, PreviousState),
           (11, AccumulatorVisited));
QFN_FIELDS(PBPassport, (1, QuestsCompleted), (2, ObjectivesInProgress));
QFN_FIELDS(PBPassportGameEventRecord, (1, GameEventUid), (2, PassedTimestamps), (3, MaxVisitedStarIndex),
           (4, MaxSeenProgressIndex), (5, IsFullProgressRewardCollected), (6, MilestoneCompletion));

}  // namespace PBGame
