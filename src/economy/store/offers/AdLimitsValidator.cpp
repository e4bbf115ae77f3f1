/*
 * Keeps one counter per source in the player's saved state: the number of videos watched and the
 * end of the current window. The first video opens a window, later ones within it raise the count,
 * and a full count blocks the source until the window ends. Nothing resets a counter when time
 * runs out; the next recorded video replaces it, so readers compare the end with the clock.
 */
#include "economy/store/offers/AdLimitsValidator.h"

#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "config/IConfig.h"
#include "core/routines/Rx.h"
#include "net/TimeManager.h"

namespace QFN {

void AdLimitsValidator::InitializeByContext(IContext& context) {
    context.Inject(_playerManager, _timeManager, _config);
    FollowConfig(*_config, this, &AdLimitsValidator::SetupConfig);
}

// Takes back the subscription made in `InitializeByContext`, naming the same method.
void AdLimitsValidator::ReleaseByContext(IContext&) {
    IConfig::OnConfigUpdated.Remove(this, &AdLimitsValidator::SetupConfig);
}

void AdLimitsValidator::SetupConfig(IConfig& config, const UpdatedConfigs& updated) {
    if (!updated.Overlaps<FBConfig::AdsConfig>()) return;
    _adsConfig = config.TryGetDefaultFromDictionary<FBConfig::AdsConfig>();
}

int AdLimitsValidator::Now() const { return _timeManager ? static_cast<int>(_timeManager->CurrentTimeStamp()) : 0; }

bool AdLimitsValidator::CanShowLimitedByCountAd(std::string_view uid) const {
    const int limit = _adsConfig ? _adsConfig.NumAdsToWatch() : 0;
    // A limit of zero or less, or no ads config, means no limit at all.
    if (limit <= 0) return true;
    const auto counter =
        _playerManager->Player().TryGetAdCooldownState(std::string(AD_WATCHED_SAVE_KEY) + std::string(uid));
    if (!counter || counter->NumWatched < limit) return true;
    // In whole seconds this allows a video from the end itself: with an end of 1600, 1599 is
    // refused and 1600 allowed. `RegisterAdIsWatchedRecord` opens a new window at that same
    // second.
    return counter->CooldownEndTime - Now() < 1;
}

// Does not look at the clock, so the end returned may already have passed;
// `ShowConstructionBoostAd` asks for it only after a refusal.
int AdLimitsValidator::GetWatchAdCooldownEndTimestamp(std::string_view uid) const {
    const auto counter =
        _playerManager->Player().TryGetAdCooldownState(std::string(AD_WATCHED_SAVE_KEY) + std::string(uid));
    if (!counter) return 0;
    const int limit = _adsConfig ? _adsConfig.NumAdsToWatch() : 0;
    return counter->NumWatched >= limit ? counter->CooldownEndTime : 0;
}

void AdLimitsValidator::RegisterAdIsWatchedRecord(std::string_view uid) {
    const std::string key = std::string(AD_WATCHED_SAVE_KEY) + std::string(uid);
    Player& player = _playerManager->Player();
    PlayerAdData counter = player.TryGetAdCooldownState(key).value_or(PlayerAdData());
    const int now = Now();
    if (now < counter.CooldownEndTime) {
        ++counter.NumWatched;
    } else {
        const int window = _adsConfig ? _adsConfig.CooldownTime() : 0;
        counter = {.CooldownEndTime = now + window, .NumWatched = 1};
        // The timer outlasts its window by a second, so a video watched right at the end can find
        // the old one still pending.
        if (const Tween* running = _cooldownTimers.Find(key)) running->Kill();
        _cooldownTimers.insert_or_assign(
            key, Rx::Invoke(this, static_cast<float>(window + 1), [this] { CooldownExpired(); }));
    }
    player.SetAdCooldownState(key, counter);
}

}  // namespace QFN
