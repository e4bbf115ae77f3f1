#pragma once

#include "currency/IPlayerWallet.h"
#include "economy/wallet/WalletObservers.h"
#include "economy/wallet/WalletTransactionController.h"

namespace QFN {

class Player;

/// The way to the wallets. Made by the app object at login, and resolved from the app context.
class WalletManager : public Object, public IPlayerWallet {
public:
    WalletManager();
    ~WalletManager() override;

    /// Builds everything afresh over the player's saved wallet; only the observers stay. The accessors below throw
    /// until then, and what they gave before is gone afterwards.
    void Init(Player& player);

    /// Whether Init has run, and the accessors below work.
    [[nodiscard]] bool IsBuilt() const override { return _parts != nullptr; }
    [[nodiscard]] const IWalletBalance& Balance() const;
    [[nodiscard]] QFN::Balance TotalBalance() const override;
    [[nodiscard]] int64_t GetValueFor(std::string_view uid) const override;
    [[nodiscard]] IWalletTransactionController& TransactionController();
    [[nodiscard]] ITransactionsDeltaPool& TransactionsDeltaPool();
    [[nodiscard]] const QFN::Balance& DebugResourceWalletBalance() const;

    /// Writes the totals into the saved game that they came from, if that is still the player's.
    void SaveWallet() override;

    void SubscribeToTransactions(IWalletTransactionObserver* observer);
    void UnsubscribeToTransactions(IWalletTransactionObserver* observer);
    /// In the order of subscribing.
    [[nodiscard]] const std::vector<Ref<IWalletTransactionObserver>>& GetTransactionObservers() const {
        return _observers;
    }

private:
    struct Parts;

    [[nodiscard]] Parts& Built() const;

    std::unique_ptr<Parts> _parts;
    std::vector<Ref<IWalletTransactionObserver>> _observers;
};

using IWalletManager = WalletManager;

}  // namespace QFN
