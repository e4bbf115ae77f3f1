/*
 * Feeds each event to the current state and, once that reports Done, offers the same event to its
 * successors in order; the offer is a real Execute call, so the accepted successor has already
 * handled it.
 */
#include "util/StateMachine.h"

namespace QFN {

void BaseState::AddTransition(std::span<BaseState* const> nextStates) {
    Transitions.insert(Transitions.end(), nextStates.begin(), nextStates.end());
}

void StateMachine::Handle(const IStateEvent& event) {
    if (_currentState->Execute(event) != ProcessState::Done) return;
    BaseState* next = FindTransition(*_currentState, event);
    _currentState = next ? next : _origin;
}

BaseState* StateMachine::FindTransition(const BaseState& currentState, const IStateEvent& event) {
    for (BaseState* candidate : currentState.Transitions)
        if (candidate->Execute(event) != ProcessState::Denied) return candidate;
    return nullptr;
}

}  // namespace QFN
