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
};
QFN_EVENT(IapPurchasedEvent, IapPurchaseData);

}  // namespace QFN
