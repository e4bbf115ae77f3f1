#pragma once

#include <memory>
#include <string>

#include "base/Data.h"
#include "base/Enum.h"
#include "core/context/IContext.h"
#include "engine/runtime/Signal.h"

namespace QFN {

QFN_ENUM(CommandStatus, int, Pending, Running, Success, Failure);

/// What kind of command a notification comes from.
QFN_ENUM(CommandCode, int, None, GameUpdateCommand, LoginMarrickCommand, CreateScreenCommand, FacebookLogin,
         LoadFacebookProfileInfo, ShowFacbookConnectSuccessModal, RestartCommand, SyncRemoteCommand);

/// One step of a flow that spans frames. Its runner shares it and calls Execute once a frame until it is finished.
/// Most commands only override CommandExecutionStart, and call Succeed or Fail there or from a callback.
class CommandBase : public Object {
public:
    static constexpr int DefaultCommandCount = 1;
    static constexpr float DefaultMaxExecutionTime = 20;

    /// Starts a pending command, times a running one, and announces a finished one.
    virtual void Execute(IContext& context);
    /// Back to pending, without listeners, and with the default code and time limit.
    virtual void Reset();
    /// Takes the parameters of a link.
    virtual void Deserialize(const Data::Map& data) {}

    [[nodiscard]] virtual float Progress() const { return IsFinished() ? 1 : 0; }
    [[nodiscard]] virtual int LeafCommandsCount() const { return DefaultCommandCount; }
    [[nodiscard]] bool IsFinished() const {
        return CurrentStatus == CommandStatus::Success || CurrentStatus == CommandStatus::Failure;
    }
    [[nodiscard]] float MaxExecutionTime() const { return MaxExecutionTimeInternal; }

    Signal<CommandCode> CommandStartedEvent;
    /// Raised once: at a time-out, or by the first Execute of a finished command.
    Signal<CommandStatus, CommandCode> CommandDoneEvent;

    /// Written only by the command itself.
    CommandStatus CurrentStatus = CommandStatus::Pending;
    std::string StatusMessage;
    CommandCode Code = CommandCode::None;

protected:
    virtual void CommandExecutionStart(IContext& context) {}
    virtual void OnCommandExpired() {}

    /// These two leave a finished command as it is, so that a late answer cannot undo a time-out.
    void Succeed();
    void Fail(std::string message);

    /// In seconds of game time; it applies only under IsTimeConstraint.
    float MaxExecutionTimeInternal = DefaultMaxExecutionTime;
    bool IsTimeConstraint = true;

private:
    void AdvanceExecutionTime(IContext& context);
    void AnnounceDone();

    float _executionTime = 0;
};

using CommandPtr = std::shared_ptr<CommandBase>;

}  // namespace QFN
