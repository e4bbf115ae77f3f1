/*
 * Computes when a schedule's windows start and end, from the config and the provider's clock. The
 * public functions read the type first, then get a start from the function for that type and add
 * the duration. Debug schedules run in minutes and have no gaps between windows, so they mostly
 * take a branch of their own. Nothing is stored between calls.
 */
#include "util/SchedulableConfigUtils.h"

#include "base/Strings.h"
#include "log/BDebug.h"
#include "util/EnumExtensions.h"

namespace QFN::SchedulableConfigUtils {
namespace {

using namespace std::chrono;

// `GetWeekdayTime` hands these values straight to `std::chrono::weekday`, which counts from Sunday
// as 0, so the order matters.
QFN_ENUM(DayOfWeek, int, Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday);

SchedulingType ParseType(Schedule config) {
    if (const auto type = ParseEnum<SchedulingType>(config.SchedulingType)) return *type;
    throw std::invalid_argument(fmt::format("'{}' of {} is not a SchedulingType", config.SchedulingType, config.Uid));
}

/// Logs a schedule that has none.
SchedulingType TypeOf(Schedule config) {
    const SchedulingType type = ParseType(config);
    if (type >= SchedulingType::Absolute && type <= SchedulingType::Debug) return type;
    BDebug::LogError(LogCat::General, "Scheduling type is {} for game event {}", type, config.Uid);
    return SchedulingType::None;
}

/// The start of the window that is open now, if any is.
DateTime CurrentStart(Schedule config, Provider provider, SchedulingType type) {
    // Relative asks for the current cycle directly, since `GetLastStartTime` would step back a
    // cycle while the slot is still ahead. Callers have dealt with None and Debug before.
    return type == SchedulingType::Relative ? GetRelativeStartTime(config, provider, 0)
                                            : GetLastStartTime(config, provider);
}

}  // namespace

bool DoesMyTimeSpanContain(Schedule config, Provider provider, DateTime currentUtcDateTime,
                           int additionalStartOffsetInSeconds, int additionalEndOffsetInSeconds) {
    const SchedulingType type = TypeOf(config);
    // A Debug schedule is open at any time, one without a type at none.
    if (type == SchedulingType::None || type == SchedulingType::Debug) return type == SchedulingType::Debug;
    // The provider's clock picks the window; `currentUtcDateTime` is only tested against it. The
    // end is exclusive.
    const DateTime start = CurrentStart(config, provider, type);
    return start + seconds(additionalStartOffsetInSeconds) <= currentUtcDateTime &&
           currentUtcDateTime < start + days(config.DurationInDays) + seconds(additionalEndOffsetInSeconds);
}

TimeSpan GetTimeLeft(Schedule config, Provider provider) {
    const SchedulingType type = TypeOf(config);
    if (type == SchedulingType::None) return {};
    const DateTime end = type == SchedulingType::Debug
                             ? GetDebugTime(config, provider, true)
                             : GetLastStartTime(config, provider) + days(config.DurationInDays);
    return std::max(end - provider.GetCurrentUtcDateTime(), TimeSpan{});
}

DateTime GetStartTime(Schedule config, Provider provider, bool isNext) {
    switch (TypeOf(config)) {
        case SchedulingType::Absolute: return GetAbsoluteStartDateTime(config, provider);
        case SchedulingType::Relative: {
            const bool hasBegun = GetRelativeStartTime(config, provider, 0) < provider.GetCurrentUtcDateTime();
            // With a 10-day cycle and a slot on day 3, day 12 lies before this cycle's start on
            // day 13, so the last start is day 3 and the next day 13. On day 15 they are 13 and
            // 23.
            return GetRelativeStartTime(config, provider, (hasBegun ? 0 : -1) + (isNext ? 1 : 0));
        }
        case SchedulingType::Weekday: return GetWeekdayTime(config, provider, isNext);
        case SchedulingType::Debug: return GetDebugTime(config, provider, isNext);
        case SchedulingType::None: break;
    }
    return MinDateTime;
}

DateTime GetNextEndTime(Schedule config, Provider provider) {
    const SchedulingType type = TypeOf(config);
    if (type == SchedulingType::None) return MinDateTime;
    if (type == SchedulingType::Debug) return GetDebugTime(config, provider, true);
    const days duration(config.DurationInDays);
    const DateTime end = CurrentStart(config, provider, type) + duration;
    // An absolute window does not repeat, so its end is returned even when past. The others move
    // on: a 2-day slot that began on day 13 of a 10-day cycle has ended by day 16, and the answer
    // is day 25.
    if (type == SchedulingType::Absolute || end >= provider.GetCurrentUtcDateTime()) return end;
    return (type == SchedulingType::Relative ? GetRelativeStartTime(config, provider, 1)
                                             : GetWeekdayTime(config, provider, true)) +
           duration;
}

DateTime GetAbsoluteStartDateTime(Schedule config, Provider provider) {
    // `ok()` also refuses dates that do not exist, such as 30 February.
    if (!config.AbsoluteStartTime || !config.AbsoluteStartTime->ok()) {
        BDebug::LogError(LogCat::General, "Absolute time is null for game event {}", config.Uid);
        return MinDateTime;
    }
    const auto [hour, minute] = provider.GetUtcHourAndMinuteToStart();
    return TodaysHour(sys_days(*config.AbsoluteStartTime), hour, minute);
}

DateTime GetRelativeStartTime(Schedule config, Provider provider, int cycleOffset) {
    const DateTime timelineStart = provider.GetRelativeTimelineStart();
    const TimeSpan elapsed = provider.GetCurrentUtcDateTime() - timelineStart;
    if (elapsed < TimeSpan{})
        Log::Error("RelativeTimelineStart is in the future. It is UTC {}", FormatDateTime(timelineStart));
    const int total = provider.TotalRelativeDuration();
    // Whole cycles since the timeline's start: 24 days at 10 a cycle give 2, so a slot on day 3
    // starts on day 23. A total of 0 would divide by zero; with it, `cycleOffset` has no effect
    // either. The time of day is that of the timeline's start.
    const auto cycle = total == 0 ? 0 : duration_cast<days>(elapsed).count() / total;
    return timelineStart +
           days(provider.GetTotalPrecedingDuration(config.RelativeSortIndex) + total * (cycle + cycleOffset));
}

DateTime GetWeekdayTime(Schedule config, Provider provider, bool next) {
    std::vector<DayOfWeek> listed;
    if (!Trim(config.WeekdaysSchedule).empty())
        for (const auto name : Split(config.WeekdaysSchedule, ','))
            listed.push_back(TryParseToEnum<DayOfWeek>(name, true));
    if (ParseType(config) == SchedulingType::Weekday && config.DurationInDays != std::ssize(listed))
        BDebug::LogError(LogCat::General, "Duration in days {} does not fit number of days in {}",
                         config.DurationInDays, config.WeekdaysSchedule);
    // Must stay ahead of `listed.front()`, which needs an element.
    if (listed.empty()) return MinDateTime;

    const DateTime now = provider.GetCurrentUtcDateTime();
    const auto [hour, minute] = provider.GetUtcHourAndMinuteToStart();
    // Subtracting weekdays gives 0 to 6 days, wrapping over the week: from a Monday back to
    // Wednesday is 5. Only the first listed day sets the start; the others merely count towards
    // the duration check.
    DateTime last = TodaysHour(now, hour, minute) - (weekday(floor<days>(now)) - weekday(ToUnderlying(listed.front())));
    // A start later today or within the current minute is not yet the last one, so the result goes
    // back a week.
    if (last >= floor<minutes>(now)) last -= weeks(1);
    return next ? last + weeks(1) : last;
}

DateTime GetDebugTime(Schedule config, Provider provider, bool next) {
    const int period = config.DurationInDays;
    if (period == 0 || 60 % period != 0)
        BDebug::LogError(LogCat::General, "60 should be even to DurationInDays for debug scheduling in {}", config.Uid);
    const auto now = floor<minutes>(provider.GetCurrentUtcDateTime());
    const minutes intoHour = now - floor<hours>(now);
    // Periods are counted from the full hour, hence the demand that they divide 60. At 10:47 with
    // a period of 15, 47 % 15 is 2, so the last start is 10:45 and the next 11:00. A period of 0
    // skips the modulo and gives the full hour for both.
    const DateTime last = now - (period == 0 ? intoHour : intoHour % period);
    return next ? last + minutes(period) : last;
}

DateTime TodaysHour(DateTime now, int hour, int minute) { return floor<days>(now) + hours(hour) + minutes(minute); }

}  // namespace QFN::SchedulableConfigUtils
