#pragma once

#include "core/context/IContext.h"
#include "net/BatchCommand.h"

namespace QFN {

class IRpcComm;
class ITimeController;

/// Collects the commands that features send through RpcCommands, one of each name at a time, and sends them as one
/// batch when the app flushes it. Commands of one name leave in the order of sending. Owned by the global context.
class RpcCommandManager : public ContextService {
public:
    void InitializeByContext(IContext& context) override;
    /// What is still queued leaves now, though nobody will hear the answers.
    void ReleaseByContext(IContext& context) override { SendEverything(); }

    /// Resolves once the command is completed.
    Promise<> Add(std::shared_ptr<IRpcCommand> command);
    /// Resolves once every command of the batch is completed. Nothing if none was pending.
    std::optional<Promise<>> SendAll();
    /// Moves the oldest waiting command into the next batch, if its name is free there.
    void HandleStashedCommands();
    /// Sends as many batches as it takes to empty the queue.
    void SendEverything();

private:
    void Stamp(IRpcCommand& command) const;
    [[nodiscard]] RpcCommandWrapper* FindQueued(const std::string& name);

    static inline int _commandCounter = std::numeric_limits<int>::min();

    Service<IGameMessenger> _messenger;
    Service<IRpcComm> _service;
    Service<ITimeController> _timeController;
    PendingCommands _pendingCommands;
    std::deque<RpcCommandWrapper> _stashedCommands;
};

}  // namespace QFN
