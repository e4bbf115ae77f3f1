#pragma once

// How the regions of the world write amounts of their money: a small table standing in for the platform's cultures.

#include <optional>
#include <string>
#include <string_view>

namespace QFN::Cultures {

/// One specific culture, a language in a region, and how it writes an amount of its region's currency.
struct Culture {
    std::string_view Name;
    std::string_view IsoCurrencySymbol;
    std::string_view CurrencySymbol;
    bool SymbolFirst = true;
    /// Between the symbol and the number.
    bool SymbolSpaced = false;
    char DecimalSeparator = '.';
    std::string_view GroupSeparator = ",";
    int Decimals = 2;

    /// The amount in this culture's currency format.
    [[nodiscard]] std::string FormatCurrency(double amount) const;
};

/// The first culture, by name, whose region's currency has this ISO code; none for a code that no culture uses.
[[nodiscard]] std::optional<Culture> FindByIsoCurrency(std::string_view isoCurrencyCode);

}  // namespace QFN::Cultures
