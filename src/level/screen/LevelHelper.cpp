#include "level/screen/LevelHelper.h"

#include "account/level/Level.h"
#include "account/records/WorldRecords.h"
#include "config/IConfig.h"
#include "config/fb/CityTables.h"
#include "config/fb/LevelTables.h"
#include "core/log/BDebug.h"
#include "ui/localization/ILocalizationManager.h"
#include "ui/localization/LocalizedTextPro.h"

namespace QFN::LevelHelper {

float GetLevelSortOrder(const IConfig& config, std::string_view levelUid) {
    const auto level = config.Get<FBConfig::LevelConfig>().Find(levelUid);
    return level && level.SortOrder() > 0 ? level.SortOrder() : std::numeric_limits<float>::max();
}

bool ReachedFinalStage(const PBGame::LevelState& levelState) {
    return levelState.Stage >= Level::GetStageCount(levelState.SourceUid);
}

void SetupLevelTextForPoi(LocalizedTextPro& text, const ILocalizationManager& localization, const Level& level,
                          bool withMode) {
    // TODO(POIManager): find the entity of level.Config().PoiEntityUid(); show its localized name on the text of the
    // first child when it has one, and with `withMode` " - " and the level's difficulty text when that is not blank
    text.SetRawText(localization.getLocalizedTextWithArgs(LevelString, {0}));
    BDebug::LogError(LogCat::Poi, "poi entity config not found for uid {}", level.Config().PoiEntityUid());
}

void SetLocationText(LocalizedTextPro& text, const ILocalizationManager& localization, const IConfig& config,
                     const Level& level) {
    const auto location = config.Get<FBConfig::LocationConfig>().Find(level.Config().LocationUid());
    const std::string nameId = location ? location.LocationName() : std::string(FALLBACK_LOCATION_NAME);
    text.SetRawText(localization.getLocalizedText(nameId) + "!");
}

}  // namespace QFN::LevelHelper
