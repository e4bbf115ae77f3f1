// What a level's config leaves unsaid: its file names, and the fields that it inherits from the nearest earlier level.
#pragma once

#include "config/fb/LevelTables.h"
#include "match3/model/Stage.h"

namespace QFN {
class LevelsOrderingManager;
}

namespace QFN::LevelConfigExtension {

/// Without an order, a level inherits nothing.
void SetOrdering(LevelsOrderingManager* levelOrderingManager);

/// 5 for "paris6".
[[nodiscard]] int GetIndex(const FBConfig::LevelConfig& levelConfig);
/// One for each stage; none for the empty config.
[[nodiscard]] std::vector<std::string> TrueFileNames(const FBConfig::LevelConfig& levelConfig);

[[nodiscard]] std::vector<std::string> TrueStartupBoosts(const FBConfig::LevelConfig& levelConfig);
[[nodiscard]] std::vector<std::string> TrueEligibleBoosts(const FBConfig::LevelConfig& levelConfig);

[[nodiscard]] std::string TrueGoodReward(const FBConfig::LevelConfig& levelConfig);
[[nodiscard]] std::string TrueBetterReward(const FBConfig::LevelConfig& levelConfig);
[[nodiscard]] std::string TrueBestReward(const FBConfig::LevelConfig& levelConfig);
[[nodiscard]] std::string TrueCompleteReward(const FBConfig::LevelConfig& levelConfig);
[[nodiscard]] std::string GetTrueReward(const FBConfig::LevelConfig& levelConfig, Stage stage);

/// Percentages; 100 for the empty config.
[[nodiscard]] int TrueTargetWinRate(const FBConfig::LevelConfig& levelConfig);
[[nodiscard]] int TrueTargetWinRateT2(const FBConfig::LevelConfig& levelConfig);
[[nodiscard]] int TrueTargetWinRateT3(const FBConfig::LevelConfig& levelConfig);

[[nodiscard]] inline FBConfig::LevelConfig CreateLevelConfig(const FBConfig::LevelConfigT& dummy) {
    return FBConfig::Pack(dummy);
}

// TODO(M3SaveLoadUtility): add LoadLevel, which reads one stage through the editor's loader and sets it up

}  // namespace QFN::LevelConfigExtension
