/*
 * Turns Unix seconds into a DateTime and writes dates as text, through ICU where a language
 * matters and strftime where it doesn't. Both ways write UTC fields, whatever the device's time
 * zone. The ICU functions differ in how they get their pattern, then share one formatter, which
 * gives empty text if ICU rejects the pattern or locale.
 */
#include "util/DateTime.h"

#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>

#include "util/Locales.h"

#include <ctime>

namespace QFN::inline DateTimeExtensions {

DateTime FromUnixTimeSecondsUtc(double seconds) {
    constexpr double Earliest = ToUnixTimeSeconds(MinDateTime);
    // The last second of the year 9999.
    constexpr double Latest = 253402300799;
    // Must come before the clamp, which would let NaN through to llround, where the result is
    // unspecified.
    if (std::isnan(seconds)) return MinDateTime;
    // Clamping before the multiplication keeps infinities and huge values within what llround can
    // return; 1.5 becomes 1500 ms.
    return DateTime(TimeSpan(std::llround(std::clamp(seconds, Earliest, Latest) * 1000)));
}

namespace {

icu::Locale LocaleOf(std::string_view languageCode) {
    const icu::Locale asked(Util::LocaleOfLanguage(languageCode).c_str());
    // ICU gives an empty ISO code for a language it doesn't know; US English then stands in.
    return *asked.getISO3Language() ? asked : icu::Locale::getUS();
}

icu::UnicodeString Formatted(DateTime time, const icu::UnicodeString& pattern, const icu::Locale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat format(pattern, locale, status);
    if (U_FAILURE(status)) return {};
    format.setTimeZone(*icu::TimeZone::getGMT());
    icu::UnicodeString text;
    // UDate also counts milliseconds since 1970, so the count needs no scaling.
    return format.format(static_cast<UDate>(time.time_since_epoch().count()), text);
}

}  // namespace

std::string FormatMonthAndDay(DateTime time, const std::string& languageCode) {
    const icu::Locale locale = LocaleOf(languageCode);
    icu::UnicodeString text = Formatted(time, u"MMM d", locale).findAndReplace(u".", u"");
    std::string utf8;
    // Some languages write months in lower case, so the first letter is raised by that language's
    // rules: "janv. 5" ends up as "Janv 5".
    return text.replace(0, 1, icu::UnicodeString(text, 0, 1).toUpper(locale)).toUTF8String(utf8);
}

std::string FormatDate(DateTime time, std::string_view pattern, std::string_view languageCode) {
    std::string utf8;
    return Formatted(time, icu::UnicodeString::fromUTF8(pattern), LocaleOf(languageCode)).toUTF8String(utf8);
}

std::string FormatDateAsUsual(DateTime time, std::string_view skeleton, std::string_view languageCode) {
    const icu::Locale locale = LocaleOf(languageCode);
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::DateTimePatternGenerator> patterns(
        icu::DateTimePatternGenerator::createInstance(locale, status));
    // Without a pattern generator the skeleton itself serves as the pattern, so its fields appear
    // in the order given.
    if (U_FAILURE(status)) return FormatDate(time, skeleton, languageCode);
    const icu::UnicodeString pattern = patterns->getBestPattern(icu::UnicodeString::fromUTF8(skeleton), status);
    std::string utf8;
    return Formatted(time, pattern, locale).toUTF8String(utf8);
}

std::string FormatDateTime(DateTime time, const char* format) {
    const std::time_t seconds = ToUnixTimeSeconds(time);
    std::tm fields{};
    gmtime_r(&seconds, &fields);
    std::array<char, 128> text{};
    // strftime returns 0 when the text and its terminator don't fit into 128 bytes, so an overlong
    // result comes back empty.
    return {text.data(), std::strftime(text.data(), text.size(), format, &fields)};
}

}  // namespace QFN::inline DateTimeExtensions
