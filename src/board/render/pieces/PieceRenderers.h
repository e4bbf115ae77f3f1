// The renderers of the coloured piece, alone and with a timer.
#pragma once

#include "board/render/TileLayerRendererBase.h"
#include "board/render/ViewData.h"
#include "engine/animation/Animator.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"

namespace QFN::Match3 {

/// Also carried by the icons that fly to the goals.
class NormalTileRenderer : public TileLayerRendererBase {
public:
    static void Describe(TypeBuilder<NormalTileRenderer>& type);

    void SetData(const TileViewData& data) { _tileImage->sprite = data.Sprite; }

protected:
    Ref<Image> _tileImage;
};

/// A piece that throbs.
class BlinkingTileRenderer : public NormalTileRenderer {
public:
    void StartBlinking();
    void StopBlinking();

private:
    Tween _tweener;
};

/// Raises its signal when its state is entered.
class AnimationEndState : public StateBehaviour {
public:
    void OnStateEnter(Animator&) override { OnStateEnterEvent(); }

    Signal<> OnStateEnterEvent;
};

/// Freezes the animator when its state is entered.
class DisableAnimatorBehavior : public StateBehaviour {
public:
    void OnStateEnter(Animator& animator) override { animator.SetEnabled(false); }
};

/// Shows the moves left on a ticking bomb, as a number and as lit segments.
class TickingLayerRenderer : public TileLayerRendererBase {
public:
    static void Describe(TypeBuilder<TickingLayerRenderer>& type);

    void Refresh(int ticksLeft);

protected:
    Ref<Text> _ticksText;

private:
    void OnWake() override;
    void PlaySound(int tick) const;
    void RefreshCircle(int count);
    void DisableAnimator() { _numberAnimator->SetEnabled(false); }

    std::string _tickChangeSoundUid = "TickingBombTick";
    std::string _explodeSoundUid = "TickingBombExplosion";
    std::vector<Ref<Image>> _circleSegments;
    float _circleSegmentInactiveAlpha = 0.3f;
    Ref<Animator> _numberAnimator;
    std::string _animStateLowMovesLeft = "MovesWarningBounce";
    int _warningAnimationMovesThreshold = 3;
};

class NormalAndTickingLayerRenderer : public TickingLayerRenderer {
public:
    static void Describe(TypeBuilder<NormalAndTickingLayerRenderer>& type);

    void SetData(const TickingViewData& data);

private:
    std::vector<Ref<Image>> _tileImages;
    std::vector<Ref<Image>> _imagesSecondary;
};

/// Tints the images and, when a sprite is given, shows it in them.
void Paint(std::span<const Ref<Image>> images, Color color, const Asset<Sprite>& sprite);

}  // namespace QFN::Match3
