#pragma once

#include <limits>
#include <optional>
#include <string_view>

#include "match3/model/Stage.h"

namespace PBGame {
struct LevelState;
}

namespace QFN {

class IConfig;
class ILocalizationManager;
class Level;
class LocalizedTextPro;

/// What several parts of the game ask about levels. The colours of a level pack into an int with
/// Match3::TileKindsToInt, in match3/model/LevelData.h.
namespace LevelHelper {

inline constexpr std::string_view LEVELS_DOT_EXT = ".M3L.bytes";
inline constexpr std::string_view LEVELS_EXT = ".m3l";
inline constexpr std::string_view FALLBACK_LOCATION_NAME = "PARIS_NAME";
inline constexpr std::string_view TradingCardUidPattern = "_tc";
inline constexpr std::string_view LevelString = "START_LEVEL_TITLE";

/// Replaces the saved stage of the level being loaded. Only the debug tools set it.
inline std::optional<Stage> PlayOnlyStage;

/// The level's place in the order; a level without one comes after all others.
[[nodiscard]] float GetLevelSortOrder(const IConfig& config, std::string_view levelUid);
[[nodiscard]] bool ReachedFinalStage(const PBGame::LevelState& levelState);
/// The level's point of interest, and with `withMode` its difficulty.
void SetupLevelTextForPoi(LocalizedTextPro& text, const ILocalizationManager& localization, const Level& level,
                          bool withMode);
/// "Paris!"
void SetLocationText(LocalizedTextPro& text, const ILocalizationManager& localization, const IConfig& config,
                     const Level& level);

}  // namespace LevelHelper
}  // namespace QFN
