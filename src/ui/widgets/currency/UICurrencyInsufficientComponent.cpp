/*
 * Compares a price with the player's balance and switches to a warning text when the balance falls
 * short. Setup stores the goal, then SetupInsufficient stores the currency and runs
 * CheckForInsufficient, so Setup has to come first. The variant with a goal shows the balance in
 * the number and the goal in a text of its own, and hands the start and end of the count to an
 * animation.
 */
#include "ui/widgets/currency/UICurrencyInsufficientComponent.h"

#include "core/scene/NodeExtensions.h"
#include "engine/animation/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "ui/widgets/text/NumberAnimations.h"

namespace QFN {

void UICurrencyInsufficientComponent::Describe(TypeBuilder<UICurrencyInsufficientComponent>& type) {
    type.Extends<UICurrencyBaseComponent>();
    QFN_MEMBERS(_insufficientNumber, Highlight);
    type.Optional({"_insufficientNumber"});
}

void UICurrencyInsufficientComponent::Setup(Asset<Sprite> icon, int number) {
    _goalNumber = number;
    UICurrencyBaseComponent::Setup(std::move(icon), number);
}

void UICurrencyInsufficientComponent::SetValue(int value) {
    UICurrencyBaseComponent::SetValue(value);
    // Copies the finished text, so both numbers read alike whichever is shown.
    if (_insufficientNumber) _insufficientNumber->SetText(_number->GetText());
}

void UICurrencyInsufficientComponent::SetupInsufficient(const Balance& balance, std::string_view currencyUid) {
    _currencyUid = currencyUid;
    CheckForInsufficient(&balance);
}

void UICurrencyInsufficientComponent::CheckForInsufficient(const Balance* newBalance) {
    if (newBalance) _balanceValue = newBalance->GetValueFor(_currencyUid);
    // A balance equal to the goal is enough: 250 of 250 is not highlighted, 249 is.
    Highlight(_balanceValue < _goalNumber);
}

void UICurrencyInsufficientComponent::Highlight(bool highlight) {
    // Without a warning text the number stays visible even when highlighted, or no amount would be
    // shown.
    _number->SetActive(!highlight || !_insufficientNumber);
    SetActiveSafe(_insufficientNumber, highlight);
}

void UICurrencyInsufficientComponentWithGoal::Describe(TypeBuilder<UICurrencyInsufficientComponentWithGoal>& type) {
    type.Extends<UICurrencyInsufficientComponent>();
    QFN_MEMBERS(_goalNumberText, _textIncrementationAnimation, _additionalCurrencyImage, _animator, _pulseBool, _clamp);
    type.Optional({"_textIncrementationAnimation", "_additionalCurrencyImage", "_animator"});
}

void UICurrencyInsufficientComponentWithGoal::Setup(Asset<Sprite> icon, int number) {
    // The icon is copied here before the call below moves it away.
    if (_additionalCurrencyImage) _additionalCurrencyImage->sprite = icon;
    UICurrencyInsufficientComponent::Setup(std::move(icon), number);
}

void UICurrencyInsufficientComponentWithGoal::SetupInsufficient(const Balance& balance, std::string_view currencyUid) {
    // The base runs the virtual check, which may set the flag, so it is cleared both before and
    // after.
    _animated = false;
    UICurrencyInsufficientComponent::SetupInsufficient(balance, currencyUid);
    // The next check, when the price is shown, counts once more.
    _animated = false;
}

void UICurrencyInsufficientComponentWithGoal::CheckForInsufficient(const Balance* newBalance) {
    UICurrencyInsufficientComponent::CheckForInsufficient(newBalance);
    // With a goal of 250, a balance of 400 shows 250 if clamped and 400 if not. A negative goal
    // counts as 0 because std::clamp needs its upper bound no lower than its lower one. The int
    // limits keep the 64-bit balance from being cut off.
    const int current =
        std::clamp<int64_t>(_balanceValue, _clamp ? 0 : INT_MIN, _clamp ? std::max(_goalNumber, 0) : INT_MAX);
    SetValue(current);
    _goalNumberText->SetText(fmt::format("/{}", _goalNumber));
    // A locked widget still updates its texts. _animated stays as it was, so a count that is due
    // can run at the first check after unlocking.
    if (!_textIncrementationAnimation || _locked) return;

    // Once it has counted, there is nothing left to count from.
    const bool hasPrevious = _previousBalance && !_animated;
    const int64_t previous = hasPrevious ? _previousBalance->GetValueFor(_currencyUid) : _balanceValue;
    const int start = hasPrevious ? std::clamp<int64_t>(previous, INT_MIN, INT_MAX) : current;
    // An earlier 120, a balance of 200 and a goal of 250 count from 120 to 200, short of the goal
    // at both ends. Those two tests use the unclamped balances.
    _textIncrementationAnimation->Setup(_timeDelay, start, current, _balanceValue < _goalNumber,
                                        previous < _goalNumber);
    // Later checks set the animation up again but do not start it, until SetupInsufficient clears
    // the flag.
    if (!std::exchange(_animated, true)) _textIncrementationAnimation->Animate();
}

void UICurrencyInsufficientComponentWithGoal::EnablePulsationAnimation(bool enable) {
    _pulseOnEnable = enable;
    if (GetNode().IsActiveInTree()) OnEnable();
}

void UICurrencyInsufficientComponentWithGoal::OnEnable() {
    // Taking the request out keeps a later enabling from applying it again.
    const auto pulse = std::exchange(_pulseOnEnable, std::nullopt);
    if (pulse && _animator) _animator->SetBool(_pulseBool, *pulse);
}

}  // namespace QFN
