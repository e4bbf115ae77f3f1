// Live events, competitions and races. A record with a schedule converts to ISchedulableConfig.
#pragma once

#include "base/Enum.h"
#include "config_records/Geometry.h"
#include "config_records/PBConfig.h"
#include "config_records/Values.h"

namespace PBConfig {

/// A tenth of a completion event.
struct MilestoneConfig {
    std::vector<Point> JigsawPiecesCoords;
    PBString PrecedingNarrativeDialogId;
    PBString FollowingNarrativeDialogId;
    PBString Reward;
};
QFN_RECORD(MilestoneConfig);

/// A step of a collection event.
struct DailyMilestoneConfig {
    PBString Goal;  ///< "item=count", or a count of the item before
    PBString Reward;
};
QFN_RECORD(DailyMilestoneConfig);

QFN_ENUM(GameEventGameplayType, int, None = -1, Completion, Competition, Collection, SideMap, Mayor);

/// One event: its schedule, texts and rewards.
struct GameEventConfig : PBConfig {
    int EventScoreGoal = 0;
    PBString SchedulingType;
    std::optional<DayMonthYear> AbsoluteStartTime;
    int DurationInDays = 0;
    PBString POIEntityUid;
    PBString DisplayName;
    PBString DisplayDescription;
    std::vector<MilestoneConfig> MilestoneConfigs;
    PBString RequiredLevelUid;
    int RelativeSortIndex = 0;
    PBString VictoryReward;
    PBString FailureReward;
    PBString DisplayDetails;
    PBString VictoryMessage;
    PBString FailureMessage;
    PBString WanderfeedInvitationMessage;
    PBString CharacterSpriteName;
    PBString SuccessFinalNarrativeId;
    PBString FailureFinalNarrativeId;
    PBString ShortName;
    std::vector<int> MinMaxScoreForLevel;  ///< exactly two
    GameEventGameplayType GameplayType{};
    PBString WeekdaysSchedule;
    std::vector<DailyMilestoneConfig> DailyMilestoneConfigs;
    PBString LevelsConfigName;
    bool IsDoubleScoreStreakEnabled = false;
};
QFN_RECORD(GameEventConfig);
using GameEventConfigDict = ConfigDict<GameEventConfig>;

/// Bends the score draw towards the event's pace.
struct GameEventRandomGenConfig {
    int AssistDiluteFrequency = 0;
    int ResistDiluteFrequency = 0;
    float AvgResultOffset = 0;
};
QFN_RECORD(GameEventRandomGenConfig);

/// A generated opponent.
struct BotUser {
    PBString Name;
    PBString AvatarUrl;
    PBString Country;
};
QFN_RECORD(BotUser);

/// How opponents are generated.
struct GameEventCompetitionConfig {
    std::vector<BotUser> BotsConfig;
    int ScoreRandomShiftRadius = 0;
    float StartRatioPoint = 0;
    float EndRatioPoint = 0;
    int BotsPerLeague = 0;
    int FireLeagueBotMax = 0;
};
QFN_RECORD(GameEventCompetitionConfig);

/// How races are kept up to date.
struct GameEventRaceTechnicalConfig {
    int MatchersNumber = 0;
    int UpperLimitCompletionTimeInSeconds = 0;
    int TrailingCompletionTimeListLength = 0;
    float BotSpeedMultiplier = 0;
    int SecondsUntilDataRefreshNecessity = 0;
};
QFN_RECORD(GameEventRaceTechnicalConfig);

/// How racers are matched.
struct GameEventRaceGameplayConfig {
    float LevelProgressDistanceUnit = 0;
    float JoinTimeDistanceUnitInSeconds = 0;
    float ExpectedCompletionUnitInSeconds = 0;
    int MaxScoreForMatching = 0;
};
QFN_RECORD(GameEventRaceGameplayConfig);

/// What all events and races share.
struct GameEventMetaConfig : PBConfig {
    OrderedMap<std::string, float> StageScoreMultipliers;  ///< by stage name
    float BaseSpawnChance = 0;
    std::optional<struct GameEventRandomGenConfig> GameEventRandomGenConfig;
    int TimeBeforeEventEndNotification = 0;
    bool GameEventDebugMode = false;
    std::optional<DayMonthYear> RelativeTimelineStart;
    int UtcHourToStart = 0;
    std::optional<struct GameEventCompetitionConfig> GameEventCompetitionConfig;
    int UtcMinuteToStart = 0;
    std::optional<GameEventRaceTechnicalConfig> RaceTechnicalConfig;
    std::optional<GameEventRaceGameplayConfig> RaceGameplayConfig;
    int DebugLocalTimeOffsetInSeconds = 0;
};
QFN_RECORD(GameEventMetaConfig);
using GameEventMetaConfigDict = ConfigDict<GameEventMetaConfig>;

/// Part of the schema; no config of this type is loaded.
struct GameEventLevelConfig : PBConfig {
    std::vector<int> GameEventScoreRange;
};
QFN_RECORD(GameEventLevelConfig);
using GameEventLevelConfigDict = ConfigDict<GameEventLevelConfig>;

/// A competition's leaderboard; without one the competition is not set up.
struct CompetitionLeaderboardConfig {
    float RealPlayersLimitRatio = 0;
    int ShowPlayersPerLeague = 0;
    OrderedMap<std::string, int> LeagueScoreLimits;
    int TopCut = 0;
    bool LocalBotsEnabled = false;
    bool SaveLastLeaderboardLeague = false;
    int BotsUpdateSteps = 0;
};
QFN_RECORD(CompetitionLeaderboardConfig);

/// The zones of a league. Despite the names they count places.
struct PromotionDemotionRatios {
    float PromotionRatio = 0;
    float DemotionRatio = 0;
};
QFN_RECORD(PromotionDemotionRatios);

/// The scores at a league's borders.
struct LeagueBorderConfig {
    int DemotionStartScore = 0;
    int DemotionEndScore = 0;
    int PromotionStartScore = 0;
    int PromotionEndScore = 0;
};
QFN_RECORD(LeagueBorderConfig);

/// How generated opponents score near the end.
struct BotClaimConfig {
    int FinalStageDuration = 0;
    int MaxAdditionalScore = 0;
    int MinAdditionalScore = 0;
    int MinTimeToClaim = 0;
    int MaxTimeToClaim = 0;
    int MaxScoreCap = 0;
};
QFN_RECORD(BotClaimConfig);

/// The leagues of the event with the same uid. Reward lists go by place, maps by League name.
struct CompetitionGameEventConfig : PBConfig {
    std::optional<struct CompetitionLeaderboardConfig> CompetitionLeaderboardConfig;
    int QualificationTarget = 0;
    PBString StartNarrativeId;
    std::vector<std::string> StoneLeagueRewards;
    std::vector<std::string> BronzeLeagueRewards;
    std::vector<std::string> SilverLeagueRewards;
    std::vector<std::string> GoldenLeagueRewards;
    std::vector<std::string> FireLeagueRewards;
    PBString QualificationReward;
    PBString FailureReward;
    std::vector<std::string> FailureRewards;  ///< by league, Stone first
    OrderedMap<std::string, LeagueBorderConfig> LeagueBordersConfigs;
    OrderedMap<std::string, PromotionDemotionRatios> LeagueRatios;
    std::optional<struct BotClaimConfig> BotClaimConfig;
    std::vector<std::string> AdditionalSubsetGroups;
    PBString SpecialType;
};
QFN_RECORD(CompetitionGameEventConfig);
using CompetitionGameEventConfigDict = ConfigDict<CompetitionGameEventConfig>;

/// One race.
struct RaceGameEventConfig : PBConfig {
    PBString SchedulingType;
    std::optional<DayMonthYear> AbsoluteStartTime;
    int DurationInDays = 0;
    PBString WeekdaysSchedule;
    int RelativeSortIndex = 0;
    int ExpirationTimeInSeconds = 0;
    int CloseOffsetInSeconds = 0;
    float ExpectedRaceCompletionTimeInSeconds = 0;
    PBString RequiredLevelUid;
    PBString NameTextId;
    PBString RaceEventType;
    int BotsPerStage = 0;
    int MinBotSpeedPercentsPerHour = 0;
    int MaxBotSpeedPercentsPerHour = 0;
    int MaxScoreForMatching = 0;
    PBString JoinReward;
    bool IsDoubleScoreStreakEnabled = false;
};
QFN_RECORD(RaceGameEventConfig);
using RaceGameEventConfigDict = ConfigDict<RaceGameEventConfig>;

/// One stage of the race `RaceEventUid`.
struct RaceStageConfig : PBConfig {
    PBString RaceEventUid;
    PBString NameTextId;
    PBString IntroTextId;
    PBString MainModalTextId;
    PBString FirstPlaceReward;
    int SortOrder = 0;
    PBString FirstPlaceVictoryMainModalTextId;
    PBString LossMainModalTextId;
    int ScoreGoal = 0;
    PBString SecondPlaceReward;
    PBString ThirdPlaceReward;
    PBString SecondPlaceVictoryMainModalTextId;
    PBString ThirdPlaceVictoryMainModalTextId;
    int RoundTimeLimit = 0;
    int MinBotTimeToReachGoalInSeconds = 0;
    int MaxBotTimeToReachGoalInSeconds = 0;
};
QFN_RECORD(RaceStageConfig);
using RaceStageConfigDict = ConfigDict<RaceStageConfig>;

/// Part of the schema; no config of this type is loaded.
struct RaceBotSpeedConfig : PBConfig {
    PBString MinLevelUid;
    PBString MaxLevelUid;
    float SpeedMultiplier = 0;
};
QFN_RECORD(RaceBotSpeedConfig);
using RaceBotSpeedConfigDict = ConfigDict<RaceBotSpeedConfig>;

/// When the daily tour runs.
struct WeekendTourScheduleConfig : PBConfig {
    PBString SchedulingType;
    std::optional<DayMonthYear> AbsoluteStartTime;
    int DurationInDays = 0;
    PBString WeekdaysSchedule;
    int RelativeSortIndex = 0;
    std::optional<DayMonthYear> RelativeTimelineStart;
    int UtcHourToStart = 0;
    int UtcMinuteToStart = 0;
};
QFN_RECORD(WeekendTourScheduleConfig);
using WeekendTourScheduleConfigDict = ConfigDict<WeekendTourScheduleConfig>;

}  // namespace PBConfig
