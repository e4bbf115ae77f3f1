/*
 * Writes item counts as display texts, and prints, tests and sums prices. A count travels as a
 * string: CountText makes it, and LocalizeCurrencyCount reads it back as a number to turn minutes
 * into a duration, then puts it into the item's own text or adds an "x". The price functions do
 * their sums and tests through CurrencyDictionary.
 */
#include "ui/widgets/currency/Amounts.h"

#include "core/localization/ILocalizationManager.h"
#include "currency/Balance.h"
#include "currency/Currencies.h"
#include "util/NumberFormatExtension.h"

namespace QFN {
namespace {

constexpr auto INF_LIVES_MINS = "INF_LIVES_TIME_M";
constexpr auto INF_LIVES_HOURS = "INF_LIVES_TIME_H";
constexpr auto INF_LIVES_HOURS_AND_MINS = "INF_LIVES_TIME_HM";

// Both ids name a localized text that takes the count where it holds "{0}". An item with a single
// form repeats its id.
struct SpecialString {
    std::string_view uid, longId, shortId;
};

constexpr SpecialString CurrenciesAmountSpecialStrings[] = {
    {InventoryItems::INF_LIFE, "REWARD_AMOUNT_FORMAT_INF_LIVES", "REWARD_AMOUNT_FORMAT_INF_LIVES_SHORT"},
    {InventoryItems::SHIRT, "TSHIRT_NAME", "TSHIRT_NAME"},
    {InventoryItems::MUG, "MUG_NAME", "MUG_NAME"},
    {InventoryItems::PORTRAIT, "PORTRAIT_NAME", "PORTRAIT_NAME"},
    {InventoryItems::HAT, "HAT_NAME", "HAT_NAME"},
};

}  // namespace

// 0 to 59 use the minutes form, 120 the hours form with 2, and 90 the mixed form with 1 and 30.
std::string RewardsAmountStringFormatDefinitions::DurationText(int minutes, const ILocalizationManager& texts) {
    if (minutes < 60) return texts.getLocalizedTextWithArgs(INF_LIVES_MINS, minutes);
    if (minutes % 60 == 0) return texts.getLocalizedTextWithArgs(INF_LIVES_HOURS, minutes / 60);
    return texts.getLocalizedTextWithArgs(INF_LIVES_HOURS_AND_MINS, minutes / 60, minutes % 60);
}

std::string RewardsAmountStringFormatDefinitions::CountText(std::string_view uid, std::int64_t amount) {
    return InventoryItems::IsInfinite(uid) ? std::to_string(amount) : ToCurrency(amount);
}

std::string RewardsAmountStringFormatDefinitions::LocalizeCurrencyCount(std::string_view uid, std::string count,
                                                                        const ILocalizationManager* localization,
                                                                        bool shortVersion, bool addXSignIfNeeded) {
    if (!localization) return count;
    const bool isInfinite = InventoryItems::IsInfinite(uid);
    // A count that does not parse as a number stays as it was given.
    if (const auto minutes = ParseNumber<int>(count); minutes && isInfinite)
        count = DurationText(*minutes, *localization);

    const auto special = std::ranges::find(CurrenciesAmountSpecialStrings, uid, &SpecialString::uid);
    if (special == std::end(CurrenciesAmountSpecialStrings)) {
        // "3" becomes "x3" for an ordinary item. An infinite item's count may be a duration by
        // now, so it takes no sign.
        return addXSignIfNeeded && !isInfinite && !WalletCurrencies::IsCurrency(uid) ? "x" + count : count;
    }
    const std::string_view id = shortVersion ? special->shortId : special->longId;
    const std::string text = localization->getLocalizedText(id);
    // Getting the id back counts as having no text, and the bare count is returned. A text without
    // "{0}" comes out without the count.
    return text == id ? count : ReplaceAll(text, "{0}", count);
}

// A line break precedes each entry, the first one too, so the result can be appended below a
// heading.
std::string PriceExtensions::PriceString(const PBConfig::Price& price) {
    std::string text;
    for (const auto& [uid, amount] : price.Currencies) text += fmt::format("\n{} : {}", uid, amount);
    return text;
}

// No price gives "null", while a price without currencies gives an empty text.
std::string PriceExtensions::ToText(const std::optional<PBConfig::Price>& price) {
    if (!price) return "null";
    std::string text;
    for (const auto& [uid, amount] : price->Currencies) text += fmt::format("{}: {}", uid, amount);
    return text;
}

bool PriceExtensions::IsFree(const std::optional<PBConfig::Price>& price) {
    return !price || !CurrencyDictionary(price->Currencies).ContainsIncome();
}

// Each merge writes its sum back into price, so the next one builds on it. An empty list changes
// nothing.
void PriceExtensions::Add(PBConfig::Price& price, std::span<const PBConfig::Price> pricesToAdd) {
    for (const PBConfig::Price& other : pricesToAdd) Merge(price, other);
}

void PriceExtensions::Merge(PBConfig::Price& first, const PBConfig::Price& second) {
    first.Currencies = CurrencyDictionary(first.Currencies) + second.Currencies;
}

}  // namespace QFN
