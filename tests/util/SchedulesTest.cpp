/*
 * Checks when scheduled events open and close, with a clock that stands still at a chosen time.
 * Record carries the fields of a schedule and Clock the data of the player's timeline; the
 * utilities get both, so each row of the table gives a time and the window expected around it.
 * Broken schedules are checked apart, by the errors they log.
 */
#include "base/Log.h"
#include "util/SchedulableConfigUtils.h"

namespace QFN {
namespace {

using namespace std::chrono;

/// The first of January 2024 was a Monday.
DateTime Day(int day, seconds time = {}) { return sys_days(2024y / 1 / day) + time; }
constexpr seconds Opening = 10h + 30min;

// The relative timeline starts on day 1, repeats after 10 days and has 3 days before the event, so
// a relative event starts on days 4, 14 and 24.
struct Clock : ISchedulableDataProvider {
    DateTime now;
    explicit Clock(DateTime time) : now(time) {}
    DateTime GetCurrentUtcDateTime() const override { return now; }
    int TotalRelativeDuration() const override { return 10; }
    int GetTotalPrecedingDuration(int) const override { return 3; }
    DateTime GetRelativeTimelineStart() const override { return Day(1); }
    std::pair<int, int> GetUtcHourAndMinuteToStart() const override { return {10, 30}; }
};

struct Record {
    struct Date {
        int Day, Month, Year;
    };
    std::string SchedulingType;
    int DurationInDays;
    std::optional<Date> AbsoluteStartTime;
    std::string Uid = "fair", WeekdaysSchedule = "friday,Saturday,Sunday";
    int RelativeSortIndex = 0;
};

TEST(Schedules, EveryKindKnowsItsWindows) {
    const Record relative{"Relative", 2}, weekly{"Weekday", 3}, debug{"Debug", 15},
        absolute{"Absolute", 1, {{9, 1, 2024}}};
    // The weekly event starts on Friday the 5th at 10:30 and runs three days; the Saturday and
    // Sunday in its list start no window of their own. A new window counts from a full minute
    // after the start: 40 seconds past 10:30 on the 12th, the last start is still the 5th. The end
    // itself is outside, as the absolute row shows.
    const struct {
        Record config;
        DateTime now;
        bool open;
        DateTime last, next, end;
        seconds left;
    } cases[] = {
        {relative, Day(13, 12h), false, Day(4), Day(14), Day(16), {}},
        {relative, Day(15), true, Day(14), Day(24), Day(16), 24h},
        {relative, Day(17), false, Day(14), Day(24), Day(26), {}},
        {weekly, Day(6, Opening), true, Day(5, Opening), Day(12, Opening), Day(8, Opening), 48h},
        {weekly, Day(8, 12h), false, Day(5, Opening), Day(12, Opening), Day(15, Opening), {}},
        {weekly, Day(12, Opening + 40s), false, Day(5, Opening), Day(12, Opening), Day(15, Opening), {}},
        {weekly, Day(12, Opening + 1min), true, Day(12, Opening), Day(19, Opening), Day(15, Opening), 72h - 1min},
        {debug, Day(2, 37min + 20s), true, Day(2, 30min), Day(2, 45min), Day(2, 45min), 7min + 40s},
        {absolute, Day(10, Opening), false, Day(9, Opening), Day(9, Opening), Day(10, Opening), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.config.SchedulingType + " at " + FormatDateTime(c.now));
        const Clock clock(c.now);
        EXPECT_EQ(SchedulableConfigUtils::DoesMyTimeSpanContain(c.config, clock, c.now), c.open);
        EXPECT_EQ(SchedulableConfigUtils::GetLastStartTime(c.config, clock), c.last);
        EXPECT_EQ(SchedulableConfigUtils::GetNextStartTime(c.config, clock), c.next);
        EXPECT_EQ(SchedulableConfigUtils::GetNextEndTime(c.config, clock), c.end);
        EXPECT_EQ(SchedulableConfigUtils::GetTimeLeft(c.config, clock), c.left);
    }
    // The time asked about is the third argument, not the clock's. The window ended at 10:30, and
    // 11:00 is 1800 seconds later, within the 3600 allowed after it.
    EXPECT_TRUE(SchedulableConfigUtils::DoesMyTimeSpanContain(absolute, Clock(Day(1)), Day(10, 11h), 0, 3600));
}

TEST(Schedules, BrokenOnesAreLoggedAndNeverOpen) {
    const Log::Capture log;
    const Clock clock(Day(5));
    for (const Record& config : {Record{"None", 1}, Record{"Absolute", 1}, Record{"Absolute", 1, {{31, 2, 2024}}},
                                 Record{.SchedulingType = "Weekday", .DurationInDays = 1, .WeekdaysSchedule = ""}})
        EXPECT_FALSE(SchedulableConfigUtils::DoesMyTimeSpanContain(config, clock, clock.now));
    // One error for each config: an unknown type, no date, the 31st of February and no weekdays.
    EXPECT_EQ(log.errors.size(), 4);
    EXPECT_THROW((void)SchedulableConfigUtils::GetTimeLeft(Record{"weekday", 3}, clock), std::invalid_argument);
}

}  // namespace
}  // namespace QFN
