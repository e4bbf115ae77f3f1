#pragma once

#include <vector>

#include "engine/animation/Rig.h"
#include "engine/animation/Tween.h"
#include "engine/render/Drawable.h"

// Fades of several things at once. Each new fade takes over from the last. Owned by whoever gathered the group.
namespace QFN {

class SpriteGroupAlphaTweener : public Object {
public:
    void AddRenderer(Drawable& renderer) { _spriteRenderers.emplace_back(&renderer); }
    void SetAlphaTo(float value);
    /// An empty group never completes.
    void TweenAlphaTo(float value, float duration, std::function<void()> onComplete = {});

private:
    std::vector<Ref<Drawable>> _spriteRenderers;
    std::vector<Tween> _listOfTweeners;
};

class SkeletonGroupAlphaTweener {
public:
    explicit SkeletonGroupAlphaTweener(const std::ranges::range auto& skeletons)
        : _skeletons(skeletons.begin(), skeletons.end()) {}

    void TweenAlphaTo(float value, float duration);

private:
    std::vector<Ref<Rig>> _skeletons;
    std::vector<Tween> _listOfTweeners;
};

}  // namespace QFN
