// What the game does about an error code that comes with an exception on the server.
#pragma once

#include <memory>
#include <vector>
#include "core/events/IGameMessenger.h"

#include "rpc/CommandBase.h"

namespace QFN {

class IRpcCommand;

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

/// The server demands a forced sync; the command is the one whose reply carried the demand.
class ForceSyncUp : public ServerErrorCommand {
public:
    explicit ForceSyncUp(const IRpcCommand* command = nullptr) : _command(command) {}
    void Execute(IServerErrorHandler& handler) override { handler.HandleForceSyncUp(); }
    /// Valid only while the reply is being processed.
    [[nodiscard]] const IRpcCommand* Command() const { return _command; }

private:
    const IRpcCommand* _command;
};

class ServerErrorMessage : public CommandMessage<ServerErrorCommand> {
public:
    using CommandMessage::CommandMessage;
};

/// What the game does about the error code of a reply whose status is RpcException: the first executor that accepts
/// the code runs. Only a forced sync has one; every other code does nothing here. Main thread only.
class ServerFailureHandler {
public:
    class EquatableExecutor {
    public:
        virtual ~EquatableExecutor() = default;
        [[nodiscard]] virtual bool ShouldExecute(RPC::Command::ServerError code) const { return CanExecute(code); }
        void Execute(IGameMessenger& messenger, const IRpcCommand* command) const { Run(messenger, command); }

    protected:
        virtual void Run(IGameMessenger& messenger, const IRpcCommand* command) const = 0;
        [[nodiscard]] virtual bool CanExecute(RPC::Command::ServerError code) const = 0;
    };

    /// `command` is the command, or the batch, whose reply carried the code.
    static void Handle(RPC::Command::ServerError code, IGameMessenger& messenger, const IRpcCommand* command);

    /// In the order in which they are asked.
    [[nodiscard]] static const std::vector<std::unique_ptr<EquatableExecutor>>& Executors();
};

/// Tells the account side at once, through a ServerErrorMessage, to fetch the configs and the player again.
class ForceSyncUpErrorHandler : public ServerFailureHandler::EquatableExecutor {
protected:
    void Run(IGameMessenger& messenger, const IRpcCommand* command) const override;
    [[nodiscard]] bool CanExecute(RPC::Command::ServerError code) const override;
};

}  // namespace QFN
