#pragma once

// Numbers that move when they change.

#include <functional>
#include <string>
#include <vector>

#include "engine/animation/Curve.h"
#include "engine/runtime/Asset.h"
#include "engine/runtime/Signal.h"
#include "engine/scene/Component.h"

namespace QFN {

class Animator;
struct Sprite;
class Text;
class Timeline;
class UICurrencyComponentWithSignedValue;

/// Counts what the player has towards a goal, and tells its animator whether that was reached.
class UITextNumberIncrementationAnimation : public Component {
public:
    static void Describe(TypeBuilder<UITextNumberIncrementationAnimation>& type);

    void Setup(float delay, int startNumber, int goalNumber, bool isInsufficient, bool wasInsufficient);
    /// Once for each Setup; now, or when it is next shown.
    void Animate();

    Signal<> TextUpdated;

private:
    void OnEnable() override;
    void Write(int number);
    Routine Count();

    std::vector<Ref<Text>> _textsToAnimate;
    float _timeOfAnimation = 0;
    /// A smaller difference takes its share of the time.
    int _oneByOneAnimationMaxNumber = 8;
    Ref<Animator> _animator;

    int _startNumber = 0, _goalNumber = 0;
    float _delay = 0;
    bool _animateOnEnable = false, _isInsufficient = false, _wasInsufficient = false, _animated = false;
};

/// Plays one signed amount after another.
class BalanceChangingAnimator : public Component {
public:
    using Delta = std::vector<std::pair<Asset<Sprite>, int64_t>>;

    static void Describe(TypeBuilder<BalanceChangingAnimator>& type);

    /// Takes a callback made with Bind.
    void ApplyDelta(Delta delta, std::function<void()> animationDone = {});
    /// For the clip's end.
    void AnimationFinished() { _animationFinished = true; }

private:
    Routine Play(Delta delta, std::function<void()> animationDone);

    Ref<Timeline> _animation;
    Ref<UICurrencyComponentWithSignedValue> _uiCurrencyComponent;
    bool _animationFinished = true;
};

/// Rolls a number to a new total.
class TextMeshNumberDeltaAnimation : public Component {
public:
    static void Describe(TypeBuilder<TextMeshNumberDeltaAnimation>& type);

    void SetNumber(int64_t number);
    void AddNumber(int64_t number) { SetNumber(_curNumber + number); }
    /// Cuts a running roll short.
    void AnimateDelta(int64_t delta, float time);

private:
    void OnDisable() override;
    void Show(int64_t number);
    Routine Roll(int64_t delta, float time);

    Ref<Text> _text;
    int64_t _curNumber = 0, _goalNumber = 0;
};

/// Pops up a gain, such as "+3".
class SimpleIncrementText : public Component {
public:
    static void Describe(TypeBuilder<SimpleIncrementText>& type);

    void Show(int incrementNumber, std::string_view mask = "+{0}");

private:
    void OnDisable() override { StopRoutines(); }
    Routine Play();

    Ref<Text> _text;
    Curve _fadeAnimCurve{{0, 0}, {0.15f, 1}, {0.65f, 1}, {0.95f, 0}};
    Curve _scaleUpCurve{{0, 0}, {0.2f, 1.25f}, {0.35f, 1}};
    float _duration = 1;
};

}  // namespace QFN
