/*
 * Builds the purchase event from a store report, then unpacks the receipt into the fields that
 * suit the platform. The receipt is JSON whose "Payload" is a string: iOS keeps that string as it
 * is, while Android parses it again for the signature and purchase data.
 */
#include "platform/analytics/IAPPurchaseEvent.h"

#include "base/Log.h"
#include "core/AppDefinesConverter.h"
#include "core/analytics/EventNames.h"

namespace QFN {
namespace {

/// Null, after a warning, if it is malformed.
Data ReadReceiptJson(std::string_view text) {
    const std::optional<Data> json = Data::FromJson(text);
    if (!json) Log::Warning("A purchase's receipt is not JSON");
    return json.value_or(Data());
}

// A missing or non-text value becomes nullopt instead of being converted.
std::optional<std::string> TextOf(const Data& value) {
    return value.IsString() ? std::optional(value.AsString()) : std::nullopt;
}

}  // namespace

IAPPurchaseEvent::IAPPurchaseEvent(PurchaseReport report) : PurchaseReport(std::move(report)) {
    namespace Key = CustomEventParameters;
    // Runs in the body because the values come from the PurchaseReport base, which must be built
    // first; the argument has been moved from by then.
    Initialize(EventNames::Iap, {{Key::EventId, EventId},
                                 {Key::PurchaseValue, Price},
                                 {Key::LocalizedPrice, LocalizePrice},
                                 {Key::ProductId, ProductId},
                                 {Key::ProductFamily, ProductFamily},
                                 {Key::CurrencyName, IsoCurrency},
                                 {Key::StoreProductId, StoreProductId},
                                 {Key::PurchaseSource, PurchaseSource},
                                 {Key::PurchasePath, PurchasePathString}});
    FillExtraData();
}

void IAPPurchaseEvent::FillExtraData() {
    if (Receipt.empty() || !(AppDefinesConverter::AndroidBuild || AppDefinesConverter::IosBuild)) return;
    const std::string payload = TextOf(ReadReceiptJson(Receipt)["Payload"]).value_or("");
    // Without a payload text all three optional fields stay unset.
    if (payload.empty()) return;
    if (AppDefinesConverter::IosBuild) {
        Payload = payload;
        return;
    }
    // On Android the payload is JSON inside a JSON string, hence the second parse.
    const Data purchase = ReadReceiptJson(payload);
    Signature = TextOf(purchase["signature"]);
    PurchaseDataJson = TextOf(purchase["json"]);
}

}  // namespace QFN
