#pragma once

#include <cstdint>
#include <string>

#include "base/OrderedMap.h"

namespace QFN {

/// Amounts by the uid of a currency, resource, booster or item; a missing one reads as 0. Sums stop at the limits of
/// the type rather than wrap.
class CurrencyDictionary : public OrderedMap<std::string, int64_t> {
public:
    using OrderedMap::OrderedMap;
    CurrencyDictionary() = default;
    template <std::integral Amount>
    CurrencyDictionary(const OrderedMap<std::string, Amount>& amounts) {
        for (const auto& [uid, amount] : amounts) (*this)[uid] = amount;
    }

    CurrencyDictionary& operator+=(const CurrencyDictionary& other);
    CurrencyDictionary& operator-=(const CurrencyDictionary& other) { return *this += -other; }
    [[nodiscard]] CurrencyDictionary operator-() const;
    friend CurrencyDictionary operator+(CurrencyDictionary a, const CurrencyDictionary& b) { return a += b; }
    friend CurrencyDictionary operator-(CurrencyDictionary a, const CurrencyDictionary& b) { return a -= b; }

    [[nodiscard]] bool ContainsIncome() const;
    [[nodiscard]] std::string ToString() const;
};

/// What was spent, earned and bought: a wallet's running totals, or the amounts of one change, all positive.
struct Balance {
    void SetCurrency(std::string_view uid, int64_t spent, int64_t earned, int64_t bought);

    [[nodiscard]] int64_t GetSpent(std::string_view uid) const { return SpentDictionary.GetOr(uid); }
    [[nodiscard]] int64_t GetEarned(std::string_view uid) const { return EarnedDictionary.GetOr(uid); }
    [[nodiscard]] int64_t GetBought(std::string_view uid) const { return BoughtDictionary.GetOr(uid); }
    /// Earned and bought, less spent.
    [[nodiscard]] int64_t GetValueFor(std::string_view uid) const;
    [[nodiscard]] CurrencyDictionary GetCurrenciesDelta() const;
    /// The values below zero, among the uids that were spent.
    [[nodiscard]] CurrencyDictionary GetInsufficient() const;

    [[nodiscard]] Balance operator+(const Balance& other) const;
    [[nodiscard]] Balance operator-(const Balance& other) const;
    [[nodiscard]] std::string ToString() const;

    CurrencyDictionary SpentDictionary;
    CurrencyDictionary EarnedDictionary;
    /// With real money; in the resource wallet, by exchange.
    CurrencyDictionary BoughtDictionary;
};

}  // namespace QFN
