#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

// A state machine driven by events, and the skeleton of a graph of nodes. Whoever builds either owns its states.
namespace QFN {

enum class ProcessState { Denied, Done, Processed };

struct IStateEvent {
    virtual ~IStateEvent() = default;
};

class BaseState {
public:
    virtual ~BaseState() = default;

    /// Raised by the concrete state, never by the machine.
    std::function<void()> OnEnter = [] {};
    std::function<void()> OnExit = [] {};
    std::function<void()> OnExecute = [] {};
    std::vector<BaseState*> Transitions;

    virtual ProcessState Execute(const IStateEvent& event) = 0;

    void AddTransition(BaseState& nextState) { Transitions.push_back(&nextState); }
    void AddTransition(std::span<BaseState* const> nextStates);
};

class StateMachine {
public:
    explicit StateMachine(BaseState& origin) : _origin(&origin), _currentState(&origin) {}

    /// When the current state is done, moves to its first successor that takes the event, or else to the origin.
    void Handle(const IStateEvent& event);
    void Reset() { _currentState = _origin; }

    /// Offers the event to each successor in turn; null when all deny it.
    static BaseState* FindTransition(const BaseState& currentState, const IStateEvent& event);

private:
    BaseState* _origin;
    BaseState* _currentState;
};

enum class NodeExecutionResult : std::uint8_t { Denied, Process, Done };

/// `NodeArgument<>` is the base of the arguments of every type.
template <class T = void>
struct NodeArgument;

template <>
struct NodeArgument<void> {
    virtual ~NodeArgument() = default;

    /// Null when the argument holds another type.
    template <class Requested>
    [[nodiscard]] const Requested* GetValue() const {
        const auto* typed = dynamic_cast<const NodeArgument<Requested>*>(this);
        return typed ? &typed->Value : nullptr;
    }
};

template <class T>
struct NodeArgument : NodeArgument<> {
    explicit NodeArgument(T value) : Value(std::move(value)) {}
    T Value;
};

class NodeBase {
public:
    virtual ~NodeBase() = default;
    virtual NodeExecutionResult Execute(const NodeArgument<>& argument) = 0;

    std::vector<NodeBase*> Transitions;
};

class IWalker {
public:
    virtual ~IWalker() = default;
    virtual void SetOrigin(NodeBase& origin) = 0;
    virtual void Walk(const NodeArgument<>& argument) = 0;
};

}  // namespace QFN
