/*
 * A component that is also the queue's service: others push, pause and resume through
 * IAsyncCommandManager, and its own routine does the work.
 */
#pragma once

#include <deque>

#include "core/commands/IAsyncCommandManager.h"
#include "engine/scene/Component.h"

namespace QFN {

class IScreensManager;

/// On the app object's node.
class AsyncCommandManager : public Component, public IAsyncCommandManager {
public:
    void Launch(IContext& context) override;
    void PushCmd(CommandPtr cmd, bool ignorePauseCheck = false) override;
    void Pause() override;
    void Resume() override { _paused = false; }

private:
    Routine Run();
    Routine RunCommand(CommandPtr command);

    // Pushed at the back, taken from the front. The running command is not in it.
    std::deque<CommandPtr> _pendingCommands;
    Ref<IContext> _context;
    Service<IScreensManager> _screenManager;
    // Stops new commands from starting, and makes PushCmd refuse ordinary ones.
    bool _paused = false;
    // Set by the first Launch and never cleared, so there is only one Run routine.
    bool _isChecking = false;
};

}  // namespace QFN
