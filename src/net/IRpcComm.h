#pragma once

#include "engine/runtime/Promise.h"
#include "rpc/CommandBatch.h"

namespace QFN {

struct RpcCommResponse {
    /// Success or NoInternet.
    RPC::Command::ResultType ResponseStatus = RPC::Command::ResultType::NoInternet;
    Bytes ResponseContent;
};

/// Carries encoded batches to the game server. Resolved from the global context.
class IRpcComm {
public:
    /// The failure of every request while no server is set.
    static constexpr std::string_view ServerUrlMissing = "Server URL Is Missing";

    virtual ~IRpcComm() = default;

    /// One attempt, answered in a later frame; rejected with `ServerUrlMissing` alone.
    [[nodiscard]] virtual Promise<RpcCommResponse> ExecuteRequest(Bytes bytes) = 0;
    /// The device and session block for the next batch.
    [[nodiscard]] virtual RPC::Batch::Payload GetPayload() = 0;
    [[nodiscard]] virtual PBString GetSessionId() const = 0;

    /// For a transport that wants the player told. RpcComm never raises it: the game plays on without a server.
    Signal<const std::string&> OnConnectionErrorDetails;
};

}  // namespace QFN
