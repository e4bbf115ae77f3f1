/*
 * Turns a server error code into a game message: Handle asks the executors in turn, and the one
 * for a forced sync triggers a ServerErrorMessage.
 */
#include "net/ServerFailureHandler.h"

namespace QFN {

void ServerFailureHandler::Handle(RPC::Command::ServerError code, IGameMessenger& messenger,
                                  const IRpcCommand* command) {
    for (const auto& executor : Executors()) {
        if (!executor->ShouldExecute(code)) continue;
        executor->Execute(messenger, command);
        return;
    }
}

const std::vector<std::unique_ptr<ServerFailureHandler::EquatableExecutor>>& ServerFailureHandler::Executors() {
    // Built on the first call and kept. The list is filled by push_back, since an initializer list
    // would have to copy the unique pointers.
    static const auto executors = [] {
        std::vector<std::unique_ptr<EquatableExecutor>> all;
        all.push_back(std::make_unique<ForceSyncUpErrorHandler>());
        return all;
    }();
    return executors;
}

void ForceSyncUpErrorHandler::Run(IGameMessenger& messenger, const IRpcCommand* command) const {
    messenger.TriggerMessage(ServerErrorMessage(std::make_shared<ForceSyncUp>(command)));
}

bool ForceSyncUpErrorHandler::CanExecute(RPC::Command::ServerError code) const {
    return code == RPC::Command::ServerError::ServerErrorForceSync;
}

}  // namespace QFN
