/*
 * Completes the commands that travelled in one request, each from its own entry in the reply or
 * with a substitute status. Receive, LoseConnection and Refuse are the ways to an end, and all of
 * them empty _commands before completing its entries, so none is completed twice.
 */
#include "net/BatchCommand.h"

#include "base/StackTrace.h"
#include "core/Util.h"
#include "log/BDebug.h"
#include "rpc/RpcSerializer.h"

namespace QFN {
namespace {

void LogFailure(std::string_view reason, std::string_view names) {
    BDebug::LogError(LogCat::Rpc, "Exception in RPCComm callback: {} {} for keys {} ", reason, CurrentStackTrace(1),
                     names);
}

void RunGuarded(std::string_view names, const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& error) {
        LogFailure(error.what(), names);
    }
}

bool HasKnownStatus(const RPC::Command::CommandBase& message) {
    return std::ranges::count(EnumValues<ResultType>(), message.ResponseStatus.Status) != 0;
}

bool IsUsableReply(const RPC::Command::CommandBase* reply, const IRpcCommand& command) {
    // The null test must come first, as typeid of a null dereference throws. The type has to match
    // exactly; a derived one is refused.
    return reply && typeid(*reply) == command.GetDtoType() && HasKnownStatus(*reply);
}

// Leaves the ErrorCode as it is, which Deliver relies on.
void MarkNoInternet(RPC::Command::Response& status) {
    status.Status = ResultType::NoInternet;
    status.ServerTime = Util::UnixUTCTimestamp();
    status.Message = "fake message";
}

}  // namespace

// Older commands finish first, each taking over this one's status before its own hooks run.
void RpcCommandWrapper::Complete() const {
    for (const RpcCommandWrapper& older : superseded) {
        older.command->GetDto().ResponseStatus = command->ResponseStatus();
        // The server's exception is handled once, by the command that met it.
        if (command->IsException()) MarkNoInternet(older.command->GetDto().ResponseStatus);
        older.Complete();
    }
    const std::string name = command->GetName();
    RunGuarded(name, [&] { command->ProcessResponse(); });
    // Guarded apart from the step above, so that a throwing hook does not keep the promise from
    // being handled.
    RunGuarded(name, [&] { command->CheckStatus(promise); });
}

void BatchCommand::SetPendingCommands(PendingCommands pendingCommands) {
    _commands = std::move(pendingCommands);
    for (const auto& [name, wrapper] : _commands) {
        // Shares ownership of the command but points at its DTO, so nothing is copied.
        Dto.Commands[name] = std::shared_ptr<RPC::Command::CommandBase>(wrapper.command, &wrapper.command->GetDto());
    }
}

void BatchCommand::Receive(ByteSpan body) {
    // Taken beforehand, because delivery empties _commands.
    std::vector<std::string> names;
    for (const auto& entry : _commands) names.push_back(entry.first);
    RunGuarded(fmt::to_string(fmt::join(names, " ")), [&] {
        Dto = RpcSerializer::Deserialize(body);
        ProcessResponse();
    });
    LoseConnection();  // For whatever an error left waiting.
}

std::string BatchCommand::CommandNames() const {
    std::string names;
    for (const auto& [name, wrapper] : _commands) names += name + " ";
    return names;
}

void BatchCommand::LoseConnection() {
    // Otherwise Deliver would find the request's own DTOs and take them for replies.
    Dto.Commands.clear();
    Deliver(false);
}

void BatchCommand::Refuse(RPC::Command::ServerError code) {
    Dto.Commands.clear();
    for (const auto& [name, wrapper] : std::exchange(_commands, {})) {
        RPC::Command::Response& status = wrapper.command->GetDto().ResponseStatus;
        status = {.Status = ResultType::Failure, .Message = "The server refused the batch", .ErrorCode = code};
        wrapper.Complete();
    }
}

void BatchCommand::Deliver(bool isAnswered) {
    for (const auto& [name, wrapper] : std::exchange(_commands, {})) {
        IRpcCommand& command = *wrapper.command;
        const auto reply = Dto.Commands.GetOr(name);
        const bool isUsable = isAnswered && IsUsableReply(reply.get(), command);
        if (isUsable) {
            command.SetDto(std::move(*reply));
        } else {
            if (isAnswered) LogFailure("The reply has no usable entry", name);
            // The server's error code survives even though the status becomes NoInternet.
            if (reply) command.GetDto().ResponseStatus.ErrorCode = reply->ResponseStatus.ErrorCode;
            MarkNoInternet(command.GetDto().ResponseStatus);
        }
        wrapper.Complete();
    }
}

}  // namespace QFN
