#pragma once

#include "base/Enum.h"
#include "currency/Balance.h"
#include "economy/wallet/TransactionTag.h"

namespace QFN {

QFN_FLAGS(TransactionType, int, None = 0, Spend = 2, Earn = 4, Buy = 8);

struct VisualOptionsContainer {
    [[nodiscard]] bool IsHidden() const {
        return !IsShowFlyingIcons && !IsShowFloatingIcons && !IsShowWalletBarIncrement;
    }
    void SetIsHidden(bool hidden) { *this = {!hidden, !hidden, !hidden}; }

    bool IsShowFlyingIcons = true;
    bool IsShowFloatingIcons = false;
    bool IsShowWalletBarIncrement = true;
};

/// What the wallet display keeps of a transaction.
struct TransactionDelta {
    /// Merges a later delta of the same tag.
    void AddOther(const TransactionDelta& other);
    [[nodiscard]] std::string ToString() const;

    std::string Tag;
    bool IsHidden = false;
    bool IsShowFloatingIcons = false;
    bool IsShowFlyingIcons = false;
    bool IsShowWalletBarIncrement = false;
    bool IsBlockingModalsDisplayDuringFlyAnimation = false;
    std::string GameEventUid;
    /// The net amounts, signed.
    CurrencyDictionary CurrenciesDelta;
};

/// One change of what the player owns, built by a chain of calls and given to the transaction controller:
///
///     Transaction().Spend("regular", 900).Earn("bomb", 3).AddTag(TransactionTag::BuyBooster)
struct Transaction {
    /// These set the amount of one uid, or replace all the amounts of their kind.
    Transaction& Spend(std::string_view uid, int64_t amount);
    Transaction& Earn(std::string_view uid, int64_t amount);
    Transaction& Buy(std::string_view uid, int64_t amount);
    Transaction& Spend(CurrencyDictionary amounts);
    Transaction& Earn(CurrencyDictionary amounts);
    Transaction& Buy(CurrencyDictionary amounts);
    /// Sets each amount of a reward, and keeps the others.
    Transaction& Earn(const std::same_as<OrderedMap<std::string, int>> auto& reward) {
        for (const auto& [uid, amount] : reward) Earn(uid, amount);
        return With(QFN::TransactionType::Earn);
    }

    /// These add to the amounts, and leave the type as it is.
    Transaction& AppendSpent(const CurrencyDictionary& amounts);
    Transaction& AppendEarned(const CurrencyDictionary& amounts);
    Transaction& AppendBought(const CurrencyDictionary& amounts);

    Transaction& AddTag(std::string_view tag);
    Transaction& SetAnalyticsData(std::string_view category, std::string_view family, std::string_view item);
    Transaction& SetExtraData(std::string_view text);
    Transaction& SetDebug(bool isDebug);
    /// Not hidden is more than the default: it shows floating icons too.
    Transaction& SetIsHidden(bool hidden);
    Transaction& SetIsShowFlyingIcons(bool show);
    Transaction& SetIsShowFloatingIcons(bool show);
    Transaction& SetIsShowWalletBarIncrement(bool show);
    Transaction& SetVisualOptions(VisualOptionsContainer options);

    [[nodiscard]] const CurrencyDictionary& GetSpendCurrencies() const { return Balance.SpentDictionary; }
    [[nodiscard]] const CurrencyDictionary& GetEarnedCurrencies() const { return Balance.EarnedDictionary; }
    [[nodiscard]] const CurrencyDictionary& GetBoughtCurrencies() const { return Balance.BoughtDictionary; }

    [[nodiscard]] TransactionDelta ToDelta() const;
    [[nodiscard]] std::string ToString() const;

    /// These two keep only the amounts.
    [[nodiscard]] Transaction operator+(const Transaction& other) const { return {Balance + other.Balance}; }
    [[nodiscard]] Transaction operator-(const Transaction& other) const { return {Balance - other.Balance}; }

    QFN::Balance Balance;
    QFN::TransactionType TransactionType = QFN::TransactionType::None;
    std::string Tag;
    /// Without a category it is not reported to analytics.
    std::string Category, Family, Item;
    /// The live event that a score belongs to.
    std::string ExtraData;
    /// Whether queued pop-ups wait while its icons fly.
    bool IsBlockingModalsDisplay = true;
    bool IsDebug = false;
    VisualOptionsContainer VisualOptions;

private:
    Transaction& With(QFN::TransactionType kind);
};

}  // namespace QFN
