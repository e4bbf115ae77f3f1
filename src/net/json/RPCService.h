#pragma once

#include "core/context/IContext.h"
#include "core/events/IGameMessenger.h"
#include "engine/runtime/Routine.h"
#include "net/json/IRPCService.h"

namespace QFN {

class IEventDispatcher;
class INetworkStatusSwitch;
struct HttpRequest;

/// Posts the queued requests in batches, one after another, in none of which a method occurs twice. Owned by the global
/// context, and subscribed to RpcServiceMessage; a tool may make one of its own, outside any context.
class RPCService : public ContextService, public IRPCService, public IGameMessageListener {
public:
    static constexpr std::string_view RpcServiceName = "rpc";
    static constexpr std::string_view RpcName = "rpc";

    /// Without an address there is no connection.
    void SetServerUrl(std::string url) { _serverUrl = std::move(url); }
    void InitializeByContext(IContext& context) override;
    void OnMessage(const IGameMessage& message) override;

    void AddRequest(RPCRequest request) override;
    void ExecuteRequests(std::function<void(const Responses&)> callback = {}) override;
    void SetSession(std::string sessionId) override { _sessionId = std::move(sessionId); }

private:
    using Batch = OrderedMap<std::string, RPCRequest>;

    Routine Send(std::vector<Batch> batches, std::function<void(const Responses&)> callback);
    [[nodiscard]] HttpRequest CreateParameters(const Batch& batch);
    [[nodiscard]] const Data::Map& Payload();
    /// Calls back each request of `batch` that has had no answer yet with `failure`.
    static void AnswerTheRest(Batch& batch, const RPCResponse& failure);
    void ProcessResponse(const std::string& data, Batch& batch, Responses& results);
    /// An answer was rejected: the channel sends nothing more.
    void HandleConnectionError();
    void HandleSessionEndedError();
    void HandleForceSyncError();

    Service<INetworkStatusSwitch> _statusSwitch;
    Service<IEventDispatcher> _dispatcher;
    std::string _serverUrl;
    std::string _sessionId;
    /// The platform's answer, which comes a frame after the channel is set up; null on the wire until then.
    std::optional<std::string> _advertisingId;
    std::vector<Batch> _requestBatches;
    Data::Map _payload;
    /// From a rejected answer, or from the end of the session until the player has acknowledged it, until a send ends
    /// with every answer accepted.
    bool _noConnectionStopSending = false;
    /// Stopped by a rejected answer, where no acknowledgement resumes the sending.
    bool _isStoppedByRejection = false;
};

}  // namespace QFN
