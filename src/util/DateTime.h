#pragma once

#include <chrono>
#include <string>

namespace QFN {

using TimeSpan = std::chrono::milliseconds;
/// An instant. Its calendar fields are those of UTC; Util can shift it for display.
using DateTime = std::chrono::sys_time<TimeSpan>;

/// The start of the year 1, which stands for "never".
inline constexpr DateTime MinDateTime = std::chrono::sys_days{std::chrono::year{1} / 1 / 1};

inline namespace DateTimeExtensions {

/// Whole seconds since 1970, rounded down.
[[nodiscard]] constexpr int64_t ToUnixTimeSeconds(DateTime time) {
    return std::chrono::floor<std::chrono::seconds>(time).time_since_epoch().count();
}

/// To the nearest millisecond, kept within the years 1 to 9999.
[[nodiscard]] DateTime FromUnixTimeSecondsUtc(double seconds);

[[nodiscard]] inline double TotalSeconds(TimeSpan span) { return std::chrono::duration<double>(span).count(); }

/// Tenths of a microsecond since MinDateTime, which is how settings and files keep a date.
[[nodiscard]] constexpr int64_t ToTicks(DateTime time) { return (time - MinDateTime).count() * 10000; }
[[nodiscard]] constexpr DateTime FromTicks(int64_t ticks) { return MinDateTime + TimeSpan(ticks / 10000); }

/// In the notation of strftime.
[[nodiscard]] std::string FormatDateTime(DateTime time, const char* format = "%Y-%m-%d %H:%M:%S");
/// "Mar 5", in the language of that ISO code.
[[nodiscard]] std::string FormatMonthAndDay(DateTime time, const std::string& languageCode);
/// In UTC, by an ICU pattern ("d MMMM yyyy"), with the month and day names of the language of that game code.
[[nodiscard]] std::string FormatDate(DateTime time, std::string_view pattern, std::string_view languageCode);
/// In the order and words that the language of that game code writes the fields of an ICU skeleton ("yMMMd": "Jan
/// 5, 2026", "5. Jan. 2026", "2026年1月5日").
[[nodiscard]] std::string FormatDateAsUsual(DateTime time, std::string_view skeleton, std::string_view languageCode);

}  // namespace DateTimeExtensions
}  // namespace QFN
