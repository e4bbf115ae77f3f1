/*
 * Brings number changes to life with routines: a count towards a goal, a roll to a new total, a
 * pop-up gain and a queue of signed amounts played as clips. The count and the roll work out each
 * number from the elapsed share of the time and write the exact goal at the end, so no rounding
 * remains.
 */
#include "ui/widgets/text/NumberAnimations.h"

#include "core/audio/AudioProxy.h"
#include "core/localization/TextFormat.h"
#include "core/scene/AnimatorExtensions.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Timeline.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "ui/widgets/currency/UICurrencyComponents.h"
#include "util/NumberFormatExtension.h"

namespace QFN {

void UITextNumberIncrementationAnimation::Describe(TypeBuilder<UITextNumberIncrementationAnimation>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_textsToAnimate, _timeOfAnimation, _oneByOneAnimationMaxNumber, _animator);
    type.Optional({"_animator"});
    type.NeedsTriggers("_animator", {"Hit", "Stop", "Completed", "CompletedIdle"});
    type.NeedsSounds({"CurrencyIncrementationTick"});
}

void UITextNumberIncrementationAnimation::Write(int number) {
    for (const auto& text : _textsToAnimate) text->SetText(std::to_string(number));
}

void UITextNumberIncrementationAnimation::Setup(float delay, int startNumber, int goalNumber, bool isInsufficient,
                                                bool wasInsufficient) {
    StopRoutines();
    _delay = delay;
    _startNumber = startNumber;
    _goalNumber = goalNumber;
    _isInsufficient = isInsufficient;
    _wasInsufficient = wasInsufficient;
    // Lets Animate count once more. A request made while hidden stays in _animateOnEnable and will
    // use these new numbers.
    _animated = false;
    Write(startNumber);
}

void UITextNumberIncrementationAnimation::OnEnable() {
    if (_animateOnEnable) Animate();
}

void UITextNumberIncrementationAnimation::Animate() {
    if (!IsAlive()) return;
    if (!GetNode().IsActiveInTree()) {
        _animateOnEnable = true;
    } else if (!_isInsufficient && !_wasInsufficient) {
        Write(_goalNumber);
        SafeSetTrigger(_animator, "CompletedIdle");
    } else if (!_animated && (!_isInsufficient || _startNumber != _goalNumber)) {
        // _animated is set only after the delay, so a second call during the delay starts the wait
        // again.
        StopRoutines();
        StartRoutine(Count());
    }
}

Routine UITextNumberIncrementationAnimation::Count() {
    if (_delay > 0) co_await Seconds(_delay);
    _animated = true;
    _animateOnEnable = false;
    Write(_startNumber);
    SafeSetTrigger(_animator, "Hit");

    if (_timeOfAnimation > 0) AudioProxy::PlaySound("CurrencyIncrementationTick");
    const double difference = static_cast<double>(_goalNumber) - _startNumber;
    // With a time of 2 and a maximum of 8, a difference of 4 takes 1 second and one of 20 the full
    // 2. A zero or falling difference gives no positive duration: the loop is skipped, with its
    // division, and the goal is written at once.
    const double duration = _timeOfAnimation * std::min(difference / std::max(_oneByOneAnimationMaxNumber, 1), 1.0);
    for (float elapsed = 0; elapsed < duration; elapsed += Time::Delta()) {
        Write(static_cast<int>(_startNumber + elapsed / duration * difference));
        TextUpdated();
        co_await NextFrame();
    }
    Write(_goalNumber);
    TextUpdated();
    SafeSetTrigger(_animator, _isInsufficient ? "Stop" : "Completed");
}

void BalanceChangingAnimator::Describe(TypeBuilder<BalanceChangingAnimator>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_animation, _uiCurrencyComponent, AnimationFinished);
    type.NeedsEvents("_animation", {"AnimationFinished"});
}

void BalanceChangingAnimator::ApplyDelta(Delta delta, std::function<void()> animationDone) {
    StartRoutine(Play(std::move(delta), std::move(animationDone)));
}

// Both parameters are taken by value, because the routine outlives the call that started it. The
// callback also runs for an empty list or one of zeros.
Routine BalanceChangingAnimator::Play(Delta delta, std::function<void()> animationDone) {
    for (const auto& [icon, amount] : delta) {
        if (amount == 0) continue;
        _uiCurrencyComponent->Setup(icon, static_cast<int>(amount));
        // Cleared before Play, so that an end reported from within it isn't wiped out. Left set
        // from the last clip, it would let Until pass at once.
        _animationFinished = false;
        _animation->Play();
        co_await Until([this] { return _animationFinished; });
    }
    if (animationDone) animationDone();
}

void TextMeshNumberDeltaAnimation::Describe(TypeBuilder<TextMeshNumberDeltaAnimation>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_text, SetNumber, AddNumber, AnimateDelta);
}

void TextMeshNumberDeltaAnimation::Show(int64_t number) { _text->SetText(ToCurrency(_curNumber = number)); }

void TextMeshNumberDeltaAnimation::SetNumber(int64_t number) {
    StopRoutines();
    Show(_goalNumber = number);
}

void TextMeshNumberDeltaAnimation::AnimateDelta(int64_t delta, float time) {
    if (delta == 0) return;
    // The goal takes the whole change at once and Roll works back from it: from 100 with a delta
    // of 50 the goal is 150, and halfway 150 - 25 = 125 shows. On a hidden node the new total
    // simply stands.
    SetNumber(_goalNumber + delta);
    if (GetNode().IsActiveInTree()) StartRoutine(Roll(delta, time));
}

void TextMeshNumberDeltaAnimation::OnDisable() {
    // A roll cut off by hiding ends on its goal, not on a number in between.
    if (_text && _curNumber != _goalNumber) SetNumber(_goalNumber);
}

Routine TextMeshNumberDeltaAnimation::Roll(int64_t delta, float time) {
    for (double elapsed = 0; elapsed < time; elapsed += Time::Delta()) {
        Show(_goalNumber - std::llrint((1 - elapsed / time) * delta));
        co_await NextFrame();
    }
    Show(_goalNumber);
}

void SimpleIncrementText::Describe(TypeBuilder<SimpleIncrementText>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_text, _fadeAnimCurve, _scaleUpCurve, _duration, Show);
}

void SimpleIncrementText::Show(int incrementNumber, std::string_view mask) {
    _text->SetText(FormatText(mask, {incrementNumber}));
    // Cleared here and not in Play, so that the new words don't appear with the last pop-up's
    // look, even when no routine starts.
    _text->color.a = 0;
    _text->GetNode().SetScale(0);
    StopRoutines();
    if (IsActiveAndEnabled()) StartRoutine(Play());
}

Routine SimpleIncrementText::Play() {
    // Nothing is written after the loop, so the text keeps the last frame's look; the default fade
    // reaches 0 at 0.95 of the time, ahead of the end.
    for (float timer = 0; timer < _duration; timer += Time::Delta()) {
        _text->color.a = _fadeAnimCurve.Evaluate(timer / _duration);
        _text->GetNode().SetScale(_scaleUpCurve.Evaluate(timer / _duration));
        co_await NextFrame();
    }
}

}  // namespace QFN
