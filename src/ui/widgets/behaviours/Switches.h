#pragma once

// Small components that switch nodes and animators on and off, and fire triggers.

#include <string>
#include <vector>

#include "core/scene/NodeExtensions.h"
#include "engine/animation/Tween.h"
#include "engine/runtime/TypeBuilder.h"

namespace QFN {

class Animator;

/// Shows each node after its delay, every time that it is enabled.
class DelayedEnabling : public Component {
public:
    static void Describe(TypeBuilder<DelayedEnabling>& type);

private:
    void OnEnable() override;
    static Routine EnableLater(Ref<Node> node, float delay);

    std::vector<Ref<Node>> _objectsToEnable;
    std::vector<float> _relatedDelay;
};

/// For buttons and clips to call.
class ObjectEnabler : public Component {
public:
    static void Describe(TypeBuilder<ObjectEnabler>& type);

    void Enable() { SetActive(true); }
    void Disable() { SetActive(false); }
};

/// Keeps its node from coming back with a parent that was hidden.
class DisableOnDisable : public Component {
    void OnDisable() override { SetActive(false); }
};

class DisableAnimatorOnTrigger : public Component {
public:
    static void Describe(TypeBuilder<DisableAnimatorOnTrigger>& type);

    void DisableAnimator();

private:
    Ref<Animator> _animator;
};

/// Holds an animator still for a while, every time that it is enabled.
class DelayedAnimatorEnabled : public Component {
public:
    static void Describe(TypeBuilder<DelayedAnimatorEnabled>& type);

private:
    void OnEnable() override;

    Ref<Animator> _animator;
    float _delay = 0;
    Tween _wait;
};

class TriggerInvoker : public Component {
public:
    static void Describe(TypeBuilder<TriggerInvoker>& type);

    void Trigger();

private:
    Ref<Animator> _animator;
    std::string _triggerName;
};

/// Lets a clip fire the triggers of other animators by number.
class AnimationToTriggerInvoker : public Component {
public:
    static void Describe(TypeBuilder<AnimationToTriggerInvoker>& type);

    void Invoke(int index);

private:
    std::vector<Ref<TriggerInvoker>> _triggerInvoker;
};

/// Fires a trigger again and again, out of step with its neighbours.
class AnimatorTriggerInvoker : public Component {
public:
    static void Describe(TypeBuilder<AnimatorTriggerInvoker>& type);

    void InvokeTrigger();

private:
    void OnEnable() override;
    void OnDisable() override { _triggerInvoker.Stop(); }

    Ref<Animator> _animator;
    std::string _triggerName;
    float _period = 3;
    bool _definePeriodRandomly = true;
    float _minPeriod = 2, _maxPeriod = 4;
    RoutineHandle _triggerInvoker;
};

template <class T>
class IUIComponentSwitcher {
public:
    virtual ~IUIComponentSwitcher() = default;
    [[nodiscard]] virtual T CurrentState() const = 0;
    virtual void SetCurrentState(T state) = 0;
};

/// Shows the nodes whose mask shares a bit with the state. Derive a class from it for each enum, and register that.
template <class T>
class GameObjectSetActiveSwitcher : public Component, public IUIComponentSwitcher<T> {
public:
    struct GameObjectWithState {
        static void Describe(TypeBuilder<GameObjectWithState>& type) { QFN_MEMBERS(stateValue, gameObject); }

        T stateValue{};
        Ref<Node> gameObject;
    };

    static void Describe(TypeBuilder<GameObjectSetActiveSwitcher>& type) {
        type.template Extends<Component>();
        QFN_MEMBERS(_objectByStates, _currentState);
    }

    [[nodiscard]] T CurrentState() const override { return _currentState; }
    void SetCurrentState(T state) override {
        if (std::exchange(_currentState, state) != state) UpdateObjectsStates();
    }

    void UpdateObjectsStates() {
        for (const auto& [mask, node] : _objectByStates) SetActiveSafe(node, HasAny(_currentState, mask));
    }

private:
    void OnEnable() override { UpdateObjectsStates(); }

    std::vector<GameObjectWithState> _objectByStates;
    T _currentState{};
};

}  // namespace QFN
