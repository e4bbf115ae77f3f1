/*
 * Runs a tile's motions on two tracks: clips of the animator, started through Execute, and tweens
 * of the view's local anchor. `_currentType` holds a flag for each clip motion under way, and the
 * guards read it to decide whether a new motion may start. Passing flags fall when the animator
 * enters "Main" or another clip starts; Fall, Shaking and Destroy stay until they are finished by
 * name or everything is reset. Init must come first, as it finds the view and the animator.
 */
#include "board/render/TileAnimator.h"

#include "base/Random.h"
#include "board/render/M3BoardSettings.h"
#include "board/render/TileView.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/runtime/TypeBuilder.h"

namespace QFN::Match3 {
namespace {

constexpr float DestroyTime = 0.2f;
constexpr float ShortSwipeReach = 0.1f;
/// The motions that end with their clips.
constexpr StateType Passing = StateType::Settle | StateType::Shockwave | StateType::SubtleShockwave | StateType::Hint;

std::string_view ShockState(CardinalDirections direction) {
    switch (GetSimplifiedDirections(direction)) {
        case SimplifiedDirections::Horizontal: return "HorizontalShock";
        case SimplifiedDirections::Vertical: return "VerticalShock";
        default: return "DiagonalShock";
    }
}

// The scale at the call counts as the resting one, so the node must not be in the middle of
// another swell. From scale 1 with a multiplier of 1.2 and a duration of 0.3, it grows to 1.2 in
// 0.15 and shrinks back in 0.15.
Tween Swell(Node& node, float duration, float scaleMultiplier) {
    const Vec3 scale = node.Scale();
    return Tweens::Sequence(node)
        .Append(Tweens::Scale(node, scale * scaleMultiplier, duration / 2).SetEase(Ease::InOutQuad))
        .Append(Tweens::Scale(node, scale, duration / 2).SetEase(Ease::InOutQuad))
        .OnEnd(&node, [&node, scale] { node.SetScale(scale); });
}

}  // namespace

void TileAnimator::Describe(TypeBuilder<TileAnimator>& type) {
    type.Extends<Component>();
    type.NeedsStates("", {"Main", "Falling", "Settle", "Destroy", "Hint", "Shaking", "HorizontalShock", "VerticalShock",
                          "DiagonalShock", "SubtleShock"});
}

Tween TileAnimator::PlayFeedbackOnTileView(Node& tile, float duration, float scaleMultiplier) {
    // A second swell on top of a running tween would take a half-grown scale for the resting one.
    if (duration <= 0 || Tweens::IsTweening(tile)) return {};
    return Swell(tile, duration, scaleMultiplier);
}

void TileAnimator::Init() {
    _view = &GetNode().Require<TileView>();
    _animator = &GetNode().Require<Animator>();
    _animator->stateEntered.Add(this, [this](const std::string& state) {
        if (state == "Main") Finish(Passing);
    });
}

void TileAnimator::OnRelease() {
    _animator->speed = 1;
    KillAnyTransformTweening();
}

// Ends the tweens before the animator is rebound, then clears every flag, those of Fall, Shaking
// and Destroy included.
void TileAnimator::KillAnyTransformTweening() {
    StopYoyo();
    _tweener.Kill();
    Tweens::KillAll(_view->LocalAnchor(), true);
    _animator->SetEnabled(true);
    _animator->Rebind();
    _currentType = StateType::None;
}

void TileAnimator::SetAnimatorEnabled(bool value) {
    // A tile being destroyed is not rebound, as that would bring back its resting pose. Otherwise
    // the passing flags are cleared here, since their clips are cut short and will not reach
    // "Main".
    if (!value && !IsAnyPlaying(StateType::Destroy)) {
        _animator->Rebind();
        Finish(Passing);
    }
    _animator->SetEnabled(value);
}

void TileAnimator::Execute(StateType stateType, std::string_view state) {
    // Nothing may bring back a tile that has popped.
    if (_animator->CurrentState() == "Destroy" && stateType != StateType::Destroy) return;
    _animator->SetEnabled(true);
    _animator->Play(state);
    // Old passing flags go before the new one is set; the other way round, Settle or Hint would
    // clear its own flag.
    Finish(Passing);
    _currentType |= stateType;
}

void TileAnimator::Fall() {
    // Repeated calls during one fall must not start the clip over.
    if (!IsAnyPlaying(StateType::Fall)) Execute(StateType::Fall, "Falling");
}

void TileAnimator::Settle() {
    _animator->speed = 1;
    Finish(StateType::Fall);
    // A shaking tile goes back to its shaking clip after landing, and no Settle flag is set.
    if (IsAnyPlaying(StateType::Shaking)) return Shake();
    Execute(StateType::Settle, "Settle");
}

void TileAnimator::Shake() {
    _animator->speed = 1;
    Execute(StateType::Shaking, "Shaking");
}

void TileAnimator::StopShaking() {
    // The flag has to fall first, or Settle would start the shaking again.
    Finish(StateType::Shaking);
    Settle();
}

void TileAnimator::StartShockwaveEffect(CardinalDirections fromDirection) {
    // The mask is Fall, Settle, Shockwave and Shaking: 2 + 4 + 32 + 256 = 294. A subtle shockwave
    // (16) is not in it, so a full one may replace it, while the subtle check also blocks on the
    // full one.
    if (!_view->CanTileHaveAnimatedReactions() || IsAnyPlaying(StateType::ShockwaveCheck | StateType::Shaking)) return;
    Execute(StateType::Shockwave, ShockState(fromDirection));
}

void TileAnimator::StartSubtleShockwaveEffect() {
    if (!_view->CanTileHaveAnimatedReactions() || IsAnyPlaying(StateType::SubtleShockwaveCheck | StateType::Shaking))
        return;
    Execute(StateType::SubtleShockwave, "SubtleShock");
}

Routine TileAnimator::AnimateDestroy(Coords coords) {
    if (!_view->CanTileHaveAnimatedReactions() || !_view->CanTileHaveDestroyAnimation()) co_return;
    _view->Vibrate(coords.GetHashCode());
    // The pop would hide a layer that has its own way to go.
    if (!_view->IsPlayingLayerViewAnimation()) Execute(StateType::Destroy, "Destroy");
    // Set even when the clip was not played, so that IsAnyPlaying reports the destruction for the
    // whole of DestroyTime.
    _currentType |= StateType::Destroy;
    co_await Seconds(DestroyTime);
    Finish(StateType::Destroy);
}

void TileAnimator::Revive() {
    // Plays the clip directly, because Execute refuses any other motion while the animator is in
    // "Destroy". The Settle flag stays down.
    if (_animator->CurrentState() == "Destroy" && !IsAnyPlaying(StateType::Destroy)) _animator->Play("Settle");
}

void TileAnimator::ShortSwipe(Vec2 moveDelta, float duration) {
    // Two yoyo loops are one way out and one way back. A delta of 80 gives a nudge of 80 * 0.1 =
    // 8.
    Nudge(moveDelta * ShortSwipeReach, duration, Ease::InOutQuad, 2);
}

void TileAnimator::Hint(Vec2 moveDelta, float hintMoveDistance, int loops) {
    // A squared length this small counts as no direction. Only this wobble sets the Hint flag; the
    // tweened hint leaves `_currentType` alone.
    if (glm::dot(moveDelta, moveDelta) < 1e-10f) return Execute(StateType::Hint, "Hint");
    // Each repeat needs two legs, so 3 loops become 6 legs, and the even count ends at the start.
    Nudge(moveDelta * hintMoveDistance, HintMoveTime, HintMoveEase, 2 * loops);
}

void TileAnimator::Nudge(Vec2 offset, float duration, Ease ease, int loops) {
    Node& layers = _view->LocalAnchor();
    Tweens::KillAll(layers, true);
    _tweener = Tweens::Move(layers, offset, duration).SetRelative().SetEase(ease).SetLoops(loops, LoopType::Yoyo);
    _tweener.OnEnd(&layers, [&layers] { layers.SetPosition({0, 0}); });
}

void TileAnimator::StartYoyo(float scaleMultiplier, float cycleTime, int cyclesCount) {
    // Earlier tweens end first, since Swell reads the anchor's scale as its resting one.
    Tweens::KillAll(_view->LocalAnchor(), true);
    _yoyoTween = Swell(_view->LocalAnchor(), cycleTime, scaleMultiplier).SetLoops(cyclesCount);
}

void TileAnimator::AnimateFallGridOnLevelLose(const GridFallAnimSettings& settings, bool returnBack) {
    KillAnyTransformTweening();
    Node& layers = _view->LocalAnchor();
    Tweens::MoveX(layers, Random::Range(settings.MinX, settings.MaxX), settings.Duration)
        .SetEase(settings.EaseX, settings.OvershootX);
    Tweens::MoveY(layers, settings.EndY, settings.Duration)
        .SetEase(settings.EaseY, Random::Range(settings.OvershootYMin, settings.OvershootYMax));
    Tween turn = Tweens::Rotate(layers, Random::Range(settings.RotationMin, settings.RotationMax), settings.Duration);
    if (!returnBack) return;
    // One handler is enough for all three tweens, as they share the same duration. Without
    // returnBack the layers stay where they fell.
    turn.OnComplete(&layers, [&layers] {
        layers.SetPosition({0, 0});
        layers.SetRotation(0);
    });
}

}  // namespace QFN::Match3
