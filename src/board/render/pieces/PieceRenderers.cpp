/*
 * Puts colours, sprites and counts on the nodes of a piece. A ticking piece takes each new count
 * through Refresh, which updates the number, sound and segments and then wakes the number's
 * animator; the animator's end state switches it off again until the next count.
 */
#include "board/render/pieces/PieceRenderers.h"

#include "core/audio/AudioProxy.h"
#include "engine/animation/Tweens.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "log/BDebug.h"

namespace QFN::Match3 {

// An unset sprite leaves the image's present one in place, so only the tint changes.
void Paint(std::span<const Ref<Image>> images, Color color, const Asset<Sprite>& sprite) {
    for (const auto& image : images) {
        image->color = color;
        if (sprite.IsSet()) image->sprite = sprite;
    }
}

void NormalTileRenderer::Describe(TypeBuilder<NormalTileRenderer>& type) {
    type.Extends<TileLayerRendererBase>();
    QFN_MEMBERS(_tileImage);
}

void BlinkingTileRenderer::StartBlinking() {
    // The running tween goes first, as two endless ones would pull at the same scale. One pulse is
    // 0.15 up to 1.05 and 0.15 back.
    StopBlinking();
    Node& node = _tileImage->GetNode();
    _tweener = Tweens::Scale(node, 1.05f, 0.15f).SetEase(Ease::InOutQuad).SetLoops(Tween::Endless, LoopType::Yoyo);
    _tweener.OnEnd(&node, [&node] { node.SetScale(1.0f); });
}

void BlinkingTileRenderer::StopBlinking() { _tweener.Kill(); }

void TickingLayerRenderer::Describe(TypeBuilder<TickingLayerRenderer>& type) {
    type.Extends<TileLayerRendererBase>();
    QFN_MEMBERS(_ticksText, _tickChangeSoundUid, _explodeSoundUid, _circleSegments, _circleSegmentInactiveAlpha,
                _numberAnimator, _animStateLowMovesLeft, _warningAnimationMovesThreshold);
    type.Optional({"_circleSegments", "_numberAnimator"});
    type.SoundNames({"_tickChangeSoundUid", "_explodeSoundUid"});
}

// The animator is optional, and without one the count changes with no bounce. Refresh relies on
// this subscription to have the animator switched off after each run.
void TickingLayerRenderer::OnWake() {
    if (!_numberAnimator) return;
    if (auto* endState = _numberAnimator->GetBehaviour<AnimationEndState>()) {
        return endState->OnStateEnterEvent.Add(this, &TickingLayerRenderer::DisableAnimator);
    }
    BDebug::LogError(LogCat::General,
                     "Ticking bomb renderer animator doesn't contain AnimationEndState behaviour inside.Please add "
                     "AnimationEndState to the animation controller of ticking bomb number.\n"
                     "(This state behaviour is used as indicator trigger for end of the animation playing.)");
}

void TickingLayerRenderer::Refresh(int ticksLeft) {
    _ticksText->SetText(std::to_string(ticksLeft));
    PlaySound(ticksLeft);
    RefreshCircle(ticksLeft);
    if (!_numberAnimator) return;
    _numberAnimator->SetEnabled(true);
    // Starts the animator afresh, since the last run left it disabled in its end state. With the
    // default threshold of 3, counts of 3 and below play the warning state, while 4 keeps the
    // default one.
    _numberAnimator->Rebind();
    if (ticksLeft <= _warningAnimationMovesThreshold && !_animStateLowMovesLeft.empty()) {
        _numberAnimator->Play(_animStateLowMovesLeft);
    }
}

void TickingLayerRenderer::PlaySound(int tick) const {
    // Zero plays the explosion, a positive count the tick, and a negative one nothing.
    if (tick >= 0) AudioProxy::PlaySound(tick == 0 ? _explodeSoundUid : _tickChangeSoundUid);
}

void TickingLayerRenderer::RefreshCircle(int count) {
    for (const auto& segment : _circleSegments) {
        // A count of 2 over five segments leaves two opaque and three at the inactive alpha. An
        // empty slot is skipped without using up any of the count.
        if (segment) segment->color.a = count-- > 0 ? 1 : _circleSegmentInactiveAlpha;
    }
}

void NormalAndTickingLayerRenderer::Describe(TypeBuilder<NormalAndTickingLayerRenderer>& type) {
    type.Extends<TickingLayerRenderer>();
    QFN_MEMBERS(_tileImages, _imagesSecondary);
}

void NormalAndTickingLayerRenderer::SetData(const TickingViewData& data) {
    Paint(_tileImages, data.Color, data.MainSprite);
    Paint(_imagesSecondary, data.Color, data.SecondarySprite);
    _ticksText->color = data.TextColor;
}

}  // namespace QFN::Match3
