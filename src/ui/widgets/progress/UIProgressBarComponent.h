#pragma once

#include <functional>
#include <string>

#include "engine/animation/Tween.h"
#include "engine/runtime/Promise.h"
#include "engine/scene/Component.h"

namespace QFN {

class Animator;
class ICoroutineExecutor;
class Image;
class Text;

struct ProgressData {
    int CurrentProgress = 0;
    int MaxProgress = 0;
};

/// Shows "7/10" and the fill that goes with it.
class UIProgressBarComponent : public Component {
public:
    static void Describe(TypeBuilder<UIProgressBarComponent>& type);

    /// These three are ignored while a bonus plays. Only the first fills the bar from empty, where the template asks.
    void SetupProgressBar(int current, int maximum);
    void SetupProgressBar(ProgressData data);
    /// The fill runs from `start` to `maximum`, while the text counts from 0.
    void SetupProgressBarWithRelative(int relative, int start, int maximum);

    /// The text is the current value alone.
    void SetProgressBarInShortForm(int current, int maximum);
    void SetupProgressBarWithAnimation(int previous, int current, int maximum, float duration);
    /// Previews a gain and then fills up to it, even while the bar is hidden. `ratioUpdate`, made with Bind, follows it
    /// from 0 to 1.
    Promise<> SetupProgressBarWithBonusAnimation(ICoroutineExecutor& executor, int targetProgress,
                                                 std::string bonusText, std::function<void(float)> ratioUpdate = {});

    [[nodiscard]] float BonusAnimationDuration() const { return _bonusProgressDuration; }
    [[nodiscard]] int CurrentProgress() const { return _fill.CurrentProgress; }

private:
    void OnEnable() override;
    void OnDisable() override { _isBonusAnimationPlaying = false; }

    /// Also ends the animations of earlier values.
    void Store(ProgressData fill, ProgressData text);
    void RefreshView();
    void ShowText(int current, bool withMaximum);
    void ShowFill(float current);
    [[nodiscard]] float ShareOf(float current) const { return InverseLerp(0, _fill.MaxProgress, current); }
    void PlayFillingAnimation();
    Routine PlayBonus(int target, std::string bonusText, std::function<void(float)> ratioUpdate, Promise<> done);

    Ref<Text> _progressNumberText, _bonusNumberText;
    Ref<Image> _progressImage, _bonusProgressImage;
    Ref<Animator> _bonusAnimator;
    float _bonusProgressDuration = 4;
    bool _showInitialFillingAnimation = false;
    float _delayBeforeInitialFillingAnimation = 1, _initialFillingAnimationDuration = 1;
    /// The least that is filled for any progress at all.
    float _minimumVisualProgress = 0.03f;
    bool _extendedSlashSpace = false;

    ProgressData _fill, _text;
    bool _isBonusAnimationPlaying = false, _isAllowedDisplayDenominator = false;
    Promise<> _runningAnimationPromise = Promise<>::Resolved();
    Tween _fillingAnimationTweener;
};

}  // namespace QFN
