// The purchases for real money. Only a purchase that `IsConfirmed` with a receipt was charged.
#pragma once

#include "net/RpcCommands.h"
#include "rpc/StoreMessages.h"

namespace QFN {

class PurchaseProductCommand : public RpcCommand<RPC::Store::PurchaseProduct, &RPC::Store::PurchaseProduct::ProductId,
                                                 &RPC::Store::PurchaseProduct::OrderId> {
public:
    /// The receipt of a charge that the server confirmed for this very order and product.
    [[nodiscard]] const RPC::Store::PurchaseReceipt* ConfirmedReceipt() const {
        const auto& receipt = Dto.Receipt;
        if (!IsConfirmed() || !receipt || receipt->OrderId != Dto.OrderId || receipt->ProductId != Dto.ProductId)
            return nullptr;
        return &*receipt;
    }
};

class ConsumePurchaseCommand : public RpcCommand<RPC::Store::ConsumePurchase, &RPC::Store::ConsumePurchase::OrderId> {};

class FetchPendingPurchasesCommand : public RpcCommand<RPC::Store::FetchPendingPurchases> {};

}  // namespace QFN
