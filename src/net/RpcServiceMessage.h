#pragma once

#include "core/events/IGameMessenger.h"

namespace QFN {

class IRPCService;

class RpcServiceCommandBase {
public:
    virtual ~RpcServiceCommandBase() = default;
    virtual void Execute(IRPCService& rpcService) = 0;
};

// TODO(IRPCService): add RpcServiceSessionCommand(sessionId), whose Execute calls SetSession

/// Carries a command to the JSON channel.
class RpcServiceMessage : public CommandMessage<RpcServiceCommandBase> {
public:
    using CommandMessage::CommandMessage;
};

}  // namespace QFN
