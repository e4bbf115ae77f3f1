/*
 * Passes analytics to the SDK, holding events and user properties back until the user id is known.
 * Initialize starts the SDK, and the first SetUserId schedules the switch to ready for the next
 * frame. That switch empties the queues through the same LogEvent and SetUserProperty that filled
 * them, then uploads. Purchases are not queued.
 */
#include "platform/analytics/AmplitudeWrapper.h"

#include "core/AppDefinesConverter.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Runtime.h"
#include "log/BDebug.h"
#include "platform/analytics/IAPPurchaseEvent.h"
#include "platform/analytics/OutsideAnalytics.h"

namespace QFN {
namespace {

// An unset variable and an empty one both give the fallback. The name is copied into a string
// because getenv needs a terminating null, which a string_view does not promise.
std::string KeyFrom(std::string_view variable, std::string_view fallback) {
    const char* value = std::getenv(std::string(variable).c_str());
    return value && *value ? value : std::string(fallback);
}

}  // namespace

void AmplitudeWrapper::Initialize() {
    ProductAnalytics& sdk = System<ProductAnalytics>();
    sdk.TrackSessionEvents(true);
    // The switches are negative, so false leaves each kind of tracking on.
    sdk.SetTrackingOptions({{"disableCity", false},
                            {"disableIPAddress", false},
                            {"disableIDFV", false},
                            {"disableIDFA", false},
                            {"disableCountry", false},
                            {"disableCarrier", false},
                            {"disableADID", false}});
    if (AppDefinesConverter::QfnDebug) {
        sdk.SetLogging(AppDefinesConverter::AmplitudeLogs);
        sdk.Init(KeyFrom(DebugKeySetting, "5d0c9a3e1f7b48a2c6e09d41b3f8a7e2"), "debug");
    } else {
        sdk.Init(KeyFrom(ReleaseKeySetting, "a81f3c6d92e047b5d18c7e40f2a9b36c"), "release");
    }
}

void AmplitudeWrapper::SetUserId(std::string_view userId) {
    ProductAnalytics& sdk = System<ProductAnalytics>();
    sdk.SetUserId(userId);
    sdk.UseAdvertisingIdForDeviceId();
    sdk.UploadEvents();
    // The exchange marks the switch as scheduled, so a second id set before the next frame does
    // not schedule another.
    if (_isInitialized || std::exchange(_readying, true)) return;
    // Ready at the end of the next frame, so that what the frame of the id still sends joins the queue.
    CallNextFrame(this, [this] { _internalInitialized(); });
}

void AmplitudeWrapper::_internalInitialized() {
    if (_isInitialized) return;
    // Must be set before the queues are emptied: LogEvent and SetUserProperty test it, and would
    // otherwise put each entry back in its queue.
    _isInitialized = true;
    FillQueuedEvents();
    System<ProductAnalytics>().UploadEvents();
}

// Events go first, then properties kind by kind, so the order of calls holds only within a queue.
// A whole number set before a text is still sent after it.
void AmplitudeWrapper::FillQueuedEvents() {
    for (const BaseEvent& event : std::exchange(_cachedEvents, {})) LogEvent(event);
    for (auto* queue : {&_textProperties, &_boolProperties, &_doubleProperties, &_intProperties})
        for (const auto& [name, value] : std::exchange(*queue, {})) SetUserProperty(name, value);
}

void AmplitudeWrapper::LogEvent(const BaseEvent& event) {
    if (!_isInitialized) return _cachedEvents.push_back(event);
    System<ProductAnalytics>().LogEvent(event.EventName, event.EventParameters);
}

// A purchase that comes before the switch to ready is logged as an error and dropped. iOS sends
// the payload without a signature, Android the purchase JSON with one, and other builds send
// nothing.
void AmplitudeWrapper::LogIapCurrency(const IAPPurchaseEvent& event) {
    if (!_isInitialized)
        return BDebug::LogError(LogCat::Analytics, "Tracking IAP when Amplitude is not initialized yet");
    const Data::Map properties{{"purchase_source", event.PurchaseSource}, {"purchase_path", event.PurchasePathString}};
    ProductAnalytics& sdk = System<ProductAnalytics>();
    if (AppDefinesConverter::IosBuild)
        sdk.LogRevenue(event.ProductId, event.Amount, event.Price, event.Payload.value_or(""), std::nullopt,
                       properties);
    else if (AppDefinesConverter::AndroidBuild)
        sdk.LogRevenue(event.ProductId, event.Amount, event.Price, event.PurchaseDataJson.value_or(""), event.Signature,
                       properties);
}

void AmplitudeWrapper::SetUserProperty(std::string_view name, const Data& value) {
    if (_isInitialized) return System<ProductAnalytics>().SetUserProperty(name, value);
    // The text queue also takes every value that is neither a truth value nor a number.
    auto& queue = value.IsBool()                         ? _boolProperties
                  : value.GetKind() == Data::Kind::Float ? _doubleProperties
                  : value.IsInt()                        ? _intProperties
                                                         : _textProperties;
    queue.emplace_back(name, value);
}

// Uploads what the SDK already has; entries still queued here stay until the switch to ready.
void AmplitudeWrapper::PushEvents() { System<ProductAnalytics>().UploadEvents(); }

}  // namespace QFN
