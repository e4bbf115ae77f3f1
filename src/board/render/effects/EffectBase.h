// What the board's pooled effects share, and those whose whole work is to read their parameters. Each sits on the root
// of its template. Going back to the pool ends its tweens and routines, rewinds its animators and clears its particles.
#pragma once

#include <span>

#include "core/scene/ActivePoolItem.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Particles.h"
#include "engine/runtime/Signal.h"
#include "match3/model/TileTypes.h"

namespace QFN {
class Image;
class ParticleSystemEmitterSizeScaler;
class SpriteRenderer;
}  // namespace QFN

namespace QFN::Match3 {

/// A caller fills only what the effect reads.
struct FxOptionalParameters {
    Color col = Color::Clear();
    /// A skin of the template or, for the squid, a size.
    int skin = 0;
    /// A size in cells.
    int x = 0;
    int y = 0;
};

void SetStartColor(std::span<const Ref<Particles>> systems, Color color);

/// Returns the effect to its pool.
void ReleaseEffect(const Component& effect);

/// Calls the callback, if there is one, and forgets it.
void InvokeOnce(std::function<void()>& callback);

class ConfigurableEffectBase : public ActivePoolItem {
public:
    void OnRelease() override;

    /// Once for each use, after the spawn.
    virtual void ApplyParameters(FxOptionalParameters prm) {}

    /// A listener hears only the next release.
    Signal<> OnReleaseEvent;
};

/// Sizes its emitters for a piece of `x` by `y` cells.
class ScaleableEffect : public ConfigurableEffectBase {
public:
    static void Describe(TypeBuilder<ScaleableEffect>& type);

    void ApplyParameters(FxOptionalParameters prm) override;

private:
    Ref<ParticleSystemEmitterSizeScaler> _scaler;
};

/// Shows the particles for a squid of the size `skin`.
class SquidDestroyEffect : public ConfigurableEffectBase {
public:
    static void Describe(TypeBuilder<SquidDestroyEffect>& type);

    void ApplyParameters(FxOptionalParameters prm) override;

private:
    /// From the size 1.
    std::vector<Ref<Node>> _particlesBySizeList;
};

/// A splash that plays once. One that is only particles needs no animator.
class SingleAnimatorEffect : public ActivePoolItem {
public:
    static void Describe(TypeBuilder<SingleAnimatorEffect>& type);

    void OnInstantiate() override;
    void OnSpawn() override;
    void OnRelease() override;
    virtual void ApplyParameters(FxOptionalParameters prm) {}

    /// For the end of the clip: a finished effect need not animate until its release.
    void DisableEffect();
    /// Makes the playing clip last that long.
    void SetupAnimDuration(float animDuration);

private:
    /// Switches the animator on at each spawn, for a clip that calls DisableEffect.
    bool useEnableDisableVersion = false;
    Ref<Animator> _animator;
};

class SingleAnimatorEffectWithColoredParticles : public SingleAnimatorEffect {
public:
    static void Describe(TypeBuilder<SingleAnimatorEffectWithColoredParticles>& type);

    void ApplyParameters(FxOptionalParameters prm) override { SetStartColor(_particleSystems, prm.col); }

private:
    std::vector<Ref<Particles>> _particleSystems;
};

/// Throws splinters or stones, by the `StickerSkin` in `skin`.
class SingleAnimatorEffectSticker : public SingleAnimatorEffect {
public:
    static void Describe(TypeBuilder<SingleAnimatorEffectSticker>& type);

    void ApplyParameters(FxOptionalParameters prm) override;

private:
    std::vector<Ref<Node>> _crateParticles, _slateParticles;
};

/// Lists the parts of an effect that take a tile's colour.
class EffectDisplayStateConfiguratorComponent : public Component {
public:
    static void Describe(TypeBuilder<EffectDisplayStateConfiguratorComponent>& type);

    void SetParticlesColor(Color color) { SetStartColor(_particles, color); }
    void SetSpritesColor(Color color);

private:
    std::vector<Ref<Particles>> _particles;
    std::vector<Ref<SpriteRenderer>> _sprites;
    std::vector<Ref<Image>> _images;
};

/// Switches off the animator of a tile that has been resting for a while.
class TileContainerMainAnimBehaviour : public StateBehaviour {
public:
    void OnStateEnter(Animator&) override { _timer = CheckPeriod; }
    void OnStateUpdate(Animator& animator, float seconds) override;
    void OnStateExit(Animator&) override { _timer = Idle; }

private:
    static constexpr float CheckPeriod = 5;
    static constexpr float Idle = -1;

    float _timer = Idle;
};

}  // namespace QFN::Match3
