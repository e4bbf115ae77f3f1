#pragma once

#include "app/locks/LockTypes.h"
#include "config/fb/SystemTables.h"
#include "core/context/Service.h"

namespace QFN {

class IConfig;
class ILocalizationManager;
class IPlayerManager;
class LocationManager;
class LuaManager;
class MapPlaceableManager;

/// Decides whether one lock's condition is fulfilled. Owned by the lock manager.
struct LockEvaluationManager {
    /// A condition of an unknown type never is.
    [[nodiscard]] bool GetUnlockStatus(const FBConfig::LockItemConfig& lockConfig) const;

    Service<LuaManager> luaManager;
    Service<LocationManager> locationManager;
    Service<IPlayerManager> playerManager;
    Service<MapPlaceableManager> mapPlaceableManager;
};

/// Tells the player what a lock waits for. Owned by the lock manager.
struct LockReasonTextManager {
    [[nodiscard]] std::string GetTextReason(const FBConfig::LockItemConfig& lockItem,
                                            LockReasonTextType lockReasonTextType) const;

    Service<ILocalizationManager> localizationManager;
    IConfig& config;
};

}  // namespace QFN
