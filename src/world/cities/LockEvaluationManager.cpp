/*
 * Decides whether a single lock is open by parsing its condition type and putting its first
 * argument to the service that knows the answer.
 */
#include "world/cities/LockEvaluationManager.h"

#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "expr/LuaManager.h"
#include "log/BDebug.h"
#include "world/cities/LocationManager.h"
#include "world/wonders/MapPlaceableManager.h"

namespace QFN {

bool LockEvaluationManager::GetUnlockStatus(const FBConfig::LockItemConfig& lockConfig) const {
    const std::string argument = lockConfig.Args(0);
    // A type that does not parse counts as Location, which has no case here and so ends in default
    // as not unlocked.
    switch (ParseEnum<LockConditionType>(lockConfig.ConditionType()).value_or(LockConditionType::Location)) {
        case LockConditionType::Predicate: return _luaManager->CachedEvaluateExpression(argument);
        case LockConditionType::Match3Level: return _locationManager->GetLevelStage(argument) > 0;
        case LockConditionType::Building: return true;
        case LockConditionType::POI: return _playerManager->Player().HasUnlockedPOI(argument);
        case LockConditionType::Placeable: break;
        default: return false;
    }
    if (argument.empty()) {
        BDebug::LogError(LogCat::General, "{} has missing placeable argument", lockConfig.Uid());
        return false;
    }
    const auto wonder = _mapPlaceableManager->GetPlaceable(argument);
    // A placeable that is not found counts as locked, as does one in any state before or beside
    // Inaugurated.
    return wonder && wonder->State == MapPlaceableState::Inaugurated;
}

}  // namespace QFN
