// The moves left on the level's screen, and a number that counts to its new value.
#pragma once

#include "engine/animation/Tween.h"
#include "engine/scene/Component.h"
#include "match3/playback/LevelLinks.h"
#include "ui/framework/views/ContextedUiBehaviour.h"

namespace QFN {

class Animator;
class Particles;
class Slider;
class Text;

/// A number that counts up or down to its new value; with the slash form it shows "value/maximum".
class AnimatableNumberText : public ContextedUiBehaviour {
public:
    static void Describe(TypeBuilder<AnimatableNumberText>& type);

    void SetMaxScore(int max);
    void SetScoreInstant(int score);
    void SetScoreAnimated(int score, float duration);
    void SetScoreAnimated(int previous, int current, float duration);
    void KillIfNeeded() { _tween.Kill(); }

    [[nodiscard]] int Current() const { return _current; }
    /// "12 345", or "12 345/20 000".
    [[nodiscard]] std::string Format(int value) const;

protected:
    void InitWithContextInternal(IContext&) override { std::ignore = Label(); }

private:
    void Write(int value);
    void Count(float duration);
    [[nodiscard]] Text* Label();

    bool _grouping = true;
    bool _slashMax = false;
    int _max = 0, _current = 0, _previous = 0;
    Tween _tween;
    Ref<Text> _text;
};

/// The moves counter. A part of the level's screen, registered in the level's context.
class TurnsPanelController : public Component, public Match3::IMovesCounter {
public:
    static void Describe(TypeBuilder<TurnsPanelController>& type);

    void Setup(int turnsNumber);
    /// Counts the added moves in, and answers how long that takes.
    float AnimateNewMoves(int toAdd, int currentMoves) override;
    void StopAnimation();
    /// One move less, as a comet leaves the counter at the end of a won level.
    void ReduceTextNumber() override;
    void PlayHit() override;
    [[nodiscard]] Node& TextTargetTransform() const override;

private:
    Ref<Animator> _warningAnimator;
    Ref<Text> _numberText;
    Ref<Node> _titleText;
    int _animationThreshold = 5;
    Ref<AnimatableNumberText> _newMovesText;
    float _addedMovesDuration = 2;
    Ref<Particles> _hitParticles;
};

/// What slider views share.
class SliderControllerBase : public Component {
public:
    Ref<QFN::Slider> Slider;

protected:
    void OnWake() override;
};

}  // namespace QFN
