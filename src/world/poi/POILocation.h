#pragma once

#include "world/poi/POIEntity.h"

namespace QFN {

/// One city's points of interest, in their order, with the city's quotation. Made by POIManager.
class POILocation {
public:
    POILocation(FBConfig::POILocationConfig config, FBConfig::POITextConfig textConfig,
                std::vector<POIEntityPtr> entities, const ILocalizationManager& localization);

    [[nodiscard]] std::string Uid() const { return _sourceConfig.Uid(); }
    [[nodiscard]] std::string Name() const;
    [[nodiscard]] const std::vector<POIEntityPtr>& AllEntities() const { return _entitiesOrderedList; }
    /// "TEXT_IS_NULL" for a city without a quotation.
    [[nodiscard]] std::string Citation() const;
    [[nodiscard]] std::string Author() const;
    /// The items of each entity that the lock manager leaves open, in order.
    [[nodiscard]] std::vector<std::string> AllUnlockedContentUids() const;

private:
    FBConfig::POILocationConfig _sourceConfig;
    FBConfig::POITextConfig _textConfig;
    std::vector<POIEntityPtr> _entitiesOrderedList;
    const ILocalizationManager& _localizationManager;
};

using POILocationPtr = std::shared_ptr<POILocation>;

}  // namespace QFN
