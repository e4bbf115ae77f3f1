#pragma once

#include <string>

#include "base/Enum.h"
#include "util/DateTime.h"

namespace QFN {

QFN_FLAGS(TimeStringFormatType, int, DAYS = 1, HOURS = 2, MINUTES = 4, SECONDS = 8, ALL = 15, HMS = 14, HM = 6);

/// Durations as the player reads them. The largest unit shown never wraps.
inline namespace StringTimeFormat {

/// "25:02:05".
[[nodiscard]] std::string SecondsToHMS(int64_t seconds);
/// "25:02".
[[nodiscard]] std::string SecondsToHM(int64_t seconds);
/// "62:05".
[[nodiscard]] std::string SecondsToMS(int64_t seconds);

/// "01h 02m ": at most `qtyToShow` of the chosen units, from the largest that is not zero.
[[nodiscard]] std::string SecondsToStringFormat(double seconds, TimeStringFormatType format, int qtyToShow);

/// The text of every countdown: "59:59" below an hour, then the two largest units in the player's language.
template <class Localization>
[[nodiscard]] std::string ToLocalizedTimeFormat(TimeSpan duration, Localization& localization) {
    const int64_t seconds = std::max<int64_t>(duration.count() / 1000, 0);
    const auto days = static_cast<int>(seconds / 86400);
    const auto hours = static_cast<int>(seconds / 3600 % 24);
    const auto minutes = static_cast<int>(seconds / 60 % 60);
    if (days == 0 && hours == 0) return SecondsToMS(seconds);
    if (days == 0) return localization.getLocalizedTextWithArgs("GENERIC_TIME_HM", hours, minutes);
    if (hours > 0) return localization.getLocalizedTextWithArgs("GENERIC_TIME_DH", days, hours);
    return localization.getLocalizedTextWithArgs(days < 2 ? "LOC_ONE_DAY_NUMBER" : "LOC_DAY_NUMBER", days);
}

template <class Localization>
[[nodiscard]] std::string ToLocalizedTimeFormat(int64_t seconds, Localization& localization) {
    return ToLocalizedTimeFormat(std::chrono::seconds(seconds), localization);
}

}  // namespace StringTimeFormat
}  // namespace QFN
