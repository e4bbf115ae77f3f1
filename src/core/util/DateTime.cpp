/*
 * Converts Unix seconds to a DateTime, which counts milliseconds, and spells a DateTime in UTC.
 * ICU supplies the month names of a language, while strftime fills a pattern that the caller
 * gives.
 */
#include "core/util/DateTime.h"

#include <unicode/smpdtfmt.h>

#include <ctime>

namespace QFN::inline DateTimeExtensions {

DateTime FromUnixTimeSecondsUtc(double seconds) {
    constexpr double Earliest = ToUnixTimeSeconds(MinDateTime);
    constexpr double Latest = 253402300799;
    // NaN would pass through the clamp, so it is caught first. Clamping before the multiplication
    // keeps infinite or huge input in range for llround; 1.5 becomes 1500.
    if (std::isnan(seconds)) return MinDateTime;
    return DateTime(TimeSpan(std::llround(std::clamp(seconds, Earliest, Latest) * 1000)));
}

std::string FormatMonthAndDay(DateTime time, const std::string& languageCode) {
    // The game's own codes for these two are not ISO's.
    const icu::Locale asked(languageCode == "UA" ? "uk" : languageCode == "ZHS" ? "zh" : languageCode.c_str());
    // ICU gives an empty ISO 639 code for a language it doesn't know, and US English steps in.
    const icu::Locale& locale = *asked.getISO3Language() ? asked : icu::Locale::getUS();
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat format(u"MMM d", locale, status);
    format.setTimeZone(*icu::TimeZone::getGMT());

    icu::UnicodeString text;
    format.format(static_cast<UDate>(time.time_since_epoch().count()), text).findAndReplace(u".", u"");
    std::string utf8;
    return text.replace(0, 1, icu::UnicodeString(text, 0, 1).toUpper(locale)).toUTF8String(utf8);
}

std::string FormatDateTime(DateTime time, const char* format) {
    const std::time_t seconds = ToUnixTimeSeconds(time);
    std::tm fields{};
    gmtime_r(&seconds, &fields);
    std::array<char, 128> text{};
    // strftime returns 0 when the text and its terminator don't fit in the 128 bytes, so the
    // answer is then an empty string.
    return {text.data(), std::strftime(text.data(), text.size(), format, &fields)};
}

}  // namespace QFN::inline DateTimeExtensions
