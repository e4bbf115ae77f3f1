#pragma once

#include "economy/wallet/Transaction.h"
#include "engine/runtime/Signal.h"

namespace QFN {

/// Hears of every transaction, after the wallets and the inventory have changed. An Object; it is held weakly.
class IWalletTransactionObserver {
public:
    virtual ~IWalletTransactionObserver() = default;

    virtual void TransactionMade(const Transaction& transaction) = 0;
    /// Whether it is spared the transactions that are only for show.
    [[nodiscard]] virtual bool IgnoreVisualTransactions() const { return false; }
};

/// Reports each amount of a transaction that has a category. Owned by the wallet manager.
class AnalyticsWalletMonitor : public Object, public IWalletTransactionObserver {
public:
    void TransactionMade(const Transaction& transaction) override;
    [[nodiscard]] bool IgnoreVisualTransactions() const override { return true; }
};

/// The changes that the player has not been shown yet, by tag. Owned by the wallet manager.
class TransactionsDeltaPool : public Object, public IWalletTransactionObserver {
public:
    void TransactionMade(const Transaction& transaction) override { AddDelta(transaction.ToDelta()); }

    /// A hidden one is dropped.
    void AddDelta(const TransactionDelta& delta);
    [[nodiscard]] TransactionDelta GetAllDeltasWithTag(std::string_view tag) const;
    [[nodiscard]] TransactionDelta GetAllDeltas() const;
    void RemoveDeltasWithTag(std::string_view tag) { _pool.erase(tag); }

    Signal<const TransactionDelta&> DeltaAdded;

private:
    /// The sum of each tag's deltas.
    OrderedMap<std::string, TransactionDelta> _pool;
};

using ITransactionsDeltaPool = TransactionsDeltaPool;

}  // namespace QFN
