#pragma once

#include "engine/animation/ClipPlayer.h"
#include "engine/animation/StateMachine.h"

namespace QFN {

class Animator;

/// Code that a state names under `behaviours`. It must be a registered class; each animator owns one for each naming.
class StateBehaviour : public Object {
public:
    virtual void OnStateEnter(Animator& animator) {}
    virtual void OnStateUpdate(Animator& animator, float seconds) {}
    virtual void OnStateExit(Animator& animator) {}
};

/// Plays one named clip at a time, and changes it by triggers and parameters. Owned by its node.
///
/// It begins in `initial`, else in a state called Main, Idle or InitialState, else at rest. A trigger stays set until a
/// transition takes it; one that no condition names leads to the state of its name. Deactivating the node returns the
/// animator to its beginning, and triggers set meanwhile are ignored.
class Animator : public ClipPlayer {
public:
    static void Describe(TypeBuilder<Animator>& type);

    /// Enters the state now, at a fraction of its length. An unknown one is logged.
    void Play(std::string_view state, float normalizedTime = 0);
    /// Back to the rest pose and the first state, with every parameter cleared.
    void Rebind();

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value) { SetFloat(name, value); }
    void SetInteger(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    void SetFloat(std::string_view name, float value);
    /// Also whether a trigger is set.
    [[nodiscard]] bool GetBool(std::string_view name) const { return GetFloat(name) != 0; }
    [[nodiscard]] int GetInteger(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
    [[nodiscard]] float GetFloat(std::string_view name) const;
    /// Triggers too.
    void ResetParameters();

    [[nodiscard]] bool HasState(std::string_view name) const { return states->Find(name) != nullptr; }
    /// Empty at rest.
    [[nodiscard]] const std::string& CurrentState() const { return _stateName; }
    /// The length of a state's clip in seconds; 0 if there is none.
    [[nodiscard]] float LengthOf(std::string_view state) const;
    [[nodiscard]] float CurrentLength() const { return LengthOf(_stateName); }
    /// 1 at the end of the first lap, and growing after it.
    [[nodiscard]] float NormalizedTime() const;

    /// The first behaviour of that class on any state.
    template <class T>
    [[nodiscard]] T* GetBehaviour() {
        for (const Behaviour& behaviour : Behaviours()) {
            if (T* found = dynamic_cast<T*>(behaviour.object.get())) return found;
        }
        return nullptr;
    }

    [[nodiscard]] bool Provides(Need::Kind kind, std::string_view name) const override;
    [[nodiscard]] std::vector<std::string> FindFaults() override;
    [[nodiscard]] ClipMap Clips() const override;
    void Preview(std::string_view name) override { Play(name); }

    SharedStateMachine states;
    std::string initial;
    Signal<const std::string&> stateEntered, stateExited;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    using Transition = StateMachine::Transition;

    struct Behaviour {
        std::string state;
        std::unique_ptr<StateBehaviour> object;
    };

    void PlayFor(float seconds) override;
    void SamplePose() override;

    void Restart();
    void Select(std::string_view name, float normalizedTime);
    /// Tells of the state that was selected, unless it has been told. False if a listener took over.
    bool Announce();
    /// Consumes the triggers that it uses.
    [[nodiscard]] std::optional<std::string> TakeTransition(bool atEnd);
    [[nodiscard]] bool Holds(const Transition& transition) const;
    /// Whether it used a trigger.
    bool Consume(const Transition& transition);
    [[nodiscard]] float StateSpeed() const;
    const std::vector<Behaviour>& Behaviours();

    std::string _stateName;
    /// The state whose entry was last told, and whether the present one's is still to be.
    std::string _announcedName;
    bool _isUnannounced = false, _hasBegun = false;
    const StateMachine::State* _state = nullptr;
    Playhead _playhead;
    OrderedMap<std::string, float> _parameters;
    std::vector<std::string> _triggers;
    /// The transitions from any state that held when last tested: they are taken only as they begin to hold.
    std::vector<bool> _wasHolding;
    std::optional<std::vector<Behaviour>> _behaviours;
};

}  // namespace QFN
