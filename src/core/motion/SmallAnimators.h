#pragma once

#include "engine/animation/Tweens.h"
#include "engine/ui/Image.h"

// Small motions that a template puts on a node.
namespace QFN {

/// A shake of a node's position, as a template writes it.
struct ShakeTweenParams {
    static void Describe(TypeBuilder<ShakeTweenParams>& type);

    Tween Shake(Node& node) const;

    float Strength = 1;
    int Vibrato = 10;
    float Randomness = 90;
    bool Snapping = false;
    bool FadeOut = true;
    float ShakeDuration = 1;
    float AdditionalDelay = 0;
};

/// Shows sprites in turn, round and round.
class SpriteArrayAnimator : public Component {
public:
    static void Describe(TypeBuilder<SpriteArrayAnimator>& type);

    void SetupSprites(std::vector<Asset<Sprite>> sprites);
    void StartAnimation();
    /// Goes back to the first sprite.
    void StopAnimation();

    [[nodiscard]] float Alpha() const { return _image->color.a; }
    void SetAlpha(float alpha) { _image->color.a = alpha; }

private:
    void OnDisable() override { StopAnimation(); }
    void ShowFirst();
    Routine Animate();

    Ref<Image> _image;
    float _delayBetweenFrames = 0.1f;
    std::vector<Asset<Sprite>> _sprites;
    RoutineHandle _animation;
};

/// Keeps its node where another one is.
class TransformFollower : public Component {
public:
    static void Describe(TypeBuilder<TransformFollower>& type);

    /// Null stops following.
    void FollowThis(Node* target);

private:
    void Update() override;

    /// The world position rather than the local one.
    bool _absolute = false;
    Ref<Node> _targetToFollow;
};

/// Bobs down and up for ever, from where the node is at the end of its first frame.
class YoyoAnimator : public Component {
public:
    static void Describe(TypeBuilder<YoyoAnimator>& type);

    /// Too late once the bobbing has begun.
    void SetDistance(float value) { distance = value; }

    float distance = 20;
    float duration = 0.5f;

private:
    void LateUpdate() override;

    Tween _tweener;
};

/// Scrolls the texture of the raw image on its node.
class UvImageScroller : public Component {
public:
    static void Describe(TypeBuilder<UvImageScroller>& type);

    void StartScroll() { _scroll = true; }
    void StopScroll() { _scroll = false; }

private:
    void OnWake() override;
    void Update() override;

    /// In texture widths and heights a second.
    float _horizontalScrollSpeed = 0;
    float _verticalScrollSpeed = 0;
    bool _startScrollOnAwake = false;

    Ref<RawImage> _image;
    bool _scroll = false;
};

/// Leans the pictures on its node: each point moves right by its height times `shear`.
class UIShearEffect : public MeshModifier {
public:
    static void Describe(TypeBuilder<UIShearEffect>& type);

    void Modify(Mesh& mesh) override;

    float shear = 0;
};

/// Spins its node about the upright axis.
class Rotate : public Component {
    void Update() override;
};

}  // namespace QFN
