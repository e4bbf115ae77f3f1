#pragma once

#include "engine/animation/Tween.h"
#include "engine/scene/Component.h"

namespace QFN {

class LocalizedTextPro;
class ProgressBar;

/// One star tier's progress towards a price: a bar, the count while it is short, and a tick once it is reached.
class TierProgress : public Component {
public:
    static void Describe(TypeBuilder<TierProgress>& type);

    /// A goal of 0 is reached at once.
    void Setup(int current, int goal);
    /// Kept within 0 to 1.
    void SetFillAmount(float value);
    /// Starts at `from` at once, and moves to `to` after the delay.
    void RunFillAnimation(float from, float to, float animationLength, float delayBeforeFilling);

private:
    Ref<ProgressBar> _progressBar;
    Ref<LocalizedTextPro> _text;
    /// May be absent.
    Ref<Node> _checkMark;
    int _current = 0, _goal = 0;
    Tween _fillDelay;
};

}  // namespace QFN
