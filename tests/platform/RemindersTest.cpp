/*
 * Runs the scheduler's reminder pass in a started game and checks what it sends and what it plans
 * on the device. Each test first arranges the state that the pass reads, such as lives, config
 * records, the clock or the levels won, then calls Schedule and looks entries up by id. The Time
 * of a sent entry is a delay in seconds from now, while the device's fireTime is a point in Unix
 * time. Expected delays are worked out from the same managers, with a second's tolerance for the
 * time that passes in between.
 */
#include <gmock/gmock.h>

#include "account/player/IPlayerManager.h"
#include "app/AppController.h"
#include "core/localization/ILocalizationManager.h"
#include "economy/lives/LivesManager.h"
#include "engine/runtime/Runtime.h"
#include "engine/system/FileSystem.h"
#include "engine/system/Settings.h"
#include "liveops/daily/DailyEventManager.h"
#include "liveops/events/IGameEventManager.h"
#include "liveops/reminders/LocalNotificationsScheduler.h"
#include "liveops/trivia/DailyTriviaManager.h"
#include "net/TimeManager.h"
#include "platform/notifications/DeviceNotifications.h"
#include "support/GameFixture.h"
#include "util/DateTime.h"
#include "world/WinParis.h"
#include "world/cities/LocationManager.h"

namespace QFN {
namespace {

class RemindersTest : public GameFixture {
protected:
    void SetUp() override { Start(); }

    LocalNotificationsScheduler& Scheduler() {
        auto* scheduler = App().Managers().Find<LocalNotificationsScheduler>();
        // An ASSERT would need a function that returns void, so the check here is an EXPECT.
        EXPECT_TRUE(scheduler);
        return *scheduler;
    }
};

TEST_F(RemindersTest, ThePassSendsTheDailyComeBackRemindersAndPlansFullLivesOnTheDevice) {
    // Empties the device's list, so that the entry found below was planned after this point.
    System<DeviceNotifications>().CancelAll();
    // Full lives plan no refill reminder, so one has to be missing.
    Resolve<LivesManager>().SpendLife(true);
    Scheduler().Schedule();

    const auto& sent = Scheduler().SentLast();
    // Asserted because index 14 is read below.
    ASSERT_GE(sent.size(), 15);
    EXPECT_EQ(sent[0].Id, "DAILY_D1");
    EXPECT_TRUE(sent[0].ParamsConfigBased);
    EXPECT_EQ(sent[14].Id, "DAILY_D90");
    // The first reminder comes after one day, so its delay is the length of a day: with 86,400
    // seconds, the ninetieth day is 7,776,000 seconds away.
    EXPECT_EQ(sent[14].Time, 90 * sent[0].Time);

    const auto& device = System<DeviceNotifications>().Scheduled();
    const auto lives =
        std::ranges::find(device, DeviceNotifications::IdOf("LIFES_REFILLED"), &DeviceNotifications::Entry::id);
    ASSERT_NE(lives, device.end());
    EXPECT_GT(lives->fireTime, static_cast<int64_t>(Time::UnixNow()));
}

TEST_F(RemindersTest, TheDailyRemindersTakeTheLengthOfTheirDayFromTheRecordDefaultOnly) {
    // Serves the record, runs the pass again and returns the delay of the first daily reminder,
    // which equals one configured day.
    const auto firstDay = [&](std::string_view records) {
        ServeConfig("LocalPushNotificationsTimingConfig", records);
        Scheduler().Schedule();
        return Scheduler().SentLast().at(0).Time;
    };
    EXPECT_EQ(firstDay("default: {SecondsInNotifDay: 100}"), 100);
    // The record's name is matched by case: under "Default" the value 100 is not found, the length
    // reads as 0, and the pass puts 86400 in its place and logs an error.
    EXPECT_EQ(firstDay("Default: {SecondsInNotifDay: 100}"), 86400);
    EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("Seconds in notif day is 0, 86400 is set instead")));
    // Leaving the game plans the reminders once more.
    firstDay("default: {SecondsInNotifDay: 86400}");
}

TEST_F(RemindersTest, FullLivesPlanNothingAndLeavingWithTheSwitchOffClearsTheDevice) {
    Scheduler().Schedule();
    for (const auto& entry : System<DeviceNotifications>().Scheduled())
        EXPECT_NE(entry.id, DeviceNotifications::IdOf("LIFES_REFILLED"));

    // Sent to the device directly, not by the scheduler, to show that the removal clears the whole
    // list and not just the reminders of the last pass.
    System<DeviceNotifications>().Send({.id = 7, .title = "stale"});
    Scheduler().RemoveAllPendingNotifications();
    EXPECT_TRUE(System<DeviceNotifications>().Scheduled().empty());
}

// A schedule file that grew without bound is read, and written again, in bounded time: at most so many entries are
// kept, and a file far larger than those take is not read at all.
TEST_F(RemindersTest, ReadsAScheduleFileOfAnySizeInBoundedTime) {
    FileSystem& files = System<FileSystem>();
    const Path file = files.PersistentFolder() / DeviceNotifications::FileName;
    // Roughly 100 KB and several megabytes of JSON, to try both the bound on entries and the one
    // on the file.
    for (const int64_t entries : {3'000, 200'000}) {
        Data::List list;
        for (int64_t id = 0; id < entries; ++id) list.push_back(Data::Map{{"id", id}, {"title", "t"}, {"fireTime", 1}});
        files.Write(file, AsBytes(Data(std::move(list)).ToJson()));
        // The clock starts before the object is built, so reading the old file counts towards the
        // limit along with the write.
        const auto start = std::chrono::steady_clock::now();
        DeviceNotifications schedule;
        schedule.Send({.id = -1, .title = "new"});
        // One more than the bound, for the entry just sent on top of those kept from the file.
        EXPECT_LE(schedule.Scheduled().size(), DeviceNotifications::MostEntries + 1) << entries;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << entries;
        // What is written must stay within the size that will be read, or the next start would
        // skip the file.
        EXPECT_LE(files.SizeOf(file), DeviceNotifications::LargestFile);
    }
}

// Returns the first entry with the id, or null. The pointer leads into the given vector, so it
// must not be used once that list is filled anew.
const RPC::Core::NotificationData* Find(const std::vector<RPC::Core::NotificationData>& sent, std::string_view id) {
    const auto found = std::ranges::find_if(sent, [id](const auto& entry) { return entry.Id == id; });
    return found == sent.end() ? nullptr : &*found;
}

TEST_F(RemindersTest, EventsAreAnnouncedAtTheirStartAndBeforeTheirEnd) {
    // A Tuesday noon, when the tulip fair (Monday to Thursday) has more than the notice's lead to run: the fair's end
    // is announced only then.
    const auto noon = static_cast<double>(
        ToUnixTimeSeconds(std::chrono::sys_days{std::chrono::year{2026} / 12 / 29} + std::chrono::hours{12}));
    // The device's clock is moved by a difference and the server's is set outright, so both stand
    // at the same noon. Moving one alone would leave the pass and the expectations below on
    // different dates.
    Runtime::Current().ShiftDate(noon - Time::UnixNow());
    Resolve<TimeManager>().SetLastServerTimeStamp(noon);
    Scheduler().Schedule();
    const auto& sent = Scheduler().SentLast();
    auto& events = Resolve<IGameEventManager>();
    const DateTime now = Resolve<TimeManager>().GetCurrentDateTime();
    // The notice comes this many seconds before the end: with 100,000 seconds to run and a lead of
    // 3,600, the delay would be 96,400.
    const int lead = events.TimeBeforeEventEndNotification();

    // The id ends in the event's uid in capitals.
    const auto* weekly = Find(sent, "GAME_EVENT_END_NOTIFICATION_WEEKLYLEADERBOARD");
    ASSERT_TRUE(weekly);
    EXPECT_FALSE(weekly->ParamsConfigBased);
    EXPECT_EQ(weekly->CustomTitle, "The weekly leaderboard closes soon!");
    const auto untilEnd = TotalSeconds(events.FindGameEventByUid("weeklyleaderboard")->GetNextEndTime() - now);
    EXPECT_NEAR(static_cast<double>(weekly->Time), untilEnd - lead, 1.0);

    const auto* fair = Find(sent, "GAME_EVENT_END_NOTIFICATION_TULIPFAIR");
    ASSERT_TRUE(fair);
    EXPECT_EQ(fair->CustomMessage, "Tulip Fair ends soon. Come and collect your rewards!");
    // Races are announced at their start too, each once.
    EXPECT_EQ(std::ranges::count_if(
                  sent, [](const auto& entry) { return entry.Id == "GAME_EVENT_START_NOTIFICATION_WORLDRACE"; }),
              1);
}

TEST_F(RemindersTest, EachComingTriviaOfTheCycleGetsItsDay) {
    // The city's state is set up before its levels are marked as won.
    Resolve<LocationManager>().InitStateOfLocation("paris");
    WinParis(Resolve<LocationManager>(), Resolve<IPlayerManager>().Player(), 1, 12);
    Resolve<TimeManager>().SetLastServerTimeStamp(std::floor(Time::UnixNow()));
    auto& trivia = Resolve<DailyTriviaManager>();
    // Puts the cycle at its first day, so that every later trivia is still to come.
    trivia.SetTriviaDay(0);
    ASSERT_TRUE(trivia.IsInitialized());
    Scheduler().Schedule();

    const auto& sent = Scheduler().SentLast();
    const size_t count = trivia.OrderedTrivias().size();
    // Ids count from 1 and the list from 0, so DAILY_TRIVIA_2 belongs to element 1. The first
    // trivia is already running and gets no reminder.
    for (size_t day = 2; day <= count; ++day) {
        const auto* entry = Find(sent, fmt::format("DAILY_TRIVIA_{}", day));
        ASSERT_TRUE(entry) << day;
        EXPECT_EQ(entry->CustomTitle, "Today's trivia question is ready!");
        EXPECT_EQ(entry->CustomMessage, Resolve<ILocalizationManager>().getLocalizedText(
                                            trivia.OrderedTrivias()[day - 1]->NotificationDescription));
        EXPECT_THAT(entry->CustomIcon, testing::EndsWith("notifications/Captain_519x519.png"));
        // The second trivia, for instance, is due 2 * 86,400 = 172,800 seconds after the start of
        // the cycle, less the time already gone.
        EXPECT_NEAR(
            static_cast<double>(entry->Time),
            trivia.CycleStartDate() + 86400.0 * static_cast<double>(day) - Resolve<TimeManager>().CurrentTimeStamp(),
            1.0);
    }
    // The loop would not notice an entry too many, so both ends of the range are checked here.
    EXPECT_FALSE(Find(sent, "DAILY_TRIVIA_1"));
    EXPECT_FALSE(Find(sent, fmt::format("DAILY_TRIVIA_{}", count + 1)));
}

TEST_F(RemindersTest, TheNextDailyTourIsAnnouncedWithItsNameOnceTheTourIsOpen) {
    // The pass runs first in a new game, where no tour is open, to show that the reminder found
    // later comes from opening it.
    Scheduler().Schedule();
    EXPECT_FALSE(Find(Scheduler().SentLast(), "DAILY_EVENT_NEXT_START"));

    Resolve<LocationManager>().InitStateOfLocation("paris");
    WinParis(Resolve<LocationManager>(), Resolve<IPlayerManager>().Player(), 1, 40);
    auto& tours = Resolve<DailyEventManager>();
    // Has the manager choose its tour now that the levels are won; the second pass and the checks
    // below need one to be present.
    tours.UpdateCurrentDailyEvent();
    ASSERT_TRUE(tours.DailyEvent());
    Scheduler().Schedule();
    const auto* tour = Find(Scheduler().SentLast(), "DAILY_EVENT_NEXT_START");
    ASSERT_TRUE(tour);
    EXPECT_EQ(tour->CustomTitle, "A new daily tour is here!");
    EXPECT_EQ(tour->CustomMessage, Resolve<ILocalizationManager>().getLocalizedText(tours.GetNextEventLocKey()) +
                                       " has begun: come and play!");
    EXPECT_EQ(tour->CustomAction, "modal");
    EXPECT_EQ(tour->CustomActionParams, "action=OpenDailyEventModal");
    EXPECT_NEAR(static_cast<double>(tour->Time), TotalSeconds(tours.DailyEvent()->RemainingTimeUntilNextEvent()), 1.0);
}

}  // namespace
}  // namespace QFN
