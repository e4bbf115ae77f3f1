#include "core/util/DateTime.h"

#include <ctime>

namespace QFN::inline DateTimeExtensions {

DateTime FromUnixTimeSecondsUtc(double seconds) {
    constexpr double Earliest = ToUnixTimeSeconds(MinDateTime);
    constexpr double Latest = 253402300799;
    if (std::isnan(seconds)) return MinDateTime;
    return DateTime(TimeSpan(std::llround(std::clamp(seconds, Earliest, Latest) * 1000)));
}

std::string FormatDateTime(DateTime time, const char* format) {
    const std::time_t seconds = ToUnixTimeSeconds(time);
    std::tm fields{};
    gmtime_r(&seconds, &fields);
    std::array<char, 128> text{};
    return {text.data(), std::strftime(text.data(), text.size(), format, &fields)};
}

}  // namespace QFN::inline DateTimeExtensions
