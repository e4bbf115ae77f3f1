/*
 * Holds analytics calls back until the cloud SDK's dependency check has passed, then lets them
 * through. One process-wide gate runs the check and raises a signal; each wrapper subscribes in
 * Initialize, unless the gate is already open. The signal sets _canUse and replays the queues
 * through the same public methods that live calls use. Names and values are therefore checked at
 * sending time: a live call that breaks a rule throws, while a replayed event or property is
 * logged and skipped.
 */
#include "platform/analytics/FirebaseAnalyticsWrapper.h"

#include "engine/runtime/Runtime.h"
#include "log/BDebug.h"
#include "platform/analytics/IAPPurchaseEvent.h"

namespace QFN {
namespace {

bool HasWordCharacter(std::string_view text) {
    // The cast matters because isalnum is undefined for negative values, which bytes of UTF-8 text
    // can be where char is signed.
    return std::ranges::any_of(text, [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// Plain ranges keep the answer independent of the locale, unlike isalpha.
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

/// A number in the form that reads the same in every language: a point before the decimals.
std::string InvariantText(double value) { return fmt::format("{}", value); }

}  // namespace

bool FirebaseInitializer::IsInitialized() { return System<FirebaseInitializer>()._initialized; }

Signal<>& FirebaseInitializer::OnInitialized() { return System<FirebaseInitializer>()._onInitialized; }

bool FirebaseInitializer::Exists() { return System<FirebaseInitializer>()._started; }

void FirebaseInitializer::Create() {
    FirebaseInitializer& gate = System<FirebaseInitializer>();
    // The flag is set before the check begins, so a second call returns even while the first check
    // is still running.
    if (std::exchange(gate._started, true)) return;
    System<CloudPlatform>().CheckAndFixDependencies(
        [&gate](CloudDependencyStatus status) { gate.OnDependencies(status); });
}

void FirebaseInitializer::OnDependencies(CloudDependencyStatus status) {
    // After a failure _started stays true and the signal is never raised: the check is not
    // repeated, and waiting calls stay in their queues.
    if (status != CloudDependencyStatus::Available) {
        BDebug::LogError(LogCat::Analytics, "[Firebase] Could not resolve all Firebase dependencies: {}", status);
        return;
    }
    CloudPlatform& cloud = System<CloudPlatform>();
    cloud.SetAnalyticsCollectionEnabled(true);
    cloud.SetSessionTimeout(std::chrono::minutes(5));
    // Set before the signal, so that a subscriber asking IsInitialized already gets true.
    _initialized = true;
    _onInitialized.EmitGuarded("Telling that the cloud platform is ready");
}

void FirebaseAnalyticsWrapper::Initialize() {
    if (!FirebaseInitializer::Exists()) {
        FirebaseInitializer::Create();
        FirebaseInitializer::OnInitialized().Add(this, &FirebaseAnalyticsWrapper::InitializeFirebaseAnalytics);
    } else if (FirebaseInitializer::IsInitialized()) {
        // The signal has already been raised and will not come again, so the wrapper opens itself.
        _canUse = true;
    } else {
        // Removing first keeps a repeated Initialize from subscribing twice, which would run the
        // handler twice.
        FirebaseInitializer::OnInitialized().Remove(this, &FirebaseAnalyticsWrapper::InitializeFirebaseAnalytics);
        FirebaseInitializer::OnInitialized().Add(this, &FirebaseAnalyticsWrapper::InitializeFirebaseAnalytics);
    }
}

// Drops the subscription, so a signal that comes later no longer reaches this wrapper unless
// Initialize subscribes it again.
void FirebaseAnalyticsWrapper::Restart() {
    FirebaseInitializer::OnInitialized().Remove(this, &FirebaseAnalyticsWrapper::InitializeFirebaseAnalytics);
}

void FirebaseAnalyticsWrapper::InitializeFirebaseAnalytics() {
    // Must come before the replay: with _canUse still false, the replayed calls would go straight
    // back into the queues.
    _canUse = true;
    FillQueuedEvents();
}

void FirebaseAnalyticsWrapper::FillQueuedEvents() {
    // Each is checked now as a live call would be; one that breaks the rules does not hold back the rest.
    const auto replay = [](const char* what, const auto& action) {
        try {
            action();
        } catch (const std::exception& error) {
            BDebug::LogError(LogCat::Analytics, "A waiting {} was not sent: {}", what, error.what());
        }
    };
    // The user id goes first, so that the SDK knows it before the waiting events arrive. Each
    // exchange empties its member before the values are used, so a replay never walks a container
    // that a call could change.
    if (!_cachedUserId.empty()) SetUserId(std::exchange(_cachedUserId, {}));
    for (const BaseEvent& event : std::exchange(_cachedEvents, {})) replay("event", [&] { LogEvent(event); });
    // Within one queue the calls keep their order, so of two texts waiting for the same name the
    // later is sent last.
    for (auto* queue : {&_textProperties, &_boolProperties, &_doubleProperties, &_intProperties})
        for (const auto& [name, value] : std::exchange(*queue, {}))
            replay("user property", [&] { SetUserProperty(name, value); });
}

// Before the SDK is ready only the latest id is kept, unlike events, which all wait.
void FirebaseAnalyticsWrapper::SetUserId(std::string_view userId) {
    if (_canUse)
        System<CloudPlatform>().SetUserId(userId);
    else
        _cachedUserId = userId;
}

void FirebaseAnalyticsWrapper::LogEvent(const BaseEvent& event) {
    // The queue stores plain BaseEvent copies, so the extra fields of a derived event are cut off.
    // That loses nothing here, because sending reads only EventName and EventParameters.
    if (!_canUse) return _cachedEvents.push_back(event);
    if (!IsLogEventNameValid(event.EventName))
        throw std::invalid_argument(fmt::format("Wrong log event name {}", event.EventName));
    const std::vector<CloudParameter> parameters = GetParametersFromLogEvent(event);
    System<CloudPlatform>().LogEvent(event.EventName, parameters);
}

// Sends the purchase as an ordinary event: what its constructor put into the parameters goes out,
// and fields such as Receipt do not.
void FirebaseAnalyticsWrapper::LogIapCurrency(const IAPPurchaseEvent& event) { LogEvent(event); }

void FirebaseAnalyticsWrapper::SetScreen(std::string_view screenName, float) {
    // A screen shown before the SDK is ready is not told later.
    if (_canUse) System<CloudPlatform>().LogScreenView(screenName);
}

void FirebaseAnalyticsWrapper::SetUserProperty(std::string_view name, const Data& value) {
    if (!_canUse) {
        // Null, strings and every other kind not named here share the text queue. The value itself
        // is stored unconverted, so the replay picks its text form below just as a live call does.
        auto& queue = value.IsBool()                         ? _boolProperties
                      : value.GetKind() == Data::Kind::Float ? _doubleProperties
                      : value.IsInt()                        ? _intProperties
                                                             : _textProperties;
        queue.emplace_back(name, value);
        return;
    }
    std::optional<std::string> text;
    switch (value.GetKind()) {
        // Null leaves the optional empty, which reaches the SDK as nullopt rather than as a text.
        case Data::Kind::Null: break;
        case Data::Kind::Bool: text = value.AsBool() ? "True" : "False"; break;
        case Data::Kind::Int: text = std::to_string(value.AsInt()); break;
        case Data::Kind::Float: text = InvariantText(value.AsDouble()); break;
        case Data::Kind::String: text = value.AsString(); break;
        // The remaining kinds become JSON and must fit the same length limit as any other text.
        default: text = value.ToJson();
    }
    _SetUserProperty(name, text);
}

// Both checks throw before the name is recorded, so a refused property takes none of the 25
// places.
void FirebaseAnalyticsWrapper::_SetUserProperty(std::string_view name, const std::optional<std::string>& value) {
    if (!IsUserPropertyNameValid(name))
        throw std::invalid_argument(
            "Invalid user property name, it has to match [a-zA-Z0-9_], start with [a-zA-Z] and have 1 to 40 chars "
            "long");
    if (!IsUserPropertyValueValid(value))
        throw std::invalid_argument(
            "Invalid user property value, The value can be between 1 to 100 characters long or NULL.");
    if (value) {
        // Counts distinct names given a value. With 24 recorded, a new name takes the last place;
        // with 25, a recorded name passes quietly and a new one is logged. A null value neither
        // takes nor frees a place.
        if (_userProperties.size() < MaxUserProperties) {
            _userProperties.insert(std::string(name));
        } else if (!_userProperties.contains(name)) {
            const std::string counted = fmt::format("{}", fmt::join(_userProperties, ","));
            BDebug::LogError(LogCat::Analytics,
                             "User properties count at limit of 25 but trying to add another one. name={} value={} "
                             "userProperties={}",
                             name, *value, counted);
        }
    }
    System<CloudPlatform>().SetUserProperty(name, value ? std::optional<std::string_view>(*value) : std::nullopt);
}

void FirebaseAnalyticsWrapper::ReportFirebaseProblem() {
    BDebug::LogError(LogCat::Analytics, "Firebase SDK can't be initialized on this device");
}

// Length is counted in bytes: 32 pass and 33 do not. The prefix "firebase_" is refused because the
// service reserves it.
bool FirebaseAnalyticsWrapper::IsLogEventNameValid(std::string_view name) {
    return !name.empty() && name.size() <= 32 && HasWordCharacter(name) && !name.starts_with("firebase_");
}

bool FirebaseAnalyticsWrapper::IsUserPropertyNameValid(std::string_view name) {
    // The test for an empty name has to stay ahead of front(), which is undefined on an empty
    // view.
    return !name.empty() && name.size() <= 24 && HasWordCharacter(name) && IsAsciiLetter(name.front());
}

// Null is valid and stands for no value; a text of 100 bytes passes and one of 101 does not.
bool FirebaseAnalyticsWrapper::IsUserPropertyValueValid(const std::optional<std::string>& value) {
    return !value || value->size() <= 100;
}

std::vector<CloudParameter> FirebaseAnalyticsWrapper::GetParametersFromLogEvent(const BaseEvent& event) {
    std::vector<CloudParameter> parameters;
    for (const auto& [key, value] : event.EventParameters) {
        // Nulls must be skipped here, as the default case below would otherwise send them as JSON.
        if (value.IsNull() || key == "player_moves") continue;
        switch (value.GetKind()) {
            case Data::Kind::Int: parameters.push_back({key, value.AsInt()}); break;
            case Data::Kind::Float: parameters.push_back({key, value.AsDouble()}); break;
            case Data::Kind::String: parameters.push_back({key, value.AsString()}); break;
            case Data::Kind::Bool: parameters.push_back({key, std::string(value.AsBool() ? "True" : "False")}); break;
            default: parameters.push_back({key, value.ToJson()});
        }
    }
    return parameters;
}

}  // namespace QFN
