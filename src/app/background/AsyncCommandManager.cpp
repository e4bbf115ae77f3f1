/*
 * Runs queued commands one at a time, in the order they were pushed, from a single routine that
 * looks at the queue each frame. PushCmd and Pause only change the queue and a flag, which the
 * routine reads on its next round. A command that throws is logged and given up, and the queue
 * goes on.
 */
#include "app/background/AsyncCommandManager.h"

#include "app/background/PollCommands.h"
#include "base/Log.h"
#include "base/StackTrace.h"
#include "core/screens/IScreensManager.h"

namespace QFN {

void AsyncCommandManager::Launch(IContext& context) {
    _context = &context;
    _screenManager = context.Link<IScreensManager>();
    // A later Launch swaps the context and the screens manager, while the routine that is already
    // running carries on with them.
    if (!std::exchange(_isChecking, true)) StartRoutine(Run());
}

void AsyncCommandManager::PushCmd(CommandPtr cmd, bool ignorePauseCheck) {
    if (_paused && !ignorePauseCheck) return;
    if (const auto* poll = dynamic_cast<PollCommand*>(cmd.get())) {
        // Only waiting commands are compared, by exact class. The running one has left the queue,
        // so a poll of its class can still line up behind it.
        for (const CommandPtr& waiting : _pendingCommands)
            if (const CommandBase& other = *waiting; typeid(other) == typeid(*poll)) return;
    }
    _pendingCommands.push_back(std::move(cmd));
}

void AsyncCommandManager::Pause() {
    // Drops what waits, but a command that has started runs on to its end.
    _pendingCommands.clear();
    _paused = true;
}

Routine AsyncCommandManager::Run() {
    for (;; co_await NextFrame()) {
        // Spends an extra frame on each round while a level screen is up, so that commands start
        // at a slower pace there.
        if (HasAny(_screenManager->GetCurrentScreenType(), ScreenType::Levels)) co_await NextFrame();
        // A command pushed with `ignorePauseCheck` during a pause gets into the queue, but waits
        // here until Resume.
        if (_paused || _pendingCommands.empty()) continue;
        CommandPtr command = std::move(_pendingCommands.front());
        _pendingCommands.pop_front();
        co_await RunCommand(std::move(command));
    }
}

Routine AsyncCommandManager::RunCommand(CommandPtr command) {
    try {
        while (!command->IsFinished()) {
            // Execute is called again each frame until the command reports that it has finished,
            // so one that never finishes holds up all behind it.
            command->Execute(*_context);
            if (!command->IsFinished()) co_await NextFrame();
        }
    } catch (const std::exception& error) {
        // An exception carries no stack of its own: the one that ran the command stands for it.
        Log::Error("AsyncCommandManager exception {} {}", error.what(), CurrentStackTrace());
    }
}

}  // namespace QFN
