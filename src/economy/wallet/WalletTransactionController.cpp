/*
 * Applies transactions to the wallets and the inventory, then tells the observers. A caller either
 * asks first through TryToMakeTransaction or goes straight to MakeTransaction, which checks
 * nothing beforehand and has the doctor look for negative totals afterwards. The doctor also looks
 * at the balances as loaded, when the controller is built.
 */
#include "economy/wallet/WalletTransactionController.h"

#include "account/player/Player.h"
#include "base/StackTrace.h"
#include "currency/Currencies.h"
#include "economy/wallet/WalletManager.h"
#include "net/RpcCommands.h"
#include "net/commands/CoreCommands.h"

namespace QFN {

void WalletDoctor::AssessBalances(const WalletsAggregator& wallets, const Transaction* transaction) {
    for (const auto& [type, balance] : wallets.GetAllWallets()) {
        for (const char* uid : WalletCurrencies::CurrenciesUids) {
            const int64_t value = balance.GetValueFor(uid);
            // The order of the two tests matters: a value of zero or more must skip before the
            // exchange, which marks the single report as used. With 5, -3 and -7, only -3 is sent.
            if (value >= 0 || std::exchange(_alreadyFoundThisSession, true)) continue;
            RpcCommands::Send<ClientIssueCommand>(fmt::format(
                "For wallet {} currency {} has negative value {} Balance: {}\nCaught while making transaction: {}\n"
                "StackTrace: {}\n",
                type, uid, value, balance.ToString(), transaction ? transaction->ToString() : "initial wallet state",
                CurrentStackTrace()));
        }
    }
}

WalletTransactionController::WalletTransactionController(WalletsAggregator& aggregator,
                                                         const WalletManager& walletManager, Player& player)
    : _aggregator(aggregator), _walletManager(walletManager), _player(&player) {
    _walletDoctor.AssessBalances(aggregator, nullptr);
}

void WalletTransactionController::MakeTransaction(const Transaction& transaction) {
    Inventory& inventory = _player->Inventory();
    // The split itself changes the wallets. What it returns is the remainder for the inventory,
    // whose spent part has to be negated below.
    const Balance items = _aggregator.SplitBalanceByWallets(transaction.Balance);
    inventory.AddBoostersAndItems(items.EarnedDictionary);
    inventory.AddBoostersAndItems(items.BoughtDictionary);
    inventory.AddBoostersAndItems(-items.SpentDictionary);
    _walletDoctor.AssessBalances(_aggregator, &transaction);
    SendToObservers(transaction, false);
}

CurrencyDictionary WalletTransactionController::GetInsufficientForTransaction(const Transaction& transaction) const {
    // The sum is a temporary, so asking changes no wallet.
    return (_aggregator.GetBalance() + transaction.Balance).GetInsufficient();
}

bool WalletTransactionController::CanMakeTransaction(const Transaction& transaction) const {
    return GetInsufficientForTransaction(transaction).empty();
}

bool WalletTransactionController::TryToMakeTransaction(const Transaction& transaction) {
    if (!CanMakeTransaction(transaction)) return false;
    MakeTransaction(transaction);
    return true;
}

void WalletTransactionController::SendToObservers(const Transaction& transaction, bool isOnlyVisual) const {
    // A copy is walked, so that an observer may register or leave during its call without breaking
    // the loop.
    for (const auto& observer : std::vector(_walletManager.GetTransactionObservers())) {
        if (observer && !(isOnlyVisual && observer->IgnoreVisualTransactions())) observer->TransactionMade(transaction);
    }
}

}  // namespace QFN
