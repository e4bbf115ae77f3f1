#pragma once

#include "engine/runtime/Promise.h"
#include "rpc/CommandBatch.h"

namespace QFN {

struct RpcCommResponse {
    /// Success, NoInternet, or Failure for a batch that the server refused whole, with its reason in `ErrorCode`.
    RPC::Command::ResultType ResponseStatus = RPC::Command::ResultType::NoInternet;
    Bytes ResponseContent;
    RPC::Command::ServerError ErrorCode = RPC::Command::ServerError::NoError;
};

/// Carries encoded batches to the game server. Resolved from the global context.
class IRpcComm {
public:
    /// The failure of every request while no server is set.
    static constexpr std::string_view ServerUrlMissing = "Server URL Is Missing";
    /// The HTTP status of a request whose device key does not prove the player that it names.
    static constexpr int UnprovenStatus = 401;

    virtual ~IRpcComm() = default;

    /// One attempt, answered in a later frame; rejected with `ServerUrlMissing` alone.
    [[nodiscard]] virtual Promise<RpcCommResponse> ExecuteRequest(Bytes bytes) = 0;
    /// The device and session block for the next batch.
    /// The device and session block for the next batch; its `Session` is the device's key.
    [[nodiscard]] virtual RPC::Batch::Payload GetPayload() = 0;
    [[nodiscard]] virtual PBString GetSessionId() const = 0;

    /// For a transport that wants the player told. RpcComm never raises it: the game plays on without a server.
    Signal<const std::string&> OnConnectionErrorDetails;
};

}  // namespace QFN
