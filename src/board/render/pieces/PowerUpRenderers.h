// The renderers of the power-ups.
#pragma once

#include "board/render/TileLayerRendererBase.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Particles.h"

namespace QFN::Match3 {

/// What all power-ups can do. One that lacks a motion ignores the call.
class ISpecialTileRenderer : public TileLayerRendererBase {
public:
    static void Describe(TypeBuilder<ISpecialTileRenderer>& type);

    /// For a new tile.
    virtual void Setup() { _introCallback = {}; }
    /// It is about to be combined with another.
    virtual void PlayPreactivate() {}
    virtual void PlayFlight() {}
    virtual void PlaySwap() {}
    /// Called once, when the intro of its forming ends.
    void SetupCallbackOnIntro(std::function<void()> introCallback) { _introCallback = std::move(introCallback); }
    [[nodiscard]] Vec3 GetGlobalScale() const;

protected:
    void IntroDoneEventHandler();
    void PlaySplash();

    Ref<Particles> _splashParticleSystem;

private:
    std::function<void()> _introCallback;
};

/// A power-up that a match or a colour bomb can make.
class IFormableTileRenderer : public ISpecialTileRenderer {
public:
    static void Describe(TypeBuilder<IFormableTileRenderer>& type);

    virtual void PlayStandardFormation();
    virtual void PlayFormationByBolt();
    /// A colour bomb is about to set it off.
    void PlayBoltPreactivate() { _animator->SetTrigger("BoltComboTrigger"); }

protected:
    void OnWake() override;

    Ref<Animator> _animator;
};

class LineBreakerRenderer : public IFormableTileRenderer {};

class BombRenderer : public IFormableTileRenderer {
public:
    void PlayPreactivate() override { _animator->SetTrigger("ComboTrigger"); }
};

/// Plays its intro and splash whenever it is switched on.
class ColorBombRenderer : public ISpecialTileRenderer {
    void OnEnable() override { PlaySplash(); }
};

class PropellerLayerRenderer : public IFormableTileRenderer {
public:
    static void Describe(TypeBuilder<PropellerLayerRenderer>& type);

    void PlayPreactivate() override { _animator->SetTrigger("ComboTrigger"); }
    /// Its blades spin up out of the match: it has no splash of its own.
    void PlayStandardFormation() override {
        _animator->Play("Intro");
        _animator->Advance(0);
    }
    void PlayFormationByBolt() override {
        _animator->Play("Shaking");
        _animator->Advance(0);
    }
    void PlayFlight() override { _animator->Play("Flight"); }
    void PlaySwap() override { _animator->Play("Swap"); }
    /// At the end of its flight.
    void PlayDestroy() { _animator->SetTrigger("ExplosionTrigger"); }
    /// Back to its rest pose in Main, so that a pooled propeller starts afresh.
    void ResetSkeleton() { _animator->Rebind(); }
};

}  // namespace QFN::Match3
