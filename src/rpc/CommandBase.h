// The base of every message of the command channel, shared by the game and the server.
//
// A message is both request and reply: the client fills the fields below 100, and the server those from 100 up.
#pragma once

#include "base/Enum.h"
#include "codec/Record.h"

namespace RPC::Command {

/// NoInternet is set by the client, when it had no usable answer.
QFN_ENUM(ResultType, int, RpcException = 1, Success, Failure, NoInternet);
QFN_ENUM(ServerError, int, NoError, ServerErrorSessionInvalid, ServerErrorUserBanned, ServerErrorAuthFailed,
         ServerErrorForceSync);
QFN_ENUM(ResumeError, int, ResumeErrorNoError, ResumeErrorUserDoesNotExist);
/// The verdict on a command or on a batch. `ServerTime`, in Unix seconds, sets the client's clock.
struct Response {
    ResultType Status{};
    QFN::PBString Message;
    ServerError ErrorCode{};
    std::int64_t ServerTime = 0;
};
QFN_RECORD(Response);

struct CommandBase {
    virtual ~CommandBase() = default;

    int Id = 0;
    std::int64_t TimeCreated = 0;
    Response ResponseStatus;
};
QFN_RECORD(CommandBase);

}  // namespace RPC::Command
