/*
 * Counts earned ad rewards in the player's statistics and keeps a video loaded for the next offer.
 * A reward goes straight to the player and then to the analytics properties. For preloading, four
 * unrelated signals all lead to the same check, which asks the presenter for a video only when it
 * has none and some offer could use one. The signals carry no data into that check, so it reads
 * the current state afresh each time.
 */
#include "economy/ads/AdsListeners.h"

#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "core/events/CoreEvents.h"
#include "core/events/IEventDispatcher.h"
#include "core/notifications/INotificationManager.h"
#include "core/screens/IScreensManager.h"
#include "economy/ads/IAdLootbox.h"
#include "economy/ads/IWonderConstructions.h"
#include "economy/store/offers/AdLimitsValidator.h"
#include "economy/wallet/WalletManager.h"
#include "platform/ads/IVideoAdConditionValidator.h"
#include "platform/ads/VideoAdsPresenter.h"
#include "platform/analytics/AnalyticsPropertiesMonitor.h"

namespace QFN {

AnalyticsAdsListener::AnalyticsAdsListener(IContext& context)
    : _playerManager(context.Link<IPlayerManager>()),
      _walletManager(context.Link<WalletManager>()),
      _analyticsPropertiesMonitor(context.TryResolve<AnalyticsPropertiesMonitor>()),
      _notificationManager(context.TryResolve<INotificationManager>()) {}

void AnalyticsAdsListener::OnRewarded(IAdsPlacement*, std::string, double) {
    if (!_playerManager) return;
    Player& player = _playerManager->Player();
    // Counted before the refresh below, so that the player handed to the monitor already includes
    // this reward.
    player.AddWatchedAd();
    if (_analyticsPropertiesMonitor)
        _analyticsPropertiesMonitor->UpdatePlayerAnalyticsProperties(&player, _walletManager, _notificationManager);
}

SmartVideoAdPreloader::SmartVideoAdPreloader(IContext& context)
    : _wonders(context.Link<IWonderConstructions>()),
      _validator(context.Link<IVideoAdConditionValidator>()),
      _presenter(context.Link<VideoAdsPresenter>()),
      _screensManager(context.Link<IScreensManager>()),
      _events(context.Link<IEventDispatcher>()),
      _adLimitsValidator(context.Link<AdLimitsValidator>()),
      _adLootboxManager(context.TryResolve<IAdLootbox>()) {
    // Comes after the links are resolved, because Subscribe passes over a null service and nothing
    // here tries it again later.
    Subscribe();
}

void SmartVideoAdPreloader::Subscribe() {
    if (_adLimitsValidator) {
        // Removing before adding keeps one subscription per signal even if Subscribe runs again.
        _adLimitsValidator->CooldownExpired.Remove(this, &SmartVideoAdPreloader::CheckPreload);
        _adLimitsValidator->CooldownExpired.Add(this, &SmartVideoAdPreloader::CheckPreload);
    }
    if (_presenter) {
        _presenter->VideoAdReleased.Remove(this, &SmartVideoAdPreloader::CheckPreload);
        _presenter->VideoAdReleased.Add(this, &SmartVideoAdPreloader::CheckPreload);
    }
    if (_screensManager) {
        // A lambda cannot be named again for removal as a method can, so everything this object
        // added to the signal is removed.
        _screensManager->OnScreenChanged.RemoveAll(this);
        _screensManager->OnScreenChanged.Add(
            this, [this](ScreenType, IScreensController*, ViewPresenter*) { CheckPreload(); });
    }
    if (_events) {
        _events->RemoveListener<PlaceableReadyToConstructionEvent>(this, &SmartVideoAdPreloader::CheckPreload);
        _events->AddListener<PlaceableReadyToConstructionEvent>(this, &SmartVideoAdPreloader::CheckPreload);
    }
}

void SmartVideoAdPreloader::CheckPreload() {
    // The presenter is asked first, so the walk over the wonders and offers is skipped while a
    // video is loading or held.
    if (!_presenter || _presenter->IsPreloadingOrPreloaded() || !ShouldPreload()) return;
    _presenter->PreloadVideo();
}

// One offer within reach is enough, so the checks stop at the first yes. Without the validator
// nothing is preloaded.
bool SmartVideoAdPreloader::ShouldPreload() const {
    if (!_validator) return false;
    if (_wonders) {
        for (const std::string& uid : _wonders->BoostableConstructions())
            if (_validator->IsPlaceableConstructionBoostAvailable(uid)) return true;
    }
    // The Unlocked form is asked here because the Ready one also depends on the presenter and on
    // the player's lives.
    if (_validator->IsStartLevelBoosterAdUnlocked()) return true;
    // The video is fetched one level early: with 2 levels left to pass this waits, with 1 or 0 it
    // loads.
    if (_adLootboxManager && _validator->IsLootboxAdUnlocked() &&
        _adLootboxManager->GetRemainingNumberOfLevelsToPass() < 2)
        return true;
    return false;
}

}  // namespace QFN
