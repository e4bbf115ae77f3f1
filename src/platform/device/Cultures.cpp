/*
 * Looks up a culture by currency code in a fixed table and writes amounts the way that culture
 * does. Entries name just what differs from the defaults in Culture, so en-US gets its point,
 * comma and two decimals from there. FormatCurrency works on the fields alone and needs no system
 * locale.
 */
#include "platform/device/Cultures.h"

#include <array>
#include <cmath>

namespace QFN::Cultures {
namespace {

// Sorted by name, as the platform lists them.
constexpr std::array Known{
    Culture{.Name = "de-CH",
            .IsoCurrencySymbol = "CHF",
            .CurrencySymbol = "CHF",
            .SymbolSpaced = true,
            .GroupSeparator = "’"},
    Culture{.Name = "de-DE",
            .IsoCurrencySymbol = "EUR",
            .CurrencySymbol = "€",
            .SymbolFirst = false,
            .SymbolSpaced = true,
            .DecimalSeparator = ',',
            .GroupSeparator = "."},
    Culture{.Name = "en-AU", .IsoCurrencySymbol = "AUD", .CurrencySymbol = "$"},
    Culture{.Name = "en-CA", .IsoCurrencySymbol = "CAD", .CurrencySymbol = "$"},
    Culture{.Name = "en-GB", .IsoCurrencySymbol = "GBP", .CurrencySymbol = "£"},
    Culture{.Name = "en-IN", .IsoCurrencySymbol = "INR", .CurrencySymbol = "₹"},
    Culture{.Name = "en-US", .IsoCurrencySymbol = "USD", .CurrencySymbol = "$"},
    Culture{.Name = "es-MX", .IsoCurrencySymbol = "MXN", .CurrencySymbol = "$"},
    Culture{.Name = "ja-JP", .IsoCurrencySymbol = "JPY", .CurrencySymbol = "￥", .Decimals = 0},
    Culture{.Name = "ko-KR", .IsoCurrencySymbol = "KRW", .CurrencySymbol = "₩", .Decimals = 0},
    Culture{.Name = "pl-PL",
            .IsoCurrencySymbol = "PLN",
            .CurrencySymbol = "zł",
            .SymbolFirst = false,
            .SymbolSpaced = true,
            .DecimalSeparator = ',',
            .GroupSeparator = " "},
    Culture{.Name = "pt-BR",
            .IsoCurrencySymbol = "BRL",
            .CurrencySymbol = "R$",
            .SymbolSpaced = true,
            .DecimalSeparator = ',',
            .GroupSeparator = "."},
    Culture{.Name = "ru-RU",
            .IsoCurrencySymbol = "RUB",
            .CurrencySymbol = "₽",
            .SymbolFirst = false,
            .SymbolSpaced = true,
            .DecimalSeparator = ',',
            .GroupSeparator = " "},
    Culture{.Name = "sv-SE",
            .IsoCurrencySymbol = "SEK",
            .CurrencySymbol = "kr",
            .SymbolFirst = false,
            .SymbolSpaced = true,
            .DecimalSeparator = ',',
            .GroupSeparator = " "},
    Culture{.Name = "tr-TR",
            .IsoCurrencySymbol = "TRY",
            .CurrencySymbol = "₺",
            .DecimalSeparator = ',',
            .GroupSeparator = "."},
    Culture{.Name = "uk-UA",
            .IsoCurrencySymbol = "UAH",
            .CurrencySymbol = "₴",
            .SymbolFirst = false,
            .SymbolSpaced = true,
            .DecimalSeparator = ',',
            .GroupSeparator = " "},
    Culture{.Name = "zh-CN", .IsoCurrencySymbol = "CNY", .CurrencySymbol = "¥"},
};

}  // namespace

// Rounds to the smallest unit first and splits afterwards, so that a carry reaches the whole part.
// For en-US, 1234.5 becomes 123450 units, then 1234 and 50, and reads "$1,234.50"; 0.999 becomes
// 100 units and reads "$1.00".
std::string Culture::FormatCurrency(double amount) const {
    const bool negative = amount < 0;
    const double scale = std::pow(10.0, Decimals);
    // The sign is taken off here and put back at the end. Halves round away from zero, and the
    // scaled amount must fit in a long long.
    const auto units = static_cast<long long>(std::llround(std::abs(amount) * scale));
    const long long whole = units / static_cast<long long>(scale);
    std::string digits = std::to_string(whole);
    std::string grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A separator goes in where the digits still to come are a multiple of three: "1234567"
        // gets one before the 2 and one before the 5.
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += GroupSeparator;
        grouped += digits[i];
    }
    if (Decimals > 0) {
        const std::string fraction = std::to_string(units % static_cast<long long>(scale));
        grouped += DecimalSeparator;
        // Leading zeros are lost in the number and restored here: 105 units leave 5, which is
        // padded to "05". The remainder has at most Decimals digits, so the subtraction cannot
        // wrap.
        grouped += std::string(static_cast<size_t>(Decimals) - fraction.size(), '0') + fraction;
    }
    // A no-break space, so that a line wrap does not part the symbol from the number.
    const std::string gap = SymbolSpaced ? "\u00a0" : "";
    const std::string sign = negative ? "-" : "";
    return SymbolFirst ? sign + std::string(CurrencySymbol) + gap + grouped
                       : sign + grouped + gap + std::string(CurrencySymbol);
}

// The code must match exactly, so "EUR" finds de-DE and "eur" finds nothing. The returned copy
// views string literals and stays valid.
std::optional<Culture> FindByIsoCurrency(std::string_view isoCurrencyCode) {
    for (const Culture& culture : Known)
        if (culture.IsoCurrencySymbol == isoCurrencyCode) return culture;
    return std::nullopt;
}

}  // namespace QFN::Cultures
