/*
 * Turns an event's schedule record into answers about its window by passing the record and the
 * provider's clock to the shared schedule routines. The constructor parses the scheduling type
 * once, and the queries that go to those routines first check it, answering with a closed window,
 * no time left or MinDateTime when it is None. Progress, EndOf and StartsOtherThan add their own
 * arithmetic on top.
 */
#include "liveops/events/EventWindow.h"

#include <chrono>
#include <vector>

#include "base/Strings.h"
#include "log/BDebug.h"
#include "util/EnumExtensions.h"

namespace QFN {
namespace {

namespace Schedules = SchedulableConfigUtils;

// Sunday must stay first: the underlying value goes straight into std::chrono::weekday, which
// counts Sunday as 0, so Wednesday becomes 3.
QFN_ENUM(DayOfWeek, int, Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday);

}  // namespace

EventWindow::EventWindow(SchedulableConfig schedule, const ISchedulableDataProvider& provider)
    : _schedule(std::move(schedule)), _provider(provider) {
    _type = ParseEnum<QFN::SchedulingType>(_schedule.SchedulingType).value_or(QFN::SchedulingType::None);
    if (_type == QFN::SchedulingType::None)
        BDebug::LogError(LogCat::General, "Scheduling type is {} for game event {}", _schedule.SchedulingType,
                         _schedule.Uid);
    if (Trim(_schedule.WeekdaysSchedule).empty()) return;
    std::vector<std::chrono::weekday> days;
    for (const auto name : Split(_schedule.WeekdaysSchedule, ','))
        days.emplace_back(ToUnderlying(TryParseToEnum<DayOfWeek>(Trim(name), true)));
    // A mismatch is only logged and the schedule stays in use. "Monday, Tuesday" gives 2 days, so
    // a duration of 3 is reported.
    if (_type == QFN::SchedulingType::Weekday && _schedule.DurationInDays != std::ssize(days))
        BDebug::LogError(LogCat::General, "Duration in days {} does not fit number of days in {}",
                         _schedule.DurationInDays, _schedule.WeekdaysSchedule);
}

bool EventWindow::Contains(DateTime utc) const {
    if (_type == QFN::SchedulingType::None) return false;
    return Schedules::DoesMyTimeSpanContain(_schedule, _provider, utc);
}

TimeSpan EventWindow::TimeLeft() const {
    if (_type == QFN::SchedulingType::None) return {};
    return Schedules::GetTimeLeft(_schedule, _provider);
}

DateTime EventWindow::LastStart() const {
    if (_type == QFN::SchedulingType::None) return MinDateTime;
    return Schedules::GetLastStartTime(_schedule, _provider);
}

DateTime EventWindow::NextStart() const {
    if (_type == QFN::SchedulingType::None) return MinDateTime;
    return Schedules::GetNextStartTime(_schedule, _provider);
}

DateTime EventWindow::NextEnd() const {
    if (_type == QFN::SchedulingType::None) return MinDateTime;
    return Schedules::GetNextEndTime(_schedule, _provider);
}

// With 4 days the length is 345600 seconds; with 86400 left the result is 0.75. When no time is
// left it is 1.
float EventWindow::Progress() const {
    const float length = static_cast<float>(_schedule.DurationInDays) * 86400.0f;
    const auto left = static_cast<float>(TotalSeconds(TimeLeft()));
    return (length - left) / length;
}

// A duration of 5 ends five minutes after the start in a debug schedule and five days after it in
// any other.
DateTime EventWindow::EndOf(DateTime start) const {
    if (_type == QFN::SchedulingType::Debug) return start + std::chrono::minutes(_schedule.DurationInDays);
    return start + std::chrono::days(_schedule.DurationInDays);
}

bool EventWindow::StartsOtherThan(double launchUnixSeconds) const {
    // The tolerance replaces an exact comparison of doubles; starts one second apart already count
    // as different windows.
    return std::abs(static_cast<double>(ToUnixTimeSeconds(LastStart())) - launchUnixSeconds) > 0.1;
}

}  // namespace QFN
