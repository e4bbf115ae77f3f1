#pragma once

#include <vector>

#include "base/OrderedMap.h"
#include "core/analytics/IAnalyticsService.h"
#include "engine/runtime/Signal.h"
#include "platform/cloud/CloudPlatform.h"

namespace QFN {

/// The readiness gate of the cloud platform's SDK, for the whole process: it checks the SDK's dependencies once, turns
/// analytics on, and then tells every subscriber that the SDK may be used. A system of the runtime, so it outlives
/// restarts of the game; the first adapter of the cloud analytics starts it. Its notification comes on the main thread.
class FirebaseInitializer : public Object {
public:
    /// False until the SDK is ready, and for good after a failed check.
    [[nodiscard]] static bool IsInitialized();
    /// Raised once, when the SDK may be used; subscribers run in the order of subscribing.
    [[nodiscard]] static Signal<>& OnInitialized();
    /// Whether the check has been started in this process.
    [[nodiscard]] static bool Exists();
    /// Starts the check, unless that was done.
    static void Create();

private:
    void OnDependencies(CloudDependencyStatus status);

    bool _started = false;
    bool _initialized = false;
    Signal<> _onInitialized;
};

/// Sends events, screens, the user id and user properties to the cloud analytics service. What comes before the SDK
/// is ready waits, and is sent when it is; the service's rules for names and values are kept here. Owned by the
/// Analytics facade.
class FirebaseAnalyticsWrapper : public Object, public IAnalyticsService {
public:
    static constexpr size_t MaxUserProperties = 25;

    void Initialize() override;
    void SetUserId(std::string_view userId) override;
    void LogEvent(const BaseEvent& event) override;
    void LogIapCurrency(const IAPPurchaseEvent& event) override;
    void SetScreen(std::string_view screenName, float loadingTime) override;
    void SetUserProperty(std::string_view name, const Data& value) override;
    void Restart() override;

    [[nodiscard]] bool SafeToUse() const { return _canUse; }
    static void ReportFirebaseProblem();

    [[nodiscard]] static bool IsLogEventNameValid(std::string_view name);
    [[nodiscard]] static bool IsUserPropertyNameValid(std::string_view name);
    [[nodiscard]] static bool IsUserPropertyValueValid(const std::optional<std::string>& value);
    /// In the parameters' order, without null values and without "player_moves".
    [[nodiscard]] static std::vector<CloudParameter> GetParametersFromLogEvent(const BaseEvent& event);

private:
    void InitializeFirebaseAnalytics();
    void FillQueuedEvents();
    void _SetUserProperty(std::string_view name, const std::optional<std::string>& value);

    bool _canUse = false;
    std::string _cachedUserId;
    std::vector<BaseEvent> _cachedEvents;
    /// By kind, in the order in which they are sent when the SDK is ready: texts, truth values, numbers, whole numbers.
    std::vector<std::pair<std::string, Data>> _textProperties, _boolProperties, _doubleProperties, _intProperties;
    OrderedSet<std::string> _userProperties;
};

}  // namespace QFN
