// The purchases of products for real money. The server charges a purchase, keeps its order and issues the receipt;
// the game credits only what a receipt names.
#pragma once

#include "rpc/CommandBase.h"
#include "saved_game/EconomyRecords.h"

namespace RPC::Store {

/// One charged order. `ProductId` is the store's id of the product.
struct PurchaseReceipt {
    QFN::PBString OrderId;
    QFN::PBString ProductId;
    double PriceUSD = 0;
    std::int64_t PurchaseTime = 0;
};
QFN_RECORD(PurchaseReceipt);

/// Charges one product. `OrderId` is made by the game, so that a repeat after a lost answer gets the same receipt, and
/// the same `Grant`, the order's entry in the server's ledger, which the game's save then holds.
struct PurchaseProduct : Command::CommandBase {
    QFN::PBString ProductId;
    QFN::PBString OrderId;
    std::optional<PurchaseReceipt> Receipt;
    std::optional<PBGame::PBGrant> Grant;
};
QFN_RECORD(PurchaseProduct);

/// The game has credited the order.
struct ConsumePurchase : Command::CommandBase {
    QFN::PBString OrderId;
};
QFN_RECORD(ConsumePurchase);

/// The orders that were charged and never credited, as when the game closed in between.
struct FetchPendingPurchases : Command::CommandBase {
    std::vector<PurchaseReceipt> Receipts;
};
QFN_RECORD(FetchPendingPurchases);

}  // namespace RPC::Store
