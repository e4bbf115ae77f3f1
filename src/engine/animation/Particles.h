#pragma once

#include <optional>
#include <random>

#include "engine/animation/Curve.h"
#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Asset.h"

namespace QFN {

/// What each particle draws a number from. In a template, one number or `[min, max]`.
struct Range {
    Range(float value = 0) : min(value), max(value) {}
    Range(float min, float max) : min(min), max(max) {}
    [[nodiscard]] static Range FromData(const Data& data);

    float min, max;
};

/// Where particles are born. `Circle` and `Ring` have the `radius`; `Box` is `shapeScale` large; `Rect` is the node's
/// rectangle; `Mesh` is what SetShapeMesh gave.
QFN_ENUM(EmitterShape, int, Circle, Ring, Box, Rect, Mesh);

/// Emits and draws particles. Owned by its node. Lengths are in the node's units, angles in degrees, times in seconds.
/// It takes its memory when it starts playing, and none while it runs.
class Particles : public Drawable {
public:
    static void Describe(TypeBuilder<Particles>& type);

    /// Emits from the start; those in flight fly on. These three also reach the systems below this one.
    void Play(bool withChildren = true);
    /// Those in flight fly on.
    void Stop(bool withChildren = true);
    void Clear(bool withChildren = true);
    void StopAndClear(bool withChildren = true);
    /// That many at once, as far as there is room.
    void Emit(int count);
    /// Plays on by hand.
    void Simulate(float seconds);

    /// While it emits or has a particle in flight.
    [[nodiscard]] bool IsPlaying(bool withChildren = false) const;
    [[nodiscard]] int Count() const { return static_cast<int>(_particles.size()); }

    /// Emits from these triangles, evenly by area.
    void SetShapeMesh(const Mesh& mesh);

    void Fill(Mesh& mesh) override;

    /// Each particle takes one of the sprites and one of the colours, times `startColor`.
    std::vector<Asset<Sprite>> sprites;
    std::vector<Color> colors;
    Color startColor;
    /// Multiplied in, evenly over a particle's life.
    std::vector<Color> colorOverLife;

    /// At the start of each `duration`, and each second during it.
    int burst = 0;
    float rate = 0;
    float duration = 1;
    float delay = 0;
    bool loop = false;
    /// A loop starts as if it had been running for a while.
    bool prewarm = false;
    bool playOnEnable = true;
    /// Particles stay behind when the node moves.
    bool worldSpace = false;
    /// The same seed gives the same particles with each Play.
    std::optional<uint32_t> seed;

    EmitterShape shape = EmitterShape::Circle;
    float radius = 0;
    Vec2 shapeScale{1, 1};

    Range life{0.5f, 0.8f};
    Range speed{150, 400};
    /// Particles fly within `spread` around `direction` (90 is up); with the whole 360, away from the middle.
    float direction = 90;
    float spread = 360;
    /// Downwards, in units a second squared.
    float gravity = 0;
    /// How fast the speed dies away, per second.
    float drag = 0;

    /// The width; the height keeps the sprite's proportions.
    Range size{30, 50};
    Curve sizeOverLife = Curve::Constant(1);
    Curve alphaOverLife{{0, 1}, {0.6f, 1}, {1, 0}};
    Range angle{0, 360};
    Range spin;
    /// Turns about its own axis a second, like falling paper.
    Range flutter;
    /// Above 0, the sprite's x points along its flight and grows by the way of so many seconds.
    float stretch = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Particle {
        Vec2 position, velocity;
        float age, life, size, angle, spin, flutter;
        Color color;
        uint32_t sprite;
    };
    struct Triangle {
        Vec2 a, b, c;
        /// Of this one and all before it.
        float area;
    };

    void LateUpdate() override;
    template <class F>
    void ForEachSystem(bool withChildren, const F& action) const;
    void Start();
    void RunEmitter(float seconds);
    void LeaveBehind();
    [[nodiscard]] Vec2 PickOrigin();
    [[nodiscard]] float Pick(Range range);
    [[nodiscard]] Color ColorOf(const Particle& particle, float progress) const;

    std::vector<Particle> _particles;
    std::vector<Triangle> _triangles;
    std::minstd_rand _random;
    glm::mat3 _lastWorld{1};
    bool _isEmitting = false, _isBurstDue = false;
    /// Into the present `duration`; negative during the delay.
    float _time = 0;
    float _owed = 0;
    /// From 0 to 1, in steps that leave no clumps and no gaps among the directions of a burst.
    float _turn = 0;
};

}  // namespace QFN
