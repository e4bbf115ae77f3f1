#include "level/screen/TurnsPanel.h"

#include <charconv>

#include "core/log/BDebug.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Particles.h"
#include "engine/animation/Tweens.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Slider.h"

namespace QFN {
namespace {

std::string Grouped(int value) {
    std::string digits = std::to_string(std::abs(value));
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(at, " ");
    return value < 0 ? "-" + digits : digits;
}

}  // namespace

void AnimatableNumberText::Describe(TypeBuilder<AnimatableNumberText>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_grouping, _slashMax, _max, SetMaxScore, SetScoreInstant);
}

Text* AnimatableNumberText::Label() {
    if (!_text) _text = GetNode().Get<Text>();
    return _text.Get();
}

std::string AnimatableNumberText::Format(int value) const {
    const auto number = [this](int shown) { return _grouping ? Grouped(shown) : std::to_string(shown); };
    return _slashMax ? number(value) + "/" + number(_max) : number(value);
}

void AnimatableNumberText::Write(int value) {
    if (Text* label = Label()) label->SetText(Format(value));
}

void AnimatableNumberText::SetMaxScore(int max) {
    _max = max;
    Write(_current);
}

void AnimatableNumberText::SetScoreInstant(int score) {
    _tween.Kill();
    _previous = std::exchange(_current, score);
    Write(_current);
}

void AnimatableNumberText::SetScoreAnimated(int score, float duration) {
    _tween.Kill();
    _previous = std::exchange(_current, score);
    Count(duration);
}

void AnimatableNumberText::SetScoreAnimated(int previous, int current, float duration) {
    _tween.Kill();
    _previous = previous;
    _current = current;
    Count(duration);
}

// A count that is stopped shows where it was going, never a number on the way.
void AnimatableNumberText::Count(float duration) {
    Write(_previous);
    _tween = Tweens::Value(this, _previous, _current, duration, [this](int shown) { Write(shown); })
                 .SetEase(Ease::Linear)
                 .OnEnd(this, [this] { Write(_current); });
}

void TurnsPanelController::Describe(TypeBuilder<TurnsPanelController>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_warningAnimator, _numberText, _titleText, _animationThreshold, _newMovesText, _addedMovesDuration,
                _hitParticles, Setup, ReduceTextNumber, PlayHit);
    type.Optional({"_warningAnimator", "_titleText", "_newMovesText", "_hitParticles"});
}

void TurnsPanelController::Setup(int turnsNumber) {
    if (_newMovesText) {
        _newMovesText->KillIfNeeded();
        _newMovesText->SetActive(false);
    }
    _numberText->SetActive(true);
    if (_titleText) _titleText->SetActive(true);
    _numberText->SetText(std::to_string(turnsNumber));
    if (_warningAnimator) _warningAnimator->SetEnabled(turnsNumber >= 1 && turnsNumber <= _animationThreshold);
}

float TurnsPanelController::AnimateNewMoves(int toAdd, int currentMoves) {
    if (!_newMovesText) {
        _numberText->SetText(std::to_string(currentMoves + toAdd));
        return 0;
    }
    _numberText->SetActive(false);
    _newMovesText->SetActive(true);
    _newMovesText->SetScoreAnimated(currentMoves, currentMoves + toAdd, _addedMovesDuration);
    const int total = currentMoves + toAdd;
    Tweens::Delay(this, _addedMovesDuration, [this, total] {
        if (_newMovesText && _newMovesText->IsActiveAndEnabled()) Setup(total);
    });
    return _addedMovesDuration;
}

void TurnsPanelController::StopAnimation() {
    if (!_warningAnimator || !_warningAnimator->IsEnabled()) return;
    _warningAnimator->SetEnabled(false);
    _numberText->GetNode().SetScale(1.0f);
}

void TurnsPanelController::ReduceTextNumber() {
    const std::string& text = _numberText->GetText();
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size())
        return BDebug::LogError(LogCat::Match3, "Can't parse {}", text);
    _numberText->SetText(std::to_string(std::max(number - 1, 0)));
}

void TurnsPanelController::PlayHit() {
    if (!_hitParticles) return;
    _hitParticles->Clear();
    _hitParticles->Play();
}

Node& TurnsPanelController::TextTargetTransform() const { return _numberText->GetNode(); }

void SliderControllerBase::OnWake() { Slider = GetNode().Get<QFN::Slider>(); }

}  // namespace QFN
