/*
 * Works out the values that a level's config leaves unset and loads a stage's board with them.
 * Rewards, boosts and win rates go through Provider, which returns the level itself if it has its
 * own value and otherwise asks the shared ordering for an earlier level that does, so SetOrdering
 * has to come before the first lookup that is meant to inherit. File names are not inherited but
 * built from the uid and the city. LoadLevel picks one of those names by stage index and joins the
 * file's board with the config's data.
 */
#include "account/level/LevelConfigExtension.h"

#include "account/level/Level.h"
#include "account/level/M3SaveLoadUtility.h"
#include "engine/runtime/Runtime.h"
#include "engine/system/FileSystem.h"

#include "account/level/LevelsOrderingManager.h"
#include "util/StringExtensions.h"

namespace QFN::LevelConfigExtension {
namespace {

Ref<LevelsOrderingManager> ordering;

/// This level, or the nearest earlier one that does not leave the field empty.
FBConfig::LevelConfig Provider(const FBConfig::LevelConfig& level,
                               const std::function<bool(const FBConfig::LevelConfig&)>& leavesEmpty) {
    // The empty config comes straight back, as it has no uid to search from.
    if (!level || !leavesEmpty(level)) return level;
    // Without an ordering the result is the empty config, not the level passed in, so callers must
    // cope with an empty provider.
    return ordering ? ordering->GetFirstWhereFalse(level.Uid(), leavesEmpty) : FBConfig::LevelConfig();
}

// Text of nothing but blanks counts as empty, yet the text found is returned untrimmed. It is
// copied into a string while the provider still exists.
std::string InheritedText(const FBConfig::LevelConfig& level, auto field) {
    const FBConfig::LevelConfig provider =
        Provider(level, [field](const auto& other) { return Trim((other.*field)()).empty(); });
    return std::string((provider.*field)());
}

// Zero means unset, so a level cannot state a rate of 0 for itself: with rates of 60, 0 and 0 in
// order, the third level gets 60.
int InheritedRate(const FBConfig::LevelConfig& level, auto field) {
    const FBConfig::LevelConfig provider =
        Provider(level, [field](const auto& other) { return (other.*field)() == 0; });
    return provider ? (provider.*field)() : 100;
}

}  // namespace

void SetOrdering(LevelsOrderingManager* levelOrderingManager) { ordering = levelOrderingManager; }

int GetIndex(const FBConfig::LevelConfig& levelConfig) { return GetIntNumber(levelConfig.Uid()) - 1; }

// Names listed in the config win. Otherwise "paris6" in the city "paris" leaves "6", which gives
// "level_06_01.M3L" to "level_06_03.M3L"; "paris12" starts at "level_12_01.M3L".
std::vector<std::string> TrueFileNames(const FBConfig::LevelConfig& levelConfig) {
    if (levelConfig.FileNamesLength() > 0) return levelConfig.FileNames().ToList();
    if (levelConfig.LocationUid().empty()) return {};
    const std::string number = ReplaceAll(levelConfig.Uid(), levelConfig.LocationUid(), "");
    const char* padding = number.size() == 1 ? "0" : "";
    std::vector<std::string> names;
    for (int stage = 1; stage <= 3; ++stage) names.push_back(fmt::format("level_{}{}_0{}.M3L", padding, number, stage));
    return names;
}

std::vector<std::string> TrueStartupBoosts(const FBConfig::LevelConfig& levelConfig) {
    const auto leavesEmpty = [](const FBConfig::LevelConfig& level) { return level.StartupBoosts().empty(); };
    return Provider(levelConfig, leavesEmpty).StartupBoosts().ToList();
}

std::vector<std::string> TrueEligibleBoosts(const FBConfig::LevelConfig& levelConfig) {
    const auto leavesEmpty = [](const FBConfig::LevelConfig& level) { return level.EligibleBoosts().empty(); };
    return Provider(levelConfig, leavesEmpty).EligibleBoosts().ToList();
}

// This asks whether the field is there, where the other three rewards test for blank text.
std::string TrueGoodReward(const FBConfig::LevelConfig& levelConfig) {
    const auto leavesEmpty = [](const FBConfig::LevelConfig& level) { return !level.HasGoodReward(); };
    return std::string(Provider(levelConfig, leavesEmpty).GoodReward());
}

std::string TrueBetterReward(const FBConfig::LevelConfig& level) {
    return InheritedText(level, &FBConfig::LevelConfig::BetterReward);
}
std::string TrueBestReward(const FBConfig::LevelConfig& level) {
    return InheritedText(level, &FBConfig::LevelConfig::BestReward);
}
std::string TrueCompleteReward(const FBConfig::LevelConfig& level) {
    return InheritedText(level, &FBConfig::LevelConfig::CompleteReward);
}

std::string GetTrueReward(const FBConfig::LevelConfig& levelConfig, Stage stage) {
    switch (stage) {
        case Stage::Good: return TrueGoodReward(levelConfig);
        case Stage::Better: return TrueBetterReward(levelConfig);
        case Stage::Best: return TrueBestReward(levelConfig);
        default: return TrueCompleteReward(levelConfig);
    }
}

int TrueTargetWinRate(const FBConfig::LevelConfig& level) {
    return InheritedRate(level, &FBConfig::LevelConfig::TargetWinRate);
}
int TrueTargetWinRateT2(const FBConfig::LevelConfig& level) {
    return InheritedRate(level, &FBConfig::LevelConfig::TargetWinRateT2);
}
int TrueTargetWinRateT3(const FBConfig::LevelConfig& level) {
    return InheritedRate(level, &FBConfig::LevelConfig::TargetWinRateT3);
}

std::optional<Level> LoadLevel(const FBConfig::LevelConfig& config, int stageIndex,
                               const std::vector<Match3::SpawnerSettings>& globalSpawners) {
    const std::vector<std::string> files = TrueFileNames(config);
    // Also ends the call for a config without a city or listed names, whose list of files is
    // empty.
    if (stageIndex < 0 || stageIndex >= std::ssize(files)) return std::nullopt;
    const Path path = System<FileSystem>().ShippedFolder() / "Levels" / std::string(config.LocationUid()) /
                      (files[stageIndex] + ".bytes");
    std::optional<Level> level;
    M3Editor::M3SaveLoadUtility::LoadLevelFromFile(path.string(), level, true);
    // The remote data brings its own new state holding just the stage, so the player's saved state
    // is not involved. Indexes above 3 share stage value 3. The last argument leaves goals that no
    // spawner serves as they are.
    if (level)
        level->SetupRemoteData(LevelRemoteData(config, static_cast<Stage>(std::min(stageIndex, 3))), &globalSpawners,
                               false);
    return level;
}

}  // namespace QFN::LevelConfigExtension
