#pragma once

#include <deque>

#include "core/commands/CommandBase.h"
#include "engine/scene/Component.h"

namespace QFN {

class IScreensManager;

/// The background queue, for polls of the server and for what links ask. Resolved from the global context.
class IAsyncCommandManager {
public:
    virtual ~IAsyncCommandManager() = default;

    /// Commands wait until this, and then run with that context, one at a time.
    virtual void Launch(IContext& context) = 0;
    /// Dropped while paused, unless `ignorePauseCheck`; so is a poll of a kind that is waiting already.
    virtual void PushCmd(CommandPtr cmd, bool ignorePauseCheck = false) = 0;
    /// Drops what waits, and lets the running command end.
    virtual void Pause() = 0;
    virtual void Resume() = 0;
};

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

    std::deque<CommandPtr> _pendingCommands;
    Ref<IContext> _context;
    Service<IScreensManager> _screenManager;
    bool _paused = false;
    bool _isChecking = false;
};

}  // namespace QFN
