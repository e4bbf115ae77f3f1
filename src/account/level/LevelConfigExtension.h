// What a level's config leaves unsaid: its file names, and the fields that it inherits from the nearest earlier level.
#pragma once

#include <optional>

#include "config_tables/LevelTables.h"
#include "match3/model/Stage.h"

namespace QFN {
class Level;
class LevelsOrderingManager;
}  // namespace QFN

namespace QFN::Match3 {
struct SpawnerSettings;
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

/// The editor's file of one stage, under the shipped folder's "Levels/<city>/", with the config's data and spawners;
/// none past the last file or when the file is missing. Remembered as the last edited level.
[[nodiscard]] std::optional<Level> LoadLevel(const FBConfig::LevelConfig& config, int stageIndex,
                                             const std::vector<Match3::SpawnerSettings>& globalSpawners);

}  // namespace QFN::LevelConfigExtension
