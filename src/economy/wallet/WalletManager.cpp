#include "economy/wallet/WalletManager.h"

#include "account/player/Player.h"

namespace QFN {

struct WalletManager::Parts {
    Parts(WalletManager& manager, Player& owner)
        : player(&owner), wallets(owner.Wallet()), controller(wallets, manager, owner) {}

    Ref<Player> player;
    WalletsAggregator wallets;
    WalletTransactionController controller;
    AnalyticsWalletMonitor monitor;
    QFN::TransactionsDeltaPool pool;
};

WalletManager::WalletManager() = default;
WalletManager::~WalletManager() = default;

void WalletManager::Init(Player& player) {
    // Logging in again with the same player must not lose what changed since the last save.
    SaveWallet();
    _parts = std::make_unique<Parts>(*this, player);
    SubscribeToTransactions(&_parts->monitor);
    SubscribeToTransactions(&_parts->pool);
}

WalletManager::Parts& WalletManager::Built() const {
    if (!_parts) throw std::logic_error("There is no wallet until the player has logged in");
    return *_parts;
}

const IWalletBalance& WalletManager::Balance() const { return Built().wallets; }

Balance WalletManager::TotalBalance() const { return Built().wallets.GetBalance(); }

int64_t WalletManager::GetValueFor(std::string_view uid) const { return Built().wallets.GetValueFor(uid); }
IWalletTransactionController& WalletManager::TransactionController() { return Built().controller; }
ITransactionsDeltaPool& WalletManager::TransactionsDeltaPool() { return Built().pool; }
const Balance& WalletManager::DebugResourceWalletBalance() const {
    return Balance().GetWalletByType(WalletType::ResourcesWallet);
}

void WalletManager::SaveWallet() {
    if (_parts && _parts->player) _parts->wallets.SaveWallet(_parts->player->Wallet());
}

void WalletManager::SubscribeToTransactions(IWalletTransactionObserver* observer) {
    std::erase(_observers, nullptr);
    if (std::ranges::count(_observers, observer, &Ref<IWalletTransactionObserver>::Get) == 0)
        _observers.emplace_back(observer);
}

void WalletManager::UnsubscribeToTransactions(IWalletTransactionObserver* observer) {
    std::erase(_observers, observer);
}

}  // namespace QFN
