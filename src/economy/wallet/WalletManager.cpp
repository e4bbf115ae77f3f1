#include "economy/wallet/WalletManager.h"

#include "account/player/Player.h"

namespace QFN {

namespace {

bool Same(const PBGame::PBWalletCurrency& a, const PBGame::PBWalletCurrency& b) {
    return a.Bought == b.Bought && a.Earned == b.Earned && a.Spent == b.Spent;
}
bool Same(const PBGame::PBWalletResource& a, const PBGame::PBWalletResource& b) {
    return a.Exchanged == b.Exchanged && a.Earned == b.Earned && a.Spent == b.Spent;
}

/// Writes the wallet's totals into the saved map, but for the uids whose saved record no longer holds what the wallet
/// last read or wrote there: someone else, the login's answer, has set those since.
void KeepWhereUnchanged(const auto& mine, const auto& known, auto& saved) {
    for (const auto& [uid, totals] : mine) {
        const auto* now = saved.Find(uid);
        const auto* before = known.Find(uid);
        const bool unchanged = now && before ? Same(*now, *before) : !now && !before;
        if (unchanged) saved[uid] = totals;
    }
}

/// Whether the two hold the same totals for every uid of either.
bool IsSameWallet(const PBGame::PBWallet& a, const PBGame::PBWallet& b) {
    const auto same = [](const auto& left, const auto& right) {
        if (left.size() != right.size()) return false;
        for (const auto& [uid, totals] : left) {
            const auto* other = right.Find(uid);
            if (!other || !Same(totals, *other)) return false;
        }
        return true;
    };
    return same(a.WalletCurrency, b.WalletCurrency) && same(a.WalletResource, b.WalletResource);
}

}  // namespace

struct WalletManager::Parts {
    Parts(WalletManager& manager, Player& owner)
        : player(&owner), wallets(owner.Wallet()), controller(wallets, manager, owner), known(owner.Wallet()) {}

    Ref<Player> player;
    WalletsAggregator wallets;
    WalletTransactionController controller;
    AnalyticsWalletMonitor monitor;
    QFN::TransactionsDeltaPool pool;
    /// The saved record as the wallet last read or wrote it.
    PBGame::PBWallet known;
};

WalletManager::WalletManager() = default;
WalletManager::~WalletManager() = default;

void WalletManager::Init(Player& player) {
    // Logging in again with the same player must not lose what changed since the last save, nor undo what the
    // login's answer has just set in the saved record (the VIP coins that the server validates, the amounts bought).
    if (_parts && _parts->player.Get() == &player) {
        PBGame::PBWallet mine = _parts->known;
        _parts->wallets.SaveWallet(mine);
        KeepWhereUnchanged(mine.WalletCurrency, _parts->known.WalletCurrency, player.Wallet().WalletCurrency);
        KeepWhereUnchanged(mine.WalletResource, _parts->known.WalletResource, player.Wallet().WalletResource);
    } else {
        SaveWallet();
    }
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
    if (!_parts || !_parts->player) return;
    PBGame::PBWallet& saved = _parts->player->Wallet();
    // A save between the login's answer and the wallet's next Init, such as the one that takes over another device's
    // grants, would write back the totals that the answer replaced: the VIP coins that an order on another device spent
    // came back, and a lost database took them as the count. The wallet takes what was set, and writes the rest.
    PBGame::PBWallet mine = _parts->known;
    _parts->wallets.SaveWallet(mine);
    KeepWhereUnchanged(mine.WalletCurrency, _parts->known.WalletCurrency, saved.WalletCurrency);
    KeepWhereUnchanged(mine.WalletResource, _parts->known.WalletResource, saved.WalletResource);
    if (!IsSameWallet(mine, saved)) _parts->wallets = WalletsAggregator(saved);
    _parts->known = saved;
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
