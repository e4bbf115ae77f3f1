#pragma once

#include "base/Data.h"
#include "engine/runtime/Signal.h"
#include "rpc/CommandBase.h"

namespace QFN {

struct RPCResponse {
    static constexpr std::string_view ERROR_SESSIONENDED = "ERR_SESS_END";
    static constexpr std::string_view ERROR_FORCESYNC = "ERR_FORCE_SYNC";

    /// The server ran the method. Only then may the sender forget the changes that it sent.
    [[nodiscard]] bool IsDelivered() const { return Success && Status == RPC::Command::ResultType::Success; }
    /// The server ran the method and turned it down: the method's result carries an error.
    [[nodiscard]] bool IsRefused() const { return IsDelivered() && Result.IsMap() && !Result["error"].IsNull(); }

    /// True for whatever the server answered, an answer that reports no connection included; false where the channel
    /// gave up on the request: it never reached the server, or the answer was rejected or left it out.
    bool Success = true;
    /// A method reports its own failures in here.
    Data Result;
    std::string ErrorMessage;
    RPC::Command::ResultType Status = RPC::Command::ResultType::Success;
};

/// One call of a remote method; RPCFactory makes them.
struct RPCRequest {
    /// Give it an owner with Bind. It is called once for every request sent: with its answer, or with a failure.
    using ResponseCallback = std::function<void(const RPCResponse&)>;

    std::string Name;
    Data Params;
    ResponseCallback Callback;
    /// Takes the place of a queued request of its name, rather than waiting behind it.
    bool Override = false;
    bool IsCompleted = false;
};

/// The older of the two ways to the game server: methods called with JSON in a form. Resolved from the global context.
class IRPCService {
public:
    using Responses = OrderedMap<std::string, RPCResponse>;

    virtual ~IRPCService() = default;

    virtual void AddRequest(RPCRequest request) = 0;
    /// Sends what is queued. Once every request of the send has been called back, the callback gets the answers by
    /// method, unless one of them was corrupt.
    virtual void ExecuteRequests(std::function<void(const Responses&)> callback = {}) = 0;
    virtual void SetSession(std::string sessionId) = 0;

    /// For a channel that wants the player told. RPCService never raises it.
    Signal<const std::string&> OnConnectionErrorDetails;
};

}  // namespace QFN
