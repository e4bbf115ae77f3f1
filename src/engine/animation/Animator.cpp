/*
 * Runs a machine of named states, each with a clip. In a frame, PlayFor takes a transition that is
 * due, tells the listeners through Announce, then moves the playhead from stop to stop, firing
 * events and changing states with the seconds left over. Select enters a state without calling
 * listeners; Announce does that later. A listener may call Play or Rebind, which raises the epoch,
 * and the running PlayFor gives up at its next test of it.
 */
#include "engine/animation/Animator.h"

#include "base/Log.h"
#include "engine/runtime/TypeRegistry.h"

namespace QFN {
namespace {

/// Ends a frame in which states of no length lead round in a circle.
constexpr int MostTransitionsInAFrame = 32;

std::unique_ptr<StateBehaviour> CreateBehaviour(std::string_view name) {
    const TypeInfo* type = TypeRegistry::Shared().Find(name);
    std::unique_ptr<Object> object = type && type->createObject ? type->createObject() : nullptr;
    if (!dynamic_cast<StateBehaviour*>(object.get())) return nullptr;
    return std::unique_ptr<StateBehaviour>(static_cast<StateBehaviour*>(object.release()));
}

}  // namespace

void Animator::Describe(TypeBuilder<Animator>& type) {
    type.Extends<ClipPlayer>();
    QFN_MEMBERS(states, initial, Play, Rebind, SetTrigger, SetBool, SetInteger);
}

void Animator::Play(std::string_view state, float normalizedTime) {
    if (!HasState(state)) return Log::Error("The animator of {} has no state '{}'", GetNode().Path(), state);
    // A PlayFor further up the stack must not spend its leftover seconds on the new state.
    // Parameters and triggers stay as they are.
    Interrupt();
    Select(state, normalizedTime);
}

void Animator::Rebind() {
    Restart();
    _pose.Reset();
}

void Animator::Restart() {
    Interrupt();
    ResetParameters();
    _wasHolding.clear();
    // Without this, Select would apply the `keep` of the state being left.
    _state = nullptr;
    std::string_view first = initial;
    for (const std::string_view usual : {"Main", "Idle", "InitialState"}) {
        if (first.empty() && HasState(usual)) first = usual;
    }
    Select(first, 0);
    _pose.StartBlend(0);
}

void Animator::SetTrigger(std::string_view name) {
    if (!GetNode().IsActiveInTree()) return;
    if (!Provides(Need::Kind::Trigger, name)) {
        return Log::Warning("The animator of {} has no trigger '{}'", GetNode().Path(), name);
    }
    // Keeps one entry for each name and moves it to the back, so setting a trigger twice before it
    // is taken counts once.
    ResetTrigger(name);
    _triggers.emplace_back(name);
    Invalidate();
}

void Animator::ResetTrigger(std::string_view name) { std::erase(_triggers, name); }

void Animator::SetFloat(std::string_view name, float value) {
    _parameters.insert_or_assign(std::string(name), value);
    Invalidate();
}

float Animator::GetFloat(std::string_view name) const {
    return std::ranges::count(_triggers, name) > 0 ? 1 : _parameters.GetOr(name);
}

void Animator::ResetParameters() {
    _parameters.clear();
    _triggers.clear();
}

float Animator::LengthOf(std::string_view state) const {
    return HasState(state) ? states->Find(state)->clip->length : 0;
}

float Animator::NormalizedTime() const {
    return CurrentLength() > 0 ? static_cast<float>(_playhead.TotalTime()) / CurrentLength() : 1;
}

bool Animator::Provides(Need::Kind kind, std::string_view name) const {
    switch (kind) {
        case Need::Kind::State: return HasState(name);
        case Need::Kind::Trigger: return HasState(name) || states->parameters.contains(name);
        case Need::Kind::Parameter: return states->parameters.contains(name);
        default: return ClipPlayer::Provides(kind, name);
    }
}

std::vector<std::string> Animator::FindFaults() {
    std::vector<std::string> faults = ClipPlayer::FindFaults();
    if (!initial.empty() && !HasState(initial))
        faults.push_back(fmt::format("there is no initial state '{}'", initial));
    for (const auto& [name, state] : states->states) {
        for (const std::string& behaviour : state.behaviours) {
            if (!CreateBehaviour(behaviour)) faults.push_back(fmt::format("'{}' is no state behaviour", behaviour));
        }
    }
    return faults;
}

ClipMap Animator::Clips() const {
    ClipMap clips;
    for (const auto& [name, state] : states->states) clips.insert_or_assign(name, state.clip);
    return clips;
}

void Animator::OnEnable() {
    ClipPlayer::OnEnable();
    // Select sets this flag, so a Play before the first enabling is not undone.
    if (_hasBegun) return;
    // Restart clears both, but what was set before the first enabling has to count.
    const auto parameters = _parameters;
    const auto triggers = _triggers;
    Restart();
    _parameters = parameters;
    _triggers = triggers;
}

void Animator::OnDisable() {
    ClipPlayer::OnDisable();
    // Disabling the component alone keeps its state, time and parameters for the next enabling.
    if (GetNode().IsActiveInTree()) return;
    Restart();
    _pose.ResetRelative();
}

void Animator::Select(std::string_view name, float normalizedTime) {
    if (_state && _state->keep) _pose.Keep();
    _state = states->Find(name);
    _stateName = _state ? std::string(name) : "";
    _hasBegun = _isUnannounced = true;
    // An unknown or empty name means rest: no state, no name and a playhead without a clip.
    // Otherwise 0.25 of a clip of 2 seconds starts at 0.5.
    _playhead =
        _state ? Playhead(*_state->clip, _state->clip->loop, normalizedTime * _state->clip->length) : Playhead();
    _pose.StartBlend(_state ? _state->blend : 0);
    if (_state) _pose.Bind(GetNode(), _state->clip);
    Invalidate();
}

bool Animator::Announce() {
    // The flag falls and both names are copied before a listener runs, because it may select
    // another state. The entry told here is still completed. When B and then C are selected
    // between two calls, only leaving A and entering C are told.
    if (!std::exchange(_isUnannounced, false)) return true;
    const uint64_t epoch = Epoch();
    const std::string entered = _stateName, left = std::exchange(_announcedName, entered);
    for (const Behaviour& behaviour : Behaviours()) {
        if (behaviour.state == left) behaviour.object->OnStateExit(*this);
    }
    if (!left.empty()) stateExited.EmitGuarded("Leaving a state", left);
    for (const Behaviour& behaviour : Behaviours()) {
        if (behaviour.state == entered) behaviour.object->OnStateEnter(*this);
    }
    if (!entered.empty()) stateEntered.EmitGuarded("Entering a state", entered);
    return MayGoOn(epoch);
}

void Animator::PlayFor(float seconds) {
    const uint64_t epoch = Epoch();
    // Takes what was set since the last frame. On a finished clip, transitions that wait for the
    // end can still be taken.
    if (const auto target = TakeTransition(_playhead.IsFinished())) Select(*target, 0);
    if (!Announce() || !_state) return;
    for (const Behaviour& behaviour : Behaviours()) {
        if (behaviour.state == _stateName && seconds > 0) behaviour.object->OnStateUpdate(*this, seconds);
    }

    for (int transitions = 0; MayGoOn(epoch) && transitions < MostTransitionsInAFrame;) {
        if (IsMoving(*_state->clip, _playhead)) Invalidate();
        const float stateSpeed = StateSpeed();
        // Frame time becomes clip time, and the rest is turned back: 0.1 seconds at speed 2 are
        // 0.2 of the clip, and a stop after 0.15 leaves 0.05, or 0.025 for the next round. At
        // speed 0 nothing is used, so `seconds` stays whole.
        float clipSeconds = seconds * stateSpeed;
        const auto stop = _playhead.Advance(clipSeconds);
        if (!stop) return;
        if (stateSpeed > 0) seconds = clipSeconds / stateSpeed;
        if (stop->event) {
            Fire(*stop->event);
        } else if (const auto target = TakeTransition(true)) {
            // Shows the moment reached before the state is replaced, so that what is kept or
            // blended from is not the pose of the frame before.
            if (_state->keep || states->Find(*target)->blend > 0) WritePose();
            if (!MayGoOn(epoch)) return;
            Select(*target, 0);
            Announce();
            ++transitions;
        }
    }
}

void Animator::SamplePose() {
    if (_state) _pose.Sample(*_state->clip, _playhead.LapTime(), _playhead.TotalTime());
}

// Tries in this order: the state's own conditions, the transitions from anywhere, a trigger that
// bears a state's name, and at the end of the clip a plain `next`.
std::optional<std::string> Animator::TakeTransition(bool atEnd) {
    for (const Transition& transition : _state ? std::span(_state->transitions) : std::span<const Transition>()) {
        // A plain `next` gives way to whatever was asked for meanwhile.
        if (transition.conditions.empty() || (transition.atEnd && !atEnd) || !Holds(transition)) continue;
        Consume(transition);
        return transition.target;
    }

    std::optional<std::string> target;
    _wasHolding.resize(states->anywhere.size());
    // Runs on after a target is found, to clear the flags of those that no longer hold. One that
    // begins to hold meanwhile stays unmarked and can be taken at a later test.
    for (size_t i = 0; i < _wasHolding.size(); ++i) {
        const Transition& transition = states->anywhere[i];
        if (!Holds(transition)) {
            _wasHolding[i] = false;
        } else if (!target && !_wasHolding[i] && (atEnd || !transition.atEnd)) {
            // A used trigger leaves the flag down, so setting it again takes the transition again.
            // On a bool alone the flag goes up and blocks the transition until a test finds the
            // condition false.
            _wasHolding[i] = !Consume(transition);
            target = transition.target;
        }
    }
    if (target) return target;

    const auto plain = std::ranges::find_if(_triggers, [&](auto& name) { return !states->parameters.contains(name); });
    if (plain != _triggers.end()) {
        target = *plain;
        _triggers.erase(plain);
    } else if (atEnd && _state) {
        const auto next = std::ranges::find_if(_state->transitions, [](auto& way) { return way.conditions.empty(); });
        if (next != _state->transitions.end()) target = next->target;
    }
    return target;
}

bool Animator::Holds(const Transition& transition) const {
    return std::ranges::all_of(transition.conditions, [this](const auto& condition) {
        return condition.Holds(GetFloat(condition.parameter));
    });
}

bool Animator::Consume(const Transition& transition) {
    size_t consumed = 0;
    for (const auto& condition : transition.conditions) consumed += std::erase(_triggers, condition.parameter);
    return consumed > 0;
}

float Animator::StateSpeed() const {
    const auto given = _parameters.find(_state->speedParameter);
    // A parameter, once set, replaces the state's own speed. Negative values count as 0, so a clip
    // does not run backwards. Needs a state.
    return std::max(given != _parameters.end() ? given->second : _state->speed, 0.0f);
}

const std::vector<Animator::Behaviour>& Animator::Behaviours() {
    if (_behaviours) return *_behaviours;
    // Filled once, at first use, and kept: a change of `states` after that makes no new
    // behaviours. Names that create nothing are passed over.
    _behaviours.emplace();
    for (const auto& [name, state] : states->states) {
        for (const std::string& type : state.behaviours) {
            if (auto behaviour = CreateBehaviour(type)) _behaviours->push_back({name, std::move(behaviour)});
        }
    }
    return *_behaviours;
}

}  // namespace QFN
