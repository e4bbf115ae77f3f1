/*
 * Turns the saved wallet record into running totals and back. The constructor loads two balances,
 * SplitBalanceByWallets adds to them in memory, and the new totals reach the record only through
 * SaveWallet. A balance keeps spent, earned and bought amounts apart, so a spending raises the
 * spent total and leaves the other two alone.
 */
#include "economy/wallet/Wallets.h"

#include "currency/Currencies.h"

namespace QFN {
namespace {

// The two record types name this total differently; the overloads let the templates below serve
// both.
int64_t& BoughtOf(PBGame::PBWalletCurrency& totals) { return totals.Bought; }
int64_t& BoughtOf(PBGame::PBWalletResource& totals) { return totals.Exchanged; }

/// Uids that the game no longer knows are loaded too, so that saving keeps them.
Balance InitBalance(auto& saved, std::span<const char* const> uids) {
    Balance balance;
    for (auto& [uid, totals] : saved) balance.SetCurrency(uid, totals.Spent, totals.Earned, BoughtOf(totals));
    // try_emplace leaves loaded entries as they are and adds only the missing uids.
    for (const char* uid : uids) saved.try_emplace(uid);
    return balance;
}

void StoreBalance(const Balance& balance, auto& saved) {
    // The totals replace those in the record and are not added to them, so saving twice gives the
    // same record.
    for (const auto& [uid, amount] : balance.SpentDictionary) saved[uid].Spent = amount;
    for (const auto& [uid, amount] : balance.EarnedDictionary) saved[uid].Earned = amount;
    for (const auto& [uid, amount] : balance.BoughtDictionary) BoughtOf(saved[uid]) = amount;
}

}  // namespace

WalletsAggregator::WalletsAggregator(PBGame::PBWallet& record)
    : _walletByType{{WalletType::CurrencyWallet, InitBalance(record.WalletCurrency, WalletCurrencies::CurrenciesUids)},
                    {WalletType::ResourcesWallet, InitBalance(record.WalletResource, WalletResources::ResourcesUids)}} {
}

std::optional<WalletType> WalletsAggregator::GetWalletTypeByCurrency(std::string_view uid) {
    if (WalletCurrencies::IsCurrency(uid)) return WalletType::CurrencyWallet;
    if (WalletResources::IsResource(uid)) return WalletType::ResourcesWallet;
    return std::nullopt;
}

Balance WalletsAggregator::GetBalance() const {
    return GetWalletByType(WalletType::CurrencyWallet) + GetWalletByType(WalletType::ResourcesWallet);
}

int64_t WalletsAggregator::GetValueFor(std::string_view uid) const {
    const auto type = GetWalletTypeByCurrency(uid);
    // A uid of no wallet type may still have been loaded, so the combined sum is asked for it.
    return type ? GetWalletByType(*type).GetValueFor(uid) : GetBalance().GetValueFor(uid);
}

Balance WalletsAggregator::SplitBalanceByWallets(const Balance& change) {
    Balance notForWalletBalance;
    // The same member pointer picks source and target: 5 spent of a currency goes into the
    // SpentDictionary of its wallet.
    for (const auto kind : {&Balance::SpentDictionary, &Balance::EarnedDictionary, &Balance::BoughtDictionary}) {
        for (const auto& entry : change.*kind) {
            const auto type = GetWalletTypeByCurrency(entry.first);
            (type ? _walletByType.at(*type) : notForWalletBalance).*kind += CurrencyDictionary{entry};
        }
    }
    return notForWalletBalance;
}

void WalletsAggregator::SaveWallet(PBGame::PBWallet& record) const {
    StoreBalance(GetWalletByType(WalletType::CurrencyWallet), record.WalletCurrency);
    StoreBalance(GetWalletByType(WalletType::ResourcesWallet), record.WalletResource);
}

}  // namespace QFN
