#pragma once

#include "engine/animation/Tween.h"
#include "engine/ui/Image.h"

namespace QFN {

/// Turns the image on its node into a soft band of light in the image's shape, to lay over the picture itself.
class ShineEffector : public MeshModifier {
public:
    static void Describe(TypeBuilder<ShineEffector>& type);

    void Modify(Mesh& mesh) override;

    /// From -0.5, where the band is just below the picture, to 0.5, just above it.
    float YOffset = -0.5f;
    /// As a share of the picture's height.
    float Width = 0.5f;

private:
    void OnWake() override;

    std::vector<Vertex> _picture;
};

/// Sweeps a shine over a shape, again and again, while it is enabled.
class ShineEffectController : public Component {
public:
    static void Describe(TypeBuilder<ShineEffectController>& type);

    void SetupSprite(Asset<Sprite> sprite) { _image->sprite = std::move(sprite); }
    /// For the next start.
    void SetupShineTime(float seconds) { _shineTime = seconds; }
    /// Starts again with these.
    void ApplyOffsetValues(float startValue, float endValue);

private:
    void OnEnable() override;
    void OnDisable() override { _tween.Kill(); }
    void StartShining();

    Ref<Image> _image;
    Ref<ShineEffector> _effect;
    float _shineStartTime = 0.1f;
    float _shineTime = 0.2f;
    float _pauseTime = 5;
    float _startValue = -0.5f;
    float _endValue = 0.5f;

    Tween _tween;
};

}  // namespace QFN
