/*
 * Turns finished transactions into analytics events and into a per-tag pool of changes still to be
 * shown. The pool merges by tag, announces each addition, and hands out copies that stay valid
 * after the tag is removed.
 */
#include "economy/wallet/WalletObservers.h"

#include "account/player/Inventory.h"
#include "core/analytics/Analytics.h"
#include "core/analytics/AnalyticsEvents.h"
#include "log/BDebug.h"

namespace QFN {

void AnalyticsWalletMonitor::TransactionMade(const Transaction& transaction) {
    if (transaction.IsDebug || transaction.Category.empty()) return;
    const auto report = [&](TransactionType movement, const CurrencyDictionary& amounts) {
        for (const auto& [uid, amount] : amounts) {
            // The movement name carries the direction, so the amount is sent without its sign.
            Analytics::LogEvent(CurrencyFlowEvent(transaction.Category, transaction.Family, transaction.Item,
                                                  ToString(movement), uid, std::abs(Inventory::Narrowed(amount))));
        }
    };
    report(TransactionType::Spend, transaction.GetSpendCurrencies());
    report(TransactionType::Earn, transaction.GetEarnedCurrencies());
    report(TransactionType::Buy, transaction.GetBoughtCurrencies());
}

void TransactionsDeltaPool::AddDelta(const TransactionDelta& delta) {
    if (delta.IsHidden) return;
    if (delta.Tag.empty()) {
        BDebug::LogError(LogCat::General,
                         "Transaction tag is empty, that should not be the case for non hidden trasactions");
    }
    // A new tag starts from a default delta with its flags off. The signal comes after the merge,
    // so listeners find the pool up to date, but receive just the new delta.
    _pool[delta.Tag].AddOther(delta);
    DeltaAdded(delta);
}

TransactionDelta TransactionsDeltaPool::GetAllDeltasWithTag(std::string_view tag) const {
    // An unknown tag yields an empty delta bearing that tag.
    return _pool.GetOr(tag, {.Tag = std::string(tag)});
}

TransactionDelta TransactionsDeltaPool::GetAllDeltas() const {
    TransactionDelta sum;
    // The sum's Tag is that of the last entry visited.
    for (const auto& [tag, delta] : _pool) sum.AddOther(delta);
    return sum;
}

}  // namespace QFN
