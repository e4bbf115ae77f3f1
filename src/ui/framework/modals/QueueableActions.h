#pragma once

#include <deque>

#include "core/context/Service.h"
#include "core/events/IEventDispatcher.h"
#include "engine/runtime/Signal.h"

namespace QFN {

/// One step of a flow in the interface, which tells when it is over. The executor holds it until then.
class QueueableAction : public Object {
public:
    virtual void Execute() = 0;
    virtual void LogExecution() const {}
    QueueableAction& AddOnComplete(Owner owner, std::function<void()> onComplete);
    [[nodiscard]] bool IsCompleted() const { return _completed; }

protected:
    void CompletedInvoke();

private:
    Signal<> Completed;
    bool _completed = false;
};
using IQueueableAction = QueueableAction;
using QueueableActionPtr = std::shared_ptr<QueueableAction>;

/// Runs an action, and is over when somebody says so.
class SimpleQueueableActionWithCallback : public QueueableAction {
public:
    explicit SimpleQueueableActionWithCallback(std::function<void()> action) : _action(std::move(action)) {}
    void Execute() override {
        if (_action) _action();
    }
    void InvokeCompletedEvent() { CompletedInvoke(); }

private:
    std::function<void()> _action;
};

/// Runs an action, and is over at once.
class SimpleQueueableAction : public SimpleQueueableActionWithCallback {
public:
    using SimpleQueueableActionWithCallback::SimpleQueueableActionWithCallback;
    void Execute() override {
        SimpleQueueableActionWithCallback::Execute();
        CompletedInvoke();
    }
};

/// Triggers an event, and is over at once.
template <std::derived_from<IEvent> T>
class QueueableEventInvoker : public SimpleQueueableAction {
public:
    explicit QueueableEventInvoker(Service<IEventDispatcher> events, T event = {})
        : SimpleQueueableAction([events, event] { events->TriggerEvent(event); }) {}
};

template <std::derived_from<IEvent> T, class D>
class QueueableEventWithDataInvoker : public QueueableEventInvoker<T> {
public:
    QueueableEventWithDataInvoker(Service<IEventDispatcher> events, D data)
        : QueueableEventInvoker<T>(std::move(events), T(std::move(data))) {}
};

class QueueableActionsChain {
public:
    void AddActionToQueue(QueueableActionPtr action) { _actions.push_back(std::move(action)); }
    /// Makes an action and adds it.
    template <std::derived_from<QueueableAction> Action, class... Args>
    Action& Add(Args&&... args) {
        AddActionToQueue(std::make_shared<Action>(std::forward<Args>(args)...));
        return static_cast<Action&>(*_actions.back());
    }
    [[nodiscard]] bool IsEmpty() const { return _actions.empty(); }
    /// Takes it out. Null when there is none.
    QueueableActionPtr GetNextAction();

private:
    std::deque<QueueableActionPtr> _actions;
};

/// Runs one action at a time: chain after chain, each in its order.
class IQueueableActionsExecutor {
public:
    virtual ~IQueueableActionsExecutor() = default;
    void AddActionsToQueue(const std::vector<QueueableActionPtr>& queueableActions);
    virtual void AddChainToQueue(QueueableActionsChain chain) = 0;
    /// False until the last action is over.
    [[nodiscard]] virtual bool IsEmpty() const = 0;
    /// Drops all that waits, and lets go of the action that runs.
    virtual void ResetQueue() = 0;
};

/// Owned by the app context.
class QueueableActionsExecutor : public Object, public IQueueableActionsExecutor {
public:
    void AddChainToQueue(QueueableActionsChain chain) override;
    [[nodiscard]] bool IsEmpty() const override { return _queue.empty(); }
    void ResetQueue() override;

private:
    void RunLoop();
    void OnCompleted(const QueueableAction* action);
    void LetGo();

    std::deque<QueueableActionsChain> _queue;
    QueueableActionPtr _running;
};

}  // namespace QFN
