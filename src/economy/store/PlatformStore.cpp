/*
 * Sells registered products through the game server and reports each outcome to one listener. A
 * purchase runs from the sheet to Charge and on to Credit; a Cancel, a failed charge or a missing
 * receipt ends in OnPurchaseFailed instead. Orders left open take a second path, from the answer
 * to Connect into a list that ReportPendingOrders empties. Both paths write the order's id,
 * receipt and grant into the shared product object before they report it. Products should be
 * registered before Connect, whose answer hands their list to the listener.
 */
#include "economy/store/PlatformStore.h"

#include "base/Data.h"
#include "config/IConfig.h"
#include "config_tables/StoreTables.h"
#include "economy/store/PaymentSheet.h"
#include "engine/system/Digest.h"
#include "log/BDebug.h"
#include "net/commands/StoreCommands.h"
#include "net/json/IRPCService.h"

namespace QFN {
namespace {

/// The receipt as a store hands it to the game: a JSON text whose "Payload" is the order's own JSON text under "json".
/// The server is the store's ledger and needs no signature to trust its own orders.
std::string ReceiptText(const RPC::Store::PurchaseReceipt& receipt) {
    // Each level is turned into text before it is placed in the next one, so a reader parses three
    // times: the receipt, its "Payload", and the "json" inside that.
    const Data order = Data::Map{{"orderId", std::string(receipt.OrderId)},
                                 {"productId", std::string(receipt.ProductId)},
                                 {"priceUsd", receipt.PriceUSD},
                                 {"purchaseTime", receipt.PurchaseTime}};
    const Data payload = Data::Map{{"json", order.ToJson()}};
    return Data(Data::Map{{"OrderId", std::string(receipt.OrderId)}, {"Payload", payload.ToJson()}}).ToJson();
}

}  // namespace

void PlatformStore::RegisterProduct(const std::string& storeId, int productType) {
    // An empty id is ignored. Registering an id again puts a new object in the map, and pointers
    // handed out earlier keep the old one.
    if (!storeId.empty()) _products.insert_or_assign(storeId, MakeProduct(storeId, productType));
}

std::shared_ptr<StoreProduct> PlatformStore::MakeProduct(const std::string& storeId, int productType) const {
    auto product = std::make_shared<StoreProduct>();
    product->StoreId = storeId;
    product->ProductType = productType;
    // The first record with this store id wins. With no match the product keeps the defaults of
    // StoreProduct apart from its id and type.
    for (const auto& [uid, record] : _config->Get<FBConfig::IAPStoreMarketItemConfig>()) {
        if (record.GoogleId() != storeId) continue;
        // A price of zero or less makes the product unavailable.
        product->HasMetadata = product->AvailableToPurchase = record.PriceUsd() > 0;
        product->LocalizedPrice = record.PriceUsd();
        // Two decimals are always written, so 5 becomes "$5.00".
        product->LocalizedPriceString = fmt::format("${:.2f}", record.PriceUsd());
        product->IsoCurrencyCode = "USD";
        break;
    }
    return product;
}

void PlatformStore::Connect(IStoreListener& listener) {
    _listener = &listener;
    RpcCommands::Send<FetchPendingPurchasesCommand>().Then(this, [this](const auto& command) {
        // Set even when the request was not confirmed: the store then starts with no open orders
        // to report.
        _connected = true;
        std::vector<std::shared_ptr<StoreProduct>> products;
        for (const auto& [id, product] : _products) products.push_back(product);
        // The listener gets the products before any open order is reported, since such a report
        // refers to one of them.
        if (_listener) _listener->OnInitialized(products);
        if (command->IsConfirmed())
            for (const auto& receipt : command->Dto.Receipts)
                _pendingOrders.push_back({receipt.ProductId, receipt.OrderId, ReceiptText(receipt)});
        ReportPendingOrders();
    });
}

void PlatformStore::DeliverPendingPurchases() {
    // The flag stays set. Whichever comes later, this call or the answer to Connect, does the
    // reporting.
    _deliverPending = true;
    ReportPendingOrders();
}

void PlatformStore::ReportPendingOrders() {
    if (!_deliverPending || !_listener) return;
    // The list is emptied before the listener is called, so an order is not reported twice if that
    // call leads back here.
    for (auto& [productId, orderId, receipt] : std::exchange(_pendingOrders, {})) {
        const auto* product = _products.Find(productId);
        if (!product) {
            BDebug::LogError(LogCat::Iap, "An order of {} was charged for a product that is not registered", productId);
            continue;
        }
        (*product)->TransactionId = std::move(orderId);
        (*product)->Receipt = std::move(receipt);
        (*product)->GrantId = 0;
        (*product)->GrantRecord = {};
        // The product must carry this order's id by now, because ConfirmPendingPurchase reads it
        // from there. The zero grant id tells that no grant came with the order.
        _listener->OnPurchaseSucceeded(*product, false);
    }
}

void PlatformStore::Purchase(const std::string& storeId) {
    const auto* found = _products.Find(storeId);
    if (!found) return BDebug::LogError(LogCat::Iap, "The store has no product {}", storeId);
    // An own shared pointer keeps the product alive through the sheet and the server's answers,
    // even if its entry in the map is replaced meanwhile.
    const std::shared_ptr<StoreProduct> product = *found;
    // One at a time: the purchase manager starts no second purchase while one is asked about.
    if (_sheet) _sheet->Cancel();
    // The order id is made once, at Buy, and goes through both Charge and Credit. The 2 is the
    // total number of tries for the charge.
    _sheet = PaymentSheet::Ask(OfferOf(*product), Bind(this, [this, product](bool bought) {
                                   if (bought) return Charge(product, Digest::NewUuid(), 2);
                                   // Nothing was asked of the server, so nothing was charged.
                                   if (_listener) _listener->OnPurchaseFailed(product, std::string(CancelledReason));
                               }));
}

PaymentSheet::Offer PlatformStore::OfferOf(const StoreProduct& product) const {
    // The price comes from the product, the name and icon from its record. If no record matches,
    // the last two stay empty and the sheet shows neither.
    PaymentSheet::Offer offer{.price = product.LocalizedPriceString};
    for (const auto& [uid, record] : _config->Get<FBConfig::IAPStoreMarketItemConfig>()) {
        if (record.GoogleId() != product.StoreId) continue;
        offer.nameTextId = record.Name();
        offer.iconSprite = record.Icon();
        break;
    }
    return offer;
}

void PlatformStore::Charge(const std::shared_ptr<StoreProduct>& product, const std::string& orderId, int triesLeft) {
    if (!_channel) {
        if (_listener) _listener->OnPurchaseFailed(product, "The store is not connected");
        return;
    }
    const auto answer = [this, product, orderId, triesLeft](const RPCResponse& response) {
        // Only a missing answer is tried again, under the same order id, so both requests name one
        // order. Starting at 2, the second miss finds 1 try left and falls through to the failure.
        // A refusal is final at once.
        if (!response.IsDelivered() && triesLeft > 1) return Charge(product, orderId, triesLeft - 1);
        // An order that was charged though its answer never came is credited as one left open, at the next start.
        if (!response.IsDelivered() || response.IsRefused()) {
            if (_listener)
                _listener->OnPurchaseFailed(product, response.IsRefused() ? response.Result["error"].ToText()
                                                                          : std::string("The store did not answer"));
            return;
        }
        Credit(product, orderId);
    };
    _channel->AddRequest(
        {"store.charge", Data::Map{{"product", product->StoreId}, {"order_id", orderId}}, Bind(this, answer)});
    _channel->ExecuteRequests();
}

void PlatformStore::Credit(const std::shared_ptr<StoreProduct>& product, const std::string& orderId) {
    RpcCommands::Send<PurchaseProductCommand>(product->StoreId, orderId)
        .Then(this, [this, product](const auto& command) {
            if (!_listener) return;
            // There are two ways to have no receipt: the command was confirmed without one, or it
            // was not confirmed and its status message gives the reason.
            const auto* receipt = command->ConfirmedReceipt();
            if (!receipt)
                return _listener->OnPurchaseFailed(
                    product, command->IsConfirmed() ? "No receipt" : std::string(command->ResponseStatus().Message));
            product->TransactionId = receipt->OrderId;
            product->Receipt = ReceiptText(*receipt);
            // Without a grant the id is 0 and the record empty, which also clears what an earlier
            // order left in the product.
            product->GrantId = command->Dto.Grant ? command->Dto.Grant->Id : 0;
            product->GrantRecord = command->Dto.Grant.value_or(PBGame::PBGrant());
            _listener->OnPurchaseSucceeded(product, true);
        });
}

void PlatformStore::ConfirmPendingPurchase(const StoreProduct& product) {
    // Does nothing for a product that has had no order. The outcome of the command is ignored, so
    // the listener hears nothing of it.
    if (!product.TransactionId.empty()) (void)RpcCommands::Send<ConsumePurchaseCommand>(product.TransactionId);
}

}  // namespace QFN
