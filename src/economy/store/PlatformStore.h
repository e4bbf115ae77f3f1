#pragma once

#include <memory>
#include <span>

#include "base/OrderedMap.h"
#include "core/context/Service.h"
#include "economy/store/PaymentSheet.h"
#include "economy/store/StoreProduct.h"
#include "engine/runtime/Object.h"

namespace QFN {

class IConfig;
class IRPCService;

/// Hears the store layer's four reports, on the main thread.
class IStoreListener {
public:
    virtual ~IStoreListener() = default;

    virtual void OnInitialized(std::span<const std::shared_ptr<StoreProduct>> products) = 0;
    virtual void OnInitializeFailed(const std::string& reason) = 0;
    /// `askedFor` is false for an order that an earlier run left open.
    virtual void OnPurchaseSucceeded(const std::shared_ptr<StoreProduct>& product, bool askedFor) = 0;
    virtual void OnPurchaseFailed(const std::shared_ptr<StoreProduct>& product, const std::string& reason) = 0;
};

/// The game's store of products for real money. Its sheet's Buy has the store's service on the game server charge the
/// order, which the server then credits and issues its receipt for; the store reports a purchase as succeeded only for
/// a receipt of the very order it asked for, and never credits anything itself. Prices are those of the product
/// records, in US dollars. Owned by the purchase manager.
///
/// An order that was charged but not yet confirmed as credited, as when the game closed in between, is reported again
/// as a purchase that nobody started, once the store is connected and the game is ready to show it.
class PlatformStore : public Object {
public:
    static constexpr std::string_view CancelledReason = "Cancelled by the player";

    explicit PlatformStore(const IConfig& config) : _config(&config) {}

    void RegisterProduct(const std::string& storeId, int productType);
    /// The channel through which a Buy reaches the store's service; without one, every purchase fails.
    void SetChannel(Service<IRPCService> channel) { _channel = std::move(channel); }
    /// Reports to `listener` once the server has told of the orders left open, or at once without one.
    void Connect(IStoreListener& listener);
    [[nodiscard]] bool IsConnected() const { return _connected; }
    /// Asks the player on the store's own sheet, and only after a Buy asks the server to charge. Reports the
    /// outcome, unless the product is unknown; a Cancel is a failure for `CancelledReason`.
    void Purchase(const std::string& storeId);
    /// The product's last order has been credited.
    void ConfirmPendingPurchase(const StoreProduct& product);
    /// From now on, orders left open are reported: those found already, and those found later.
    void DeliverPendingPurchases();
    /// Whether its sheet waits for the player's answer.
    [[nodiscard]] bool IsAskingToPay() const { return _sheet && _sheet->IsAsking(); }

private:
    [[nodiscard]] std::shared_ptr<StoreProduct> MakeProduct(const std::string& storeId, int productType) const;
    void ReportPendingOrders();
    [[nodiscard]] PaymentSheet::Offer OfferOf(const StoreProduct& product) const;
    /// Asks the store's service to charge the order, once more when no answer came, and then the server to credit it.
    void Charge(const std::shared_ptr<StoreProduct>& product, const std::string& orderId, int triesLeft);
    void Credit(const std::shared_ptr<StoreProduct>& product, const std::string& orderId);

    const IConfig* _config;
    Service<IRPCService> _channel;
    IStoreListener* _listener = nullptr;
    OrderedMap<std::string, std::shared_ptr<StoreProduct>> _products;
    Ref<PaymentSheet> _sheet;
    bool _connected = false;
    bool _deliverPending = false;
    /// A charged order that is still to be reported.
    struct Order {
        std::string productId, orderId, receipt;
    };
    std::vector<Order> _pendingOrders;
};

}  // namespace QFN
