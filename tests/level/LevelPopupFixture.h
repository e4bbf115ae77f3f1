/*
 * Gives pop-up tests a way to set and read the player's coins and to reach the inventory, with no
 * level opened.
 */
#pragma once

#include "account/player/IPlayerManager.h"
#include "account/player/Inventory.h"
#include "currency/Currencies.h"
#include "economy/wallet/WalletManager.h"
#include "support/PopupFixture.h"

namespace QFN {

/// The level's pop-ups without a level, and the player's coins and items to buy with.
class LevelPopupFixture : public PopupFixture {
protected:
    // The wallet is changed by a transaction for the difference: from 300 coins to 100 it earns
    // -200. The balance therefore has to be read before the transaction is made.
    void SetCoins(int64_t amount) {
        auto& wallet = Resolve<WalletManager>();
        const int64_t now = Coins();
        wallet.TransactionController().MakeTransaction(Transaction()
                                                           .Earn(WalletCurrencies::REGULAR_CURRENCY, amount - now)
                                                           .AddTag(TransactionTag::Debug)
                                                           .SetIsHidden(true));
    }
    [[nodiscard]] int64_t Coins() {
        return Resolve<WalletManager>().Balance().GetValueFor(WalletCurrencies::REGULAR_CURRENCY);
    }
    [[nodiscard]] Inventory& Items() { return Resolve<IPlayerManager>().PlayerInventory(); }
};

}  // namespace QFN
