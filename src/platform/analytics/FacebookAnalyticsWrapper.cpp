/*
 * Reports app activation to the social SDK, at once if it is initialized and otherwise from the
 * callback passed to Init, and hands purchases to ads mediation with a simplified price.
 */
#include "platform/analytics/FacebookAnalyticsWrapper.h"

#include "engine/runtime/Runtime.h"
#include "log/BDebug.h"
#include "platform/ads/AdsMediation.h"
#include "platform/analytics/IAPPurchaseEvent.h"
#include "platform/analytics/OutsideAnalytics.h"

namespace QFN {

void FacebookAnalyticsWrapper::Initialize() {
    SocialAppEvents& sdk = System<SocialAppEvents>();
    if (sdk.IsInitialized())
        sdk.ActivateApp();
    else
        sdk.Init(Bind(this, &FacebookAnalyticsWrapper::OnFacebookInitialized));
}

void FacebookAnalyticsWrapper::OnFacebookInitialized() { System<SocialAppEvents>().ActivateApp(); }

void FacebookAnalyticsWrapper::SetUserId(std::string_view userId) { System<SocialAppEvents>().SetUserId(userId); }

void FacebookAnalyticsWrapper::Restart() {
    // While Init is still pending this does nothing, since its callback will report the
    // activation.
    if (SocialAppEvents& sdk = System<SocialAppEvents>(); sdk.IsInitialized()) sdk.ActivateApp();
}

// Works on the price as text: -4.99 becomes "-4.99", loses its sign in the filter and returns as
// 4.99. Text that does not parse gives 0.
double AdMostWrapper::ReportedPrice(double localizePrice) {
    std::string text = fmt::format("{:.2f}", localizePrice);
    std::erase_if(
        text, [](char c) { return !std::isdigit(static_cast<unsigned char>(c)) && c != ' ' && c != '/' && c != '.'; });
    return ParseNumber<double>(text).value_or(0);
}

void AdMostWrapper::LogIapCurrency(const IAPPurchaseEvent& event) {
    AdsMediation& sdk = System<AdsMediation>();
    // A purchase that comes too early is logged and dropped; no queue keeps it.
    if (!sdk.initialized) return BDebug::LogError(LogCat::Analytics, "Calling Admost SDK before it's initialized");
    sdk.TrackIapAndroid(event.Receipt, ReportedPrice(event.LocalizePrice), event.IsoCurrency);
}

}  // namespace QFN
