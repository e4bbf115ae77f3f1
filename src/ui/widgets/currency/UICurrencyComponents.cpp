/*
 * Writes an amount and its icon into a widget, with variants that count up, take taps, carry a
 * name or show a sign or a rate. The base sends numbers through the virtual SetValue, so an
 * override there changes how Setup shows a number, while texts go straight to _number. The
 * animated variant stores a start and a target and lets a routine step between them, or waits for
 * OnEnable if its node is inactive.
 */
#include "ui/widgets/currency/UICurrencyComponents.h"

#include "base/Strings.h"
#include "core/routines/Rx.h"
#include "core/ui/UiExtensions.h"
#include "engine/animation/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/localization/LocalizedTextPro.h"
#include "util/NumberFormatExtension.h"

namespace QFN {

void UICurrencyBaseComponent::Describe(TypeBuilder<UICurrencyBaseComponent>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_icon, _number, SetValue);
}

// Turns the image on as well, so a template may keep it disabled until an icon arrives.
void UICurrencyBaseComponent::SetIcon(Asset<Sprite> icon) {
    _icon->sprite = std::move(icon);
    _icon->SetEnabled(true);
}

void UICurrencyBaseComponent::Setup(Asset<Sprite> icon, int value) {
    SetValue(value);
    SetIcon(std::move(icon));
}

void UICurrencyBaseComponent::Setup(Asset<Sprite> icon, std::string_view text) {
    _number->SetText(text);
    SetIcon(std::move(icon));
}

void UICurrencyBaseComponent::Setup(std::string_view text) { _number->SetText(text); }

void UICurrencyBaseComponent::SetValue(int value) { _number->SetText(ToCurrency(value)); }

Color UICurrencyBaseComponent::TextColor() const { return _number->color; }

void UICurrencyBaseComponent::SetTextColor(Color color) { _number->color = color; }

void UICurrencyAnimatedComponent::Describe(TypeBuilder<UICurrencyAnimatedComponent>& type) {
    type.Extends<UICurrencyBaseComponent>();
    QFN_MEMBERS(_multiplier, _initialDelay, _timeOfAnimation, Animate);
}

// With a multiplier of 3, a value of 300 counts from 100; a multiplier of 0 counts from 0, and 1
// starts at the target. SetupMultiplier has to come first, since the start is worked out here.
// Dividing in 64 bits avoids the overflow of INT_MIN / -1.
void UICurrencyAnimatedComponent::Setup(Asset<Sprite> icon, int value) {
    _targetValue = value;
    _initialValue = _multiplier == 0 ? 0 : static_cast<int>(int64_t{value} / _multiplier);
    // Shows the start value at once, so it is already there during the initial delay.
    UICurrencyBaseComponent::Setup(std::move(icon), _initialValue);
    Animate();
}

void UICurrencyAnimatedComponent::Setup(Asset<Sprite> icon, std::string_view text) {
    if (const auto number = ParseNumber<int>(text)) return Setup(std::move(icon), *number);
    // A count that is still running or waiting would later write over this text.
    StopRoutines();
    _shouldBeAnimatedOnEnable = false;
    UICurrencyBaseComponent::Setup(std::move(icon), text);
}

// Stopping the old routine first keeps two counts from writing to the number in turn. On an
// inactive node the flag puts the start off until OnEnable, which calls this again and thereby
// clears it.
void UICurrencyAnimatedComponent::Animate() {
    StopRoutines();
    _shouldBeAnimatedOnEnable = !GetNode().IsActiveInTree();
    if (!_shouldBeAnimatedOnEnable) StartRoutine(Count());
}

void UICurrencyAnimatedComponent::OnEnable() {
    if (_shouldBeAnimatedOnEnable) Animate();
}

// From 100 to 300 in 2 seconds, 0.5 seconds in gives 100 + 0.25 * 200 = 150. The gain is a double
// because the difference of two ints may not fit an int.
Routine UICurrencyAnimatedComponent::Count() {
    co_await Seconds(_initialDelay);
    const double gain = static_cast<double>(_targetValue) - _initialValue;
    for (float elapsed = 0; elapsed < _timeOfAnimation; elapsed += Time::Delta()) {
        SetValue(_initialValue + std::llrint(elapsed / _timeOfAnimation * gain));
        co_await NextFrame();
    }
    // The loop ends without reaching the full time, so the exact target is written here. With a
    // time of 0 the loop is skipped, division included, and this is the one value set.
    SetValue(_targetValue);
}

void UICurrencyBaseComponentWithButton::Describe(TypeBuilder<UICurrencyBaseComponentWithButton>& type) {
    type.Extends<UICurrencyBaseComponent>();
    QFN_MEMBERS(_button);
}

void UICurrencyBaseComponentWithButton::SetButtonAction(std::function<void()> action) {
    // Calling an empty std::function throws, so the check makes a tap without an action do
    // nothing.
    ReplaceOnClick(_button, this, [action] {
        if (action) action();
    });
}

void UICurrencyBaseComponentWithButton::EnableButton(bool enable) { _button->SetActive(enable); }

void UICurrencyBaseComponentWithButton::SetButtonInteractable(bool interactable) {
    _button->SetInteractable(interactable);
}

void UICurrencyBaseComponentWithName::Describe(TypeBuilder<UICurrencyBaseComponentWithName>& type) {
    type.Extends<UICurrencyBaseComponentWithButton>();
    QFN_MEMBERS(_textName);
}

void UICurrencyBaseComponentWithName::SetName(std::string_view nameId) { _textName->SetTextId(nameId); }

void UICurrencyComponentLeagueReward::Describe(TypeBuilder<UICurrencyComponentLeagueReward>& type) {
    type.Extends<UICurrencyBaseComponent>();
    QFN_MEMBERS(_extraNumberText, _animator, _animationHolder, UseCustomLocalization, EnableAnimationWithDelay);
    type.Optional({"_animator"});
}

// Fills both texts, so UseCustomLocalization can switch between them before or after this call.
void UICurrencyComponentLeagueReward::Setup(Asset<Sprite> icon, std::string_view text) {
    UICurrencyBaseComponent::Setup(std::move(icon), text);
    _extraNumberText->SetText(text);
}

void UICurrencyComponentLeagueReward::UseCustomLocalization(bool use) {
    _number->SetActive(!use);
    _extraNumberText->SetActive(use);
}

// The holder appears at once and the animator starts after the delay. The template may leave the
// animator out, hence the check.
void UICurrencyComponentLeagueReward::EnableAnimationWithDelay(float delay) {
    _animationHolder->SetActive(true);
    Rx::Invoke(this, delay, [this] {
        if (_animator) _animator->SetEnabled(true);
    });
}

void UICurrencyComponentWithSignedValue::Describe(TypeBuilder<UICurrencyComponentWithSignedValue>& type) {
    type.Extends<UICurrencyBaseComponent>();
    QFN_MEMBERS(IgnoreSign);
}

// The base's Setup with a number ends up here, so IgnoreSign must be set before it. A later change
// shows at the next SetValue.
void UICurrencyComponentWithSignedValue::SetValue(int value) {
    _number->SetText(IgnoreSign ? ToCurrency(value) : ToSignedValue(value));
}

void UICurrencyGenerationRateComponent::Describe(TypeBuilder<UICurrencyGenerationRateComponent>& type) {
    type.Extends<UICurrencyBaseComponent>();
    QFN_MEMBERS(_time);
}

// The amount takes the usual path through SetValue; a time of 2.5 reads "/2.5 min".
void UICurrencyGenerationRateComponent::Setup(Asset<Sprite> icon, int number, float time) {
    Setup(std::move(icon), number);
    _time->SetText(fmt::format("/{} min", time));
}

void UILocalizedTextProvider::Describe(TypeBuilder<UILocalizedTextProvider>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_localizedText);
}

}  // namespace QFN
