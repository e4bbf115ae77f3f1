// Two analytics services that pass only a few calls on to their products.
#pragma once

#include "core/analytics/IAnalyticsService.h"
#include "engine/runtime/Object.h"

namespace QFN {

/// The social network's app events: it starts their SDK, reports the app's activation and gives it the player's id.
/// Game events are not sent there. Owned by the Analytics facade.
class FacebookAnalyticsWrapper : public Object, public IAnalyticsService {
public:
    void Initialize() override;
    void SetUserId(std::string_view userId) override;
    void Restart() override;

private:
    void OnFacebookInitialized();
};

/// The ads mediation service hears only of purchases, with their receipt, price and currency. Owned by the Analytics
/// facade.
class AdMostWrapper : public IAnalyticsService {
public:
    void LogIapCurrency(const IAPPurchaseEvent& event) override;

    /// The price in the player's currency as the service reads it: two decimals and a point, no sign.
    [[nodiscard]] static double ReportedPrice(double localizePrice);
};

}  // namespace QFN
