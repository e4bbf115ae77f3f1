#include "account/player/IPlayerManager.h"
#include "account/player/PlayerProfileLocal.h"
#include "core/events/IEventDispatcher.h"
#include "core/notifications/INotificationManager.h"
#include "economy/wallet/WalletManager.h"
#include "platform/ads/AdsManager.h"
#include "platform/analytics/AnalyticsPropertiesMonitor.h"
#include "platform/device/UserSettings.h"
#include "support/GameFixture.h"
#include "support/RecordedAnalytics.h"
#include "world/cities/LocationManager.h"
#include "world/map/location/LocationController.h"

namespace QFN {
namespace {

TEST(PlayerSegment, FollowsWhatThePlayerHasPaid) {
    // The last two cases pin a limit: a total of exactly 500 still belongs to the lower segment,
    // and 500.5 is past it.
    const std::pair<double, const char*> cases[] = {
        {0, "player"}, {0.99, "coffeebuyers"}, {5, "coffeebuyers"},      {20, "supporters"},
        {100, "fans"}, {500, "superfans"},     {500.5, "superfans_plus"}};
    for (const auto& [total, segment] : cases) EXPECT_EQ(Analytics::GetPlayerSegment(total), segment) << total;
}

class UserPropertiesTest : public GameFixture {
protected:
    // The order matters: the recording is added once the game is launched, but before Start, whose
    // first properties it has to hear.
    void SetUp() override {
        Launch();
        analytics = RecordedAnalytics::Add();
        Start();
    }

    AnalyticsPropertiesMonitor& Monitor() { return Resolve<AnalyticsPropertiesMonitor>(); }
    // Indexing adds an empty entry for a name never sent, so ask contains() before reading the
    // same name through this.
    std::string& Property(const std::string& name) { return analytics->properties[name]; }

    std::shared_ptr<RecordedAnalytics> analytics;
};

TEST_F(UserPropertiesTest, TheStartSendsThePlayerTheWalletAndTheProfileAndClearsTheRetiredOnes) {
    EXPECT_EQ(Property("player_segment"), "\"player\"");
    // The payer flag travels as a quoted word, unlike the bare true of the notification setting
    // below.
    EXPECT_EQ(Property("is_payer"), "\"False\"");
    EXPECT_EQ(Property("in_game_notif_settings"), "true");
    EXPECT_EQ(Property("wallet_regular"), std::to_string(Resolve<IWalletManager>().Balance().GetValueFor("regular")));
    // The retired name IsPayer is cleared while is_payer carries the value.
    EXPECT_EQ(Property("IsPayer"), "null");
    EXPECT_EQ(Property("powerup_lightningstrike"), "null");
    EXPECT_TRUE(analytics->properties.contains("trophies"));
}

TEST_F(UserPropertiesTest, NotificationsAreEnabledOnlyWhenTheDeviceAndTheGameBothLetThem) {
    auto& notifications = Resolve<INotificationManager>();
    EXPECT_EQ(Property("notif_permissions"), "true");
    EXPECT_EQ(Property("notifications_enabled"), "true");
    // The device's permission goes first and takes both properties down. Then the permission
    // returns and the game's own switch is turned off, which lowers only notifications_enabled.
    notifications.SetPushNotificationEnabled(false);
    Monitor().UpdatePlayerAnalyticsProperties(&Resolve<IPlayerManager>().Player(), nullptr, &notifications);
    EXPECT_EQ(Property("notif_permissions"), "false");
    EXPECT_EQ(Property("notifications_enabled"), "false");
    notifications.SetPushNotificationEnabled(true);
    Resolve<UserSettings>().ToggleNotifications();
    Monitor().UpdatePlayerAnalyticsProperties(&Resolve<IPlayerManager>().Player(), nullptr, &notifications);
    EXPECT_EQ(Property("notif_permissions"), "true");
    EXPECT_EQ(Property("notifications_enabled"), "false");
    // The updates above pass no wallet, which is logged as an error; those lines are expected
    // here.
    std::ignore = TakeErrors();
}

TEST_F(UserPropertiesTest, ARewardedAdCountsItselfAndAsksTheDeviceAboutNotifications) {
    // No update is asked for after this change, so the new values below can only come from the
    // rewarded ad.
    Resolve<INotificationManager>().SetPushNotificationEnabled(false);
    // OnRewarded is called on the concrete class; the cast of a reference throws if another
    // implementation is registered.
    auto& ads = dynamic_cast<AdsManager&>(Resolve<IAdsManager>());
    ads.OnRewarded(nullptr, "regular", 10);
    Frames(2);
    EXPECT_EQ(Property("number_ads_watched"), "1");
    EXPECT_EQ(Property("notif_permissions"), "false");
    EXPECT_EQ(Property("notifications_enabled"), "false");
}

TEST_F(UserPropertiesTest, AMissingPlayerOrWalletSkipsOnlyItsOwnProperties) {
    Resolve<UserSettings>().ToggleNotifications();
    // Cleared so that contains() tells what the next call sends, not what the start left behind.
    analytics->properties.clear();
    Monitor().UpdatePlayerAnalyticsProperties(nullptr, &Resolve<IWalletManager>());
    EXPECT_FALSE(analytics->properties.contains("player_segment"));
    EXPECT_TRUE(analytics->properties.contains("wallet_life"));

    Monitor().UpdatePlayerAnalyticsProperties(&Resolve<IPlayerManager>().Player(), nullptr);
    EXPECT_EQ(Property("in_game_notif_settings"), "false");
    EXPECT_EQ(Property("FacebookID"), "null");
    // One error for each call, in order: the first had no player, the second no wallet.
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("IPlayer is null"),
                                                   testing::HasSubstr("IWalletBalance is null")));
}

TEST_F(UserPropertiesTest, TheLastLevelAndCityFollowAtOnceButNotAReplayedLevel) {
    Resolve<ILocationManager>().LocationUnlocked("newyork");
    EXPECT_EQ(Property("last_location_unlocked"), "\"newyork\"");

    LastLevelPlayedData lastLevel;
    lastLevel.LevelUid = lastLevel.LastPlayedMarkerUid = "paris3";
    lastLevel.LevelStage = 2;
    lastLevel.LevelOutcome = LevelOutcome::Win;
    lastLevel.LevelNum = 3;
    auto& events = Resolve<IEventDispatcher>();
    // No frame runs between the event and the checks, so the properties must be set while it is
    // being delivered.
    events.TriggerEvent(Map::Location::LevelPlayedEvent(lastLevel));
    EXPECT_EQ(Property("last_level_uid"), "\"paris3\"");
    EXPECT_EQ(Property("last_location_played"), "\"paris\"");
    EXPECT_EQ(Property("last_level_outcome"), "1");

    lastLevel.LevelUid = lastLevel.LastPlayedMarkerUid = "paris4";
    // Data marked as used must be passed over, so the uid stays at paris3 although the event names
    // paris4.
    lastLevel.MarkAsUsed();
    events.TriggerEvent(Map::Location::LevelPlayedEvent(lastLevel));
    EXPECT_EQ(Property("last_level_uid"), "\"paris3\"");
}

}  // namespace
}  // namespace QFN
