// The charges of products for real money. The server is the store's ledger: it knows the products by the configs it
// serves, keeps every order, and hands out a receipt only for an order it has charged. Each order is a grant of the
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

void HandlePurchase(Call& call, RPC::Store::PurchaseProduct& purchase) {
    if (purchase.OrderId.empty() || purchase.OrderId.size() > LongestOrderId) throw Refusal("An order needs an id");
    const auto product = ProductOf(call.content, purchase.ProductId);
    if (!product) throw Refusal(fmt::format("No product is sold as {}", std::string(purchase.ProductId)));
    const bool isNew = call.db.First("SELECT order_id FROM purchases WHERE order_id = ?1", {purchase.OrderId}).IsNull();
    call.db.Run(
        "INSERT INTO purchases (order_id, uid, product, price_cents, time) VALUES (?1, ?2, ?3, ?4, ?5) "
        "ON CONFLICT DO NOTHING",
        {purchase.OrderId, call.uid, purchase.ProductId, std::llround(product.PriceUsd() * 100), call.now});
    // A repeat of an order gets its first receipt; another player's order, or another product, gets none.
    const auto order = call.db.Run("SELECT * FROM purchases WHERE order_id = ?1 AND uid = ?2 AND product = ?3",
                                   {purchase.OrderId, call.uid, purchase.ProductId});
    if (order.empty()) throw Refusal("The order id is taken");
    purchase.Receipt = ReceiptOf(order.front());
    // An order from before the ledger gets its entry at its repeat.
    purchase.Grant = FindGrant(call, "order", purchase.OrderId);
    if (!purchase.Grant)
        purchase.Grant = IssueGrant(call, {.Kind = "order", .Item = product.Uid(), .Detail = purchase.OrderId});
    // A new order is a purchase for the buyer's team mates to hear of; a repeat of it is not.
    if (isNew) ShareWithTeam(call, product.Uid());
}

void HandleConsume(Call& call, RPC::Store::ConsumePurchase& consume) {
    call.db.Run("UPDATE purchases SET consumed = 1 WHERE order_id = ?1 AND uid = ?2", {consume.OrderId, call.uid});
}

void HandlePending(Call& call, RPC::Store::FetchPendingPurchases& fetch) {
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

void AddStoreHandlers(Handlers& handlers) {
    handlers.Add(HandlePurchase);
    handlers.Add(HandleConsume);
    handlers.Add(HandlePending);
}

}  // namespace QFN::Server
