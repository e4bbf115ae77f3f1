#pragma once

#include "engine/animation/Tween.h"
#include "engine/scene/Component.h"
#include "match3/model/CardinalDirections.h"

namespace QFN {
class Animator;
}

namespace QFN::Match3 {

class TileView;
struct GridFallAnimSettings;

QFN_FLAGS(StateType, int, None = 0, Fall = 2, Settle = 4, Destroy = 8, SubtleShockwave = 16, Shockwave = 32, Hint = 64,
          Hide = 128, Shaking = 256, All = 510, ShockwaveCheck = Fall | Settle | Shockwave,
          SubtleShockwaveCheck = ShockwaveCheck | SubtleShockwave);

/// Plays the motions of a whole tile, through the state machine beside it and by tweens of the tile's layers. A motion
/// that conflicts with a running one is dropped. Owned by the tile view's node.
class TileAnimator : public Component {
public:
    static constexpr float HintMoveTime = 0.43f;
    static constexpr Ease HintMoveEase = Ease::InOutCubic;

    static void Describe(TypeBuilder<TileAnimator>& type);

    /// Swells the node and lets it back. Empty when the node is being tweened already.
    static Tween PlayFeedbackOnTileView(Node& tile, float duration, float scaleMultiplier);

    void Init();
    void OnRelease();
    /// Back to rest, whatever was playing.
    void KillAnyTransformTweening();
    [[nodiscard]] bool IsAnyPlaying(StateType stateType) const { return HasAny(_currentType, stateType); }
    /// Off, the tile keeps its resting pose until the next motion.
    void SetAnimatorEnabled(bool value);

    void Fall();
    void Settle();
    void Shake();
    void StopShaking();
    void StartShockwaveEffect(CardinalDirections fromDirection);
    void StartSubtleShockwaveEffect();
    Routine AnimateDestroy(Coords coords);
    /// Shows a tile again that has popped and yet stays on the board.
    void Revive();

    /// The nudge of a refused swap. Lengths are in the board's units.
    void ShortSwipe(Vec2 moveDelta, float duration);
    /// Without a direction, a wobble on the spot.
    void Hint(Vec2 moveDelta, float hintMoveDistance, int loops);
    void StartYoyo(float scaleMultiplier, float cycleTime, int cyclesCount);
    void StopYoyo() { _yoyoTween.Kill(true); }
    void AnimateFallGridOnLevelLose(const GridFallAnimSettings& settings, bool returnBack);

private:
    void OnDisable() override { _currentType = StateType::None; }
    void Execute(StateType stateType, std::string_view state);
    void Finish(StateType stateType) { _currentType &= ~stateType; }
    void Nudge(Vec2 offset, float duration, Ease ease, int loops);

    Ref<TileView> _view;
    Ref<Animator> _animator;
    StateType _currentType = StateType::None;
    Tween _yoyoTween;
    Tween _tweener;
};

}  // namespace QFN::Match3
