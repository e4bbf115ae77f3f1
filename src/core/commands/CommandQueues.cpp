/*
 * Drives the command at the head of a queue from a routine, one call a frame, until the queue is
 * empty. Both managers leave the call and its errors to AdvanceHead, and pop the head themselves
 * once it answers true.
 */
#include "core/commands/CommandQueues.h"

#include "base/TypeName.h"
#include "log/BDebug.h"

namespace QFN {

bool CommandQueue::AdvanceHead() {
    CommandBase& command = *_pendingCommands.front();
    try {
        if (!command.IsFinished()) command.Execute(*_context);
    } catch (const std::exception& error) {
        BDebug::LogError(LogCat::AsyncCommand, "{} failed: {}", TypeName(typeid(command)), error.what());
        command.CurrentStatus = CommandStatus::Failure;
        command.StatusMessage = error.what();
    }
    return command.IsFinished();
}

void ProgressCommandsManager::Init(IContext& context) {
    _context = &context;
    _totalCommandsToExecute = 0;
}

void ProgressCommandsManager::Start() {
    if (_routine || _pendingCommands.empty()) return;
    _totalCommandsToExecute = static_cast<int>(_pendingCommands.size());
    _routine = StartRoutine(Run());
}

float ProgressCommandsManager::GetProgress() const {
    if (_pendingCommands.empty()) return 1;
    if (_totalCommandsToExecute == 0) return 0;
    // With 4 commands at the start and 3 left, `finished` is 1, and a head at 0.5 gives (0.5 + 1)
    // / 4 = 0.375.
    const auto finished = _totalCommandsToExecute - std::ssize(_pendingCommands);
    return (_pendingCommands.front()->Progress() + finished) / _totalCommandsToExecute;
}

Routine ProgressCommandsManager::Run() {
    while (!_pendingCommands.empty()) {
        for (float reported = 0; !AdvanceHead();) {
            const float progress = _pendingCommands.front()->Progress();
            // The exchange hands back the last reported value, so a frame without a change raises
            // no event.
            if (std::exchange(reported, progress) != progress) ReportProgress();
            co_await NextFrame();
        }
        ReportProgress();
        _pendingCommands.pop_front();
        co_await NextFrame();
    }
    ReportProgress();
    OnCompletedEvent();
}

void ScreenCommandManager::PushCmd(CommandPtr command) {
    _pendingCommands.push_back(std::move(command));
    // A running command stays in the queue until it is done, so a size of 1 means that no routine
    // is serving the queue; a longer one is served by the routine already started.
    if (_pendingCommands.size() == 1) StartRoutine(Run());
}

Routine ScreenCommandManager::Run() {
    for (;; co_await NextFrame()) {
        if (!AdvanceHead()) continue;
        _pendingCommands.pop_front();
        if (_pendingCommands.empty()) co_return;
    }
}

}  // namespace QFN
