// Amounts and prices as texts, and sums of prices.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "config_records/Values.h"

namespace QFN {

class ILocalizationManager;

namespace RewardsAmountStringFormatDefinitions {

/// "1h 30m" for an item that is counted in minutes, the name of a piece of merchandise, and otherwise the count, which
/// takes an "x" if that is asked for and it is no currency.
[[nodiscard]] std::string LocalizeCurrencyCount(std::string_view uid, std::string count,
                                                const ILocalizationManager* localization, bool shortVersion = false,
                                                bool addXSignIfNeeded = false);

/// A time in minutes as the language writes it: "15m", "2h", "1h 30m".
[[nodiscard]] std::string DurationText(int minutes, const ILocalizationManager& texts);

/// The count to hand to `LocalizeCurrencyCount`: grouped by threes as the wallet shows amounts at rest ("1 000"),
/// but bare digits for an item counted in minutes, whose count is read back as a number.
[[nodiscard]] std::string CountText(std::string_view uid, std::int64_t amount);

}  // namespace RewardsAmountStringFormatDefinitions

namespace PriceExtensions {

[[nodiscard]] std::string PriceString(const PBConfig::Price& price);
[[nodiscard]] std::string ToText(const std::optional<PBConfig::Price>& price);
[[nodiscard]] bool IsFree(const std::optional<PBConfig::Price>& price);
void Add(PBConfig::Price& price, std::span<const PBConfig::Price> pricesToAdd);
void Merge(PBConfig::Price& first, const PBConfig::Price& second);

}  // namespace PriceExtensions
}  // namespace QFN
