/*
 * Keeps one pair of numbers for the fill and another for the text, since the text may count from a
 * different start. Setters store both pairs, which ends any running count, and then draw from
 * them. The bonus routine works apart from that: it previews the target, raises the fill frame by
 * frame, and only then writes the target into both pairs and resolves its promise. While it plays,
 * the plain setters return early.
 */
#include "ui/widgets/progress/UIProgressBarComponent.h"

#include "core/routines/CoroutineExecutor.h"
#include "core/scene/AnimatorExtensions.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "log/BDebug.h"
#include "log/LogCat.h"

namespace QFN {

void UIProgressBarComponent::Describe(TypeBuilder<UIProgressBarComponent>& type) {
    type.Extends<Component>().Method("SetupProgressBar", static_cast<void (UIProgressBarComponent::*)(int, int)>(
                                                             &UIProgressBarComponent::SetupProgressBar));
    QFN_MEMBERS(_progressNumberText, _progressImage, _bonusProgressImage, _bonusAnimator, _bonusNumberText,
                _bonusProgressDuration, _showInitialFillingAnimation, _delayBeforeInitialFillingAnimation,
                _initialFillingAnimationDuration, _minimumVisualProgress, _extendedSlashSpace);
    type.Optional(
        {"_progressNumberText", "_progressImage", "_bonusProgressImage", "_bonusAnimator", "_bonusNumberText"});
    type.NeedsTriggers("_bonusAnimator", {"Show"});
}

void UIProgressBarComponent::Store(ProgressData fill, ProgressData text) {
    // The tween's steps read `_fill` and `_text`, so an old one left running would draw its own
    // progress against the new maximum.
    _fillingAnimationTweener.Kill();
    _fill = fill;
    _text = text;
}

void UIProgressBarComponent::SetupProgressBar(int current, int maximum) {
    // The overload called below checks this too, but without the check here the filling animation
    // could still start over the bonus.
    if (_isBonusAnimationPlaying) return;
    _isAllowedDisplayDenominator = true;
    SetupProgressBar(ProgressData{current, maximum});
    // A hidden bar is left to OnEnable, which plays the animation from the stored values when the
    // bar is shown.
    if (_showInitialFillingAnimation && GetNode().IsActiveInTree()) PlayFillingAnimation();
}

void UIProgressBarComponent::SetupProgressBar(ProgressData data) {
    SetupProgressBarWithRelative(data.CurrentProgress, 0, data.MaxProgress);
}

void UIProgressBarComponent::SetupProgressBarWithRelative(int relative, int start, int maximum) {
    if (_isBonusAnimationPlaying) return;
    // For a relative value of 3, a start of 10 and a maximum of 20, the fill is 3 of 10 and the
    // text reads 13/20.
    Store({relative, maximum - start}, {relative + start, maximum});
    RefreshView();
}

void UIProgressBarComponent::SetProgressBarInShortForm(int current, int maximum) {
    Store({current, maximum}, {current, maximum});
    // SetupProgressBarWithAnimation reads this too, and counts without the maximum until
    // SetupProgressBar(int, int) allows it again.
    _isAllowedDisplayDenominator = false;
    ShowText(current, false);
    if (_progressImage) _progressImage->fillAmount = ShareOf(current);
}

void UIProgressBarComponent::SetupProgressBarWithAnimation(int previous, int current, int maximum, float duration) {
    Store({current, maximum}, {current, maximum});
    const auto show = [this](float value) {
        // The text is rounded to whole numbers while the fill moves smoothly between them.
        ShowText(std::lrint(value), _isAllowedDisplayDenominator);
        ShowFill(value);
    };
    // Draws the starting value at once; when both values are equal, this is all that is drawn.
    show(previous);
    if (previous != current) _fillingAnimationTweener = Tweens::Value<float>(this, previous, current, duration, show);
}

void UIProgressBarComponent::RefreshView() {
    ShowText(_text.CurrentProgress, true);
    ShowFill(_fill.CurrentProgress);
}

void UIProgressBarComponent::ShowText(int current, bool withMaximum) {
    if (!_progressNumberText) return;
    const char* slash = _extendedSlashSpace ? " / " : "/";
    _progressNumberText->SetText(withMaximum ? fmt::format("{}{}{}", current, slash, _text.MaxProgress)
                                             : std::to_string(current));
}

void UIProgressBarComponent::ShowFill(float current) {
    // With a maximum of 100 and a least share of 0.03, a progress of 1 fills 0.03 instead of 0.01,
    // while 0 stays empty.
    if (_progressImage)
        _progressImage->fillAmount = std::max(ShareOf(current), current > 0 ? _minimumVisualProgress : 0);
}

void UIProgressBarComponent::OnEnable() {
    // Before the first setup the stored progress is 0, so enabling an unused bar plays nothing.
    if (_showInitialFillingAnimation && _fill.CurrentProgress > 0) PlayFillingAnimation();
}

void UIProgressBarComponent::PlayFillingAnimation() {
    const auto show = [this](float share) {
        const int reached = std::lrint(_fill.CurrentProgress * share);
        // Keeps the text's lead over the fill: with a fill of 3 and a text of 13, it counts from
        // 10 to 13.
        ShowText(_text.CurrentProgress - _fill.CurrentProgress + reached, true);
        ShowFill(reached);
    };
    _fillingAnimationTweener.Kill();
    // Empties the bar before the delay, during which the full value would otherwise stay in view.
    show(0);
    _fillingAnimationTweener = Tweens::Value(this, 0.0f, 1, _initialFillingAnimationDuration, show)
                                   .SetDelay(_delayBeforeInitialFillingAnimation);
}

Promise<> UIProgressBarComponent::SetupProgressBarWithBonusAnimation(ICoroutineExecutor& executor, int targetProgress,
                                                                     std::string bonusText,
                                                                     std::function<void(float)> ratioUpdate) {
    // A call made while a bonus is pending shares its promise; the new target, text and callback
    // are dropped.
    if (_runningAnimationPromise.IsPending()) return _runningAnimationPromise;
    const Promise<> done = _runningAnimationPromise = Promise<>();
    executor.StartCoroutine(this, PlayBonus(targetProgress, std::move(bonusText), std::move(ratioUpdate), done));
    return done;
}

Routine UIProgressBarComponent::PlayBonus(int target, std::string bonusText, std::function<void(float)> ratioUpdate,
                                          Promise<> done) {
    _fillingAnimationTweener.Kill();
    const int start = _fill.CurrentProgress;
    // A gain of less than 2, or a loss, skips the show and goes straight to the final values; the
    // promise is resolved all the same.
    if (target - start >= 2) {
        _isBonusAnimationPlaying = true;
        if (_bonusNumberText) {
            _bonusNumberText->SetText(bonusText);
        } else if (!bonusText.empty()) {
            BDebug::Log(LogCat::Ui, "Progress bar bonus text object not assigned, but trying to display some text.");
        }
        SafeSetTrigger(_bonusAnimator, "Show");
        if (_bonusProgressImage) _bonusProgressImage->fillAmount = ShareOf(target);
        // Without a bonus image the loop is skipped, and the fill jumps to the target in
        // RefreshView.
        for (float elapsed = 0; _bonusProgressImage && elapsed < _bonusProgressDuration; elapsed += Time::Delta()) {
            // Eases in and out: 1 second into 4 gives 0.15625, so a fill going from 2 to 10 stands
            // at 3.25.
            const float ratio = glm::smoothstep(0.0f, _bonusProgressDuration, elapsed);
            ShowFill(Lerp<float>(start, target, ratio));
            if (ratioUpdate) ratioUpdate(ratio);
            co_await NextFrame();
        }
        _isBonusAnimationPlaying = false;
    }
    // The text gains as much as the fill: with a fill of 3, a text of 13 and a target of 7, it
    // becomes 17.
    _text.CurrentProgress += target - std::exchange(_fill.CurrentProgress, target);
    if (_bonusProgressImage) _bonusProgressImage->fillAmount = 0;
    RefreshView();
    // Resolved last, so that whoever waits finds the final values stored and drawn.
    done.Resolve();
}

}  // namespace QFN
