#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <string_view>

#include "account/level/LevelsOrderingManager.h"
#include "match3/model/Stage.h"

namespace QFN {

class IConfig;
class ILocalizationManager;
class Level;
class LocalizedTextPro;
class POIEntity;
class POIManager;

/// What several parts of the game ask about levels. The colours of a level pack into an int with
/// Match3::TileKindsToInt, in match3/model/LevelData.h.
namespace LevelHelper {

inline constexpr std::string_view LEVELS_DOT_EXT = ".M3L.bytes";
inline constexpr std::string_view LEVELS_EXT = ".m3l";
inline constexpr std::string_view FALLBACK_LOCATION_NAME = "PARIS_NAME";
inline constexpr std::string_view LevelString = "START_LEVEL_TITLE";

/// Replaces the saved stage of the level being loaded. Only the debug tools set it.
inline std::optional<Stage> PlayOnlyStage;

/// Shows the name of the level's point of interest (on the text's first child, when that is a text), and with
/// `withMode` the level's difficulty. Without a point of interest it shows "Level 0", logs, and answers null.
std::shared_ptr<POIEntity> SetupLevelTextForPoi(LocalizedTextPro& text, const ILocalizationManager& localization,
                                                POIManager& poiManager, const Level& level, bool withMode);
/// "Paris!"
void SetLocationText(LocalizedTextPro& text, const ILocalizationManager& localization, const IConfig& config,
                     const Level& level);

}  // namespace LevelHelper
}  // namespace QFN
