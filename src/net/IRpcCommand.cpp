/*
 * Completes a command once its status is known: ProcessResponse runs the hooks for that status,
 * and CheckStatus then sets the clock and resolves the promises. That order matters, because
 * CheckStatus rewrites RpcException to NoInternet, after which the hooks for an exception could no
 * longer be chosen. Messages to the game go through the messenger given to SetMessenger; without
 * one they are dropped.
 */
#include "net/IRpcCommand.h"

#include "base/TypeName.h"
#include "core/AppDefinesConverter.h"
#include "core/Util.h"
#include "log/BDebug.h"
#include "net/ServerFailureHandler.h"
#include "net/TimeManager.h"

namespace QFN {

void IRpcCommand::SetMessenger(IGameMessenger* messenger) { _messenger = messenger; }

std::string IRpcCommand::GetName() const { return TypeName(typeid(*this)); }

const RPC::Command::Response& IRpcCommand::ResponseStatus() const { return Message().ResponseStatus; }

void IRpcCommand::ProcessResponse() {
    switch (Status()) {
        case ResultType::Success: return OnSuccess();
        case ResultType::Failure: return OnFailure();
        case ResultType::NoInternet: return OnNoInternet();
        case ResultType::RpcException:
            if (_messenger) ServerFailureHandler::Handle(ResponseStatus().ErrorCode, *_messenger, this);
            OnException();
            return OnNoInternet();
    }
    throw std::out_of_range(fmt::format("{}:RPC.Command.ResultType", GetName()));
}

void IRpcCommand::CheckStatus(const Promise<>& promise) {
    // A failed command leaves `_promise` pending, so GetResultHandler stays silent; the clock
    // message and OnPostSuccess are skipped too.
    if (IsFailure()) return promise.Resolve();
    if (IsException()) {
        // From here the exception counts as a lost connection, so IsSuccess() is true for the
        // sender and the clock falls back to device time.
        GetDto().ResponseStatus.Status = ResultType::NoInternet;
        BDebug::LogError(LogCat::AsyncCommand, GetException().what());
    }
    if (IsConfirmed()) {
        TriggerMessage(TimeManagerMessage(std::make_shared<UpdateServerTime>(ResponseStatus().ServerTime)));
    } else {
        TriggerMessage(TimeManagerMessage(std::make_shared<UpdateDeviceTime>(Util::UnixUTCTimestamp())));
    }
    promise.Resolve();
    _promise.Resolve();
    OnPostSuccess();
}

std::string IRpcCommand::ToString() const {
    return fmt::format("ClassName : {}\nId : {}\nTimeCreated : {}\n", GetName(), Message().Id, Message().TimeCreated);
}

std::runtime_error IRpcCommand::GetException() const {
    const std::string& message = ResponseStatus().Message;
    return std::runtime_error(fmt::format("Command [{}] exception. ErrorCode : [{}, Message : '{}' status:{}].\n {}",
                                          GetName(), ResponseStatus().ErrorCode, message, Status(), ToString()));
}

bool IRpcCommand::ShouldExecuteLocally() const { return AppDefinesConverter::RpcCommandFakeServer; }

void IRpcCommand::TriggerMessage(const IGameMessage& message) const {
    if (_messenger) _messenger->TriggerMessage(message);
}

void IRpcCommand::FailArgument(size_t index) const {
    // `index` counts from zero, the text from one: index 0 is reported as Argument 1.
    throw std::invalid_argument(fmt::format("Argument {} of {} is missing or of the wrong type", index + 1, GetName()));
}

}  // namespace QFN
