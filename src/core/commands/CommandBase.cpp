/*
 * Drives a command through its states, one step per Execute call. The first call starts it, later
 * calls add up its running time, and the first call after Succeed or Fail tells the listeners. A
 * time-out fails and announces within the same call. The first result stands, since Succeed and
 * Fail ignore a finished command.
 */
#include "core/commands/CommandBase.h"

#include "base/TypeName.h"
#include "core/events/INetworkStatus.h"
#include "engine/runtime/Runtime.h"
#include "log/BDebug.h"

namespace QFN {

void CommandBase::Execute(IContext& context) {
    switch (CurrentStatus) {
        case CommandStatus::Pending:
            // Set before the event and the start, so that both see a running command and a result
            // given there is not overwritten.
            CurrentStatus = CommandStatus::Running;
            CommandStartedEvent(Code);
            return CommandExecutionStart(context);
        case CommandStatus::Running: return AdvanceExecutionTime(context);
        case CommandStatus::Success:
        case CommandStatus::Failure: return AnnounceDone();
    }
    BDebug::LogDebugError("Should not reach to default case.");
}

// Listeners must subscribe again, and a command with its own code or time limit must set them
// again.
void CommandBase::Reset() {
    CommandStartedEvent.Clear();
    CommandDoneEvent.Clear();
    CurrentStatus = CommandStatus::Pending;
    StatusMessage.clear();
    Code = CommandCode::None;
    MaxExecutionTimeInternal = DefaultMaxExecutionTime;
    IsTimeConstraint = true;
    _executionTime = 0;
}

void CommandBase::Succeed() {
    if (!IsFinished()) CurrentStatus = CommandStatus::Success;
}

void CommandBase::Fail(std::string message) {
    if (IsFinished()) return;
    CurrentStatus = CommandStatus::Failure;
    StatusMessage = std::move(message);
}

void CommandBase::AdvanceExecutionTime(IContext& context) {
    _executionTime += Time::Delta();
    // The limit must be exceeded, not just reached: with 20 seconds and frames of 0.5, the 40th
    // timed call passes and the 41st fails at 20.5.
    if (!IsTimeConstraint || _executionTime <= MaxExecutionTimeInternal) return;
    Fail(fmt::format("Command timeout. Elapsed={}, Limit={}", _executionTime, MaxExecutionTimeInternal));
    OnCommandExpired();
    // Taken before the announcement, after which the command may no longer exist. The lines below
    // use only locals and the context.
    const std::string name = TypeName(typeid(*this));
    AnnounceDone();
    const auto network = context.TryResolve<INetworkStatusObserver>();
    // With the network known to be down, the time-out is not logged as an error; without an
    // observer it is.
    if (network && !network->IsNetworkReachable()) return;
    BDebug::LogError(LogCat::AsyncCommand, "Command {} failed to execute by timer", name);
}

void CommandBase::AnnounceDone() {
    const Ref self(this);  // A listener may drop the command.
    CommandDoneEvent(CurrentStatus, Code);
    if (self) CommandDoneEvent.Clear();
}

}  // namespace QFN
