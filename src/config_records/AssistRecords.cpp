/*
 * Maps the members of the assist and propeller records to protobuf field numbers. The small
 * records are sections of AssistConfig, which holds each of them under a number of its own.
 */
#include "config_records/AssistRecords.h"

#include "codec/Table.h"

namespace PBConfig {

// The three weight maps have the same type, so only the numbers 1 to 3 keep them apart in the
// data.
QFN_FIELDS(InternalAssistContants, (1, CascadeNumberWeights), (2, DefaultTacticalCascadeNumberWeights),
           (3, MaxTacticalCascadeNumberWeights), (4, ChanceForFinalLuckyExplicitHelp),
           (5, ChanceForAutomatchInFinalLucky), (6, FinalLuckyBoltCap), (7, FinalLuckyBombCap),
           (8, FinalLuckyPowerupCap), (9, FrequencyOfSuperMatches), (10, LuckyMoveCap));
QFN_FIELDS(AssistControlConstants, (1, BaseStopAssistThreshold), (2, TactialAssistEnabled), (3, LuckAssistThreshold),
           (4, HardModeWLDelta), (5, FinalLuckyThreshold), (6, ResistWinLossThreshold), (7, AssistWinLossThreshold),
           (8, HardModeHardeningFrequency));
QFN_FIELDS(GlobalAssistConstants, (1, DefaultAssistLossStreakRange), (2, RecordedResultsTailLength),
           (3, HelpAmountModifier), (4, GlobalAssistEnabled), (5, GlobalAssistDebugMode), (6, ExtraHelpRate),
           (7, StartHelpingOnMoveNormalized), (8, ExtraHelpCap));
QFN_FIELDS(FinalLuckyMoveSetting, (1, MovesLeft), (2, ChanceForAutomatch), (3, AutoMatchLimit));
// The list sits in a record of its own, so a step's MovesLeft is reached through field 5 of
// AssistConfig, field 1 here and field 1 of FinalLuckyMoveSetting.
QFN_FIELDS(FinalLuckySettings, (1, Settings));
// Numbers 18 and 19 are the OnLose forms of 12 and 5. They stand at the end, and moving them
// beside their counterparts must not renumber anything.
QFN_FIELDS(NewAssistConstants, (1, Enabled), (2, WinLossModifierOnWin), (3, WinLossModifierOnLose),
           (4, GridHelpCoolDown), (5, AutoMatchHelpCoolDown), (6, SkipGridHelpCoolDownThreshold), (7, NoHelpThreshold),
           (8, LowHelpThreshold), (9, MediumHelpThreshold), (10, HighHelpThreshold), (11, BestHelpThreshold),
           (12, AutoMatchesHelpThreshold), (13, UseDensityDefOnWinThreshold), (14, UseDensityDefOnLoseThreshold),
           (15, MaxAutoMatches), (16, UsefulMovesOnlyThreshold), (17, TasLoseRateModifier),
           (18, AutoMatchesHelpThresholdOnLose), (19, AutoMatchHelpCoolDownOnLose));
// The sections are optional members, so one that is absent from the data can be told from one
// whose values are all zero.
QFN_FIELDS(AssistConfig, Extends<PBConfig>(), (1, Uid), (2, InternalAssistContants), (3, AssistControlConstants),
           (4, GlobalAssistConstants), (5, FinalLuckySettings), (6, NewAssistConstants));
QFN_FIELDS(AssistMatrixConfig, Extends<PBConfig>(), (1, Uid), (2, Weight), (3, Power), (4, ExcludeIfFull));
QFN_FIELDS(LevelAssistWeightsConfig, Extends<PBConfig>(), (1, Uid), (2, GoalAssistWeights));
// Both tables map text to a float, so exchanging 2 and 3 would decode cleanly and look up layer
// names among goal names.
QFN_FIELDS(PropellerTargetingConfig, Extends<PBConfig>(), (1, Uid), (2, WeightTable), (3, GoalWeightTable),
           (4, WeightUnderDropItem), (5, DropItemWeightDiminishStep), (6, TntGoalWeight), (7, TukTukGoalWeight));

}  // namespace PBConfig
