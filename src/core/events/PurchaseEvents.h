#pragma once

#include <memory>

#include "core/events/Events.h"

namespace QFN {

struct StoreProduct;

/// A product that a purchase credited.
struct IapPurchaseData {
    std::shared_ptr<const StoreProduct> Product;
    /// The product was credited.
    bool Success = false;
    /// The product record's price in US dollars.
    double TotalUsdPrice = 0;
    /// Whoever started the purchase shows what it gave; false for an order that an earlier run left open.
    bool HasFlow = false;
};
QFN_EVENT(IapPurchasedEvent, IapPurchaseData);

}  // namespace QFN
