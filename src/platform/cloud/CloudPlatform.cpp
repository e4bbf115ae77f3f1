/*
 * Stands in for a cloud SDK on the desktop: it appends analytics, crash, messaging and link
 * records to local files, polls a server for pushes, and makes and resolves short links. Calls
 * that log something end in Record, which stamps the record with time and user and passes it on
 * for writing. Links go through one table, loaded at construction, with the link service asked for
 * keys that it lacks. Push polling begins with GetToken and then runs on as a routine. Members are
 * used without a lock on the main thread; other threads come in through WithLive and
 * RecordException.
 */
#include "platform/cloud/CloudPlatform.h"

#include <mutex>
#include <thread>

#include "base/Log.h"
#include "core/device/MultiDevice.h"
#include "core/device/PlatformUtil.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Tasks.h"
#include "engine/system/Digest.h"
#include "engine/system/FileSystem.h"
#include "engine/system/Http.h"
#include "engine/system/Settings.h"
#include "platform/analytics/LocalAnalyticsService.h"
#include "util/UriBuilderExtensions.h"

namespace QFN {

namespace {

// The platform that the crash reports reach; a reporter may log while the platform is going, so both hold the lock.
std::recursive_mutex& LiveLock() {
    // Recursive, because code run by WithLive may call WithLive again on the same thread, which
    // would block forever on a plain mutex.
    static std::recursive_mutex lock;
    return lock;
}

// Gives a reference so that constructor and destructor can set the pointer; read or write it with
// LiveLock held.
CloudPlatform*& Live() {
    static CloudPlatform* live = nullptr;
    return live;
}

}  // namespace

// The constructing thread is taken for the main thread, and RecordException compares against it,
// so the platform must be created there.
CloudPlatform::CloudPlatform() : _workers(System<Workers>()), _mainThread(std::this_thread::get_id()) {
    const FileSystem& files = System<FileSystem>();
    // A missing file, broken JSON or anything but a map leaves the table empty, and the platform
    // starts without links.
    if (const auto bytes = files.TryRead(files.PersistentFolder() / LinksFile))
        if (const auto table = Data::FromJson(AsText(*bytes)); table && table->IsMap()) _links = table->AsMap();
    System<PlatformPlugin>().OnDeepLinkUrl.Add(this, [this](const std::string& url) { Open(url); });
    // Made reachable last, so that another thread cannot find the platform before its table is
    // loaded.
    const std::lock_guard hold(LiveLock());
    Live() = this;
}

CloudPlatform::~CloudPlatform() {
    const std::lock_guard hold(LiveLock());
    // A newer platform may have taken the place already; the older one must not clear it.
    if (Live() == this) Live() = nullptr;
}

void CloudPlatform::WithLive(const std::function<void(CloudPlatform&)>& use) {
    // Held for the whole of `use`, so a destructor on another thread waits at its first line until
    // `use` returns.
    const std::lock_guard hold(LiveLock());
    if (CloudPlatform* live = Live()) use(*live);
}

void CloudPlatform::CheckAndFixDependencies(std::function<void(CloudDependencyStatus)> done) {
    // The status is copied at the call; a change of `dependencies` before the answer arrives does
    // not alter it.
    System<Workers>().Post([done = std::move(done), status = dependencies] { done(status); });
}

// Collection starts switched off, and what is logged before it is enabled is dropped, not kept for
// later.
void CloudPlatform::SetAnalyticsCollectionEnabled(bool enabled) { _analyticsCollection = enabled; }

void CloudPlatform::SetSessionTimeout(std::chrono::seconds timeout) {
    // Settings are recorded even while collection is off.
    Record("analytics", "setting", "session_timeout", static_cast<int64_t>(timeout.count()));
}

void CloudPlatform::LogEvent(std::string_view name, std::optional<std::span<const CloudParameter>> parameters) {
    if (!_analyticsCollection) return;
    Data value;
    // No parameters give an empty value, an empty span gives an empty map. Of two parameters with
    // the same name the later one stands.
    if (parameters) {
        Data::Map map;
        for (const CloudParameter& parameter : *parameters)
            map[parameter.name] = std::visit([](const auto& v) { return Data(v); }, parameter.value);
        value = std::move(map);
    }
    Record("analytics", "event", name, std::move(value));
}

// Applies to records made from now on; those already made keep the user they had.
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
        // Record changes members without a lock, so it is called directly here and by way of a
        // post from other threads. The post copies both texts, since the caller's views may be
        // gone when it runs.
        if (_crashCollection) Record("crash", "exception", message, stackTrace);
        return;
    }
    // A worker reports; the record is kept on the main thread. The platform outlives the results of the workers.
    _workers.Post([this, message = std::string(message), stack = std::string(stackTrace)] {
        // Read when the post runs, not when the worker reported, so the flag is touched on the
        // main thread alone.
        if (_crashCollection) Record("crash", "exception", message, stack);
    });
}

// Kept apart from the analytics user; Record picks one of the two by service.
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
        // Emitted for a newly made token only, and before `done` is posted, so listeners hear of
        // it first.
        TokenReceived.Emit(token);
    }
    System<Workers>().Post([done = std::move(done), token] { done(token); });
    // The exchange lets one polling routine start, however often the token is asked for. With no
    // address it is not reached, so a later call can still start polling once an address is set.
    if (!pushAddress.empty() && !std::exchange(_polling, true)) StartRoutine(this, PollPushes());
}

Routine CloudPlatform::PollPushes() {
    for (;;) {
        // Waiting comes first, so that each `continue` below leads to a full pause and not to a
        // tight loop. Period, token and address are read anew in each round, and a failed round
        // does not end the polling.
        co_await RealSeconds(pushPollSeconds);
        const std::string token = System<Settings>().GetString(TokenSetting);
        if (token.empty() || pushAddress.empty()) continue;
        HttpRequest request{.url = pushAddress, .method = "POST", .timeoutSeconds = 10};
        request.headers["Content-Type"] = "application/json";
        // The server hands a player's pushes only to their device.
        request.headers["Device-Key"] = MultiDevice::GetDeviceKey();
        request.body = ToBytes(Data(Data::Map{{"token", token}}).ToJson());
        const HttpResponse response = co_await System<Http>().Send(std::move(request)).response;
        if (!response.IsSuccess()) continue;
        const auto pushes = Data::FromJson(AsText(response.body));
        // An answer that is not a list is passed over, as are entries of the list that are not
        // maps.
        if (!pushes || !pushes->IsList()) continue;
        for (const Data& push : pushes->AsList())
            if (push.IsMap()) Deliver(push.AsMap());
    }
}

void CloudPlatform::Deliver(Data::Map data) {
    // Recorded before the listeners run; Record gets a copy because the signal still needs the
    // data.
    Record("messaging", "message", "delivered", data);
    MessageReceived.Emit(data);
}

namespace {

/// The address that a long link leads to, which the app is given.
std::string TargetOf(const std::string& longLink) {
    // A long link whose query holds link=abc gives abc; one without that parameter is itself the
    // target.
    const auto query = GetDictionaryFromQueryString(longLink);
    const auto target = query.find("link");
    return target == query.end() ? longLink : target->second;
}

}  // namespace

void CloudPlatform::GetShortLink(std::string longLink, std::function<void(ShortLinkResult)> done) {
    if (linkAddress.empty()) {
        // The key is the first twelve characters of the hash's hex form, so the same long link
        // gets the same key each time and is not stored twice.
        const std::string key = ToHex(Digest::Sha1(AsBytes(longLink))).substr(0, 12);
        Keep(key, longLink);
        System<Workers>().Post(
            [done = std::move(done), link = fmt::format("https://{}/{}", linkDomain, key)] { done({.link = link}); });
        return;
    }
    HttpRequest request{.url = linkAddress, .method = "POST", .timeoutSeconds = 10};
    request.headers["Content-Type"] = "application/json";
    request.body = ToBytes(Data(Data::Map{{"link", longLink}}).ToJson());
    System<Http>().Send(std::move(request)).response.Then(this, [this, longLink, done](const HttpResponse& response) {
        const auto answer = response.IsSuccess() ? Data::FromJson(AsText(response.body)) : std::nullopt;
        // A successful answer without a usable key is also a failure, with a text of its own,
        // since response.error describes a failed request.
        if (!answer || !answer->IsMap() || !(*answer)["key"].IsString() || (*answer)["key"].AsString().empty()) {
            done({.error = response.IsSuccess() ? "The link service gave no link" : response.error});
            return;
        }
        const std::string& key = (*answer)["key"].AsString();
        // Kept here too, so that this device opens its own link without asking the service.
        Keep(key, longLink);
        done({.link = fmt::format("https://{}/{}", linkDomain, key)});
    });
}

void CloudPlatform::Keep(const std::string& key, const std::string& longLink) {
    // An unchanged entry needs no new file, so shortening the same link again writes nothing.
    if (const auto kept = _links.find(key); kept != _links.end() && kept->second == Data(longLink)) return;
    _links[key] = longLink;
    // Turned into text before the work is queued, so that the worker does not read _links while
    // the main thread may change it.
    const std::string table = Data(_links).ToJson();
    System<Workers>().Enqueue(Lane::Files, [&files = System<FileSystem>(), table] {
        files.Write(files.PersistentFolder() / LinksFile, AsBytes(table));
    });
}

void CloudPlatform::OnLinkReceived(Owner owner, std::function<void(const std::string&)> handler) {
    _linkReceived.Add(owner, handler);
    // Set by the first listener even if no link launched the app; later listeners hear just the
    // links opened after they were added.
    if (std::exchange(_launchLinkTold, true)) return;
    // If the table knows the key, the handler runs before this call returns, so the listener must
    // be ready for it.
    if (const auto key = KeyOf(System<PlatformPlugin>().launchUrl))
        Resolve(*key, owner, [handler](const std::string& link) { handler(TargetOf(link)); });
}

void CloudPlatform::Open(std::string_view url) {
    const auto key = KeyOf(url);
    if (!key) return;
    // The address is copied because the link service may answer long after the caller's view has
    // ended.
    Resolve(*key, this, [this, url = std::string(url)](const std::string& link) {
        Record("links", "open", url, TargetOf(link));
        _linkReceived.Emit(TargetOf(link));
    });
}

std::optional<std::string> CloudPlatform::KeyOf(std::string_view url) const {
    for (const std::string_view scheme : {"https://", "http://"}) {
        if (!url.starts_with(scheme)) continue;
        const std::string_view rest = url.substr(scheme.size());
        // The slash must follow the domain directly, or a longer host name that begins with the
        // same letters would pass. The prefix is tested first because substr throws when its start
        // lies beyond the end.
        if (!rest.starts_with(linkDomain) || rest.substr(linkDomain.size(), 1) != "/") return std::nullopt;
        const std::string_view key = rest.substr(linkDomain.size() + 1);
        // The key must be one plain path segment, as Resolve puts it unescaped into a request
        // address: ab12 passes, while ab12/x, ab12?x=1 and an empty key give none.
        if (key.empty() || key.find_first_of("/?#%") != std::string_view::npos) return std::nullopt;
        return std::string(key);
    }
    return std::nullopt;
}

void CloudPlatform::Resolve(const std::string& key, Owner owner, std::function<void(const std::string&)> found) {
    if (const auto kept = _links.find(key); kept != _links.end()) {
        // An entry that is not a text ends the search as well; the service is not asked for a key
        // that the table holds.
        if (kept->second.IsString()) found(kept->second.AsString());
        return;
    }
    if (linkAddress.empty()) return;
    HttpRequest request{.url = fmt::format("{}/{}", linkAddress, key), .timeoutSeconds = 10};
    System<Http>().Send(std::move(request)).response.Then(owner, [found](const HttpResponse& response) {
        if (!response.IsSuccess()) {
            // As the cloud's service answers a link that it does not know, or a device offline: nothing opens.
            Log::Warning("[Links] A short link could not be resolved: {}", response.error);
            return;
        }
        const auto answer = Data::FromJson(AsText(response.body));
        // The answer is not added to the table, so opening the same foreign link again asks the
        // service again.
        if (answer && answer->IsMap() && (*answer)["link"].IsString()) found((*answer)["link"].AsString());
    });
}

// `kind` becomes the key under which the name stands: an event "start" gives "event": "start"
// beside its service, user, time in whole seconds and value.
void CloudPlatform::Record(std::string_view service, std::string_view kind, std::string_view name, Data value) {
    Data record = Data::Map{{"time", static_cast<int64_t>(Time::UnixNow())},
                            {"service", service},
                            {"user", service == "crash" ? _crashUserId : _userId},
                            {std::string(kind), name},
                            {"value", std::move(value)}};
    // A copy, since the record itself is moved to the file writer below. With recentKept at 0
    // nothing is added, and lowering the number trims the queue at the next record.
    if (recentKept > 0) recent.push_back(record);
    while (recent.size() > recentKept) recent.pop_front();
    const bool crash = service == "crash";
    // Crash records and all others go to separate pairs of files, each with the same size limit of
    // 1,048,576 bytes.
    LocalAnalyticsService::AppendRecord(crash ? CrashFile : AnalyticsFile, crash ? OlderCrashFile : OlderAnalyticsFile,
                                        std::move(record), MaxFileBytes);
}

}  // namespace QFN
