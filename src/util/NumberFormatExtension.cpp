/*
 * Turns whole numbers into display text: grouped digits, signed values, short amounts with a unit
 * letter, and ordinals. English ordinals follow a small rule here, while other languages go
 * through ICU's ordinal rules.
 */
#include "util/NumberFormatExtension.h"

#include <fmt/format.h>
#include <unicode/rbnf.h>

#include "util/Locales.h"

#include <array>

namespace QFN::inline NumberFormatExtension {
namespace {

std::string Ending(int number) {
    constexpr std::array endings{"th", "st", "nd", "rd"};
    // The tens digit decides: 112 % 100 / 10 is 1, so 112 takes "th", while 22 takes "nd".
    const bool isTeen = number % 100 / 10 == 1;
    return number < 1 || isTeen || number % 10 > 3 ? endings[0] : endings[number % 10];
}

bool IsEnglish(std::string_view languageCode) { return languageCode.empty() || languageCode == "EN"; }

/// Empty when ICU has no ordinal rules for the language.
std::string IcuOrdinal(int number, std::string_view languageCode) {
    UErrorCode status = U_ZERO_ERROR;
    icu::RuleBasedNumberFormat format(icu::URBNF_ORDINAL, icu::Locale(Util::LocaleOfLanguage(languageCode).c_str()),
                                      status);
    if (U_FAILURE(status)) return {};
    icu::UnicodeString text;
    std::string utf8;
    return format.format(static_cast<int32_t>(number), text).toUTF8String(utf8);
}

std::string InUnits(std::int64_t number, std::int64_t unit, char suffix) {
    const std::int64_t tenth = unit / 10;
    // Rounds half up in whole tenths, without floating point: 1250 in thousands is 12 tenths with
    // 50 left over, which makes 13 and prints "1.3K".
    const std::int64_t tenths = number / tenth + (number % tenth * 2 >= tenth ? 1 : 0);
    if (tenths % 10 == 0) return fmt::format("{}{}", tenths / 10, suffix);
    return fmt::format("{}.{}{}", tenths / 10, tenths % 10, suffix);
}

}  // namespace

std::string ToCurrency(std::int64_t value) {
    std::string text = std::to_string(value);
    const int firstDigit = value < 0 ? 1 : 0;
    // Works from the right so that earlier insertions don't shift later places. The bound keeps a
    // space from following the minus: -123456 becomes "-123 456".
    for (auto at = std::ssize(text) - 3; at > firstDigit; at -= 3) text.insert(at, 1, ' ');
    return text;
}

// Zero gets no sign, and a negative value brings its own.
std::string ToSignedValue(std::int64_t value) { return (value >= 1 ? "+" : "") + ToCurrency(value); }

std::string ToOrdinal(int num) { return std::to_string(num) + (num < 1 ? "" : Ending(num)); }

std::string ToOrdinalEnding(int value) {
    const std::string ending = Ending(value);
    return ending == "th" && value > 999 ? " th" : ending;
}

std::string ToOrdinal(int num, std::string_view languageCode) {
    if (IsEnglish(languageCode) || num < 1) return ToOrdinal(num);
    std::string text = IcuOrdinal(num, languageCode);
    // Without ICU rules the bare number is shown.
    return text.empty() ? std::to_string(num) : text;
}

std::string ToOrdinalEnding(int value, std::string_view languageCode) {
    if (IsEnglish(languageCode)) return ToOrdinalEnding(value);
    const std::string digits = std::to_string(value);
    const std::string text = IcuOrdinal(value, languageCode);
    // The ending is what follows the plain digits. Text that does not start with them, or a
    // language without rules, gives an empty ending.
    return text.starts_with(digits) ? text.substr(digits.size()) : std::string();
}

std::string ToCurrencyPrefix(std::int64_t num) {
    // The larger unit must be tested first. Negative amounts reach the last line and are written
    // in full.
    if (num >= 1'000'000) return InUnits(num, 1'000'000, 'M');
    if (num >= 1'000) return InUnits(num, 1'000, 'K');
    return std::to_string(num);
}

}  // namespace QFN::inline NumberFormatExtension
