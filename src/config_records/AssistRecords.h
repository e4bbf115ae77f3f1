// How the game helps or resists the player, and how a propeller picks its target.
#pragma once

#include "config_records/PBConfig.h"

namespace PBConfig {

/// Planted matches and power-up upgrades. The weight maps go from a count, as text, to its weight.
struct InternalAssistContants {
    OrderedMap<std::string, float> CascadeNumberWeights;
    OrderedMap<std::string, float> DefaultTacticalCascadeNumberWeights;
    OrderedMap<std::string, float> MaxTacticalCascadeNumberWeights;  ///< same keys and order as the default
    float ChanceForFinalLuckyExplicitHelp = 0;
    float ChanceForAutomatchInFinalLucky = 0;
    int FinalLuckyBoltCap = 0;
    int FinalLuckyBombCap = 0;
    int FinalLuckyPowerupCap = 0;
    int FrequencyOfSuperMatches = 0;  ///< 0 acts as 1
    int LuckyMoveCap = 0;
};
QFN_RECORD(InternalAssistContants);

/// Thresholds that choose the assist mode move by move, from goals reached against moves spent.
struct AssistControlConstants {
    float BaseStopAssistThreshold = 0;
    bool TactialAssistEnabled = false;
    int LuckAssistThreshold = 0;
    float HardModeWLDelta = 0;
    float FinalLuckyThreshold = 0;
    float ResistWinLossThreshold = 0;
    float AssistWinLossThreshold = 0;
    int HardModeHardeningFrequency = 0;  ///< 0 acts as 2
};
QFN_RECORD(AssistControlConstants);

/// Help that builds up over the lost attempts at a level.
struct GlobalAssistConstants {
    std::vector<int> DefaultAssistLossStreakRange;  ///< least and most
    int RecordedResultsTailLength = 0;
    float HelpAmountModifier = 0;
    bool GlobalAssistEnabled = false;
    bool GlobalAssistDebugMode = false;
    float ExtraHelpRate = 0;
    float StartHelpingOnMoveNormalized = 0;
    float ExtraHelpCap = 0;
};
QFN_RECORD(GlobalAssistConstants);

/// The last-moves help that applies while at least `MovesLeft` remain.
struct FinalLuckyMoveSetting {
    int MovesLeft = 0;
    float ChanceForAutomatch = 0;
    int AutoMatchLimit = 0;
};
QFN_RECORD(FinalLuckyMoveSetting);

/// The steps of the last-moves help.
struct FinalLuckySettings {
    std::vector<FinalLuckyMoveSetting> Settings;
};
QFN_RECORD(FinalLuckySettings);

/// The assist that picks among candidate boards. When enabled it replaces the modes.
struct NewAssistConstants {
    bool Enabled = false;
    float WinLossModifierOnWin = 0;
    float WinLossModifierOnLose = 0;
    int GridHelpCoolDown = 0;
    int AutoMatchHelpCoolDown = 0;
    float SkipGridHelpCoolDownThreshold = 0;
    float NoHelpThreshold = 0;
    float LowHelpThreshold = 0;
    float MediumHelpThreshold = 0;
    float HighHelpThreshold = 0;
    float BestHelpThreshold = 0;
    float AutoMatchesHelpThreshold = 0;
    float UseDensityDefOnWinThreshold = 0;
    float UseDensityDefOnLoseThreshold = 0;
    int MaxAutoMatches = 0;
    float UsefulMovesOnlyThreshold = 0;
    float TasLoseRateModifier = 0;
    float AutoMatchesHelpThresholdOnLose = 0;
    int AutoMatchHelpCoolDownOnLose = 0;
};
QFN_RECORD(NewAssistConstants);

/// All assist constants; "default" is the one in force.
struct AssistConfig : PBConfig {
    std::optional<struct InternalAssistContants> InternalAssistContants;
    std::optional<struct AssistControlConstants> AssistControlConstants;
    std::optional<struct GlobalAssistConstants> GlobalAssistConstants;
    std::optional<struct FinalLuckySettings> FinalLuckySettings;
    std::optional<struct NewAssistConstants> NewAssistConstants;
};
QFN_RECORD(AssistConfig);
using AssistConfigList = ConfigDict<AssistConfig>;

/// Part of the schema; no config of this type is loaded.
struct AssistMatrixConfig : PBConfig {
    float Weight = 0;
    float Power = 0;
    bool ExcludeIfFull = false;
};
QFN_RECORD(AssistMatrixConfig);
using AssistMatrixConfigList = ConfigDict<AssistMatrixConfig>;

/// How much each goal of one level counts towards its progress. Keyed by level uid.
struct LevelAssistWeightsConfig : PBConfig {
    OrderedMap<std::string, float> GoalAssistWeights;
};
QFN_RECORD(LevelAssistWeightsConfig);
using LevelAssistWeightsConfigDict = ConfigDict<LevelAssistWeightsConfig>;

/// The terms that add up to a cell's worth as a propeller's target.
struct PropellerTargetingConfig : PBConfig {
    OrderedMap<std::string, float> WeightTable;      ///< by GeneralizedLayer name
    OrderedMap<std::string, float> GoalWeightTable;  ///< by GoalType name
    float WeightUnderDropItem = 0;
    float DropItemWeightDiminishStep = 0;
    float TntGoalWeight = 0;
    float TukTukGoalWeight = 0;
};
QFN_RECORD(PropellerTargetingConfig);
using PropellerTargetingConfigDict = ConfigDict<PropellerTargetingConfig>;

}  // namespace PBConfig
