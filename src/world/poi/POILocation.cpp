/*
 * Holds one city's ordered entities and resolves its texts when asked. Name, quotation and author
 * are localized at each call, not kept, so they follow the localization's current state. The
 * localization is held by reference and must outlive the city object.
 */
#include "world/poi/POILocation.h"

#include "core/localization/ILocalizationManager.h"

namespace QFN {

POILocation::POILocation(FBConfig::POILocationConfig config, FBConfig::POITextConfig textConfig,
                         std::vector<POIEntityPtr> entities, const ILocalizationManager& localization)
    : _sourceConfig(std::move(config)),
      _textConfig(std::move(textConfig)),
      _entitiesOrderedList(std::move(entities)),
      _localizationManager(localization) {}

std::string POILocation::Name() const { return _localizationManager.getLocalizedText(_sourceConfig.Name()); }

std::string POILocation::Citation() const {
    return _textConfig ? _localizationManager.getLocalizedText(_textConfig.Citation()) : "TEXT_IS_NULL";
}

std::string POILocation::Author() const {
    return _textConfig ? _localizationManager.getLocalizedText(_textConfig.Author()) : "TEXT_IS_NULL";
}

std::vector<std::string> POILocation::AllUnlockedContentUids() const {
    std::vector<std::string> uids;
    for (const auto& entity : _entitiesOrderedList) {
        // The lock is checked at each call, so the result grows as entities are opened and should
        // not be kept for long.
        if (entity->IsLockedByLockManager()) continue;
        const auto own = entity->AllContentUids();
        uids.insert(uids.end(), own.begin(), own.end());
    }
    return uids;
}

}  // namespace QFN
