#pragma once

#include "core/context/IContext.h"

namespace QFN {

class INotificationManager;

class IAccountManager;
class IEventDispatcher;
class LastLevelPlayedData;
class LevelsOrderingManager;
class ILocationProgress;
class Player;
class UserSettings;
class IPlayerWallet;

namespace Map::Location {
struct LevelPlayedEvent;
}

/// The names of the user properties.
namespace AnalyticUserProperties {
inline constexpr auto PlayerSegment = "player_segment";
inline constexpr auto IsPayer = "is_payer";
inline constexpr auto IsWhale = "is_whale";
inline constexpr auto InGameNotifications = "in_game_notif_settings";
inline constexpr auto NotificationsPermissions = "notif_permissions";
inline constexpr auto NotificationsEnabled = "notifications_enabled";
inline constexpr auto NumberAdsWatched = "number_ads_watched";
inline constexpr auto StarsBronze = "stars_bronze";
inline constexpr auto StarsSilver = "stars_silver";
inline constexpr auto StarsGold = "stars_gold";
inline constexpr auto WalletRegular = "wallet_regular";
inline constexpr auto WalletPremium = "wallet_premium";
inline constexpr auto WalletVip = "wallet_vip";
inline constexpr auto WalletLife = "wallet_life";
inline constexpr auto LastLocationUnlocked = "last_location_unlocked";
inline constexpr auto HighestPassedLevel = "highest_passed_level";
inline constexpr auto HighestPassedLevelNum = "highest_passed_level_num";
inline constexpr auto Trophies = "trophies";
inline constexpr auto LastLevelPlayed = "last_level_uid";
inline constexpr auto LastLevelTier = "last_level_tier";
inline constexpr auto LastLevelOutcome = "last_level_outcome";
inline constexpr auto LastLevelNum = "last_level_num";
inline constexpr auto LastLocationPlayed = "last_location_played";
inline constexpr auto LastPurchaseDate = "last_purchase_date";
inline constexpr auto AppsflyerId = "appsflyer_id";
inline constexpr auto NumberOfFriends = "number_of_friends";
// No longer sent, and cleared at each refresh.
inline constexpr auto IsPayerOld = "IsPayer";
inline constexpr auto IsWhaleOld = "IsWhale";
inline constexpr auto FacebookID = "FacebookID";
inline constexpr auto WalletArt = "wallet_art";
inline constexpr auto WalletCulture = "wallet_culture";
inline constexpr auto WalletGreen = "wallet_green";
inline constexpr auto WalletLifeInf = "wallet_life_inf";
inline constexpr auto CurrentLevelPlayed = "current_level_played";
inline constexpr auto CurrentLevelTier = "current_level_tier";
inline constexpr auto CurrentLocationPlayed = "current_location_played";
inline constexpr auto PowerUpLineCrush = "powerup_linecrush";
inline constexpr auto PowerUpBomb = "powerup_bomb";
inline constexpr auto PowerUpLightingStrike = "powerup_lightningstrike";
}  // namespace AnalyticUserProperties

/// Keeps the user properties that describe the player current: all of them at a few moments of the app's life, and
/// the last level and city as soon as they change. A service of the global context.
class AnalyticsPropertiesMonitor : public ContextService {
public:
    void InitializeByContext(IContext& context) override;
    void ReleaseByContext(IContext& context) override;

    /// Sends them all. The player or the wallet may be missing, which is logged, and the rest is sent. Without a
    /// notification manager, the device counts as letting the game notify.
    void UpdatePlayerAnalyticsProperties(const Player* player, const IPlayerWallet* walletManager,
                                         INotificationManager* notificationManager = nullptr);
    void OnLevelPlayed(const Map::Location::LevelPlayedEvent& event);
    void OnLocationUnlocked(const std::string& cityUid);

private:
    void SendLastLevel(const LastLevelPlayedData& lastLevel);

    Service<IEventDispatcher> _events;
    Service<ILocationProgress> _locationManager;
    Service<LevelsOrderingManager> _levelsOrderingManager;
    Service<IAccountManager> _accountManager;
    Service<UserSettings> _settings;
};

}  // namespace QFN
