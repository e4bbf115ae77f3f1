/*
 * Decides whether each rewarded-video offer can be made now, from the presenter's state, the
 * cooldowns, the lives and the player's progress. InitializeByContext has to run first, as the
 * checks work on the services it looks up. The Ready checks are the Unlocked ones with the passing
 * conditions added, such as a ready presenter, while the Unlocked ones depend on the player's
 * standing and the configured thresholds.
 */
#include "economy/ads/VideoAdConditionValidator.h"

#include "account/level/LevelsOrderingManager.h"
#include "account/login/IAccountManager.h"
#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "account/profile/TamSprigProfile.h"
#include "config/IConfig.h"
#include "config_records/EconomyRecords.h"
#include "economy/ads/IWonderConstructions.h"
#include "economy/lives/LivesManager.h"
#include "economy/store/offers/AdLimitsValidator.h"
#include "log/BDebug.h"
#include "net/TimeManager.h"
#include "platform/ads/VideoAdsPresenter.h"

namespace QFN {

void VideoAdConditionValidator::InitializeByContext(IContext& context) {
    _wonders = context.Link<IWonderConstructions>();
    _adLimitsValidator = context.Link<AdLimitsValidator>();
    _accountManager = context.Link<IAccountManager>();
    _levelsOrderingManager = context.TryResolve<LevelsOrderingManager>();
    _timeManager = context.Link<TimeManager>();
    _playerManager = context.Link<IPlayerManager>();
    _config = context.Link<IConfig>();
    _presenter = context.Link<VideoAdsPresenter>();
    _livesManager = context.Link<LivesManager>();
}

int32_t VideoAdConditionValidator::Now() const {
    return _timeManager ? static_cast<int32_t>(_timeManager->CurrentTimeStamp()) : 0;
}

bool VideoAdConditionValidator::IsPresenterReady() const { return _presenter && _presenter->IsReady(); }

bool VideoAdConditionValidator::IsPlaceableConstructionBoostAvailable(std::string_view uid) {
    if (!IsPresenterReady() || !_wonders) return false;
    const std::optional<int> timeLeft = _wonders->ConstructionTimeLeft(uid);
    // An empty result means an unknown wonder, which differs from the -1 of one whose construction
    // has not started.
    if (!timeLeft) {
        BDebug::LogError(LogCat::Ads, "Incorrect placeable uid: {}", uid);
        return false;
    }
    // Turns away both -1, not started, and 0, nothing left to speed up.
    if (*timeLeft < 1) return false;
    return GetConstructionBoostCooldown(uid) < 1;
}

int64_t VideoAdConditionValidator::GetConstructionBoostCooldown(std::string_view uid) {
    // The end second itself still counts as cooldown: with an end of 100, a clock at 100 gives 1
    // and blocks the boost, and a clock at 101 gives 0 and allows it. Past the end the result goes
    // negative, so callers compare with 1 rather than with 0.
    const int32_t end = _adLimitsValidator ? _adLimitsValidator->GetWatchAdCooldownEndTimestamp(uid) : 0;
    return static_cast<int64_t>(static_cast<int32_t>(end - Now() + 1));
}

bool VideoAdConditionValidator::IsLootboxAdReady() { return IsPresenterReady() && IsLootboxAdUnlocked(); }

bool VideoAdConditionValidator::IsLootboxAdUnlocked() {
    // A paying player is refused before the threshold is looked at. The start-level booster offer
    // has no such rule.
    if (_playerManager && _playerManager->Player().IsPayer()) return false;
    const auto levelAds = _config ? _config->TryGetDefaultFromDictionary<PBConfig::LevelAdsConfig>() : nullptr;
    // A missing record becomes an empty threshold, which HasReached treats as reached.
    return HasReached(levelAds ? std::string_view(levelAds->MinLevelToShow) : std::string_view());
}

bool VideoAdConditionValidator::IsStartLevelBoosterAdReady() {
    // The lives matter only here: a booster for the start of a level is no use to a player who
    // cannot play one.
    return IsPresenterReady() && _livesManager && _livesManager->CanPlayLevel() && IsStartLevelBoosterAdUnlocked();
}

bool VideoAdConditionValidator::IsStartLevelBoosterAdUnlocked() {
    const auto levelAds = _config ? _config->TryGetDefaultFromDictionary<PBConfig::LevelAdsConfig>() : nullptr;
    return HasReached(levelAds ? std::string_view(levelAds->MinLevelToShowBoosterAd) : std::string_view());
}

bool VideoAdConditionValidator::HasReached(std::string_view minLevel) const {
    // Without a record of thresholds nothing is held back.
    if (minLevel.empty()) return true;
    if (!_accountManager) return false;
    const std::string& highest = _accountManager->Profile().HighestPassedLevelId();
    // A player who has passed no level has reached no named threshold, and without the ordering
    // two level ids cannot be compared.
    if (highest.empty() || !_levelsOrderingManager) return false;
    return _levelsOrderingManager->IsLevelAFurtherThanLevelB(highest, minLevel, true);
}

}  // namespace QFN
