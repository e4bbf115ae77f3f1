#pragma once

#include <optional>

#include "engine/animation/Animator.h"
#include "engine/animation/Tween.h"

namespace QFN {

/// How a pop-up enters and leaves.
class IModalsAnimation {
public:
    virtual ~IModalsAnimation() = default;
    virtual void Show() = 0;
    /// Give it a callback made with Bind.
    virtual void Hide(std::function<void()> onCompleted) = 0;
};

/// Slides a window down into view and up out of it, and gives its animators the triggers Show and Hide.
class ModalsSlideDownAnimation : public Component, public IModalsAnimation {
public:
    static void Describe(TypeBuilder<ModalsSlideDownAnimation>& type);

    void Show() override;
    /// Reports once: when the slide ends, a clip says so or the fallback time is up. A Hide meanwhile is ignored.
    void Hide(std::function<void()> onCompleted) override;

    // For the window's clips to call.
    void ShowAnimationFinished();
    void OnHideAnimationCompleted();
    void HidingTimerCallback() { OnHideAnimationCompleted(); }
    void ResetHidingTimer() { _hidingTimer.Kill(); }

private:
    void OnDisable() override;
    void SetHeight(float y);
    Tween SlideTo(float y);
    void SwitchTriggers(std::string_view from, std::string_view to);

    Curve _animationCurve = Ease::OutQuad;
    int _finalPosY = 300;
    int _startPosY = 2000;
    float _duration = 0.3f;
    std::vector<Ref<Animator>> _animators;
    bool _useSlideAnim = true;
    bool _instantHide = false;
    float _fallbackHidingTimerDuration = 2;
    bool _enableAnimatorsOnlyForAnimation = false;

    std::optional<std::function<void()>> _onHideCompleted;
    Tween _slide;
    Tween _hidingTimer;
};

}  // namespace QFN
