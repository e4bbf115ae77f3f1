// What the schedule computation reads of events, races, tours and themes. Both views are copies, so they may
// outlive the record, and any record with members of these names converts to them.
#pragma once

#include "config_records/Values.h"

namespace PBConfig {

/// When one scheduled thing runs.
struct ISchedulableConfig {
    ISchedulableConfig() = default;

    template <std::derived_from<PBConfig> Scheduled>
        requires requires { &Scheduled::SchedulingType; }
    ISchedulableConfig(const Scheduled& record)
        : Uid(record.Uid),
          SchedulingType(record.SchedulingType),
          AbsoluteStartTime(record.AbsoluteStartTime),
          DurationInDays(record.DurationInDays),
          WeekdaysSchedule(record.WeekdaysSchedule),
          RelativeSortIndex(record.RelativeSortIndex) {}

    std::string Uid;
    std::string SchedulingType;  ///< "Absolute", "Relative", "Weekday" or "Debug"
    std::optional<DayMonthYear> AbsoluteStartTime;
    int DurationInDays = 0;        ///< minutes in a debug schedule
    std::string WeekdaysSchedule;  ///< day names between commas, one for each day of the duration
    int RelativeSortIndex = 0;
};

/// The time of day at which the windows of a timeline open.
struct ISchedulableMetaConfig {
    ISchedulableMetaConfig() = default;

    template <std::derived_from<PBConfig> Timeline>
        requires requires { &Timeline::UtcHourToStart; }
    ISchedulableMetaConfig(const Timeline& record)
        : UtcHourToStart(record.UtcHourToStart), UtcMinuteToStart(record.UtcMinuteToStart) {}

    int UtcHourToStart = 0;
    int UtcMinuteToStart = 0;
};

}  // namespace PBConfig
