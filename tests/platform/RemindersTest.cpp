#include "app/AppController.h"
#include "economy/lives/LivesManager.h"
#include "engine/system/Settings.h"
#include "platform/notifications/DeviceNotifications.h"
#include "platform/notifications/LocalNotificationsScheduler.h"
#include "support/GameFixture.h"

namespace QFN {
namespace {

class RemindersTest : public GameFixture {
protected:
    void SetUp() override { Start(); }

    LocalNotificationsScheduler& Scheduler() {
        auto* scheduler = App().Managers().Find<LocalNotificationsScheduler>();
        EXPECT_TRUE(scheduler);
        return *scheduler;
    }
};

TEST_F(RemindersTest, ThePassSendsTheDailyComeBackRemindersAndPlansFullLivesOnTheDevice) {
    System<DeviceNotifications>().CancelAll();
    Resolve<LivesManager>().SpendLife(true);
    Scheduler().Schedule();

    const auto& sent = Scheduler().SentLast();
    ASSERT_GE(sent.size(), 15);
    EXPECT_EQ(sent[0].Id, "DAILY_D1");
    EXPECT_TRUE(sent[0].ParamsConfigBased);
    EXPECT_EQ(sent[14].Id, "DAILY_D90");
    EXPECT_EQ(sent[14].Time, 90 * sent[0].Time);

    const auto& device = System<DeviceNotifications>().Scheduled();
    const auto lives =
        std::ranges::find(device, DeviceNotifications::IdOf("LIFES_REFILLED"), &DeviceNotifications::Entry::id);
    ASSERT_NE(lives, device.end());
    EXPECT_GT(lives->fireTime, static_cast<int64_t>(Time::UnixNow()));
}

TEST_F(RemindersTest, FullLivesPlanNothingAndLeavingWithTheSwitchOffClearsTheDevice) {
    Scheduler().Schedule();
    for (const auto& entry : System<DeviceNotifications>().Scheduled())
        EXPECT_NE(entry.id, DeviceNotifications::IdOf("LIFES_REFILLED"));

    System<DeviceNotifications>().Send({.id = 7, .title = "stale"});
    Scheduler().RemoveAllPendingNotifications();
    EXPECT_TRUE(System<DeviceNotifications>().Scheduled().empty());
}

}  // namespace
}  // namespace QFN
