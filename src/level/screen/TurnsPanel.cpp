/*
 * Shows the moves left, either as a plain number or as a counting text that stands in for it while
 * moves are added. Setup brings the plain number back, and AnimateNewMoves calls it once its delay
 * is over. The count isn't kept in a field: ReduceTextNumber reads it back from the text on show.
 */
#include "level/screen/TurnsPanel.h"

#include <charconv>

#include "engine/animation/Animator.h"
#include "engine/animation/Particles.h"
#include "engine/animation/Tweens.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Slider.h"
#include "log/BDebug.h"

namespace QFN {

void TurnsPanelController::Describe(TypeBuilder<TurnsPanelController>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_warningAnimator, _numberText, _titleText, _animationThreshold, _newMovesText, _addedMovesDuration,
                _hitParticles, Setup, ReduceTextNumber, PlayHit);
    type.Optional({"_warningAnimator", "_titleText", "_newMovesText", "_hitParticles"});
}

void TurnsPanelController::Setup(int turnsNumber) {
    if (_newMovesText) {
        // Hiding the counting text also cancels the delayed Setup of AnimateNewMoves, which runs
        // only while that text is active. A number set in the middle of a count is therefore not
        // overwritten by the old total.
        _newMovesText->KillIfNeeded();
        _newMovesText->SetActive(false);
    }
    _numberText->SetActive(true);
    if (_titleText) _titleText->SetActive(true);
    _numberText->SetText(std::to_string(turnsNumber));
    // With the default threshold of 5 the warning runs for 1 to 5 moves, and is off at 0 and at 6.
    if (_warningAnimator) _warningAnimator->SetEnabled(turnsNumber >= 1 && turnsNumber <= _animationThreshold);
}

// Without a counting text the sum appears at once and the answer is 0, so a caller has nothing to
// wait for.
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
    // The scale is put back only when a running warning is switched off here; otherwise the
    // number's node is left as it is.
    if (!_warningAnimator || !_warningAnimator->IsEnabled()) return;
    _warningAnimator->SetEnabled(false);
    _numberText->GetNode().SetScale(1.0f);
}

void TurnsPanelController::ReduceTextNumber() {
    const std::string& text = _numberText->GetText();
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be a number: "12" becomes 11 and "0" stays 0, while "12a" is logged and
    // left alone.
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
