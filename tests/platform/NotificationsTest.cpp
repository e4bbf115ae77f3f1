#include "core/context/ScopedContext.h"
#include "core/device/PlatformUtil.h"
#include "engine/Engine.h"
#include "engine/system/Settings.h"
#include "net/json/IRPCService.h"
#include "platform/notifications/DeviceNotifications.h"
#include "platform/notifications/INotificationFilter.h"
#include "platform/notifications/NotificationManager.h"
#include "platform/notifications/NotificationManagerAndroid.h"
#include "platform/notifications/NotificationService.h"

#include <gtest/gtest.h>

namespace QFN {
namespace {

// Midnight of a day, on the wall clock.
constexpr double Midnight = 20833.0 * 86400;
// Kept as an integer so that delays such as 11 * Hour stay int, the type of the delay being
// tested.
constexpr int Hour = 3600;

FBConfig::LocalPushNotificationsTimingConfigT Window(int minHour, int maxHour, double shift) {
    FBConfig::LocalPushNotificationsTimingConfigT timing;
    timing.Uid = "default";
    timing.MinHour = minHour;
    timing.MaxHour = maxHour;
    timing.NightShiftOffset = shift;
    return timing;
}

// The window includes its lower hour and excludes its upper one. It is the delivery time, now plus
// delay, that is tested, not the present time.
TEST(NotificationTimingTest, DeliveriesOutsideTheDayWindowMoveLater) {
    struct Case {
        const char* what;
        NotificationTiming timing;
        double now;
        int delay;
        int expected;
    };
    // In the first case 21:30 plus one hour is 22:30, past 22, so ten hours are added and delivery
    // falls at 8:30. That is still before the minimum of 9, which shows that the shift is applied
    // once and the result is not tested again. In the last case the window from 0 to 0 contains no
    // hour, so even a noon delivery moves by two hours.
    const Case cases[] = {
        {"half past ten at night goes to half past eight", Window(9, 22, 10), Midnight + 21.5 * Hour, Hour,
         Hour + 10 * Hour},
        {"nine sharp is inside", Window(9, 22, 10), Midnight + 8 * Hour, Hour, Hour},
        {"ten at night sharp is outside", Window(9, 22, 10), Midnight + 21 * Hour, Hour, 11 * Hour},
        {"early morning is outside", Window(9, 22, 10), Midnight + 2 * Hour, Hour, 11 * Hour},
        {"a fractional shift", Window(9, 22, 0.5), Midnight + 23 * Hour, 60, 60 + 1800},
        {"no config leaves it", std::nullopt, Midnight + 23 * Hour, 60, 60},
        {"an empty record leaves it", FBConfig::LocalPushNotificationsTimingConfigT{}, Midnight + 23 * Hour, 60, 60},
        {"no upper bound shifts everything", Window(0, 0, 2), Midnight + 12 * Hour, 60, 60 + 2 * Hour},
    };
    // The case text is printed on failure, since the loop would otherwise not tell which row went
    // wrong.
    for (const Case& c : cases)
        EXPECT_EQ(NotificationManager::CorrectedDelay(c.delay, c.timing, c.now), c.expected) << c.what;
}

// Adding and executing write to one log, so a test can check their order as well as their content.
class RecordingRpc : public IRPCService {
public:
    void AddRequest(RPCRequest request) override {
        log.push_back("add " + request.Name + " " + request.Params.ToJson());
    }
    // The callback is dropped, so no response ever comes back; tests on this class see just the
    // sending side.
    void ExecuteRequests(std::function<void(const Responses&)>) override { log.push_back("execute"); }
    void SetSession(std::string) override {}

    std::vector<std::string> log;
};

// Replaces the real filter with a switch: admit decides the answer, and the lists keep what the
// manager asked for and removed.
class Gate : public INotificationFilter {
public:
    void LoadTimestamps() override {}
    void SaveTimestamps() override {}
    void RemoveTimestamp(std::string_view uid) override { removed.emplace_back(uid); }
    void RemoveAllTimestamps() override { removed.emplace_back("*"); }
    // The question is recorded before the answer is given, so a refused notification still shows
    // up in asked.
    bool TrySetTimestamp(std::string_view uid, int64_t stamp) override {
        asked.emplace_back(uid);
        lastStamp = stamp;
        return admit;
    }

    bool admit = true;
    int64_t lastStamp = 0;
    std::vector<std::string> asked, removed;
};

class NotificationManagerTest : public testing::Test {
protected:
    // The manager gets a plain pointer to rpc, which the fixture owns. Passing no timing leaves
    // delays uncorrected, so the hour at which the tests run does not change their result.
    NotificationManagerTest() { manager.Initialize(&rpc, gate, std::nullopt); }

    // Looks the system up anew on each call and returns a reference to its list, so the contents
    // change under a caller who holds on to it.
    [[nodiscard]] static const std::vector<DeviceNotifications::Entry>& Scheduled() {
        return System<DeviceNotifications>().Scheduled();
    }

    // Declared first so that it is built before the manager and destroyed after it.
    Engine engine;
    RecordingRpc rpc;
    std::shared_ptr<Gate> gate = std::make_shared<Gate>();
    NotificationManager manager;
};

TEST_F(NotificationManagerTest, SchedulesWhatTheFilterAdmitsAndCancelsByIdAcrossRuns) {
    Notification lives = NotificationBuilder()
                             .WitId("LIFES_REFILLED")
                             .WitType("lives")
                             .Title("Lives are full")
                             .Message("Come back")
                             .ScheduleIn(600)
                             .WithBadgeNumber(1)
                             .Build();
    manager.Schedule(lives);
    ASSERT_EQ(Scheduled().size(), 1);
    // A copy, because the system it comes from is replaced further down and the entry is then
    // compared with what was read back.
    const DeviceNotifications::Entry entry = Scheduled()[0];
    EXPECT_EQ(entry.id, DeviceNotifications::IdOf("LIFES_REFILLED"));
    EXPECT_EQ(entry.title, "Lives are full");
    EXPECT_EQ(entry.text, "Come back");
    // The builder was given no icons or channel, so these three values are the defaults.
    EXPECT_EQ(entry.smallIcon, "ic_icon_notif");
    EXPECT_EQ(entry.largeIcon, "large_icon_generic");
    EXPECT_EQ(entry.channel, "channel_id");
    // The same short keys are read back when the app is opened from a notification, so writer and
    // reader must change together.
    EXPECT_EQ(entry.intentData, R"({"id":"LIFES_REFILLED","ty":"lives"})");
    // The filter is asked about the moment of delivery, not the moment of scheduling.
    EXPECT_EQ(entry.fireTime, gate->lastStamp);
    // The caller's notification keeps its relative delay; the absolute time goes into the entry
    // alone.
    EXPECT_EQ(lives.Time, 600);

    manager.ScheduleNotification("TIP_JAR_COMPLETED", "tipJar", "Jar", "Full", 60, 1, "large_icon_cat");
    EXPECT_EQ(Scheduled().back().largeIcon, "large_icon_cat");

    // A later run reads the schedule back, and cancels what an earlier one planned.
    System<DeviceNotifications>() = DeviceNotifications();
    EXPECT_EQ(Scheduled().size(), 2);
    EXPECT_EQ(Scheduled()[0], entry);
    // Works on the freshly loaded system because the number is derived from the text id, so
    // nothing from the earlier run has to be remembered.
    manager.RemovePendingNotification("LIFES_REFILLED");
    ASSERT_EQ(Scheduled().size(), 1);
    EXPECT_EQ(Scheduled()[0].id, DeviceNotifications::IdOf("TIP_JAR_COMPLETED"));
    manager.RemoveAllPendingNotifications();
    EXPECT_TRUE(Scheduled().empty());
    // Cancelling also clears the filter's timestamps, one by its id and then the whole set.
    EXPECT_EQ(gate->removed, (std::vector<std::string>{"LIFES_REFILLED", "*"}));

    gate->admit = false;
    manager.ScheduleNotification("DAILY_D1", "daily", "t", "m", 60, 1, std::nullopt);
    EXPECT_TRUE(Scheduled().empty());
    // Shows that the filter was reached and that its refusal is what kept the list empty.
    EXPECT_EQ(gate->asked.back(), "DAILY_D1");
}

TEST_F(NotificationManagerTest, TheTokenIsStoredAndThenSent) {
    manager.SetNotificationToken("tok", "fcm");
    EXPECT_EQ(manager.GetNotificationToken(), "tok");
    EXPECT_EQ(System<Settings>().GetString(NotificationManager::TokenSetting), "tok");
    // Two entries exactly: the request is queued and then sent at once, without waiting for some
    // later batch.
    ASSERT_EQ(rpc.log.size(), 2);
    EXPECT_NE(rpc.log[0].find("add saveNotificationToken"), std::string::npos);
    EXPECT_NE(rpc.log[0].find("fcm_token"), std::string::npos);
    EXPECT_EQ(rpc.log[1], "execute");
}

TEST_F(NotificationManagerTest, TheOpeningNotificationIsRememberedUntilConsumed) {
    // The first opening wins: "b" is ignored until "a" has been consumed.
    manager.SetNotificationOpen("a", "t1");
    manager.SetNotificationOpen("b", "t2");
    EXPECT_EQ(manager.GetAppOpenNotificationId(), "a");
    EXPECT_EQ(manager.GetAppOpenNotificationType(), "t1");
    // This getter reads the data held by the platform, not the pair stored by SetNotificationOpen,
    // so it is still empty here.
    EXPECT_FALSE(manager.GetAppOpenNotification());
    manager.ConsumeOpenNotification();
    manager.SetNotificationOpen("b", "t2");
    EXPECT_EQ(manager.GetAppOpenNotificationId(), "b");

    System<PlatformPlugin>().lastNotificationData = R"({"id":"LIFES_REFILLED","ty":"lives"})";
    const auto open = manager.GetAppOpenNotification();
    ASSERT_TRUE(open);
    EXPECT_EQ(open->Id, "LIFES_REFILLED");
    EXPECT_EQ(open->NotifType, "lives");
    EXPECT_EQ(open->Action, "");

    // Unreadable data gives no notification and raises no error.
    System<PlatformPlugin>().lastNotificationData = "not json";
    EXPECT_FALSE(manager.GetAppOpenNotification());

    // The plugin still holds the unreadable text, yet the launch intent's data is found. Its
    // actionparams is a number where a text is expected, and comes out as an empty string.
    System<DeviceNotifications>().SetLaunchIntentData(
        R"({"id":"DAILY_D1","ty":"daily","action":"open","actionparams":7})");
    const auto tapped = manager.GetAppOpenNotification();
    ASSERT_TRUE(tapped);
    EXPECT_EQ(tapped->Id, "DAILY_D1");
    EXPECT_EQ(tapped->Action, "open");
    EXPECT_EQ(tapped->ActionParams, "");
}

TEST_F(NotificationManagerTest, ThePermissionSwitchIsStoredAndStartsOn) {
    // Nothing has been stored yet, so this is the default.
    EXPECT_TRUE(manager.GetNotificationStatus());
    manager.SetPushNotificationEnabled(false);
    EXPECT_FALSE(manager.GetNotificationStatus());
    EXPECT_EQ(System<Settings>().GetInt(NotificationManagerAndroid::PermissionsSetting), 0);
    manager.SetOpenStoreFlag(true);
    EXPECT_TRUE(manager.OpenStoreFlag());
}

// Logs the calls that matter at release, in the order they arrive.
class RecordingPush : public FakeNotificationService {
public:
    void UnRegisterNotificationToken() override { calls.emplace_back("unregister token"); }
    void UnRegisterNotificationMessage() override { calls.emplace_back("unregister message"); }
    void SetUserId(const std::string& userId) override { calls.push_back("user " + userId); }
    void Release() override { calls.emplace_back("release"); }

    std::vector<std::string> calls;
};

TEST(NotificationServiceTest, ForwardsToItsProviderAndLetsGoOfItsCallbacksOnRelease) {
    Engine engine;
    const auto provider = std::make_shared<RecordingPush>();
    NotificationService service(provider);
    service.SetUserId("Ann");
    IncrementalContext context;
    service.ReleaseByContext(context);
    // Both registrations are undone before the provider itself is released.
    EXPECT_EQ(provider->calls,
              (std::vector<std::string>{"user Ann", "unregister token", "unregister message", "release"}));

    // A service without a provider must accept the same calls and do nothing.
    NotificationService empty(nullptr);
    empty.RefreshNotificationToken();
    empty.ReleaseByContext(context);
}

}  // namespace
}  // namespace QFN
