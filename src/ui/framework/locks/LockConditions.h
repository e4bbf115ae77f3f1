#pragma once

#include "config_tables/SystemTables.h"
#include "core/context/Service.h"
#include "ui/framework/locks/LockTypes.h"

namespace QFN {

class IConfig;
class ILocalizationManager;

/// Decides whether one lock's condition is fulfilled. The world answers it, since the conditions ask about its cities,
/// levels and wonders; owned by the lock manager.
class ILockEvaluationManager {
public:
    virtual ~ILockEvaluationManager() = default;
    /// A condition of an unknown type never is.
    [[nodiscard]] virtual bool GetUnlockStatus(const FBConfig::LockItemConfig& lockConfig) const = 0;
};

/// Tells the player what a lock waits for. Owned by the lock manager.
struct LockReasonTextManager {
    [[nodiscard]] std::string GetTextReason(const FBConfig::LockItemConfig& lockItem,
                                            LockReasonTextType lockReasonTextType) const;
    /// The trading card whose own level the lock waits for, or "" for any other lock.
    [[nodiscard]] std::string TradingCardOf(const FBConfig::LockItemConfig& lockItem) const;
    /// What to say once that card stands open on the map: its level has no number of its own, and the one beside it
    /// is won.
    [[nodiscard]] std::string OpenCardReason(LockReasonTextType lockReasonTextType) const;

    Service<ILocalizationManager> localizationManager;
    IConfig& config;
};

}  // namespace QFN
