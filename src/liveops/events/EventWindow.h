// The schedule part of a live event: when its window opens and closes in UTC, and how much of it is left.
#pragma once

#include <optional>
#include <vector>

#include "util/SchedulableConfigUtils.h"

namespace QFN {

/// An event config's schedule read through the clock of its provider. A scheduling type that does not parse is logged
/// once here and leaves the window closed, where the schedule routines would log at every question.
class EventWindow {
public:
    EventWindow(SchedulableConfig schedule, const ISchedulableDataProvider& provider);

    [[nodiscard]] QFN::SchedulingType Type() const { return _type; }

    [[nodiscard]] DateTime Now() const { return _provider.GetCurrentUtcDateTime(); }
    [[nodiscard]] bool Contains(DateTime utc) const;
    [[nodiscard]] bool IsOpen() const { return Contains(Now()); }
    /// Until the end of the window in progress; never negative.
    [[nodiscard]] TimeSpan TimeLeft() const;
    [[nodiscard]] DateTime LastStart() const;
    [[nodiscard]] DateTime NextStart() const;
    [[nodiscard]] DateTime NextEnd() const;
    /// The share of the window that has passed, counted in days whatever the type.
    [[nodiscard]] float Progress() const;
    /// The end of a window that opened at `start`: its days later, or its minutes for a debug schedule.
    [[nodiscard]] DateTime EndOf(DateTime start) const;
    /// Whether the window now open began elsewhere than at `launchUnixSeconds`: a later run of a repeating schedule.
    [[nodiscard]] bool StartsOtherThan(double launchUnixSeconds) const;

private:
    SchedulableConfig _schedule;
    const ISchedulableDataProvider& _provider;
    QFN::SchedulingType _type = QFN::SchedulingType::None;
};

}  // namespace QFN
