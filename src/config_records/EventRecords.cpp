/*
 * Gives the members of the event, competition and race records the numbers by which the codec's
 * tables know them. There is no other logic here: a table covers one record, and a record that
 * holds others, such as GameEventConfig with its milestones, relies on their own tables. The
 * configs that extend PBConfig list the inherited Uid as 1, while the embedded parts have no Uid.
 * Numbers belong to one table, so the same member name can carry different numbers in two records.
 */
#include "config_records/EventRecords.h"

#include "codec/Table.h"

namespace PBConfig {

QFN_FIELDS(MilestoneConfig, (1, JigsawPiecesCoords), (2, PrecedingNarrativeDialogId), (3, FollowingNarrativeDialogId),
           (4, Reward));
QFN_FIELDS(DailyMilestoneConfig, (1, Goal), (2, Reward));
// GameplayType starts as 0, which is Completion because None is -1, so a record in which field 23
// was never set counts as a completion event.
QFN_FIELDS(GameEventConfig, Extends<PBConfig>(), (1, Uid), (2, EventScoreGoal), (3, SchedulingType),
           (4, AbsoluteStartTime), (5, DurationInDays), (6, POIEntityUid), (7, DisplayName), (8, DisplayDescription),
           (9, MilestoneConfigs), (10, RequiredLevelUid), (11, RelativeSortIndex), (12, VictoryReward),
           (13, FailureReward), (14, DisplayDetails), (15, VictoryMessage), (16, FailureMessage),
           (17, WanderfeedInvitationMessage), (18, CharacterSpriteName), (19, SuccessFinalNarrativeId),
           (20, FailureFinalNarrativeId), (21, ShortName), (22, MinMaxScoreForLevel), (23, GameplayType),
           (24, WeekdaysSchedule), (25, DailyMilestoneConfigs), (26, LevelsConfigName),
           (27, IsDoubleScoreStreakEnabled));
QFN_FIELDS(GameEventRandomGenConfig, (1, AssistDiluteFrequency), (2, ResistDiluteFrequency), (3, AvgResultOffset));
QFN_FIELDS(BotUser, (1, Name), (2, AvatarUrl), (3, Country));
QFN_FIELDS(GameEventCompetitionConfig, (1, BotsConfig), (2, ScoreRandomShiftRadius), (3, StartRatioPoint),
           (4, EndRatioPoint), (5, BotsPerLeague), (6, FireLeagueBotMax));
QFN_FIELDS(GameEventRaceTechnicalConfig, (1, MatchersNumber), (2, UpperLimitCompletionTimeInSeconds),
           (3, TrailingCompletionTimeListLength), (4, BotSpeedMultiplier), (5, SecondsUntilDataRefreshNecessity));
// Numbering starts at 3, so the first member listed is not field 1.
QFN_FIELDS(GameEventRaceGameplayConfig, (3, LevelProgressDistanceUnit), (4, JoinTimeDistanceUnitInSeconds),
           (5, ExpectedCompletionUnitInSeconds), (6, MaxScoreForMatching));
// Fields 4, 9, 11 and 12 are optional blocks: an absent one can be told from one full of zeros.
// One of them splits the start time, whose hour is 8 and minute 10.
QFN_FIELDS(GameEventMetaConfig, Extends<PBConfig>(), (1, Uid), (2, StageScoreMultipliers), (3, BaseSpawnChance),
           (4, GameEventRandomGenConfig), (5, TimeBeforeEventEndNotification), (6, GameEventDebugMode),
           (7, RelativeTimelineStart), (8, UtcHourToStart), (9, GameEventCompetitionConfig), (10, UtcMinuteToStart),
           (11, RaceTechnicalConfig), (12, RaceGameplayConfig), (13, DebugLocalTimeOffsetInSeconds));
QFN_FIELDS(GameEventLevelConfig, Extends<PBConfig>(), (1, Uid), (2, GameEventScoreRange));
QFN_FIELDS(CompetitionLeaderboardConfig, (1, RealPlayersLimitRatio), (2, ShowPlayersPerLeague), (3, LeagueScoreLimits),
           (4, TopCut), (5, LocalBotsEnabled), (6, SaveLastLeaderboardLeague), (7, BotsUpdateSteps));
// These are the values of LeagueRatios. The league's name is the key of that map and is not
// repeated in the record.
QFN_FIELDS(PromotionDemotionRatios, (1, PromotionRatio), (2, DemotionRatio));
QFN_FIELDS(LeagueBorderConfig, (1, DemotionStartScore), (2, DemotionEndScore), (3, PromotionStartScore),
           (4, PromotionEndScore));
// The score pair puts Max before Min, the time pair Min before Max. All six members are ints, so
// swapped numbers would still compile.
QFN_FIELDS(BotClaimConfig, (1, FinalStageDuration), (2, MaxAdditionalScore), (3, MinAdditionalScore),
           (4, MinTimeToClaim), (5, MaxTimeToClaim), (6, MaxScoreCap));
// Number 2 is skipped. FailureReward (12) is a single string and FailureRewards (13) a list, so
// the two are not interchangeable.
QFN_FIELDS(CompetitionGameEventConfig, Extends<PBConfig>(), (1, Uid), (3, CompetitionLeaderboardConfig),
           (4, QualificationTarget), (5, StartNarrativeId), (6, StoneLeagueRewards), (7, BronzeLeagueRewards),
           (8, SilverLeagueRewards), (9, GoldenLeagueRewards), (10, FireLeagueRewards), (11, QualificationReward),
           (12, FailureReward), (13, FailureRewards), (14, LeagueBordersConfigs), (15, LeagueRatios),
           (16, BotClaimConfig), (17, AdditionalSubsetGroups), (18, SpecialType));
// Number 9 is skipped. The schedule members are numbered differently from GameEventConfig:
// SchedulingType is 2 here and 3 there, so entries cannot be copied across unchanged.
QFN_FIELDS(RaceGameEventConfig, Extends<PBConfig>(), (1, Uid), (2, SchedulingType), (3, AbsoluteStartTime),
           (4, DurationInDays), (5, WeekdaysSchedule), (6, RelativeSortIndex), (7, ExpirationTimeInSeconds),
           (8, CloseOffsetInSeconds), (10, ExpectedRaceCompletionTimeInSeconds), (11, RequiredLevelUid),
           (12, NameTextId), (13, RaceEventType), (14, BotsPerStage), (15, MinBotSpeedPercentsPerHour),
           (16, MaxBotSpeedPercentsPerHour), (17, MaxScoreForMatching), (18, JoinReward),
           (19, IsDoubleScoreStreakEnabled));
// The three places are not numbered together: rewards are 7, 12 and 13, victory texts 9, 14 and
// 15. Number 5 is skipped.
QFN_FIELDS(RaceStageConfig, Extends<PBConfig>(), (1, Uid), (2, RaceEventUid), (3, NameTextId), (4, IntroTextId),
           (6, MainModalTextId), (7, FirstPlaceReward), (8, SortOrder), (9, FirstPlaceVictoryMainModalTextId),
           (10, LossMainModalTextId), (11, ScoreGoal), (12, SecondPlaceReward), (13, ThirdPlaceReward),
           (14, SecondPlaceVictoryMainModalTextId), (15, ThirdPlaceVictoryMainModalTextId), (16, RoundTimeLimit),
           (17, MinBotTimeToReachGoalInSeconds), (18, MaxBotTimeToReachGoalInSeconds));
QFN_FIELDS(RaceBotSpeedConfig, Extends<PBConfig>(), (1, Uid), (2, MinLevelUid), (3, MaxLevelUid), (4, SpeedMultiplier));
// Numbers 1 to 6 match RaceGameEventConfig. The start minute is 9 here but 10 in
// GameEventMetaConfig.
QFN_FIELDS(WeekendTourScheduleConfig, Extends<PBConfig>(), (1, Uid), (2, SchedulingType), (3, AbsoluteStartTime),
           (4, DurationInDays), (5, WeekdaysSchedule), (6, RelativeSortIndex), (7, RelativeTimelineStart),
           (8, UtcHourToStart), (9, UtcMinuteToStart));

}  // namespace PBConfig
