#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <variant>

#include "base/Data.h"
#include "base/Enum.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Signal.h"

namespace QFN {

class Workers;

QFN_ENUM(CloudDependencyStatus, int, Available, UnavailableDisabled, UnavailableInvalid, UnavailableMissing,
         UnavailablePermission, UnavailableUpdaterequired, UnavailableUpdating, UnavailableOther);
QFN_ENUM(CloudLogLevel, int, Verbose, Debug, Info, Warning, Error, Assert);

/// One parameter of a cloud analytics event, in the service's own types.
struct CloudParameter {
    std::string name;
    std::variant<int64_t, double, std::string> value;
};

/// What a request for a short link answers: the link, or why there is none.
struct ShortLinkResult {
    std::optional<std::string> link;
    bool cancelled = false;
    std::string error;
};

/// The cloud platform that a phone's game reaches through its SDK, as this desktop has it: analytics, crash reports,
/// push messaging and dynamic links. Nothing leaves the machine. What the analytics and crash services are given is
/// written as lines of JSON in the data folder. Dynamic links are shortened by the link service of the game's server,
/// which resolves them for every device that asks it, as the cloud's service does; each device keeps those that it
/// made in a table of its data folder, and without a server that table alone holds them. Asynchronous answers come on
/// the main thread in a later frame. A system of the runtime, so that it outlives restarts of the game as the SDK
/// outlives them on a phone. Main thread only.
class CloudPlatform : public Object {
public:
    static constexpr std::string_view AnalyticsFile = "analytics.jsonl";
    static constexpr std::string_view OlderAnalyticsFile = "analytics.1.jsonl";
    static constexpr std::string_view CrashFile = "crashes.jsonl";
    static constexpr std::string_view OlderCrashFile = "crashes.1.jsonl";
    static constexpr std::string_view LinksFile = "dynamic-links.json";
    static constexpr std::string_view TokenSetting = "CloudMessaging/token";
    static constexpr uintmax_t MaxFileBytes = 1 << 20;

    CloudPlatform();
    ~CloudPlatform() override;

    /// Runs `use` with the platform of the running game, or does nothing once it has gone. The crash reports, which
    /// outlive each game of the process, reach the platform only so. Safe on any thread; the platform does not go
    /// while `use` runs.
    static void WithLive(const std::function<void(CloudPlatform&)>& use);
    /// Where its records are written.
    [[nodiscard]] Workers& RecordWorkers() const { return _workers; }

    // The SDK as a whole.

    /// What the dependency check answers; a test may make it fail.
    CloudDependencyStatus dependencies = CloudDependencyStatus::Available;
    void CheckAndFixDependencies(std::function<void(CloudDependencyStatus)> done);

    // Analytics.

    void SetAnalyticsCollectionEnabled(bool enabled);
    void SetSessionTimeout(std::chrono::seconds timeout);
    /// Without parameters when there are none.
    void LogEvent(std::string_view name, std::optional<std::span<const CloudParameter>> parameters);
    void SetUserId(std::string_view userId);
    /// None clears it.
    void SetUserProperty(std::string_view name, std::optional<std::string_view> value);
    void LogScreenView(std::string_view screenName);

    // Crash reports.

    void SetCrashlyticsCollectionEnabled(bool enabled);
    void SetLogLevel(CloudLogLevel level);
    void CrashLog(std::string_view message);
    /// Safe on any thread.
    void RecordException(std::string_view message, std::string_view stackTrace);
    void SetCrashUserId(std::string_view userId);
    void SetCustomKey(std::string_view key, std::string_view value);

    // Push messaging.

    /// What the player answers to the permission question; a test may refuse.
    bool permissionGranted = true;
    void RequestPermission(std::function<void(bool granted)> done);
    /// The device's messaging token, made on the first request and kept.
    void GetToken(std::function<void(std::string token)> done);
    void SetDeliveryMetricsExportedToBigQuery(bool enabled) { deliveryMetricsExported = enabled; }
    bool deliveryMetricsExported = false;
    /// A new token, and each message that reaches the app, with its data.
    Signal<const std::string&> TokenReceived;
    Signal<const Data::Map&> MessageReceived;
    /// Hands a push message to the app, as the platform does when the player taps one.
    void Deliver(Data::Map data);
    /// Where the messaging asks for the pushes that are due to this device, and how often; with no address it asks
    /// nowhere. It starts asking once the device has its token.
    std::string pushAddress;
    double pushPollSeconds = 10;

    // Dynamic links.

    /// The domain of the short links; a setting.
    std::string linkDomain = "tamsprig.page.link";
    /// Where the link service shortens links and looks short ones up; with none, links are this device's alone.
    std::string linkAddress;
    /// Keeps the long link under a key and answers its short form. With a link service that cannot be reached the
    /// answer is an error, as a device offline gets.
    void GetShortLink(std::string longLink, std::function<void(ShortLinkResult)> done);
    /// Each link that opens the app, long. The one that launched it is told to the first listener.
    void OnLinkReceived(Owner owner, std::function<void(const std::string&)> handler);
    void RemoveLinkListener(const Owner& owner) { _linkReceived.RemoveAll(owner); }
    /// Opens a link, as the platform does when the player follows one: a short link of the domain is resolved, from
    /// this device's table or else by the link service, so that a link made on another device opens too. A link that
    /// neither knows, or that the service cannot be asked for, opens nothing. Anything else is left to the game's own
    /// links.
    void Open(std::string_view url);
    /// Whether `url` is a short link of the domain, which `Open` looks up.
    [[nodiscard]] bool IsShortLink(std::string_view url) const { return KeyOf(url).has_value(); }

    /// The latest records, oldest first, for tests, which say how many to keep; the game keeps none.
    std::deque<Data> recent;
    size_t recentKept = 0;

private:
    Routine PollPushes();
    void Record(std::string_view service, std::string_view kind, std::string_view name, Data value);
    /// The key of a short link of the domain; none for any other address.
    [[nodiscard]] std::optional<std::string> KeyOf(std::string_view url) const;
    /// Gives the long link of `key` to `found`, at once from the table or later from the link service, while `owner`
    /// lives; a key that neither knows gives nothing.
    void Resolve(const std::string& key, Owner owner, std::function<void(const std::string& longLink)> found);
    void Keep(const std::string& key, const std::string& longLink);

    Workers& _workers;
    std::thread::id _mainThread;
    bool _analyticsCollection = false, _crashCollection = false;
    std::string _userId, _crashUserId;
    Data::Map _links;
    Signal<const std::string&> _linkReceived;
    bool _launchLinkTold = false;
    bool _polling = false;
};

}  // namespace QFN
