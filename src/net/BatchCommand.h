#pragma once

#include "net/RpcCommand.h"
#include "rpc/CommandBatch.h"

namespace QFN {

/// A command in the queue or in flight, with the promise of its sender.
struct RpcCommandWrapper {
    /// Runs the hooks and tells the sender, even if a hook throws.
    void Complete() const;

    std::shared_ptr<IRpcCommand> command;
    Promise<> promise;
    /// Older commands of its name that it replaced. They end with its status.
    std::vector<RpcCommandWrapper> superseded;
};

using PendingCommands = OrderedMap<std::string, RpcCommandWrapper>;

/// The commands of one request. Owned by whoever waits for its reply.
class BatchCommand : public RpcCommand<RPC::Batch::CommandBatch> {
public:
    void SetPendingCommands(PendingCommands pendingCommands);

    /// Each of these completes every command. One that has no usable answer ends as NoInternet.
    void Receive(ByteSpan body);
    void LoseConnection();
    /// The server turned the whole batch away: each command fails with the code.
    void Refuse(RPC::Command::ServerError code);
    /// The names of its commands, each followed by a space.
    [[nodiscard]] std::string CommandNames() const;

private:
    void OnSuccess() override { Deliver(true); }
    void OnFailure() override { Deliver(false); }
    void OnNoInternet() override { Deliver(false); }
    void Deliver(bool isAnswered);

    PendingCommands _commands;
};

}  // namespace QFN
