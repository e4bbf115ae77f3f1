/*
 * Runs queued actions one after another, each being over only once it says so. Adding a chain
 * starts the loop, which stops at an action that is still running; that action's completion event
 * lets it go and enters the loop again. An action may also end inside Execute, so the loop can be
 * entered from within itself.
 */
#include "ui/framework/modals/QueueableActions.h"

#include "engine/runtime/Guard.h"
#include "engine/runtime/Routine.h"

namespace QFN {

QueueableAction& QueueableAction::AddOnComplete(Owner owner, std::function<void()> onComplete) {
    if (onComplete) Completed.Add(std::move(owner), std::move(onComplete));
    return *this;
}

void QueueableAction::CompletedInvoke() {
    // Emits once, however often it is called. A callback added after the end never runs, hence the
    // IsCompleted test in RunLoop.
    if (!std::exchange(_completed, true)) Completed.EmitGuarded("The end of a queued action");
}

QueueableActionPtr QueueableActionsChain::GetNextAction() {
    if (_actions.empty()) return nullptr;
    QueueableActionPtr action = std::move(_actions.front());
    _actions.pop_front();
    return action;
}

void IQueueableActionsExecutor::AddActionsToQueue(const std::vector<QueueableActionPtr>& queueableActions) {
    QueueableActionsChain chain;
    for (const auto& action : queueableActions) chain.AddActionToQueue(action);
    AddChainToQueue(std::move(chain));
}

void QueueableActionsExecutor::AddChainToQueue(QueueableActionsChain chain) {
    _queue.push_back(std::move(chain));
    RunLoop();
}

void QueueableActionsExecutor::ResetQueue() {
    _queue.clear();
    LetGo();
}

void QueueableActionsExecutor::RunLoop() {
    while (!_running && !_queue.empty()) {
        // A chain stays queued until its last action is over, which keeps IsEmpty false till then.
        if (_queue.front().IsEmpty()) {
            _queue.pop_front();
            continue;
        }
        const QueueableActionPtr action = _queue.front().GetNextAction();
        if (!action || action->IsCompleted()) continue;
        _running = action;
        action->AddOnComplete(this, [this, completed = action.get()] { OnCompleted(completed); });
        action->LogExecution();
        // An action that fails counts as over, so the rest still get their turn.
        if (!Guard("A queued action", [&] { action->Execute(); })) OnCompleted(action.get());
    }
}

void QueueableActionsExecutor::OnCompleted(const QueueableAction* action) {
    // Ignores an action already let go, such as one that ends after ResetQueue.
    if (action != _running.get()) return;
    LetGo();
    RunLoop();
}

// The action may be in the middle of one of its own methods, so it lives until the next frame.
void QueueableActionsExecutor::LetGo() {
    if (_running) CallNextFrame(this, [action = std::exchange(_running, nullptr)] {});
}

}  // namespace QFN
