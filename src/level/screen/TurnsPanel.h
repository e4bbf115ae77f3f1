// The moves left on the level's screen.
#pragma once

#include "board/render/LevelLinks.h"
#include "engine/scene/Component.h"
#include "ui/widgets/text/AnimatableNumberText.h"

namespace QFN {

class Animator;
class Particles;
class Slider;
class Text;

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
