/*
 * Follows push notifications through a running game and its built-in server: the device token
 * going up, reminders being planned, and pushes coming back down to open the game or carry out a
 * link. Pushes are either delivered directly through CloudPlatform or sent by the server when a
 * plan is due. Most steps cross threads or frames, so the tests wait on conditions rather than
 * check at once. The manager remembers the opening notification until it is consumed, which
 * affects the order of deliveries within a test.
 */
#include <gmock/gmock.h>

#include "core/device/MultiDevice.h"
#include "core/notifications/INotificationManager.h"
#include "engine/runtime/Tasks.h"
#include "engine/system/Settings.h"
#include "liveops/reminders/LocalNotificationsScheduler.h"
#include "net/RpcCommandManager.h"
#include "net/RpcCommands.h"
#include "net/commands/CoreCommands.h"
#include "platform/cloud/CloudPlatform.h"
#include "platform/push/FirebaseNotificationService.h"
#include "server/StandInServer.h"
#include "support/GameFixture.h"
#include "support/RecordedAnalytics.h"
#include "ui/deeplink/IDeepLinkManager.h"

namespace QFN {
namespace {

class PushTest : public GameFixture {
protected:
    // Finishes background work and runs twenty frames before it reads, so calling it inside a wait
    // also moves the game forward. The current user's id is bound to ?1, and every query has to
    // use it that way.
    std::vector<Server::Database::Row> Rows(const char* sql) {
        System<Workers>().Flush();
        Frames(20);
        return game->BuiltInServer()->GetBackend().Query(sql, {MultiDevice::GetUserId()});
    }
};

TEST_F(PushTest, TheDevicesTokenReachesTheServerAndIsKeptForTheNextRun) {
    Start();
    // The token arrives some time after the start, so its setting is the sign that it is there.
    Await("the token",
          [] { return !System<Settings>().GetString(FirebaseNotificationService::CachedFcmTokenKey).empty(); });
    const std::string token = System<Settings>().GetString(FirebaseNotificationService::CachedFcmTokenKey);
    EXPECT_EQ(System<Settings>().GetInt(FirebaseNotificationService::PermissionModalKey), 1);
    // The manager, the settings and, further down, the server must agree on one token.
    EXPECT_EQ(Resolve<INotificationManager>().GetNotificationToken(), token);
    Await("the server", [&] { return !Rows("SELECT token FROM push_tokens WHERE uid = ?1").empty(); });
    EXPECT_EQ(Rows("SELECT token FROM push_tokens WHERE uid = ?1").front()["token"].AsString(), token);

    // The plan of reminders that leaving sends is what the server will push.
    App().Managers().Find<LocalNotificationsScheduler>()->Schedule();
    Await("the plan", [&] { return !Rows("SELECT id FROM push_plans WHERE uid = ?1 AND id = 'DAILY_D1'").empty(); });
}

TEST_F(PushTest, ATappedPushIsTheOpeningNotificationAndALinkPushIsCarriedOut) {
    Start();
    auto& cloud = System<CloudPlatform>();
    // A push with an empty id is ignored as a whole; its type is not remembered either.
    cloud.Deliver({{"id", ""}, {"ty", "lives"}});
    EXPECT_EQ(Resolve<INotificationManager>().GetAppOpenNotificationType(), "");

    cloud.Deliver({{"id", "LIFES_REFILLED"}, {"ty", "lives"}});
    EXPECT_EQ(Resolve<INotificationManager>().GetAppOpenNotificationId(), "LIFES_REFILLED");
    // Without this the first id would stay in place, since a later one does not replace it.
    Resolve<INotificationManager>().ConsumeOpenNotification();

    cloud.Deliver(
        {{"id", "PROMO_1"}, {"ty", "deeplink"}, {"action", "promo"}, {"actionparams", "action=OpenSettingsModal"}});
    const auto& link = Resolve<Deeplink::IDeepLinkManager>().CurrentDeepLink();
    ASSERT_TRUE(link);
    // The address is built from the action, "promo", with the parameters after the question mark.
    EXPECT_EQ(link->Url, "tamsprig://promo?action=OpenSettingsModal");
    EXPECT_EQ(link->Type, Deeplink::DeepLinkType::Promo);
}

// A return names the push that brought the player back, and none when the player came back by themselves.
TEST_F(PushTest, TheReturnNamesTheNotificationThatOpenedTheGameOrNone) {
    Start();
    const auto analytics = RecordedAnalytics::Add();
    // Plays one absence: focus is lost, a push may arrive, the clock moves on by 60, and focus
    // returns. The result is the id and type in the resume event, as JSON texts.
    const auto comeBack = [&](const Data::Map& push) {
        SetFocus(false);
        if (!push.empty()) System<CloudPlatform>().Deliver(push);
        Runtime::Current().ShiftDate(60);
        SetFocus(true);
        const auto isResume = [](const std::string& event) { return event.starts_with("resume "); };
        Await("the return", [&] { return std::ranges::any_of(analytics->events, isResume); });
        const std::string event = *std::ranges::find_if(analytics->events, isResume);
        // Cleared so that the next return cannot find this resume event and pass on old values.
        analytics->events.clear();
        // sizeof counts the closing zero: six letters and one make 7, which is also the length of
        // "resume " with its space, so the text from there on is the JSON.
        const Data resume = *Data::FromJson(event.substr(sizeof("resume")));
        return std::pair(resume["notification_id"].ToJson(), resume["notification_type"].ToJson());
    };
    using Named = std::pair<std::string, std::string>;
    // A missing value is written as null without quotes, while a real id keeps its quotes, so the
    // two cannot be confused.
    const Named none{"null", "null"};
    EXPECT_EQ(comeBack({}), none);
    EXPECT_EQ(comeBack({{"id", "LIFES_REFILLED"}, {"ty", "lives"}}), Named(R"("LIFES_REFILLED")", R"("lives")"));
    // The second return named a push, and this one must not inherit it.
    EXPECT_EQ(comeBack({}), none);
}

TEST_F(PushTest, APlannedPushReachesTheDeviceWhenItsTimeComes) {
    Start();
    // The server needs the device's token before it has anywhere to send the push.
    Await("the server to know the device",
          [&] { return !Rows("SELECT token FROM push_tokens WHERE uid = ?1").empty(); });
    std::vector<RPC::Core::NotificationData> plan{{.Id = "DAILY_EVENT_NEXT_START",
                                                   .Time = 15,
                                                   .CustomTitle = "Soon",
                                                   .CustomMessage = "Come",
                                                   .CustomAction = "promo",
                                                   .CustomActionParams = "action=OpenSettingsModal"}};
    RpcCommands::Send<ScheduleNotificationsCommand>(plan);
    // Sends the command now instead of leaving it in the queue, so the planned time starts to run
    // from here.
    Resolve<RpcCommandManager>().SendAll();
    Pass(5);
    // 5 of the planned 15 have passed, so nothing may have arrived yet.
    EXPECT_EQ(Resolve<INotificationManager>().GetAppOpenNotificationId(), "");
    Await("the push",
          [&] { return Resolve<INotificationManager>().GetAppOpenNotificationId() == "DAILY_EVENT_NEXT_START"; });
    const auto& link = Resolve<Deeplink::IDeepLinkManager>().CurrentDeepLink();
    ASSERT_TRUE(link);
    // The custom action and parameters of the plan come back as the same kind of link that a
    // direct push gives.
    EXPECT_EQ(link->Url, "tamsprig://promo?action=OpenSettingsModal");
    // It is sent once.
    EXPECT_TRUE(Rows("SELECT id FROM push_plans WHERE uid = ?1").empty());
}

}  // namespace
}  // namespace QFN
