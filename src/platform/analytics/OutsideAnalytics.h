// The outside analytics products that a phone's game reaches through their SDKs, as this desktop has them: each call
// is written as a line of JSON in the data folder's analytics file, under the product's name, and nothing leaves the
// machine. Each is a system of the runtime, so that it outlives restarts of the game as an SDK does. Main thread only.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "base/Data.h"
#include "engine/runtime/Object.h"

namespace QFN {

/// One product's calls, as the device writes them down.
class OutsideProduct : public Object {
public:
    /// The latest records, oldest first, for tests, which say how many to keep; the game keeps none.
    std::deque<Data> recent;
    size_t recentKept = 0;

protected:
    explicit OutsideProduct(std::string_view service) : _service(service) {}
    void Record(std::string_view kind, std::string_view name, Data value);

private:
    std::string _service;
};

/// The product analytics service: sessions, events, user properties and revenue, uploaded in batches.
class ProductAnalytics : public OutsideProduct {
public:
    ProductAnalytics() : OutsideProduct("product") {}

    void TrackSessionEvents(bool enabled) { Record("setting", "track_session_events", enabled); }
    void SetTrackingOptions(const Data::Map& options) { Record("setting", "tracking_options", options); }
    void SetLogging(bool enabled) { Record("setting", "logging", enabled); }
    /// The key itself is not written down; only which of the build's two it is.
    void Init(std::string_view apiKey, std::string_view which);
    [[nodiscard]] bool IsStarted() const { return _started; }
    void SetUserId(std::string_view userId);
    void UseAdvertisingIdForDeviceId() { Record("setting", "advertising_id_as_device_id", true); }
    void UploadEvents();
    void LogEvent(std::string_view name, const Data::Map& parameters) { Record("event", name, parameters); }
    void SetUserProperty(std::string_view name, const Data& value) { Record("property", name, value); }
    void LogRevenue(std::string_view productId, int quantity, double price, std::string_view receipt,
                    std::optional<std::string> signature, const Data::Map& properties);

    int uploads = 0;

private:
    bool _started = false;
};

/// The install-attribution service.
class AttributionTracker : public OutsideProduct {
public:
    static constexpr std::string_view IdSetting = "Attribution/id";

    AttributionTracker() : OutsideProduct("attribution") {}

    void Init(std::string_view devKey, std::string_view appId);
    void SetIsDebug(bool debug) { Record("setting", "debug", debug); }
    void StartSdk();
    void SetCustomerUserId(std::string_view userId);
    void WaitForCustomerUserId(bool wait) { Record("setting", "wait_for_customer_user_id", wait); }
    /// Made on first use and kept on the device.
    [[nodiscard]] std::string GetAppsFlyerId();
    void SendEvent(std::string_view name, const Data::Map& values) { Record("event", name, values); }
    void UpdateServerUninstallToken(std::string_view token) {
        Record("setting", "uninstall_token", Data(!token.empty()));
    }

    [[nodiscard]] bool IsTracking() const { return _tracking; }

private:
    bool _tracking = false;
};

/// The social network's app events.
class SocialAppEvents : public OutsideProduct {
public:
    SocialAppEvents() : OutsideProduct("social") {}

    [[nodiscard]] bool IsInitialized() const { return _initialized; }
    /// Answers in a later frame.
    void Init(std::function<void()> done);
    void ActivateApp() { Record("event", "activate_app", Data()); }
    void SetUserId(std::string_view userId) { Record("setting", "user_id", userId); }

private:
    bool _initialized = false;
};

}  // namespace QFN
