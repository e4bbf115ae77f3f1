/*
 * Shows progress towards a goal as a bar and a count, and can replay the filling of the bar after
 * a delay.
 */
#include "ui/hud/TierProgress.h"

#include "core/routines/Rx.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "ui/localization/LocalizedTextPro.h"
#include "ui/widgets/progress/ProgressBar.h"

namespace QFN {

void TierProgress::Describe(TypeBuilder<TierProgress>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_progressBar, _text, _checkMark);
    type.Optional({"_checkMark"});
}

void TierProgress::Setup(int current, int goal) {
    _current = current;
    _goal = goal;
    const bool reached = current >= goal;
    // For 7 of 5 the ratio 1.4 is clamped to a full bar, and the hidden count reads "5/5". A goal
    // of 0 skips the division and fills the bar.
    SetFillAmount(goal != 0 ? static_cast<float>(current) / static_cast<float>(goal) : 1);
    _text->SetRawText(fmt::format("{}/{}", std::min(current, goal), goal));
    _text->GetNode().SetActive(!reached);
    if (_checkMark) _checkMark->SetActive(reached);
}

void TierProgress::SetFillAmount(float value) {
    if (_progressBar) _progressBar->SetProgress(std::clamp(value, 0.f, 1.f));
}

void TierProgress::RunFillAnimation(float from, float to, float animationLength, float delayBeforeFilling) {
    SetFillAmount(from);
    if (_progressBar) _progressBar->Clean();
    // Drops a fill still waiting from an earlier call, which would otherwise start over this one.
    _fillDelay.Kill();
    _fillDelay = Rx::Invoke(this, delayBeforeFilling, [this, to, animationLength] {
        if (!_progressBar) return;
        // The last callback sets the exact end value.
        _progressBar->AnimateProgressTo(std::clamp(to, 0.f, 1.f), animationLength, Ease::OutQuad,
                                        [this, to](float) { SetFillAmount(to); });
    });
}

}  // namespace QFN
