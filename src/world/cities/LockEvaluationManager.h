/*
 * Declares the evaluator that turns the config of a lock into a yes or no, using four services
 * handed over on construction.
 */
#pragma once

#include "ui/framework/locks/LockConditions.h"

namespace QFN {

class IPlayerManager;
class LocationManager;
class LuaManager;
class MapPlaceableManager;

/// The lock conditions over the progress: expressions, levels, points of interest and wonders.
class LockEvaluationManager : public ILockEvaluationManager {
public:
    LockEvaluationManager(Service<LuaManager> luaManager, Service<LocationManager> locationManager,
                          Service<IPlayerManager> playerManager, Service<MapPlaceableManager> mapPlaceableManager)
        : _luaManager(std::move(luaManager)),
          _locationManager(std::move(locationManager)),
          _playerManager(std::move(playerManager)),
          _mapPlaceableManager(std::move(mapPlaceableManager)) {}

    // Keeps no result of its own, so each call asks the services again. Just the first argument of
    // the lock is read.
    [[nodiscard]] bool GetUnlockStatus(const FBConfig::LockItemConfig& lockConfig) const override;

private:
    Service<LuaManager> _luaManager;
    Service<LocationManager> _locationManager;
    Service<IPlayerManager> _playerManager;
    Service<MapPlaceableManager> _mapPlaceableManager;
};

}  // namespace QFN
