// The charges of products for real money. The store's sheet charges an order when the player taps its Buy
// ("store.charge", the store's own service, which takes no money here); the server then credits only an order that the
// store charged, to the player who paid, for the product paid for, once. It knows the products by the configs it
// serves, keeps every order, and hands out a receipt only for an order it has credited. Each order is a grant of the
// ledger, which every saved game of the player comes to hold; the game credits it once, and consumes its receipt.
#include "config_catalog/ConfigKeys.h"
#include "config_tables/StoreTables.h"
#include "rpc/StoreMessages.h"
#include "server/handlers/Handlers.h"

namespace QFN::Server {
namespace {

constexpr int64_t KeptPendingOrders = 50;

/// The first product record for which `matches` holds; none when no product sold does.
template <class Matches>
FBConfig::IAPStoreMarketItemConfig FindProduct(const ServedContent& content, Matches matches) {
    std::optional<Bytes> file = content.Config(ConfigUtils::GetKey<FBConfig::IAPStoreMarketItemConfig>());
    if (!file) return {};
    const auto products = FBConfig::GetRootAs<FBConfig::IAPStoreMarketItemConfigDict>(std::move(*file));
    for (const FBConfig::IAPStoreMarketItemConfig product : products.Values())
        if (matches(product)) return product;
    return {};
}

/// The product record whose store id is `productId`; none for a product that is not sold.
FBConfig::IAPStoreMarketItemConfig ProductOf(const ServedContent& content, std::string_view productId) {
    if (productId.empty()) return {};
    return FindProduct(content, [productId](const auto& product) { return product.GoogleId() == productId; });
}

RPC::Store::PurchaseReceipt ReceiptOf(const Data& row) {
    return {.OrderId = row["order_id"].AsString(),
            .ProductId = row["product"].AsString(),
            .PriceUSD = static_cast<double>(row["price_cents"].AsInt()) / 100,
            .PurchaseTime = row["time"].AsInt()};
}

/// The order's credit: its receipt, and its grant of the ledger. A new order is a purchase for the buyer's team mates
/// to hear of; a repeat of it is not.
void Credit(const Call& call, const FBConfig::IAPStoreMarketItemConfig& product, const Data& charge) {
    const std::string& orderId = charge["order_id"].AsString();
    call.db.Run("INSERT INTO purchases (order_id, uid, product, price_cents, time) VALUES (?1, ?2, ?3, ?4, ?5)",
                {orderId, call.uid, charge["product"].AsString(), charge["price_cents"].AsInt(), call.now});
    std::ignore = IssueGrant(call, {.Kind = "order", .Item = product.Uid(), .Detail = orderId});
    ShareWithTeam(call, product.Uid());
}

void CheckOrderId(std::string_view orderId) {
    if (orderId.empty() || orderId.size() > LongestOrderId)
        throw Refusal("An order needs an id of at most 64 characters");
}

/// The store's sheet had its Buy: the order is charged, once, however often a sheet that heard no answer asks again.
Data HandleCharge(Call& call, const Data& params) {
    const std::string productId = params["product"].ToText(), orderId = params["order_id"].ToText();
    CheckOrderId(orderId);
    const auto product = ProductOf(call.content, productId);
    if (!product || product.PriceUsd() <= 0) throw Refusal(fmt::format("No product is sold as {}", productId));
    call.db.Run(
        "INSERT INTO charges (order_id, uid, product, price_cents, time) VALUES (?1, ?2, ?3, ?4, ?5) "
        "ON CONFLICT DO NOTHING",
        {orderId, call.uid, productId, std::llround(product.PriceUsd() * 100), call.now});
    if (call.db
            .First("SELECT order_id FROM charges WHERE order_id = ?1 AND uid = ?2 AND product = ?3",
                   {orderId, call.uid, productId})
            .IsNull())
        throw Refusal("The order id is taken");
    return Data::Map{{"order_id", orderId}, {"product", productId}};
}

void HandlePurchase(Call& call, RPC::Store::PurchaseProduct& purchase) {
    CheckOrderId(purchase.OrderId);
    const auto product = ProductOf(call.content, purchase.ProductId);
    if (!product) throw Refusal(fmt::format("No product is sold as {}", std::string(purchase.ProductId)));
    const auto credited = [&] {
        return call.db.Run("SELECT * FROM purchases WHERE order_id = ?1 AND uid = ?2 AND product = ?3",
                           {purchase.OrderId, call.uid, purchase.ProductId});
    };
    // A repeat of an order gets its first receipt; another player's order, or another product, gets none.
    auto order = credited();
    if (order.empty()) {
        if (!call.db.First("SELECT order_id FROM purchases WHERE order_id = ?1", {purchase.OrderId}).IsNull())
            throw Refusal("The order id is taken");
        const Data charge = call.db.First("SELECT * FROM charges WHERE order_id = ?1 AND uid = ?2 AND product = ?3",
                                          {purchase.OrderId, call.uid, purchase.ProductId});
        if (charge.IsNull()) throw Refusal("The store charged no such order");
        Credit(call, product, charge);
        order = credited();
    }
    purchase.Receipt = ReceiptOf(order.front());
    // An order from before the ledger gets its entry at its repeat.
    purchase.Grant = FindGrant(call, "order", purchase.OrderId);
    if (!purchase.Grant)
        purchase.Grant = IssueGrant(call, {.Kind = "order", .Item = product.Uid(), .Detail = purchase.OrderId});
}

void HandleConsume(Call& call, RPC::Store::ConsumePurchase& consume) {
    call.db.Run("UPDATE purchases SET consumed = 1 WHERE order_id = ?1 AND uid = ?2", {consume.OrderId, call.uid});
}

/// A charge whose credit the game never asked for, as when it closed after the sheet's Buy, is credited now.
void HandlePending(Call& call, RPC::Store::FetchPendingPurchases& fetch) {
    for (const Data& charge :
         call.db.Run("SELECT * FROM charges WHERE uid = ?1 AND order_id NOT IN (SELECT order_id FROM purchases) "
                     "ORDER BY time",
                     {call.uid}))
        if (const auto product = ProductOf(call.content, charge["product"].AsString())) Credit(call, product, charge);
    for (const Data& row : call.db.Run("SELECT * FROM purchases WHERE uid = ?1 AND consumed = 0 ORDER BY time LIMIT ?2",
                                       {call.uid, KeptPendingOrders}))
        fetch.Receipts.push_back(ReceiptOf(row));
}

}  // namespace

std::string StoreIdOfPack(const ServedContent& content, std::string_view packUid) {
    if (packUid.empty()) return {};
    const auto product = FindProduct(content, [packUid](const auto& product) { return product.Uid() == packUid; });
    return product ? std::string(product.GoogleId()) : std::string();
}

void ReenterPurchase(const Call& call, const PBGame::PBGrant& order) {
    const auto product = FindProduct(call.content, [&](const auto& sold) { return sold.Uid() == order.Item; });
    const std::string storeId = product ? std::string(product.GoogleId()) : std::string(order.Item);
    const int64_t cents = product ? std::llround(product.PriceUsd() * 100) : 0;
    // The server credits only what the store charged: the signed order stands for the charge as well as the credit, so
    // that the books agree, and the game that hands it back has credited it already.
    for (const char* statement :
         {"INSERT INTO charges (order_id, uid, product, price_cents, time) VALUES (?1, ?2, ?3, ?4, ?5) "
          "ON CONFLICT DO NOTHING",
          "INSERT INTO purchases (order_id, uid, product, price_cents, time, consumed) VALUES (?1, ?2, ?3, ?4, ?5, 1) "
          "ON CONFLICT DO NOTHING"})
        call.db.Run(statement, {std::string_view(order.Detail), call.uid, storeId, cents, order.Time});
}

void AddStoreHandlers(Handlers& handlers) {
    handlers.Add(HandlePurchase);
    handlers.Add(HandleConsume);
    handlers.Add(HandlePending);
    handlers.methods["store.charge"] = HandleCharge;
}

}  // namespace QFN::Server
