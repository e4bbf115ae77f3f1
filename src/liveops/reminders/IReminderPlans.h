// What the reminders ask of the features above the events, which implement these and the app registers.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace QFN {

/// The wonders' constructions, whose end a reminder announces.
class IConstructionReminders {
public:
    virtual ~IConstructionReminders() = default;

    /// The seconds until the first construction under way ends; none while nothing is being built.
    [[nodiscard]] virtual std::optional<int> SecondsToFirstConstructionEnd() const = 0;
};

/// When an animal pal arrives.
struct PalReminderPlan {
    std::string palName;
    /// Until noon of its day; negative for a pal that has arrived.
    int seconds;
    std::string palUid;
};

/// The animal pals, each of whose arrivals a reminder announces.
class IPalReminders {
public:
    virtual ~IPalReminders() = default;

    /// None before the schedule starts.
    [[nodiscard]] virtual std::vector<PalReminderPlan> GetNotificationPlans() const = 0;
};

}  // namespace QFN
