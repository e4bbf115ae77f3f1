/*
 * Wraps a call on the JSON service in a command object, so that the sender of a message needs no
 * reference to the service: whoever receives it passes the service to Execute.
 */
#pragma once

#include "core/events/IGameMessenger.h"
#include "net/json/IRPCService.h"

namespace QFN {

class RpcServiceCommandBase {
public:
    virtual ~RpcServiceCommandBase() = default;
    virtual void Execute(IRPCService& rpcService) = 0;
};

class RpcServiceSessionCommand : public RpcServiceCommandBase {
public:
    explicit RpcServiceSessionCommand(std::string sessionId) : _sessionId(std::move(sessionId)) {}
    void Execute(IRPCService& rpcService) override { rpcService.SetSession(_sessionId); }

private:
    std::string _sessionId;
};

/// Carries a command to the JSON channel.
class RpcServiceMessage : public CommandMessage<RpcServiceCommandBase> {
public:
    using CommandMessage::CommandMessage;
};

}  // namespace QFN
