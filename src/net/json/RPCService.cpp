/*
 * Queues remote calls in batches and sends each batch as one form, made of a JSON text and its
 * checksum. AddRequest fills the newest batch, ExecuteRequests hands the whole queue to a Send
 * routine, and Send collects an outcome for each batch before it calls any request back. Two flags
 * hold the channel's state: one stops the sending, the other tells whether a rejected answer was
 * the cause. IsCompleted marks the requests that have been answered, so that AnswerTheRest passes
 * them over.
 */
#include "net/json/RPCService.h"

#include "core/AppDefinesConverter.h"
#include "core/GameSettings.h"
#include "core/Util.h"
#include "core/device/MultiDevice.h"
#include "core/device/PlatformUtil.h"
#include "core/events/CoreEvents.h"
#include "core/events/IEventDispatcher.h"
#include "core/localization/LanguageHelper.h"
#include "engine/runtime/Guard.h"
#include "engine/runtime/Runtime.h"
#include "engine/system/Device.h"
#include "engine/system/Http.h"
#include "log/BDebug.h"
#include "net/IRpcComm.h"
#include "net/NetworkStatusManager.h"
#include "net/RpcServiceMessage.h"
#include "rpc/FormChecksum.h"

namespace QFN {
namespace {

constexpr std::string_view NoInternet = "NoInternet";

Data::Map DescribeDevice() {
    const Device& device = System<Device>();
    return {{"dmodel", device.model},
            {"dname", device.name},
            {"sysmem", std::to_string(device.memoryMegabytes)},
            {"gdevice", "0"},
            {"gname", device.graphicsDeviceName},
            {"gvendor", device.graphicsDeviceVendor},
            {"gvendorid", "0"},
            {"gdeviceversion", device.graphicsDeviceVersion},
            {"gmem", std::to_string(device.graphicsMemoryMegabytes)},
            {"os", device.operatingSystem},
            {"cpu", std::to_string(device.processorCount)},
            {"cputype", device.processorType},
            {"platform", PlatformUtil::GetPlatform()},
            {"tz", Util::GetTimeZone()},
            {"BundleIdentifier", PlatformUtil::GetAppIdentifier()},
            {"BundleVersion", PlatformUtil::GetAppVersion()},
            {"BundleDisplayName", PlatformUtil::GetBundleDisplayName()},
            {"BuildNumber", CurrentBundleVersion::GetBuildCode()},
            {"language", LanguageHelper::GetISOCodeFromSystemLanguage()},
            {"country", PlatformUtil::GetCurrentCountryCode()}};
}

/// The data text of an answer, or nothing if it is rejected. Throws DataError for what is no answer at all.
std::optional<std::string> ProcessRpcResponse(std::string_view body) {
    const auto answer = Data::FromJson(body);
    if (!answer || !answer->IsMap()) {
        BDebug::LogWarning(LogCat::Rpc, "Failed to deserialize response!\n{}", body.substr(0, 200));
        // An answer that is not JSON, such as a web page from a Wi-Fi login, ends in Send as no
        // connection. JSON that is not a map counts as rejected instead, which stops the channel.
        if (!answer) throw DataError("The answer is not JSON");
        return std::nullopt;
    }
    const std::string& data = (*answer)["data"].AsString();
    // Returned before the checksum is compared; ProcessResponse turns it into a NoInternet answer
    // for the whole batch.
    if (data == NoInternet) return data;
    // The checksum covers the data as text, so it is compared before ProcessResponse parses that
    // text as JSON.
    const std::string expected = FormChecksum::Of(data), given = (*answer)["cksum"].AsString();
    if (EqualsIgnoreCase(expected, given)) return data;
    BDebug::LogWarning(LogCat::Rpc, "Missmaching checksum: {} server:{}", expected, given);
    return std::nullopt;
}

void Answer(RPCRequest& request, const RPCResponse& response, IRPCService::Responses& results, std::string_view data) {
    request.IsCompleted = true;
    // A method sent twice in one send sits in two batches. The results keep its first answer,
    // while each request's callback still gets its own.
    if (!results.try_emplace(request.Name, response).second) {
        const bool isOffline = response.Status == RPC::Command::ResultType::NoInternet;
        BDebug::Log(LogCat::Rpc, "Trying to add a duplicate{} {} response key: {}", isOffline ? ":" : "", request.Name,
                    data);
    }
    if (request.Callback) Guard(request.Name, [&] { request.Callback(response); });
}

RPCResponse Failed(std::string message, RPC::Command::ResultType status = RPC::Command::ResultType::RpcException) {
    return {.Success = false, .Result = "", .ErrorMessage = std::move(message), .Status = status};
}

}  // namespace

void RPCService::AnswerTheRest(Batch& batch, const RPCResponse& failure) {
    for (auto& [name, request] : batch) {
        // The exchange marks the request even if it has no callback, and does so before the
        // callback runs.
        if (std::exchange(request.IsCompleted, true) || !request.Callback) continue;
        Guard(request.Name, [&] { request.Callback(failure); });
    }
}

void RPCService::InitializeByContext(IContext& context) {
    context.Inject(_statusSwitch, _dispatcher);
    // The identifier arrives through a callback, perhaps after the first send; until then Payload
    // sends a null.
    PlatformUtil::RequestAdvertisingIdentifier(
        this, [this](const AdvertisingIdentifier& answer) { _advertisingId = answer.id; });
}

void RPCService::OnMessage(const IGameMessage& message) {
    if (const auto* own = dynamic_cast<const RpcServiceMessage*>(&message)) own->Apply(*this);
}

void RPCService::AddRequest(RPCRequest request) {
    const std::string name = request.Name;
    if (name.empty())
        return BDebug::LogWarning(LogCat::Rpc, "<color=blue>Wrong Request Name: {} params: {}", name,
                                  request.Params.ToJson());
    // Erasing the queued request first lets the new one pass the check below and join the same
    // batch rather than open another.
    if (request.Override && !_requestBatches.empty()) _requestBatches.back().erase(name);
    // A batch is a map by method name, so it can hold each method once. Adding A, B and A gives
    // the batches {A, B} and {A}, and a C added next joins the second.
    if (_requestBatches.empty() || _requestBatches.back().contains(name)) _requestBatches.emplace_back();
    _requestBatches.back()[name] = std::move(request);
}

void RPCService::ExecuteRequests(std::function<void(const Responses&)> callback) {
    if (_noConnectionStopSending) {
        // After a session's end the queue waits for the player; after a rejected answer nothing sends it again, so
        // each request hears at once that it failed, rather than wait for ever.
        if (!_isStoppedByRejection) return;
        const RPCResponse refused = Failed("The channel sends nothing since an answer was rejected");
        // Emptying the queue before the callbacks run means that a request added by one of them
        // goes into a fresh queue and is not lost. The callback of the send itself is not called
        // here.
        for (Batch& batch : std::exchange(_requestBatches, {})) AnswerTheRest(batch, refused);
        return;
    }
    if (!_requestBatches.empty()) {
        // The routine owns the batches from here on; requests added while it waits collect in a
        // new queue for the next send.
        StartRoutine(this, Send(std::exchange(_requestBatches, {}), std::move(callback)));
    } else if (callback) {
        // With nothing to send, the callback runs at once, before this method returns, and gets an
        // empty map.
        callback({});
    }
}

// Works in two passes, first sending and then calling back, so that a rejected answer to a later
// batch can void the whole send before any request has heard of success.
Routine RPCService::Send(std::vector<Batch> batches, std::function<void(const Responses&)> callback) {
    // For each batch, its answer's data text, or why it has none.
    std::vector<std::pair<std::optional<std::string>, RPCResponse>> outcomes;
    bool reachedServer = true, wasRejected = false;
    for (Batch& batch : batches) {
        // Without a server address this error stays in place, and the batch ends like one whose
        // send failed.
        HttpResponse response{.error = "Server URL Is Missing"};
        // Each batch waits for the answer to the one before, which keeps two calls of the same
        // method in order.
        if (!_serverUrl.empty()) response = co_await System<Http>().Send(CreateParameters(batch)).response;
        if (response.status == IRpcComm::UnprovenStatus) {
            // The server refused the batch whole, as the device's key does not prove its player; the channel goes on.
            outcomes.emplace_back(std::nullopt, Failed("The server does not know this device as the player",
                                                       RPC::Command::ResultType::Failure));
            continue;
        }
        try {
            // Thrown as a DataError to share the handler below with unreadable answers: both are
            // logged and end as NoInternet.
            if (response.IsNetworkError()) throw DataError(response.error);
            auto data = ProcessRpcResponse(AsText(response.body));
            wasRejected = !data;
            // The batches after this one are not sent at all, yet their requests still hear of the
            // failure below.
            if (wasRejected) break;
            outcomes.emplace_back(std::move(*data), RPCResponse());
        } catch (const DataError& error) {
            BDebug::LogWarning(LogCat::Rpc, "Rpc Service Error {}", error.what());
            // One such batch is enough to report the connection as lost, even if others got
            // through; the loop still tries the rest.
            reachedServer = false;
            outcomes.emplace_back(std::nullopt, Failed(error.what(), RPC::Command::ResultType::NoInternet));
        }
    }
    if (_statusSwitch) _statusSwitch->SwitchTo(reachedServer);
    if (wasRejected) {
        HandleConnectionError();
        // None of this send's answers can be trusted, so every request of it hears that it failed.
        const RPCResponse rejected = Failed("The answer was rejected");
        for (Batch& batch : batches) AnswerTheRest(batch, rejected);
        co_return;
    }

    // Every answer was accepted: the channel sends again, unless one of them tells of the session's end.
    _noConnectionStopSending = _isStoppedByRejection = false;
    Responses results;
    const RPCResponse unanswered = Failed("The answer left the request out");
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        const auto& [data, failure] = outcomes[i];
        // Each batch left exactly one outcome, as a rejection has already returned, so the same
        // index finds both.
        if (data) ProcessResponse(*data, batches[i], results);
        // Reaches what ProcessResponse left open: methods missing from the answer, those answered
        // with a session's end or a forced sync, or the whole batch if its data was no map.
        AnswerTheRest(batches[i], data ? unanswered : failure);
    }
    if (callback) callback(results);
}

HttpRequest RPCService::CreateParameters(const Batch& batch) {
    Data::Map methods;
    for (const auto& [name, request] : batch) methods[name] = request.Params;
    // The text is made once and used for both fields, since the checksum must match the very
    // characters that are sent.
    const std::string data = Data(Data::Map{{std::string(RpcName), methods}, {"payload", Payload()}}).ToJson();
    HttpRequest form = HttpRequest::Form(_serverUrl + std::string(RpcServiceName),
                                         {{"data", data}, {"cksum", FormChecksum::Of(data)}});
    form.timeoutSeconds = GameSettings::LongRequestTimeout;
    return form;
}

const Data::Map& RPCService::Payload() {
    // The driver names itself only once a window has opened, which may come after the first send.
    if (_payload.empty() || _payload["gname"].AsString().empty()) {
        // Runs again on each send until the graphics device has a name, then the stored values
        // serve.
        Data::Map device = DescribeDevice();
        if (_payload.empty()) {
            _payload = std::move(device);
        } else {
            // Only the driver's texts are refreshed; the other device values stay as first read.
            for (const char* key : {"gname", "gvendor", "gdeviceversion"}) _payload[key] = device[key];
        }
    }
    // The values from here on can change between sends, so they are set anew each time over the
    // stored ones.
    _payload["uid"] = MultiDevice::GetUserId();
    _payload["device_uid"] = MultiDevice::GetDeviceId();
    _payload["advertising_id"] = _advertisingId ? Data(*_advertisingId) : Data();
    _payload["session_id"] = _sessionId;
    _payload["device_key"] = MultiDevice::GetDeviceKey();
    _payload["t"] = fmt::to_string(Util::UnixLocalTimestamp());
    _payload["tzoffset"] = std::to_string(Util::GetTimeZoneOffset());
    if (AppDefinesConverter::QfnDebug) _payload["debug_mode"] = "true";
    return _payload;
}

void RPCService::ProcessResponse(const std::string& data, Batch& batch, Responses& results) {
    if (data == NoInternet) {
        for (auto& [name, request] : batch)
            Answer(request, {.Result = "", .Status = RPC::Command::ResultType::NoInternet}, results, data);
        // These answers keep Success true with the status NoInternet, so IsDelivered is false for
        // them.
        return;
    }
    const auto answers = Data::FromJson(data);
    // Completes nothing, and leaves the batch to AnswerTheRest.
    if (!answers || !answers->IsMap()) return;
    for (const auto& [name, result] : answers->AsMap()) {
        // The two errors that concern the whole session are caught before the request is looked
        // up, so they count even under a name that the batch does not hold. The loop then goes on,
        // and other methods in the same answer still get their results.
        if (result["error"] == RPCResponse::ERROR_SESSIONENDED) {
            HandleSessionEndedError();
        } else if (result["error"] == RPCResponse::ERROR_FORCESYNC) {
            HandleForceSyncError();
        } else if (RPCRequest* request = batch.Find(name)) {
            // Any other error stays inside the result: the request counts as delivered, and
            // IsRefused tells the callback of it.
            Answer(*request, {.Result = result}, results, data);
        }
    }
}

void RPCService::HandleConnectionError() {
    _noConnectionStopSending = _isStoppedByRejection = true;
    BDebug::LogWarning(LogCat::Rpc, "Connection lost, HandleConnectionError called!");
}

// Without a dispatcher it returns before the flag is set, as the release of the flag travels with
// the event.
void RPCService::HandleSessionEndedError() {
    // Every method of a batch may say so, and the player is told once.
    if (!_dispatcher || std::exchange(_noConnectionStopSending, true)) return;
    // Tells ExecuteRequests to keep the queue for a later send rather than fail its requests.
    _isStoppedByRejection = false;
    Time::SetScale(0);
    _dispatcher->TriggerEvent(ServerSyncRequiredEvent{
        .Callback = Bind(this, [this] { _noConnectionStopSending = _isStoppedByRejection = false; })});
    BDebug::LogWarning(LogCat::Rpc, "Connection lost, HandleSessionEndedError called!");
}

void RPCService::HandleForceSyncError() {
    if (_dispatcher) _dispatcher->TriggerEvent(ForceSyncEvent());
}

}  // namespace QFN
