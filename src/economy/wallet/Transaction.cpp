/*
 * Builds a transaction through chained setters that return the same object, then condenses it into
 * the delta that the wallet display pools. Setting amounts through Spend, Earn or Buy also marks
 * the kind in the type flags, while the Append calls change amounts alone. ToDelta takes the net
 * amounts and visual flags at the moment of the call, and AddOther folds such deltas together.
 */
#include "economy/wallet/Transaction.h"

namespace QFN {

// Tag and IsHidden follow the later delta, while the show flags accumulate: once one merged delta
// asks for flying icons, the sum keeps asking.
void TransactionDelta::AddOther(const TransactionDelta& other) {
    Tag = other.Tag;
    IsHidden = other.IsHidden;
    IsShowFloatingIcons |= other.IsShowFloatingIcons;
    IsShowFlyingIcons |= other.IsShowFlyingIcons;
    IsShowWalletBarIncrement |= other.IsShowWalletBarIncrement;
    IsBlockingModalsDisplayDuringFlyAnimation |= other.IsBlockingModalsDisplayDuringFlyAnimation;
    // A later delta without an event must not wipe the event uid that an earlier one brought.
    if (!other.GameEventUid.empty()) GameEventUid = other.GameEventUid;
    CurrenciesDelta += other.CurrenciesDelta;
    // Has to come after the amounts are summed, since it tests the merged total. With +50 and then
    // -80 of one currency the net is -30, so that currency gives no reason to hold modals back.
    IsBlockingModalsDisplayDuringFlyAnimation &= CurrenciesDelta.ContainsIncome();
}

std::string TransactionDelta::ToString() const {
    return fmt::format("Tag= {} ; Currencies = {}", Tag, CurrenciesDelta.ToString());
}

// Kinds combine as bits: Spend (2) followed by Earn (4) gives 6, so one transaction can be both.
Transaction& Transaction::With(QFN::TransactionType kind) {
    TransactionType |= kind;
    return *this;
}

// Assigns and does not add: Spend("regular", 900).Spend("regular", 100) leaves 100.
Transaction& Transaction::Spend(std::string_view uid, int64_t amount) {
    Balance.SpentDictionary[uid] = amount;
    return With(TransactionType::Spend);
}

Transaction& Transaction::Earn(std::string_view uid, int64_t amount) {
    Balance.EarnedDictionary[uid] = amount;
    return With(TransactionType::Earn);
}

Transaction& Transaction::Buy(std::string_view uid, int64_t amount) {
    Balance.BoughtDictionary[uid] = amount;
    return With(TransactionType::Buy);
}

Transaction& Transaction::Spend(CurrencyDictionary amounts) {
    Balance.SpentDictionary = std::move(amounts);
    return With(TransactionType::Spend);
}

Transaction& Transaction::Earn(CurrencyDictionary amounts) {
    Balance.EarnedDictionary = std::move(amounts);
    return With(TransactionType::Earn);
}

Transaction& Transaction::Buy(CurrencyDictionary amounts) {
    Balance.BoughtDictionary = std::move(amounts);
    return With(TransactionType::Buy);
}

Transaction& Transaction::AppendSpent(const CurrencyDictionary& amounts) {
    Balance.SpentDictionary += amounts;
    return *this;
}

Transaction& Transaction::AppendEarned(const CurrencyDictionary& amounts) {
    Balance.EarnedDictionary += amounts;
    return *this;
}

Transaction& Transaction::AppendBought(const CurrencyDictionary& amounts) {
    Balance.BoughtDictionary += amounts;
    return *this;
}

Transaction& Transaction::AddTag(std::string_view tag) {
    Tag = tag;
    return *this;
}

Transaction& Transaction::SetAnalyticsData(std::string_view category, std::string_view family, std::string_view item) {
    Category = category;
    Family = family;
    Item = item;
    return *this;
}

Transaction& Transaction::SetExtraData(std::string_view text) {
    ExtraData = text;
    return *this;
}

Transaction& Transaction::SetDebug(bool isDebug) {
    IsDebug = isDebug;
    return *this;
}

// Overwrites the three show flags together, so call it before the single setters.
// SetIsHidden(true).SetIsShowFlyingIcons(true) ends up visible; the reverse order ends up hidden.
Transaction& Transaction::SetIsHidden(bool hidden) {
    VisualOptions.SetIsHidden(hidden);
    return *this;
}

Transaction& Transaction::SetIsShowFlyingIcons(bool show) {
    VisualOptions.IsShowFlyingIcons = show;
    return *this;
}

Transaction& Transaction::SetIsShowFloatingIcons(bool show) {
    VisualOptions.IsShowFloatingIcons = show;
    return *this;
}

Transaction& Transaction::SetIsShowWalletBarIncrement(bool show) {
    VisualOptions.IsShowWalletBarIncrement = show;
    return *this;
}

Transaction& Transaction::SetVisualOptions(VisualOptionsContainer options) {
    VisualOptions = options;
    return *this;
}

// Hidden is worked out from the show flags here, and ExtraData travels on as the event uid.
TransactionDelta Transaction::ToDelta() const {
    return {.Tag = Tag,
            .IsHidden = VisualOptions.IsHidden(),
            .IsShowFloatingIcons = VisualOptions.IsShowFloatingIcons,
            .IsShowFlyingIcons = VisualOptions.IsShowFlyingIcons,
            .IsShowWalletBarIncrement = VisualOptions.IsShowWalletBarIncrement,
            .IsBlockingModalsDisplayDuringFlyAnimation = IsBlockingModalsDisplay,
            .GameEventUid = ExtraData,
            .CurrenciesDelta = Balance.GetCurrenciesDelta()};
}

std::string Transaction::ToString() const {
    return fmt::format(
        "TransactionType: {} Tag: {} Category: {} Family: {} Item: {} ExtraData: {} IsBlockingModalsDisplay:{} "
        "Balance: {}",
        TransactionType, Tag, Category, Family, Item, ExtraData, IsBlockingModalsDisplay ? "True" : "False",
        Balance.ToString());
}

}  // namespace QFN
