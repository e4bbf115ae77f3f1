#include "platform/cloud/CloudPlatform.h"

#include <mutex>
#include <thread>

#include "core/util/UriBuilderExtensions.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Tasks.h"
#include "engine/system/Digest.h"
#include "engine/system/FileSystem.h"
#include "engine/system/Http.h"
#include "engine/system/Settings.h"
#include "platform/analytics/LocalAnalyticsService.h"
#include "platform/device/PlatformUtil.h"

namespace QFN {

namespace {

// The platform that the crash reports reach; a reporter may log while the platform is going, so both hold the lock.
std::recursive_mutex& LiveLock() {
    static std::recursive_mutex lock;
    return lock;
}

CloudPlatform*& Live() {
    static CloudPlatform* live = nullptr;
    return live;
}

}  // namespace

CloudPlatform::CloudPlatform() : _workers(System<Workers>()), _mainThread(std::this_thread::get_id()) {
    const FileSystem& files = System<FileSystem>();
    if (const auto bytes = files.TryRead(files.PersistentFolder() / LinksFile))
        if (const auto table = Data::FromJson(AsText(*bytes)); table && table->IsMap()) _links = table->AsMap();
    System<PlatformPlugin>().OnDeepLinkUrl.Add(this, [this](const std::string& url) { Open(url); });
    const std::lock_guard hold(LiveLock());
    Live() = this;
}

CloudPlatform::~CloudPlatform() {
    const std::lock_guard hold(LiveLock());
    if (Live() == this) Live() = nullptr;
}

void CloudPlatform::WithLive(const std::function<void(CloudPlatform&)>& use) {
    const std::lock_guard hold(LiveLock());
    if (CloudPlatform* live = Live()) use(*live);
}

void CloudPlatform::CheckAndFixDependencies(std::function<void(CloudDependencyStatus)> done) {
    System<Workers>().Post([done = std::move(done), status = dependencies] { done(status); });
}

void CloudPlatform::SetAnalyticsCollectionEnabled(bool enabled) { _analyticsCollection = enabled; }

void CloudPlatform::SetSessionTimeout(std::chrono::seconds timeout) {
    Record("analytics", "setting", "session_timeout", static_cast<int64_t>(timeout.count()));
}

void CloudPlatform::LogEvent(std::string_view name, std::optional<std::span<const CloudParameter>> parameters) {
    if (!_analyticsCollection) return;
    Data value;
    if (parameters) {
        Data::Map map;
        for (const CloudParameter& parameter : *parameters)
            map[parameter.name] = std::visit([](const auto& v) { return Data(v); }, parameter.value);
        value = std::move(map);
    }
    Record("analytics", "event", name, std::move(value));
}

void CloudPlatform::SetUserId(std::string_view userId) { _userId = userId; }

void CloudPlatform::SetUserProperty(std::string_view name, std::optional<std::string_view> value) {
    if (_analyticsCollection) Record("analytics", "property", name, value ? Data(*value) : Data());
}

void CloudPlatform::LogScreenView(std::string_view screenName) {
    if (_analyticsCollection) Record("analytics", "screen", screenName, Data());
}

void CloudPlatform::SetCrashlyticsCollectionEnabled(bool enabled) { _crashCollection = enabled; }

void CloudPlatform::SetLogLevel(CloudLogLevel level) { Record("crash", "setting", "log_level", ToString(level)); }

void CloudPlatform::CrashLog(std::string_view message) {
    if (_crashCollection) Record("crash", "log", message, Data());
}

void CloudPlatform::RecordException(std::string_view message, std::string_view stackTrace) {
    if (std::this_thread::get_id() == _mainThread) {
        if (_crashCollection) Record("crash", "exception", message, stackTrace);
        return;
    }
    // A worker reports; the record is kept on the main thread. The platform outlives the results of the workers.
    _workers.Post([this, message = std::string(message), stack = std::string(stackTrace)] {
        if (_crashCollection) Record("crash", "exception", message, stack);
    });
}

void CloudPlatform::SetCrashUserId(std::string_view userId) { _crashUserId = userId; }

void CloudPlatform::SetCustomKey(std::string_view key, std::string_view value) {
    if (_crashCollection) Record("crash", "key", key, value);
}

void CloudPlatform::RequestPermission(std::function<void(bool)> done) {
    System<Workers>().Post([done = std::move(done), granted = permissionGranted] { done(granted); });
}

void CloudPlatform::GetToken(std::function<void(std::string)> done) {
    Settings& settings = System<Settings>();
    std::string token = settings.GetString(TokenSetting);
    if (token.empty()) {
        token = Digest::NewUuid();
        settings.SetString(TokenSetting, token);
        settings.Save();
        TokenReceived.Emit(token);
    }
    System<Workers>().Post([done = std::move(done), token] { done(token); });
    if (!pushAddress.empty() && !std::exchange(_polling, true)) StartRoutine(this, PollPushes());
}

Routine CloudPlatform::PollPushes() {
    for (;;) {
        co_await RealSeconds(pushPollSeconds);
        const std::string token = System<Settings>().GetString(TokenSetting);
        if (token.empty() || pushAddress.empty()) continue;
        HttpRequest request{.url = pushAddress, .method = "POST", .timeoutSeconds = 10};
        request.headers["Content-Type"] = "application/json";
        request.body = ToBytes(Data(Data::Map{{"token", token}}).ToJson());
        const HttpResponse response = co_await System<Http>().Send(std::move(request)).response;
        if (!response.IsSuccess()) continue;
        const auto pushes = Data::FromJson(AsText(response.body));
        if (!pushes || !pushes->IsList()) continue;
        for (const Data& push : pushes->AsList())
            if (push.IsMap()) Deliver(push.AsMap());
    }
}

void CloudPlatform::Deliver(Data::Map data) {
    Record("messaging", "message", "delivered", data);
    MessageReceived.Emit(data);
}

void CloudPlatform::GetShortLink(std::string longLink, std::function<void(ShortLinkResult)> done) {
    const std::string key = ToHex(Digest::Sha1(AsBytes(longLink))).substr(0, 12);
    _links[key] = longLink;
    const std::string table = Data(_links).ToJson();
    System<Workers>().Enqueue(Lane::Files, [&files = System<FileSystem>(), table] {
        files.Write(files.PersistentFolder() / LinksFile, AsBytes(table));
    });
    System<Workers>().Post(
        [done = std::move(done), link = fmt::format("https://{}/{}", linkDomain, key)] { done({.link = link}); });
}

void CloudPlatform::OnLinkReceived(Owner owner, std::function<void(const std::string&)> handler) {
    _linkReceived.Add(owner, handler);
    if (std::exchange(_launchLinkTold, true)) return;
    if (const auto link = Resolve(System<PlatformPlugin>().launchUrl)) handler(*link);
}

void CloudPlatform::Open(std::string_view url) {
    if (const auto link = Resolve(url)) {
        Record("links", "open", url, *link);
        _linkReceived.Emit(*link);
    }
}

std::optional<std::string> CloudPlatform::Resolve(std::string_view url) {
    for (const std::string_view scheme : {"https://", "http://"}) {
        if (!url.starts_with(scheme)) continue;
        const std::string_view rest = url.substr(scheme.size());
        if (!rest.starts_with(linkDomain) || rest.substr(linkDomain.size(), 1) != "/") return std::nullopt;
        const auto found = _links.find(rest.substr(linkDomain.size() + 1));
        if (found == _links.end() || !found->second.IsString()) return std::nullopt;
        // The app is given the address that the long link leads to.
        const auto query = GetDictionaryFromQueryString(found->second.AsString());
        const auto target = query.find("link");
        return target == query.end() ? found->second.AsString() : target->second;
    }
    return std::nullopt;
}

void CloudPlatform::Record(std::string_view service, std::string_view kind, std::string_view name, Data value) {
    Data record = Data::Map{{"time", static_cast<int64_t>(Time::UnixNow())},
                            {"service", service},
                            {"user", service == "crash" ? _crashUserId : _userId},
                            {std::string(kind), name},
                            {"value", std::move(value)}};
    if (recentKept > 0) recent.push_back(record);
    while (recent.size() > recentKept) recent.pop_front();
    const bool crash = service == "crash";
    LocalAnalyticsService::AppendRecord(crash ? CrashFile : AnalyticsFile, crash ? OlderCrashFile : OlderAnalyticsFile,
                                        std::move(record), MaxFileBytes);
}

}  // namespace QFN
