#pragma once

#include "net/RpcCommand.h"

namespace QFN {

class RpcCommandManager;

/// The completed command. It resolves for every result, and is never rejected.
template <class TCommand>
using RpcPromise = Promise<std::shared_ptr<TCommand>>;

/// The one way to send a command to the game server:
///
///     RpcCommands::Send<SocialUseLinkCommand>(key).Then(this, [this](const auto& command) { … command->Dto … });
///
/// It leaves with the next batch. The commands are in net/commands/.
class RpcCommands {
public:
    /// When a command is queued, and just before its sender hears.
    static inline Signal<IRpcCommand&> BeforeCommandSent;
    static inline Signal<IRpcCommand&> AfterCommandReceived;

    /// Without a manager, a command is logged and ends at once as NoInternet.
    static void Initialize(RpcCommandManager* manager);

    template <std::derived_from<IRpcCommand> TCommand, class... Args>
    static RpcPromise<TCommand> Send(Args&&... args) {
        const auto command = std::make_shared<TCommand>();
        command->Parse(std::forward<Args>(args)...);
        return Queue(command).Then(Owner::Forever(), [command] { return command; });
    }

    /// For a class that is known only at run time. Throws as `Init` does, and then queues nothing.
    static RpcPromise<IRpcCommand> Send(std::shared_ptr<IRpcCommand> command, std::span<const RpcArgument> args);

private:
    static Promise<> Queue(const std::shared_ptr<IRpcCommand>& command);

    static inline Ref<RpcCommandManager> _manager;
};

}  // namespace QFN
