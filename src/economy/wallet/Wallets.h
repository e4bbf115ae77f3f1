#pragma once

#include <optional>

#include "base/Enum.h"
#include "currency/Balance.h"
#include "saved_game/EconomyRecords.h"

namespace QFN {

/// There is no wallet of the third type.
QFN_ENUM(WalletType, int, CurrencyWallet, ResourcesWallet, LocalResourcesWallet);

/// The running totals of the currencies and of the resources, read from the saved game and written back when it is
/// saved. Owned by the wallet manager, which shows it as the combined balance.
class WalletsAggregator {
public:
    /// Gives the record an entry for every uid that a wallet holds.
    explicit WalletsAggregator(PBGame::PBWallet& record);

    /// Nothing for what belongs in the inventory.
    [[nodiscard]] static std::optional<WalletType> GetWalletTypeByCurrency(std::string_view uid);
    [[nodiscard]] const OrderedMap<WalletType, Balance>& GetAllWallets() const { return _walletByType; }
    [[nodiscard]] const Balance& GetWalletByType(WalletType type) const { return _walletByType.at(type); }

    [[nodiscard]] Balance GetBalance() const;
    /// What `GetBalance().GetValueFor(uid)` gives, without building the sum.
    [[nodiscard]] int64_t GetValueFor(std::string_view uid) const;
    [[nodiscard]] bool HaveEnough(std::string_view uid, int64_t amount) const { return GetValueFor(uid) >= amount; }

    /// Adds each amount to the wallet that holds its uid, and answers with those that none holds.
    [[nodiscard]] Balance SplitBalanceByWallets(const Balance& change);

    void SaveWallet(PBGame::PBWallet& record) const;

private:
    OrderedMap<WalletType, Balance> _walletByType;
};

using IWalletBalance = WalletsAggregator;

}  // namespace QFN
