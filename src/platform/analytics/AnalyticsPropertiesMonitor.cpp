/*
 * Gathers the player's state from the player, wallet, profile and settings and sends it as user
 * properties. UpdatePlayerAnalyticsProperties is the full refresh, called from outside with the
 * objects it cannot find by itself. Between refreshes, the level event and the unlock signal
 * update only the properties they touch. The last level goes through SendLastLevel on both paths,
 * so its properties are always sent as a group.
 */
#include "platform/analytics/AnalyticsPropertiesMonitor.h"

#include "account/level/ILocationProgress.h"
#include "account/level/LevelPlayEvents.h"
#include "account/level/LevelsOrderingManager.h"
#include "account/login/IAccountManager.h"
#include "account/player/Player.h"
#include "account/player/PlayerProfileLocal.h"
#include "account/profile/TamSprigProfile.h"
#include "core/analytics/Analytics.h"
#include "core/events/IEventDispatcher.h"
#include "core/notifications/INotificationManager.h"
#include "currency/Currencies.h"
#include "currency/IPlayerWallet.h"
#include "log/BDebug.h"
#include "platform/device/UserSettings.h"

namespace QFN {

namespace Property = AnalyticUserProperties;

namespace {

// Gives the payer and whale flags as text, while the notification flags are sent as real truth
// values.
const char* TrueOrFalse(bool value) { return value ? "True" : "False"; }

}  // namespace

void AnalyticsPropertiesMonitor::InitializeByContext(IContext& context) {
    context.Inject(_events, _accountManager, _settings);
    // The location progress and the level ordering are optional, unlike the injected services
    // above, so their uses check for null.
    _locationManager = context.TryResolve<ILocationProgress>();
    _levelsOrderingManager = context.TryResolve<LevelsOrderingManager>();
    // Removing before adding keeps a repeated initialisation from subscribing twice, which would
    // send each level's properties twice. The unlock signal below is handled the same way.
    _events->RemoveListener(this, &AnalyticsPropertiesMonitor::OnLevelPlayed);
    _events->AddListener(this, &AnalyticsPropertiesMonitor::OnLevelPlayed);
    if (_locationManager) {
        _locationManager->LocationUnlocked.RemoveAll(this);
        _locationManager->LocationUnlocked.Add(this, &AnalyticsPropertiesMonitor::OnLocationUnlocked);
    }
}

void AnalyticsPropertiesMonitor::ReleaseByContext(IContext&) {
    if (_events) _events->Unsubscribe(this);
    if (_locationManager) _locationManager->LocationUnlocked.RemoveAll(this);
}

void AnalyticsPropertiesMonitor::UpdatePlayerAnalyticsProperties(const Player* player,
                                                                 const IPlayerWallet* walletManager,
                                                                 INotificationManager* notificationManager) {
    // An empty value clears the property, so players who still carry one of these retired names
    // lose it at the refresh.
    for (const char* retired :
         {Property::IsPayerOld, Property::IsWhaleOld, Property::FacebookID, Property::WalletArt,
          Property::WalletCulture, Property::WalletGreen, Property::WalletLifeInf, Property::CurrentLevelPlayed,
          Property::CurrentLevelTier, Property::CurrentLocationPlayed, Property::PowerUpLineCrush,
          Property::PowerUpBomb, Property::PowerUpLightingStrike})
        Analytics::SetUserProperty(retired, Data());

    if (player) {
        const double total = player->TotalSpendOnIAP();
        Analytics::SetUserProperty(Property::PlayerSegment, Analytics::GetPlayerSegment(total));
        // Any spending makes a payer, and a total of 100 or more also makes a whale: 40 gives True
        // and False, 100 gives True twice.
        Analytics::SetUserProperty(Property::IsPayer, TrueOrFalse(total > 0));
        Analytics::SetUserProperty(Property::IsWhale, TrueOrFalse(total >= 100));
        const bool inGame = _settings->NotificationsON();
        Analytics::SetUserProperty(Property::InGameNotifications, inGame);
        const bool permitted = !notificationManager || notificationManager->GetNotificationStatus();
        Analytics::SetUserProperty(Property::NotificationsPermissions, permitted);
        // Needs both the device's permission and the game's own setting. With the setting on but
        // permission refused, the three properties read true, false, false.
        Analytics::SetUserProperty(Property::NotificationsEnabled, permitted && inGame);
        Analytics::SetUserProperty(Property::NumberAdsWatched, player->GetAdsWatched());
        const PBGame::PBTiersProgression stars = player->GetTiersCurrenciesBalance();
        Analytics::SetUserProperty(Property::StarsBronze, stars.Classic);
        Analytics::SetUserProperty(Property::StarsSilver, stars.Medium);
        Analytics::SetUserProperty(Property::StarsGold, stars.Difficult);
    } else {
        BDebug::LogError(LogCat::General, "Couldn't setup player analytics, IPlayer is null");
    }

    // A wallet that exists but is not built yet is treated like a missing one: its four balances
    // are skipped and the error is logged.
    if (walletManager && walletManager->IsBuilt()) {
        const IPlayerWallet& wallet = *walletManager;
        Analytics::SetUserProperty(Property::WalletRegular, wallet.GetValueFor(WalletCurrencies::REGULAR_CURRENCY));
        Analytics::SetUserProperty(Property::WalletPremium, wallet.GetValueFor(WalletCurrencies::PREMIUM_CURRENCY));
        Analytics::SetUserProperty(Property::WalletVip, wallet.GetValueFor(WalletCurrencies::VIP_CURRENCY));
        Analytics::SetUserProperty(Property::WalletLife, wallet.GetValueFor(WalletCurrencies::LIFE_CURRENCY));
    } else {
        BDebug::LogError(LogCat::General, "Couldn't setup wallet analytics, IWalletBalance is null");
    }

    // From here on the values come from the account profile and local data, so they are sent even
    // when the player or the wallet was missing.
    const TamSprigProfile& profile = _accountManager->Profile();
    Analytics::SetUserProperty(Property::LastLocationUnlocked, profile.LastUnlockedLocationId());
    Analytics::SetUserProperty(Property::HighestPassedLevel, profile.HighestPassedLevelId());
    // The order number falls back to 0 when no level has been passed or no ordering manager
    // exists, so the lookup never gets an empty id.
    Analytics::SetUserProperty(Property::HighestPassedLevelNum,
                               _levelsOrderingManager && !profile.HighestPassedLevelId().empty()
                                   ? _levelsOrderingManager->GetLevelSortOrder(profile.HighestPassedLevelId())
                                   : 0.0f);
    Analytics::SetUserProperty(Property::Trophies, profile.Trophies);
    const LastLevelPlayedData& lastLevel = PlayerProfileLocal::GetLastLevelPlayedData();
    // An empty uid means there is no last level to report, and the properties keep the values sent
    // earlier. Unlike OnLevelPlayed, the refresh does not look at the used mark, so it may send
    // the same level again.
    if (!lastLevel.LevelUid.empty()) SendLastLevel(lastLevel);
}

// Skips an event without a level and one whose data is already marked as used, so only a fresh
// result replaces the last-level properties.
void AnalyticsPropertiesMonitor::OnLevelPlayed(const Map::Location::LevelPlayedEvent& event) {
    // The map asked WasDataUsed before it told of the level.
    if (event.Data.LevelUid.empty() || event.Data.IsMarkedUsed()) return;
    SendLastLevel(event.Data);
}

// The level property carries the marker's uid, while the location is looked up by the level's own
// uid. Without an ordering manager, the location is sent as an empty value, which clears the
// earlier one instead of leaving it beside a newer level.
void AnalyticsPropertiesMonitor::SendLastLevel(const LastLevelPlayedData& lastLevel) {
    Analytics::SetUserProperty(Property::LastLevelPlayed, lastLevel.LastPlayedMarkerUid);
    Analytics::SetUserProperty(Property::LastLevelTier, lastLevel.LevelStage);
    Analytics::SetUserProperty(Property::LastLevelOutcome, ToUnderlying(lastLevel.LevelOutcome));
    Analytics::SetUserProperty(Property::LastLevelNum, lastLevel.LevelNum);
    Analytics::SetUserProperty(
        Property::LastLocationPlayed,
        _levelsOrderingManager ? Data(_levelsOrderingManager->GetLevelLocation(lastLevel.LevelUid)) : Data());
}

// Takes the city from the signal rather than from the profile, which the full refresh reads for
// this same property.
void AnalyticsPropertiesMonitor::OnLocationUnlocked(const std::string& cityUid) {
    Analytics::SetUserProperty(Property::LastLocationUnlocked, cityUid);
}

}  // namespace QFN
