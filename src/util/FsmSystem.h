#pragma once

#include "base/Log.h"
#include "base/TypeName.h"

#include <fmt/format.h>

#include <algorithm>
#include <any>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// A state machine driven by a table of transitions. TTransition is anything that can be ordered and formatted.
namespace QFN {

/// What a transition may hand to the state it enters.
using IFsmParam = std::any;

/// Numbers the states of all machines.
class BaseFsmState {
public:
    virtual ~BaseFsmState() = default;

    [[nodiscard]] int Id() const { return _stateId; }
    [[nodiscard]] std::string StateName() const { return fmt::format("{}_{}", TypeName(typeid(*this)), _stateId); }
    [[nodiscard]] static bool StateCreated(int stateId) { return stateId >= 0 && stateId < StateUidCounter; }

    /// StateCreated, with an error line when it is not so.
    static bool CheckCreated(int stateId) {
        if (!StateCreated(stateId)) Log::Error("FSMState ERROR: no state found with this state id");
        return StateCreated(stateId);
    }

private:
    static inline int StateUidCounter = 0;
    int _stateId = StateUidCounter++;
};

template <class TTransition>
class FsmSystem;

template <class TTransition>
class FsmState : public BaseFsmState {
public:
    void AddTransition(const TTransition& trans, int stateId) {
        if (CheckCreated(stateId) && !_transitionToStateMap.emplace(trans, stateId).second)
            Log::Error("FSMState ERROR: State {} already has transition {}Impossible to assign to another state",
                       StateName(), trans);
    }

    void DeleteTransition(const TTransition& trans) {
        if (!_transitionToStateMap.erase(trans))
            Log::Error("FSMState ERROR: Transition {} passed to {} was not on the state's transition list", trans,
                       Id());
    }

    /// The target's number, or -1.
    [[nodiscard]] int GetOutputState(const TTransition& trans) const {
        const auto found = _transitionToStateMap.find(trans);
        return found == _transitionToStateMap.end() ? -1 : found->second;
    }

    void SetStateMachine(FsmSystem<TTransition>& machine) { StateMachine = &machine; }

    virtual void OnEnter(const IFsmParam& /*param*/) {}
    virtual void OnExit() {}
    virtual void Update(float /*dt*/) {}
    virtual void RefreshState() {}
    virtual void Dispose() {}

protected:
    FsmSystem<TTransition>* StateMachine = nullptr;

private:
    std::map<TTransition, int> _transitionToStateMap;
};

template <class TTransition>
class FsmSystem {
public:
    using State = std::shared_ptr<FsmState<TTransition>>;

    [[nodiscard]] int CurrentStateId() const { return _currentState ? _currentState->Id() : 0; }
    [[nodiscard]] const State& CurrentState() const { return _currentState; }
    [[nodiscard]] const State& PreviousState() const { return _previousState; }

    /// The first state is entered at once.
    void AddState(const State& state) {
        if (!state) throw std::invalid_argument("FSM ERROR: Null reference is not allowed");
        if (Find(state->Id()) != _states.end()) {
            Log::Error("FSM ERROR: Impossible to add state {} because state has already been added", state->Id());
            return;
        }
        _states.push_back(state);
        state->SetStateMachine(*this);
        if (_states.size() > 1) return;
        _currentState = state;
        state->OnEnter({});
    }

    void DeleteState(int stateId) {
        if (!BaseFsmState::CheckCreated(stateId)) return;
        if (const auto found = Find(stateId); found != _states.end())
            _states.erase(found);
        else
            Log::Error("FSM ERROR: Impossible to delete state {}. It was not on the list of states", stateId);
    }

    /// A transition to a deleted state is refused like one that was never added.
    void PerformTransition(const TTransition& trans, const IFsmParam& param = {}) {
        if (!_currentState) throw std::logic_error("FsmSystem has no state yet: call AddState first");
        const auto found = Find(_currentState->GetOutputState(trans));
        if (found == _states.end()) {
            Log::Error("FSM ERROR: State {} does not have a target state  for transition {}",
                       _currentState->StateName(), trans);
            return;
        }
        const State target = *found;
        _currentState->OnExit();
        _previousState = std::exchange(_currentState, target);
        target->OnEnter(param);
    }

    void Clean() {
        for (const State& state : std::exchange(_states, {})) state->Dispose();
    }

private:
    auto Find(int stateId) { return std::ranges::find(_states, stateId, &BaseFsmState::Id); }

    std::vector<State> _states;
    State _currentState;
    State _previousState;
};

}  // namespace QFN
