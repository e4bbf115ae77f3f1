/*
 * Shows and hides a modal by sliding its node, by firing animator triggers, or both. A hide stays
 * pending until OnHideAnimationCompleted runs, which the end of the slide calls, and a fallback
 * timer is started alongside it.
 */
#include "core/motion/ModalsSlideDownAnimation.h"

#include "core/routines/Rx.h"
#include "engine/animation/Tweens.h"
#include "engine/runtime/TypeBuilder.h"
#include "util/DelegateExtensions.h"

namespace QFN {

void ModalsSlideDownAnimation::Describe(TypeBuilder<ModalsSlideDownAnimation>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_animationCurve, _finalPosY, _startPosY, _duration, _animators, _useSlideAnim, _instantHide,
                _fallbackHidingTimerDuration, _enableAnimatorsOnlyForAnimation);
    QFN_MEMBERS(Show, ShowAnimationFinished, OnHideAnimationCompleted, HidingTimerCallback, ResetHidingTimer);
    type.Optional({"_animators"});
}

void ModalsSlideDownAnimation::Show() {
    if (_useSlideAnim) {
        // Jumps to the start first, so the slide covers the full distance even when it interrupts
        // another.
        SetHeight(_startPosY);
        SlideTo(_finalPosY);
    }
    SwitchTriggers("Hide", "Show");
}

void ModalsSlideDownAnimation::ShowAnimationFinished() {
    if (!_enableAnimatorsOnlyForAnimation) return;
    for (const auto& animator : _animators) animator->SetEnabled(false);
}

void ModalsSlideDownAnimation::Hide(std::function<void()> onCompleted) {
    if (_instantHide) {
        if (_useSlideAnim) SetHeight(_startPosY);
        for (const auto& animator : _animators) animator->Rebind();
        return SafeInvoke(onCompleted);
    }
    if (!_hidingTimer)
        _hidingTimer = Rx::Invoke(this, _fallbackHidingTimerDuration, &ModalsSlideDownAnimation::HidingTimerCallback);
    // The optional doubles as the mark of a hide under way, and is set even when the callback is
    // empty. A second call during that time returns here, and its callback is not kept.
    if (_onHideCompleted) return;
    _onHideCompleted = std::move(onCompleted);
    if (_useSlideAnim) {
        SlideTo(_startPosY).OnComplete(this, [this] {
            if (auto* mainAnimator = GetNode().Get<Animator>()) mainAnimator->Rebind();
            OnHideAnimationCompleted();
        });
    }
    SwitchTriggers("Show", "Hide");
}

void ModalsSlideDownAnimation::OnHideAnimationCompleted() {
    ResetHidingTimer();
    // Emptied before the call, so a later completion finds nothing and the callback runs once.
    if (const auto pending = std::exchange(_onHideCompleted, std::nullopt)) SafeInvoke(*pending);
}

void ModalsSlideDownAnimation::OnDisable() {
    // Disabling drops a pending hide without calling its callback.
    _onHideCompleted.reset();
    ResetHidingTimer();
    for (const auto& animator : _animators)
        if (animator) animator->ResetTrigger("Hide");
}

void ModalsSlideDownAnimation::SetHeight(float y) {
    // A slide still running would overwrite the height set here.
    _slide.Kill();
    GetNode().SetLocalPosition(Vec2(GetNode().LocalPosition().x, y));
}

Tween ModalsSlideDownAnimation::SlideTo(float y) {
    _slide.Kill();
    return _slide = Tweens::MoveLocalY(GetNode(), y, _duration).SetEase(_animationCurve);
}

void ModalsSlideDownAnimation::SwitchTriggers(std::string_view from, std::string_view to) {
    for (const auto& animator : _animators) {
        if (_enableAnimatorsOnlyForAnimation) animator->SetEnabled(true);
        // An opposite trigger not yet consumed would otherwise stay set and could fire later.
        animator->ResetTrigger(from);
        animator->SetTrigger(to);
    }
}

}  // namespace QFN
