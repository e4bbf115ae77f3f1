/*
 * Queues commands by name and turns them into batches. Add puts a command into the pending map or,
 * when its name is already queued, into the stash or the place of the older one. SendAll empties
 * the map into one batch, and HandleStashedCommands refills it from the stash, one command a call.
 * Whether the request is answered, refused, lost or cannot be encoded, the batch is told, so that
 * its commands complete.
 */
#include "net/RpcCommandManager.h"

#include "base/StackTrace.h"
#include "codec/Schema.h"
#include "log/BDebug.h"
#include "net/IRpcComm.h"
#include "net/TimeManager.h"
#include "rpc/RpcSerializer.h"

namespace QFN {

void RpcCommandManager::InitializeByContext(IContext& context) {
    context.Inject(_messenger, _service, _timeController);
}

Promise<> RpcCommandManager::Add(std::shared_ptr<IRpcCommand> command) {
    Stamp(*command);
    const std::string name = command->GetName();
    RpcCommandWrapper wrapper{.command = std::move(command)};
    const Promise<> completed = wrapper.promise;

    RpcCommandWrapper* queued = FindQueued(name);
    if (!queued) {
        _pendingCommands.insert_or_assign(name, std::move(wrapper));
    } else if (wrapper.command->SupersedesQueued()) {
        // The list stays flat and oldest first: with A queued, then B and C added, B holds {A},
        // and C ends up with {A, B}.
        wrapper.superseded = std::exchange(queued->superseded, {});
        wrapper.superseded.push_back(*queued);
        *queued = std::move(wrapper);
    } else {
        _stashedCommands.push_back(std::move(wrapper));
    }
    return completed;
}

std::optional<Promise<>> RpcCommandManager::SendAll() {
    if (_pendingCommands.empty()) return std::nullopt;
    const auto batch = std::make_shared<BatchCommand>();
    // The map is emptied first, so a command added while this batch is under way goes into a later
    // one.
    batch->SetPendingCommands(std::exchange(_pendingCommands, {}));
    batch->Dto.Payload = _service->GetPayload();
    Stamp(*batch);

    Bytes request;
    try {
        request = RpcSerializer::Serialize(batch->Dto);
    } catch (const Codec::CodecError& error) {
        BDebug::LogError(LogCat::General, "Failed to Serialize commands with exception {}", error.what());
        batch->LoseConnection();
        return Promise<>::Rejected(error.what());
    }
    const std::string names = batch->CommandNames();
    const Promise<> done =
        _service->ExecuteRequest(std::move(request)).Then(this, [batch](const RpcCommResponse& response) {
            if (response.ResponseStatus == ResultType::Success) {
                batch->Receive(response.ResponseContent);
            } else if (response.ResponseStatus == ResultType::Failure) {
                batch->Refuse(response.ErrorCode);
            } else {
                batch->LoseConnection();
            }
        });
    done.Catch(this, [batch, names](const std::exception& error) {
        // Every command still completes. A game without a server says so once, not at each flush.
        static bool toldMissingServer = false;
        if (error.what() != IRpcComm::ServerUrlMissing) {
            BDebug::LogError(LogCat::Rpc, "Exception in RPCComm callback: {} {} for keys {} ", error.what(),
                             CurrentStackTrace(), names);
        } else if (!std::exchange(toldMissingServer, true)) {
            BDebug::LogWarning(LogCat::Rpc, "Exception in RPCComm callback: {} {} for keys {} ", error.what(),
                               CurrentStackTrace(), names);
        }
        batch->LoseConnection();
    });
    return done;
}

void RpcCommandManager::HandleStashedCommands() {
    if (_stashedCommands.empty()) return;
    const RpcCommandWrapper& oldest = _stashedCommands.front();
    // Removed from the stash only once copied into the map. A taken name holds back the whole
    // stash, since only its front is tried.
    if (_pendingCommands.try_emplace(oldest.command->GetName(), oldest).second) _stashedCommands.pop_front();
}

void RpcCommandManager::SendEverything() {
    // Each SendAll empties the map, so the front of the stash finds its name free: with one
    // command pending and two stashed, three batches leave.
    for (SendAll(); !_stashedCommands.empty(); SendAll()) HandleStashedCommands();
}

void RpcCommandManager::Stamp(IRpcCommand& command) const {
    command.SetMessenger(_messenger);
    command.GetDto().Id = _commandCounter++;
    command.GetDto().TimeCreated = std::llrint(_timeController->CurrentTimeStamp());
}

RpcCommandWrapper* RpcCommandManager::FindQueued(const std::string& name) {
    // The stash comes first because it holds the newer commands of a name; replacing the pending
    // one instead would send the newer state before the older.
    for (RpcCommandWrapper& stashed : _stashedCommands) {
        if (stashed.command->GetName() == name) return &stashed;
    }
    return _pendingCommands.Find(name);
}

}  // namespace QFN
