#pragma once

#include <optional>
#include <string>
#include <utility>

#include "base/Enum.h"
#include "util/DateTime.h"

namespace QFN {

QFN_ENUM(SchedulingType, int, None, Absolute, Relative, Weekday, Debug);

/// When a live-ops config is open. Any record with fields of these names converts to it.
struct SchedulableConfig {
    std::string Uid;
    /// A member's name; the schedule functions throw on any other text.
    std::string SchedulingType;
    std::optional<std::chrono::year_month_day> AbsoluteStartTime;
    /// Minutes for a Debug schedule.
    int DurationInDays = 0;
    /// Day names joined by commas; the first is the start day.
    std::string WeekdaysSchedule;
    int RelativeSortIndex = 0;

    SchedulableConfig() = default;

    template <class Record>
        requires requires(const Record& record) { record.AbsoluteStartTime->Day; }
    SchedulableConfig(const Record& record)
        : Uid(record.Uid),
          SchedulingType(record.SchedulingType),
          DurationInDays(record.DurationInDays),
          WeekdaysSchedule(record.WeekdaysSchedule),
          RelativeSortIndex(record.RelativeSortIndex) {
        if (const auto& date = record.AbsoluteStartTime)
            AbsoluteStartTime = std::chrono::year{date->Year} / date->Month / date->Day;
    }
};

/// The clock and the shape of the relative timeline. Implemented by the services that own scheduled configs.
class ISchedulableDataProvider {
public:
    virtual ~ISchedulableDataProvider() = default;

    [[nodiscard]] virtual DateTime GetCurrentUtcDateTime() const = 0;
    /// The days in one cycle of the relative timeline.
    [[nodiscard]] virtual int TotalRelativeDuration() const = 0;
    /// The day of a cycle on which the slot of that index begins.
    [[nodiscard]] virtual int GetTotalPrecedingDuration(int relativeSortIndex) const = 0;
    [[nodiscard]] virtual DateTime GetRelativeTimelineStart() const = 0;
    /// The time of day at which absolute and weekly windows open.
    [[nodiscard]] virtual std::pair<int, int> GetUtcHourAndMinuteToStart() const = 0;
};

/// The windows of a schedule, in UTC. One without a type or a start is logged and answers false, zero or MinDateTime.
namespace SchedulableConfigUtils {

using Schedule = const SchedulableConfig&;
using Provider = const ISchedulableDataProvider&;

[[nodiscard]] bool DoesMyTimeSpanContain(Schedule config, Provider provider, DateTime currentUtcDateTime,
                                         int additionalStartOffsetInSeconds = 0, int additionalEndOffsetInSeconds = 0);
/// Until the end of the last window; never negative.
[[nodiscard]] TimeSpan GetTimeLeft(Schedule config, Provider provider);

[[nodiscard]] DateTime GetStartTime(Schedule config, Provider provider, bool isNext);
[[nodiscard]] inline DateTime GetLastStartTime(Schedule config, Provider provider) {
    return GetStartTime(config, provider, false);
}
[[nodiscard]] inline DateTime GetNextStartTime(Schedule config, Provider provider) {
    return GetStartTime(config, provider, true);
}
[[nodiscard]] DateTime GetNextEndTime(Schedule config, Provider provider);

[[nodiscard]] DateTime GetAbsoluteStartDateTime(Schedule config, Provider provider);
/// The config's slot in the current cycle, or in one `cycleOffset` cycles away.
[[nodiscard]] DateTime GetRelativeStartTime(Schedule config, Provider provider, int cycleOffset);
[[nodiscard]] DateTime GetWeekdayTime(Schedule config, Provider provider, bool next);
[[nodiscard]] DateTime GetDebugTime(Schedule config, Provider provider, bool next);

[[nodiscard]] DateTime TodaysHour(DateTime now, int hour, int minute);

/// From a theme's table, read in place.
[[nodiscard]] SchedulableConfig GetSchedulableConfigFrom(const auto& themeConfig) { return themeConfig.UnPack(); }

}  // namespace SchedulableConfigUtils
}  // namespace QFN
