#include "economy/wallet/WalletTransactionController.h"

#include <execinfo.h>

#include "account/player/Player.h"
#include "economy/wallet/WalletManager.h"
#include "net/RpcCommands.h"
#include "net/commands/CoreCommands.h"
#include "ui/currency/Currencies.h"

namespace QFN {
namespace {

/// The frames that called it, one a line, as far as the binary names them. Only a file's own name is kept: the folder
/// it lies in is the player's business.
std::string CallStackText() {
    std::array<void*, 32> frames{};
    const int count = backtrace(frames.data(), static_cast<int>(frames.size()));
    const std::unique_ptr<char*, decltype(&std::free)> names(backtrace_symbols(frames.data(), count), &std::free);
    std::string text;
    for (int i = 1; names && i < count; ++i) {
        const std::string_view frame = names.get()[i];
        const size_t folder = frame.substr(0, frame.find('(')).rfind('/');
        text += fmt::format("{}\n", folder == std::string_view::npos ? frame : frame.substr(folder + 1));
    }
    return text;
}

}  // namespace

void WalletDoctor::AssessBalances(const WalletsAggregator& wallets, const Transaction* transaction) {
    for (const auto& [type, balance] : wallets.GetAllWallets()) {
        for (const char* uid : WalletCurrencies::CurrenciesUids) {
            const int64_t value = balance.GetValueFor(uid);
            if (value >= 0 || std::exchange(_alreadyFoundThisSession, true)) continue;
            RpcCommands::Send<ClientIssueCommand>(fmt::format(
                "For wallet {} currency {} has negative value {} Balance: {}\nCaught while making transaction: {}\n"
                "StackTrace: {}\n",
                type, uid, value, balance.ToString(), transaction ? transaction->ToString() : "initial wallet state",
                CallStackText()));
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
    const Balance items = _aggregator.SplitBalanceByWallets(transaction.Balance);
    inventory.AddBoostersAndItems(items.EarnedDictionary);
    inventory.AddBoostersAndItems(items.BoughtDictionary);
    inventory.AddBoostersAndItems(-items.SpentDictionary);
    _walletDoctor.AssessBalances(_aggregator, &transaction);
    SendToObservers(transaction, false);
}

CurrencyDictionary WalletTransactionController::GetInsufficientForTransaction(const Transaction& transaction) const {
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
    for (const auto& observer : std::vector(_walletManager.GetTransactionObservers())) {
        if (observer && !(isOnlyVisual && observer->IgnoreVisualTransactions())) observer->TransactionMade(transaction);
    }
}

}  // namespace QFN
