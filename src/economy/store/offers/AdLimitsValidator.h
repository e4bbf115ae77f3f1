#pragma once

#include "base/OrderedMap.h"
#include "config_tables/StoreTables.h"
#include "core/context/IContext.h"
#include "engine/animation/Tween.h"
#include "engine/runtime/Signal.h"

namespace QFN {

class IConfig;
class IPlayerManager;
class TimeManager;
class UpdatedConfigs;

/// Counts the rewarded videos watched per source in the saved game, and limits the limited source to a number of
/// videos per window of time. Made at login and registered in the app context.
class AdLimitsValidator : public ContextService {
public:
    static constexpr auto AD_WATCHED_SAVE_KEY = "AdWatched_";

    void InitializeByContext(IContext& context) override;
    void ReleaseByContext(IContext& context) override;

    [[nodiscard]] bool CanShowLimitedByCountAd(std::string_view uid) const;
    [[nodiscard]] static bool CanShowUnlimitedByCountAd() { return true; }
    /// The end of the source's window when its limit is used up, else 0.
    [[nodiscard]] int GetWatchAdCooldownEndTimestamp(std::string_view uid) const;
    void RegisterAdIsWatchedRecord(std::string_view uid);

    /// Once a window, a second after it ends.
    Signal<> CooldownExpired;

private:
    void SetupConfig(IConfig& config, const UpdatedConfigs& updated);
    [[nodiscard]] int Now() const;

    Service<IPlayerManager> _playerManager;
    Service<TimeManager> _timeManager;
    Service<IConfig> _config;
    FBConfig::AdsConfig _adsConfig;
    OrderedMap<std::string, Tween> _cooldownTimers;
};

}  // namespace QFN
