#pragma once

#include "core/analytics/BaseEvent.h"

namespace QFN {

/// What the store knows of one confirmed purchase.
struct PurchaseReport {
    /// The store's transaction id.
    std::string EventId;
    /// In US dollars, and in the currency `IsoCurrency`.
    double Price = 0;
    double LocalizePrice = 0;
    std::string ProductId;
    std::string StoreProductId;
    std::string ProductFamily;
    int Amount = 1;
    std::string IsoCurrency;
    std::string Receipt;
    std::string PurchaseSource;
    /// What `PurchasePath::GetPath()` answers at the purchase.
    std::string PurchasePathString;
};

/// For Analytics::LogIapCurrency.
struct IAPPurchaseEvent : BaseEvent, PurchaseReport {
    explicit IAPPurchaseEvent(PurchaseReport report);

    /// From the receipt: the first in an iOS build, the others in an Android build.
    std::optional<std::string> Payload, PurchaseDataJson, Signature;

private:
    void FillExtraData();
};

}  // namespace QFN
