#pragma once

#include "base/OrderedMap.h"
#include "config/IConfig.h"
#include "world/poi/POILocation.h"

namespace QFN {

/// Every city's points of interest, built from config when first asked for and bound to the saved game. Made by the
/// app object at login, and resolved from the app context.
class POIManager : public Object {
public:
    POIManager(IConfig& config, IEventDispatcher& eventDispatcher, const LockManager& lockManager,
               const ILocalizationManager& localizationManager);
    ~POIManager() override;

    /// Forgets what was built when one of the configs of points of interest changed.
    void SetupPOIConfig(IConfig& config, const UpdatedConfigs& updatedConfigs);
    /// Once the saved game is loaded: binds the entities built so far, and all later ones.
    void SetupPlayerState(IPlayerManager& playerManager);

    /// Null for an uid without config. The same object until the configs change.
    [[nodiscard]] POIEntityPtr GetEntity(std::string_view entityUid);
    /// Null without the city's record or entities.
    [[nodiscard]] POILocationPtr GetLocation(std::string_view locationUid);

private:
    [[nodiscard]] std::shared_ptr<const POIServices> Services() const { return _services; }

    std::shared_ptr<POIServices> _services;
    OrderedMap<std::string, POIEntityPtr> _entitiesDict;
    OrderedMap<std::string, std::vector<std::shared_ptr<const FBConfig::POIContentConfigT>>> _entityToContentsMap;
    OrderedMap<std::string, POILocationPtr> _locationsDict;
    OrderedMap<std::string, std::vector<std::shared_ptr<const FBConfig::POIEntityConfigT>>> _locationToEntitiesMap;
};

}  // namespace QFN
