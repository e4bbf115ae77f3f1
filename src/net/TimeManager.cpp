/*
 * Keeps the time as a stamp plus the seconds that Update has added since the stamp was set.
 * Messages carry commands that either set the stamp outright or only move the clock forward.
 */
#include "net/TimeManager.h"

#include "core/Util.h"
#include "engine/runtime/TypeBuilder.h"

namespace QFN {
namespace {

std::string WithTwoDecimals(double timeStamp) { return fmt::format("{:.2f}", timeStamp); }

std::chrono::sys_days DayOf(double timeStamp) {
    return std::chrono::floor<std::chrono::days>(Util::UnixTimeStampToDateTime(timeStamp));
}

}  // namespace

TimeManager::TimeManager() : _lastServerTimeStamp(static_cast<double>(Util::UnixUTCTimestamp())) {}

void TimeManager::Describe(TypeBuilder<TimeManager>& type) {
    QFN_MEMBERS(Update, CurrentTimeStamp, CurrentTimeStampString, LastServerTimeStampString, InstallDate);
    type.Property("LastServerTimeStamp", &TimeManager::LastServerTimeStamp)
        .Property("DaysSinceInstall", &TimeManager::DaysSinceInstall);
}

void TimeManager::OnMessage(const IGameMessage& message) {
    if (const auto* timeMessage = dynamic_cast<const TimeManagerMessage*>(&message)) timeMessage->Apply(*this);
}

DateTime TimeManager::GetCurrentDateTime() const { return Util::UnixTimeStampToDateTime(CurrentTimeStamp()); }

DateTime TimeManager::GetCurrentLocalDateTime() const {
    return Util::GetDateInLocalTimeFromUtcTimeStamp(CurrentTimeStamp());
}

// Counts changes of date, not spans of 24 hours: an install at 23:00 and a stamp at 01:00 the next
// day give 1. The lapse is left out, so the count stands still until the stamp moves.
int TimeManager::DaysSinceInstall() const {
    return static_cast<int>((DayOf(_lastServerTimeStamp) - DayOf(InstallDate)).count());
}

void TimeManager::SetLastServerTimeStamp(double timeStamp) {
    _lastServerTimeStamp = timeStamp;
    // The new stamp already covers the time run so far; keeping the lapse would count it twice.
    _timeLapse = 0;
}

void TimeManager::MoveForwardTo(double timeStamp) {
    // Compares with the running time: at stamp 100 and lapse 20, a time of 110 is ignored.
    if (timeStamp > CurrentTimeStamp()) SetLastServerTimeStamp(timeStamp);
}

std::string TimeManager::CurrentTimeStampString() const { return WithTwoDecimals(CurrentTimeStamp()); }

std::string TimeManager::LastServerTimeStampString() const { return WithTwoDecimals(_lastServerTimeStamp); }

std::string TimeManager::DeviceTimeStampString() { return WithTwoDecimals(Util::UnixLocalTimestamp()); }

}  // namespace QFN
