#pragma once

#include <variant>

#include "engine/runtime/Promise.h"
#include "rpc/CommandBase.h"

namespace QFN {

class IGameMessage;
class IGameMessenger;

using RPC::Command::ResultType;
using RPC::Command::ServerError;

/// An argument of a command whose class is known only at run time.
using RpcArgument = std::variant<std::string, int, float, bool, Bytes>;

/// One request to the game server, whatever its message; see RpcCommand. It is sent once and completed once. Shared by
/// the command manager, until then, and by the promise of its sender.
class IRpcCommand : public Object {
public:
    /// Fills the message by position. Throws std::invalid_argument for an argument that is missing or does not fit.
    virtual void Init(std::span<const RpcArgument> args) = 0;
    [[nodiscard]] virtual int GetExpectedArgumentsCount() const = 0;
    void SetMessenger(IGameMessenger* messenger);

    /// The request, and after an answer the reply.
    [[nodiscard]] virtual RPC::Command::CommandBase& GetDto() = 0;
    [[nodiscard]] virtual const std::type_info& GetDtoType() const = 0;
    /// Throws std::bad_cast for a message of another class.
    virtual void SetDto(RPC::Command::CommandBase&& dto) = 0;
    /// The name of its class, under which it is queued and its reply is found.
    [[nodiscard]] std::string GetName() const;
    /// True for a command that carries a whole state, which makes older ones of its name pointless.
    [[nodiscard]] virtual bool SupersedesQueued() const { return false; }

    [[nodiscard]] const RPC::Command::Response& ResponseStatus() const;
    /// A completed command has Success, Failure or NoInternet: an exception on the server arrives as the last.
    [[nodiscard]] ResultType Status() const { return ResponseStatus().Status; }
    /// Also true without a connection.
    [[nodiscard]] bool IsSuccess() const { return IsConfirmed() || Status() == ResultType::NoInternet; }
    /// The server ran the command.
    [[nodiscard]] bool IsConfirmed() const { return Status() == ResultType::Success; }
    [[nodiscard]] bool IsFailure() const { return Status() == ResultType::Failure; }
    [[nodiscard]] bool IsException() const { return Status() == ResultType::RpcException; }

    /// Runs the hooks that the status calls for. Throws for a status that is none of the four.
    void ProcessResponse();
    /// Sets the server clock and tells the sender.
    void CheckStatus(const Promise<>& promise);
    /// Resolves after the sender has heard, unless the command failed.
    [[nodiscard]] Promise<> GetResultHandler() const { return _promise; }

    [[nodiscard]] virtual std::string ToString() const;
    [[nodiscard]] virtual std::runtime_error GetException() const;

    // For a loading pop-up; the channel itself consults none of them.
    [[nodiscard]] virtual bool ShouldExecuteLocally() const;
    [[nodiscard]] virtual float GetWaitingTimeBeforeModal() const { return 1; }
    [[nodiscard]] virtual bool ShouldShowLoadingModal() const { return true; }

protected:
    /// These run before the sender hears, except the last. An exception on the server runs OnNoInternet too.
    virtual void OnSuccess() {}
    virtual void OnFailure() {}
    virtual void OnException() {}
    virtual void OnNoInternet() {}
    virtual void OnPostSuccess() {}

    /// Delivers at once.
    void TriggerMessage(const IGameMessage& message) const;
    [[noreturn]] void FailArgument(size_t index) const;

private:
    [[nodiscard]] const RPC::Command::CommandBase& Message() const { return const_cast<IRpcCommand*>(this)->GetDto(); }

    Ref<IGameMessenger> _messenger;
    Promise<> _promise;
};

}  // namespace QFN
