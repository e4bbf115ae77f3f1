#pragma once

#include <vector>

#include "engine/animation/Tween.h"
#include "engine/scene/Component.h"

namespace QFN {

class Animator;
class Image;
class LocalizedTextPro;

/// One star tier's progress towards a price: a fill, the count while it is short, and a tick once it is reached.
class TierProgress : public Component {
public:
    static void Describe(TypeBuilder<TierProgress>& type);

    /// A goal of 0 is reached at once.
    void Setup(int current, int goal);
    /// Kept within 0 to 1.
    void SetFillAmount(float value);
    /// Starts at `from` at once, and moves to `to` after the delay.
    void RunFillAnimation(float from, float to, float animationLength, float delayBeforeFilling);
    /// Writes the count of the last set-up again.
    void IncrementText();
    /// Moves the fill from where it is to the last set-up's share of the goal.
    void IncrementProgressBar();
    void AnimateIncrement() {}

private:
    [[nodiscard]] float TargetFill() const;
    [[nodiscard]] float CurrentFill() const;

    /// Entries may be empty.
    std::vector<Ref<Image>> _fillImages;
    Ref<LocalizedTextPro> _progressText;
    Ref<Node> _textHolder;
    /// May be absent.
    Ref<Node> _checkMarkHolder;
    Ref<Animator> _animator;
    std::string _incrementTrigger = "Increment";
    float _progressFillingDuration = 0.5f;
    int _current = 0, _goal = 0;
    Tween _fillDelay;
    Tween _fillTween;
};

}  // namespace QFN
