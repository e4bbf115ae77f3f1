/*
 * Fades a group by giving each member that still exists its own tween, after killing those of the
 * previous fade.
 */
#include "core/motion/GroupAlphaTweeners.h"

#include "engine/animation/Tweens.h"

namespace QFN {

void SpriteGroupAlphaTweener::SetAlphaTo(float value) {
    for (Drawable* renderer : _spriteRenderers)
        if (renderer) renderer->color.a = value;
}

void SpriteGroupAlphaTweener::TweenAlphaTo(float value, float duration, std::function<void()> onComplete) {
    for (const Tween& tween : std::exchange(_listOfTweeners, {})) tween.Kill();
    for (Drawable* renderer : _spriteRenderers)
        if (renderer) _listOfTweeners.push_back(Tweens::Fade(*renderer, value, duration).SetEase(Ease::OutCubic));
    // All tweens share one duration, so the last one stands for the whole group.
    if (onComplete && !_listOfTweeners.empty()) _listOfTweeners.back().OnComplete(this, std::move(onComplete));
}

void SkeletonGroupAlphaTweener::TweenAlphaTo(float value, float duration) {
    for (const Tween& tween : std::exchange(_listOfTweeners, {})) tween.Kill();
    for (Rig* rig : _skeletons)
        if (rig)
            _listOfTweeners.push_back(
                Tweens::Value(rig, rig->Alpha(), value, duration, [rig](float alpha) { rig->SetAlpha(alpha); }));
}

}  // namespace QFN
