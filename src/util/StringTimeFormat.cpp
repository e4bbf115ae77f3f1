/*
 * Turns second counts into clock text or lettered units. The clock forms build on one another:
 * SecondsToHM passes whole minutes to SecondsToMS, and SecondsToHMS appends the remaining seconds,
 * so 90125 becomes 1502 minutes, then "25:02", then "25:02:05".
 */
#include "util/StringTimeFormat.h"

#include "util/Numeric.h"

namespace QFN::inline StringTimeFormat {

std::string SecondsToHMS(int64_t seconds) { return fmt::format("{}:{:02}", SecondsToHM(seconds), seconds % 60); }

std::string SecondsToHM(int64_t seconds) { return SecondsToMS(seconds / 60); }

std::string SecondsToMS(int64_t seconds) { return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60); }

std::string SecondsToStringFormat(double seconds, TimeStringFormatType format, int qtyToShow) {
    const int64_t whole = ToLong(seconds);
    if (!std::in_range<int>(whole)) throw std::overflow_error("The seconds do not fit 32 bits");
    if (whole == 0) return "0s";

    using enum TimeStringFormatType;
    const std::tuple<TimeStringFormatType, int64_t, char> units[] = {{DAYS, whole / 86400, 'd'},
                                                                     {HOURS, whole / 3600 % 24, 'h'},
                                                                     {MINUTES, whole / 60 % 60, 'm'},
                                                                     {SECONDS, whole % 60, 's'}};
    std::string text;
    int count = 0;
    int64_t larger = 0;
    for (const auto& [unit, amount, letter] : units) {
        // A zero is shown directly behind a larger unit that is not zero: 3605 with ALL and a
        // quantity of 3 gives "01h 00m 05s ", trailing space included. Negative durations pass no
        // test and give empty text.
        if ((larger > 0 || amount > 0) && HasAny(format, unit) && (unit == DAYS || count < qtyToShow)) {
            text += fmt::format("{:02}{} ", amount, letter);
            ++count;
        }
        larger = amount;
    }
    return text;
}

}  // namespace QFN::inline StringTimeFormat
