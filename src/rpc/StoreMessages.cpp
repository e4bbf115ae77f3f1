/*
 * Numbers the fields of the purchase messages. The commands start at 100 even for what the game
 * sends, such as `OrderId`; the nested receipt starts at 1.
 */
#include "rpc/StoreMessages.h"

#include "codec/Table.h"

namespace RPC::Store {

QFN_FIELDS(PurchaseReceipt, (1, OrderId), (2, ProductId), (3, PriceUSD), (4, PurchaseTime));
QFN_FIELDS(PurchaseProduct, Extends<Command::CommandBase>(), (100, ProductId), (101, OrderId), (102, Receipt),
           (103, Grant));
QFN_FIELDS(ConsumePurchase, Extends<Command::CommandBase>(), (100, OrderId));
QFN_FIELDS(FetchPendingPurchases, Extends<Command::CommandBase>(), (100, Receipts));

}  // namespace RPC::Store
