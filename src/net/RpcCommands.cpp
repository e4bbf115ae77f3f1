/*
 * Passes commands to the manager and ties the two signals to their queueing and completion.
 */
#include "net/RpcCommands.h"

#include "log/BDebug.h"
#include "net/RpcCommandManager.h"

namespace QFN {

void RpcCommands::Initialize(RpcCommandManager* manager) { _manager = manager; }

RpcPromise<IRpcCommand> RpcCommands::Send(std::shared_ptr<IRpcCommand> command, std::span<const RpcArgument> args) {
    command->Init(args);
    return Queue(command).Then(Owner::Forever(), [command] { return command; });
}

Promise<> RpcCommands::Queue(const std::shared_ptr<IRpcCommand>& command) {
    if (!_manager) {
        BDebug::LogDebugError("RpcCommands is not initialized.");
        command->GetDto().ResponseStatus.Status = ResultType::NoInternet;
        // Neither signal is raised for a command that was never queued.
        return Promise<>::Resolved();
    }
    const Promise<> completed = _manager->Add(command);
    BeforeCommandSent.EmitGuarded("BeforeCommandSent", *command);
    // Attached before the caller gets the promise, so listeners run ahead of the sender's own
    // continuation.
    completed.Then(Owner::Forever(), [command] { AfterCommandReceived.EmitGuarded("AfterCommandReceived", *command); });
    return completed;
}

}  // namespace QFN
