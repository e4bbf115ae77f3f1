#include "level/screen/LevelHelper.h"

#include "account/level/Level.h"
#include "base/Strings.h"
#include "config/IConfig.h"
#include "config_tables/CityTables.h"
#include "config_tables/LevelTables.h"
#include "core/localization/ILocalizationManager.h"
#include "engine/scene/Node.h"
#include "log/BDebug.h"
#include "saved_game/WorldRecords.h"
#include "ui/localization/LocalizedTextPro.h"
#include "world/poi/POIManager.h"

namespace QFN::LevelHelper {

std::shared_ptr<POIEntity> SetupLevelTextForPoi(LocalizedTextPro& text, const ILocalizationManager& localization,
                                                POIManager& poiManager, const Level& level, bool withMode) {
    const std::string uid = level.Config().PoiEntityUid();
    auto entity = poiManager.GetEntity(uid);
    if (!entity) {
        text.SetRawText(localization.getLocalizedTextWithArgs(LevelString, {0}));
        BDebug::LogError(LogCat::Poi, "poi entity config not found for uid {}", uid);
        return nullptr;
    }
    LocalizedTextPro* target = &text;
    const auto& children = text.GetNode().Children();
    if (!children.empty()) {
        if (auto* inner = children.front()->Get<LocalizedTextPro>()) target = inner;
    }
    std::string title = localization.getLocalizedText(entity->NameLocKey());
    const std::string difficulty = level.GetDifficultyLocalizationID();
    if (withMode && !Trim(difficulty).empty()) title += " - " + localization.getLocalizedText(difficulty);
    target->SetRawText(title);
    return entity;
}

void SetLocationText(LocalizedTextPro& text, const ILocalizationManager& localization, const IConfig& config,
                     const Level& level) {
    const auto location = config.Get<FBConfig::LocationConfig>().Find(level.Config().LocationUid());
    const std::string nameId = location ? location.LocationName() : std::string(FALLBACK_LOCATION_NAME);
    text.SetRawText(localization.getLocalizedText(nameId) + "!");
}

}  // namespace QFN::LevelHelper
