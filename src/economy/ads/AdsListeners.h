#pragma once

// Two listeners around the rewarded-video presenter: one counts every earned reward in the player's statistics, the
// other loads a video ahead of need.

#include "core/context/IContext.h"
#include "platform/ads/IAdsManager.h"

namespace QFN {

class AdLimitsValidator;
class AnalyticsPropertiesMonitor;
class IAdLootbox;
class IEventDispatcher;
class INotificationManager;
class IPlayerManager;
class IScreensManager;
class IVideoAdConditionValidator;
class IWonderConstructions;
class VideoAdsPresenter;
class WalletManager;

/// Adds each reward of any placement to the player's watched ads, and refreshes the analytics user properties. The app
/// adds it to the ads manager before initialising that.
class AnalyticsAdsListener : public Object, public AdsListenerBase {
public:
    explicit AnalyticsAdsListener(IContext& context);

    void OnRewarded(IAdsPlacement* placement, std::string currency, double amount) override;

private:
    IPlayerManager* _playerManager = nullptr;
    WalletManager* _walletManager = nullptr;
    AnalyticsPropertiesMonitor* _analyticsPropertiesMonitor = nullptr;
    INotificationManager* _notificationManager = nullptr;
};

/// Asks the presenter to load a video when something happens that may bring an offer within reach: a cooldown ends, a
/// show ends, the screen changes, or a wonder becomes ready to build. Made by the app at the end of its set-up.
class SmartVideoAdPreloader : public Object {
public:
    explicit SmartVideoAdPreloader(IContext& context);

    [[nodiscard]] bool ShouldPreload() const;

private:
    void Subscribe();
    void CheckPreload();

    IWonderConstructions* _wonders = nullptr;
    IVideoAdConditionValidator* _validator = nullptr;
    VideoAdsPresenter* _presenter = nullptr;
    IScreensManager* _screensManager = nullptr;
    IEventDispatcher* _events = nullptr;
    AdLimitsValidator* _adLimitsValidator = nullptr;
    IAdLootbox* _adLootboxManager = nullptr;
};

}  // namespace QFN
