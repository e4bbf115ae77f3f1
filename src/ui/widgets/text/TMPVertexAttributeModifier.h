#pragma once

#include <span>

#include "engine/animation/Curve.h"
#include "engine/text/Text.h"

namespace QFN {

QFN_ENUM(AnimationMode, int, Color, Wave, Jitter, Dangling, Reveal, ShakeA, ShakeB, Warp);

/// Moves or colours the characters of a text one by one, in one of eight ways.
class TMPVertexAttributeModifier : public Component {
public:
    static void Describe(TypeBuilder<TMPVertexAttributeModifier>& type);

    void PlayAnimation(AnimationMode mode);
    void Play() { PlayAnimation(MeshAnimationMode); }
    void Stop();
    void ResetText() { ResetGeometry(); }
    void ResetGeometry();

    bool PlayOnEnable = true;
    Ref<Text> MTextComponent;
    AnimationMode MeshAnimationMode = AnimationMode::Wave;
    /// The shape of Wave and Warp, over the text's length.
    Curve VertexCurve{{0, 0}, {0.25f, 2}, {0.5f, 0}, {0.75f, 2}, {1, 0}};
    float CurveScale = 1;
    /// Of Jitter; the second scales the time between its steps.
    float AngleMultiplier = 1, SpeedMultiplier = 1;
    /// Seconds between steps.
    float WaveSpeed = 0.015f, DangleRefresh = 0.05f;
    /// Each character draws its degrees and its rate between these.
    Vec2 DanglingRange{10, 25}, DanglingSpeed{1, 3};
    /// Of the shakes.
    float ScaleMultiplier = 1, RotationMultiplier = 1;

private:
    struct VertexAnim {
        float AngleRange, Angle, Speed;
    };

    void OnEnable() override;
    /// As they are laid out, without the last step's changes.
    [[nodiscard]] std::span<TextCharacter> FreshCharacters();

    Routine AnimateColor();
    Routine AnimateWave();
    Routine AnimateJitter();
    Routine AnimateDangling();
    Routine AnimateReveal();
    Routine AnimateShake(bool aboutCharacters);
    Routine AnimateWarp();
};

}  // namespace QFN
