/*
 * Numbers the members of the level and dialog records for the codec. LevelConfig embeds links and
 * icon groups, and NarrativeDialogConfig embeds phrases, each through its own table. Several
 * tables have gaps, so a member's number cannot be found by counting entries.
 */
#include "config_records/LevelRecords.h"

#include "codec/Table.h"

namespace PBConfig {

QFN_FIELDS(LevelLink, (1, Center), (2, Points));
// Wrapping the list in a record lets LevelConfig hold a list of icon groups.
QFN_FIELDS(RewardIcons, (1, Icons));
// Numbers 8, 9 and 16 are skipped. Good, Better and Best variants take three numbers in a row,
// such as 20 to 22 for turns.
QFN_FIELDS(LevelConfig, Extends<PBConfig>(), (1, Uid), (2, Name), (3, LocationUid), (4, FileNames), (5, Position),
           (6, Links), (7, Size), (10, Prefab), (11, RewardIcons), (12, StartupBoosts), (13, EligibleBoosts),
           (14, POIEntityUid), (15, GoalsDescription), (17, GoodDifficulty), (18, BetterDifficulty),
           (19, BestDifficulty), (20, GoodTurns), (21, BetterTurns), (22, BestTurns), (23, GoodScore),
           (24, BetterScore), (25, BestScore), (26, GoodTileKindGoals), (27, BetterTileKindGoals),
           (28, BestTileKindGoals), (29, SuperBoostEnabled), (30, GoodReward), (31, BetterReward), (32, BestReward),
           (33, RelatedTradingCardUid), (34, ScoreCoefs), (35, WonderGoalId), (36, DecorationUid),
           (37, RelatedQuestUid), (38, RelatedQuestIcon), (39, CompleteReward), (40, GoodExtraGoals),
           (41, BetterExtraGoals), (42, BestExtraGoals), (43, AssistLossStreakRange), (44, SortOrder),
           (45, VisitorTileState), (46, ReportingLevelNum), (47, TargetWinRate), (48, TargetWinRateT2),
           (49, TargetWinRateT3), (50, ExtraBoostersTurn));
QFN_FIELDS(LeadLevelConfig, Extends<PBConfig>(), (1, Uid), (2, DropItemSprite));
// Dialog is a string here, but a list of Phrase in NarrativeDialogConfig.
QFN_FIELDS(LevelNarrativeConfig, Extends<PBConfig>(), (1, Uid), (2, LevelUid), (3, Case), (14, Dialog), (15, TakeMeUid),
           (16, TakeMeParams));
// Order is stored as a member, so playing order does not depend on list position.
QFN_FIELDS(Phrase, (1, Order), (2, Text), (3, NameTag), (4, CharacterPrefab), (5, AnimationName), (6, Position),
           (17, HideCharacterAtPosition), (19, SpecialFX));
QFN_FIELDS(NarrativeDialogConfig, Extends<PBConfig>(), (1, Uid), (11, Dialog));
QFN_FIELDS(TutorialConfig, Extends<PBConfig>(), (1, Uid), (2, StepID), (3, Enabled));

}  // namespace PBConfig
