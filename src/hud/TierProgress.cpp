/*
 * Shows a count against a goal as a fill, a text and a tick. Setup stores both numbers and writes
 * everything at once; the two animations move only the fill, through SetFillAmount, which gives
 * every image the same clamped value.
 */
#include "hud/TierProgress.h"

#include "core/routines/Rx.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "ui/localization/LocalizedTextPro.h"

namespace QFN {

void TierProgress::Describe(TypeBuilder<TierProgress>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_fillImages, _progressText, _textHolder, _checkMarkHolder, _animator, _incrementTrigger,
                _progressFillingDuration);
    type.Optional({"_checkMarkHolder", "_animator"});
}

float TierProgress::TargetFill() const {
    // A goal of 0 counts as full and avoids the division. 30 of 40 gives 0.75; 50 of 40 gives
    // 1.25, which SetFillAmount cuts to 1.
    return _goal != 0 ? static_cast<float>(_current) / static_cast<float>(_goal) : 1.f;
}

float TierProgress::CurrentFill() const {
    // The images share one fill, so the first that is present speaks for all.
    for (const Ref<Image>& image : _fillImages)
        if (image) return image->fillAmount;
    return 0;
}

void TierProgress::Setup(int current, int goal) {
    _current = current;
    _goal = goal;
    const bool reached = current >= goal;
    SetFillAmount(TargetFill());
    IncrementText();
    if (_textHolder) _textHolder->SetActive(!reached);
    if (_checkMarkHolder) _checkMarkHolder->SetActive(reached);
}

void TierProgress::IncrementText() {
    // The count is capped at the goal: 50 of 40 reads "40/40".
    if (_progressText) _progressText->SetRawText(fmt::format("{}/{}", std::min(_current, _goal), _goal));
}

void TierProgress::SetFillAmount(float value) {
    const float fill = std::clamp(value, 0.f, 1.f);
    for (const Ref<Image>& image : _fillImages)
        if (image) image->fillAmount = fill;
}

void TierProgress::RunFillAnimation(float from, float to, float animationLength, float delayBeforeFilling) {
    // Both are killed, since an earlier delay still waiting would start its own tween over this
    // one.
    _fillDelay.Kill();
    _fillTween.Kill();
    SetFillAmount(from);
    _fillDelay = Rx::Invoke(this, delayBeforeFilling, [this, from, to, animationLength] {
        _fillTween = Tweens::Value(this, from, to, animationLength, [this](float fill) {
                         SetFillAmount(fill);
                     }).SetEase(Ease::OutQuad);
        _fillTween.OnComplete(this, [this, to] { SetFillAmount(to); });
    });
}

void TierProgress::IncrementProgressBar() {
    _fillTween.Kill();
    _fillTween = Tweens::Value(this, CurrentFill(), TargetFill(), _progressFillingDuration,
                               [this](float fill) { SetFillAmount(fill); });
}

}  // namespace QFN
