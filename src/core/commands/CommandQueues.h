#pragma once

#include <deque>

#include "core/commands/CommandBase.h"
#include "engine/scene/Component.h"

namespace QFN {

/// Runs commands one after another, one call a frame. One that fails or throws does not hold up the rest.
class CommandQueue : public Component {
protected:
    /// True once the first command has finished, or has thrown, which is logged.
    bool AdvanceHead();

    std::deque<CommandPtr> _pendingCommands;
    Ref<IContext> _context;
};

/// The start-up queue, whose progress the loading screen shows. On the app object's node, and in the global context.
class ProgressCommandsManager : public CommandQueue {
public:
    void Init(IContext& context);
    /// Add them all before Start.
    void AddCommand(CommandPtr command) { _pendingCommands.push_back(std::move(command)); }

    template <std::derived_from<CommandBase> Command, class... Args>
    Command& Add(Args&&... args) {
        AddCommand(std::make_shared<Command>(std::forward<Args>(args)...));
        return static_cast<Command&>(*_pendingCommands.back());
    }

    /// Does nothing while it runs, or with an empty queue.
    void Start();

    /// From 0 to 1.
    [[nodiscard]] float GetProgress() const;
    [[nodiscard]] bool IsRunning() const { return _routine.IsRunning(); }

    Signal<float> OnProgressEvent;
    Signal<> OnCompletedEvent;

private:
    Routine Run();
    void ReportProgress() const { OnProgressEvent.EmitGuarded("Showing the start-up's progress", GetProgress()); }

    RoutineHandle _routine;
    int _totalCommandsToExecute = 0;
};

/// The queue for what screen transitions and changes of account push. On the app object's node, and in the global
/// context.
class ScreenCommandManager : public CommandQueue {
public:
    void Init(IContext& context) { _context = &context; }
    /// On an empty queue, its first call comes at once.
    void PushCmd(CommandPtr command);

private:
    Routine Run();
};

}  // namespace QFN
