#pragma once

#include "economy/wallet/Transaction.h"
#include "economy/wallet/Wallets.h"
#include "engine/runtime/Object.h"

namespace QFN {

class Player;
class WalletManager;

/// Tells the server of the first currency that it finds below zero, and corrects nothing. Owned by the controller.
class WalletDoctor {
public:
    /// Without a transaction, the totals are those that were loaded.
    void AssessBalances(const WalletsAggregator& wallets, const Transaction* transaction);

private:
    bool _alreadyFoundThisSession = false;
};

/// The one place where balances change. It saves nothing. Owned by the wallet manager.
class WalletTransactionController {
public:
    WalletTransactionController(WalletsAggregator& aggregator, const WalletManager& walletManager, Player& player);

    /// Never refuses, so a balance may go below zero. What no wallet holds goes to the inventory.
    void MakeTransaction(const Transaction& transaction);
    /// Shows a change without making it.
    void MakeOnlyVisualTransaction(const Transaction& transaction) { SendToObservers(transaction, true); }

    /// These three see only the wallets, and so refuse any spending of boosters or items.
    [[nodiscard]] CurrencyDictionary GetInsufficientForTransaction(const Transaction& transaction) const;
    [[nodiscard]] bool CanMakeTransaction(const Transaction& transaction) const;
    [[nodiscard]] bool TryToMakeTransaction(const Transaction& transaction);

private:
    void SendToObservers(const Transaction& transaction, bool isOnlyVisual) const;

    WalletsAggregator& _aggregator;
    const WalletManager& _walletManager;
    Ref<Player> _player;
    WalletDoctor _walletDoctor;
};

using IWalletTransactionController = WalletTransactionController;

}  // namespace QFN
