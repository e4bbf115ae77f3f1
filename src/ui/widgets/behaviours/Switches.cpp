/*
 * Runs timed and triggered switches for nodes and animators. The delayed components start their
 * waits in OnEnable, while the others act when a clip, a button or other code calls them.
 * AnimationToTriggerInvoker reaches its animators through TriggerInvoker components, each of which
 * holds its own trigger name.
 */
#include "ui/widgets/behaviours/Switches.h"

#include "base/Random.h"
#include "core/routines/Rx.h"
#include "engine/animation/Animator.h"

namespace QFN {

void DelayedEnabling::Describe(TypeBuilder<DelayedEnabling>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_objectsToEnable, _relatedDelay);
}

void DelayedEnabling::OnEnable() {
    // The two lists are matched by index, and at() throws if a node has no delay. Surplus delays
    // are ignored.
    for (size_t i = 0; i < _objectsToEnable.size(); ++i)
        StartRoutine(EnableLater(_objectsToEnable[i], _relatedDelay.at(i)));
}

Routine DelayedEnabling::EnableLater(Ref<Node> node, float delay) {
    co_await Seconds(delay);
    SetActiveSafe(node, true);
}

void ObjectEnabler::Describe(TypeBuilder<ObjectEnabler>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(Enable, Disable);
}

void DisableAnimatorOnTrigger::Describe(TypeBuilder<DisableAnimatorOnTrigger>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_animator, DisableAnimator);
}

void DisableAnimatorOnTrigger::DisableAnimator() {
    if (_animator) _animator->SetEnabled(false);
}

void DelayedAnimatorEnabled::Describe(TypeBuilder<DelayedAnimatorEnabled>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_animator, _delay);
}

void DelayedAnimatorEnabled::OnEnable() {
    if (!_animator) return;
    _animator->SetEnabled(false);
    // A wait left from an earlier enabling would end this one early: with a delay of 2 s and a
    // second enabling after 1.5 s, the animator would start 0.5 s later.
    _wait.Kill();
    _wait = Rx::Invoke(_animator, _delay, [animator = _animator] { animator->SetEnabled(true); });
}

void TriggerInvoker::Describe(TypeBuilder<TriggerInvoker>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_animator, _triggerName, Trigger);
}

void TriggerInvoker::Trigger() { _animator->SetTrigger(_triggerName); }

void AnimationToTriggerInvoker::Describe(TypeBuilder<AnimationToTriggerInvoker>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_triggerInvoker, Invoke);
}

void AnimationToTriggerInvoker::Invoke(int index) {
    // A number outside the list, or one whose entry is empty, does nothing.
    if (index >= 0 && index < std::ssize(_triggerInvoker) && _triggerInvoker[index]) _triggerInvoker[index]->Trigger();
}

void AnimatorTriggerInvoker::Describe(TypeBuilder<AnimatorTriggerInvoker>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_animator, _triggerName, _period, _definePeriodRandomly, _minPeriod, _maxPeriod, InvokeTrigger);
}

void AnimatorTriggerInvoker::InvokeTrigger() { _animator->SetTrigger(_triggerName); }

void AnimatorTriggerInvoker::OnEnable() {
    if (_definePeriodRandomly) _period = Random::Range(_minPeriod, _maxPeriod);
    // The first firing uses the minimum and maximum even when the period is fixed: with 2 and 4 it
    // comes after 0 to 3 s.
    const float first = Random::Range(0.0f, (_minPeriod + _maxPeriod) / 2);
    _triggerInvoker = Rx::InvokeRepeating(this, first, _period, [this] { InvokeTrigger(); });
}

}  // namespace QFN
