// What the game does about an error code that comes with an exception on the server.
#pragma once

#include "core/events/IGameMessenger.h"
#include "net/rpc/CommandBase.h"

namespace QFN {

class IServerErrorHandler {
public:
    virtual ~IServerErrorHandler() = default;
    /// The server demands that the configs and the player's state be fetched again.
    virtual void HandleForceSyncUp() = 0;
};

/// What a ServerErrorMessage carries to its handler.
class ServerErrorCommand {
public:
    virtual ~ServerErrorCommand() = default;
    virtual void Execute(IServerErrorHandler& handler) = 0;
};

class ForceSyncUp : public ServerErrorCommand {
public:
    void Execute(IServerErrorHandler& handler) override { handler.HandleForceSyncUp(); }
};

class ServerErrorMessage : public CommandMessage<ServerErrorCommand> {
public:
    using CommandMessage::CommandMessage;
};

namespace ServerFailureHandler {

/// Only a forced sync asks for anything; the message is delivered at once.
inline void Handle(RPC::Command::ServerError code, IGameMessenger& messenger) {
    if (code != RPC::Command::ServerError::ServerErrorForceSync) return;
    messenger.TriggerMessage(ServerErrorMessage(std::make_shared<ForceSyncUp>()));
}

}  // namespace ServerFailureHandler
}  // namespace QFN
