// The renderers of the covers and of the things that take one cell and do not live.
#pragma once

#include "board/render/ViewData.h"
#include "board/render/layers/RiggedLayerRenderer.h"
#include "engine/animation/Particles.h"
#include "engine/scene/Template.h"
#include "engine/ui/Image.h"

namespace QFN {
class SetMaterialPropertySlider;
}

namespace QFN::Match3 {

// These are all in their templates.
/// Up to three chains; a count beyond that is a fault of the level, and keeps the last look.
class ChainLayerRenderer : public RiggedLayerRenderer {
public:
    void SetLayer(int level) override;
};

class IceCubeLayerRenderer : public RiggedLayerRenderer {};
class FrameLayerRenderer : public RiggedLayerRenderer {};
class EggLayerRenderer : public RiggedLayerRenderer {};

/// Its look at each level is an animation of its one skeleton: whole, cracked, and cracked again.
class VaseLayerRenderer : public TileLayerRendererBase {
public:
    static void Describe(TypeBuilder<VaseLayerRenderer>& type);

    /// 3 and above whole, 2 cracked, below that cracked again.
    void ResetView(int layer);
    /// Its look starts over.
    void PlayTapFeedback(ITileLayerView* layerView) override;
    /// Calls back at the end of its destruction, or at once without one.
    void PlayDestroy(std::function<void()> onDone);

    /// Whether the tile shakes when the vase loses a layer but not its last.
    [[nodiscard]] bool allowShakeOnHit() const { return _allowShakeOnHit; }

private:
    void OnDestroyEnded(const TrackEntry& entry);

    Ref<Rig> _sk;
    std::string _idleAnimLayer3 = "Idle";
    std::string _idleAnimLayer2 = "Match";
    std::string _idleAnimLayer1 = "Match2";
    std::string _destroyAnim = "Destroy";
    bool _idleLooping = false;
    bool _allowShakeOnHit = true;
    std::function<void()> _currentDestroyCallback;
};

/// A dune that rises over its tile, and sinks away as it is cleared. Its mask is how much of the picture shows.
class SandLayerRenderer : public TileLayerRendererBase {
public:
    static void Describe(TypeBuilder<SandLayerRenderer>& type);

    /// When its view takes it for a layer that has yet to be shown.
    void OnInstantiated();
    void PlayAppear();
    /// Calls back once it has sunk, or at once where it is not in sight.
    void PlayDisappear(std::function<void()> onDone);
    void PlayPreview() override;

protected:
    void OnWake() override;
    void OnDisable() override;

private:
    void SetMask(float value);
    void Rise(bool wasRunning);
    void Sink();
    void Finish();

    std::string _showSfxUid;
    std::string _hideSfxUid;
    Ref<Node> _animatedRoot;
    /// How much of the sand shows, from 0 to 1, in a property of its picture's material.
    Ref<SetMaterialPropertySlider> _maskController;
    float _showAnimDuration = 0.9f;
    Tween _appearAnim;
    bool _autoPlayAppear = true;
    std::function<void()> _currentHideCallback;
    bool _wasShowCanceled = false;
};

/// A bag that bursts open: it is gone before its burst has ended. One skeleton plays all of it.
class MoneyBagLayerRenderer : public TileLayerRendererBase {
public:
    static void Describe(TypeBuilder<MoneyBagLayerRenderer>& type);

    void Activate() { _sk->SetEnabled(true); }
    void PLayAppear();
    void PlayIdle();
    void PlayTapFeedback(ITileLayerView* layerView) override;
    void PlayDestroy(std::function<void()> onDone);

private:
    Ref<Rig> _sk;
    std::string _idleName = "Idle";
    std::string _appearName = "Appear";
    std::string _matchName = "Match";
    std::string _tapFeedbackName = "Tap";
    std::string _destroySoundUid;
    float _diappearAnimCutoffRatio = 0.7f;
};

/// One skeleton, which idles and bursts.
class PinataLayerRenderer : public TileLayerRendererBase {
public:
    static void Describe(TypeBuilder<PinataLayerRenderer>& type);

    void PlayIdle();
    /// Its view's sound waits so long after the effect of its end.
    [[nodiscard]] float SoundDelay() const { return _animalSoundDelay; }
    /// Calls back at the end of the burst, or when the object is switched off before that.
    void PlayDestroy(std::function<void()> onDone);

protected:
    void OnDisable() override;

private:
    void OnAnimationComplete(const TrackEntry& entry);
    void CallOnDestroyCallback();

    Ref<Rig> _sk;
    float _animalSoundDelay = 0.25f;
    std::string _idleAnimName;
    std::string _destroyAnimName;
    std::function<void()> _currentOnDestroyCallback;
    bool _isListening = false;
};

class DropItemLayerRenderer : public TileLayerRendererBase {};
class TornadoLayerRenderer : public TileLayerRendererBase {};
class VaduHatLayerRenderer : public TileLayerRendererBase {};

/// The mark of a live event on a tile. Its view shows the event's icon in it.
class GameEventLabelLayerRenderer : public TileLayerRendererBase {};

/// A litter item in the look that the level has chosen. The removal effect carries one too, for the colour of its bits.
class LitterRenderer : public RiggedLayerRenderer {
public:
    static void Describe(TypeBuilder<LitterRenderer>& type);

    /// Pictures, particles and skin of the look, and the idle.
    void Setup(const LitterRenderVariant& renderVariant);
    /// At rest and out of sight, until the next Setup.
    void ResetRenderer();

protected:
    void OnDestroyAnimationEnded() override;

private:
    [[nodiscard]] const std::vector<Color>& ParticleColors(LitterSkin skin) const;
    [[nodiscard]] const std::string& SkinName(LitterSkin skin) const;

    Ref<Image> _fullSpriteRenderer;
    /// One for each of the look's parts.
    std::vector<Ref<Image>> _partsSpriteRenderers;
    /// They take the colours of the look's family.
    Ref<Particles> _skinParticles;
    std::vector<Color> _particlesGreen;
    std::vector<Color> _particlesPurple;
    std::vector<Color> _particlesYellow;
    std::string _skinNameGreen = "GreenWithPattern";
    std::string _skinNamePurple = "PurpleWithPattern";
    std::string _skinNameYellow = "YellowWithPattern";
};

/// A seedling until its last layer, and then a flower.
class FlowerPotLayerRenderer : public RiggedLayerRenderer {
public:
    static void Describe(TypeBuilder<FlowerPotLayerRenderer>& type);

    void SetLayer(int level) override;
    void PlayReveal();

private:
    [[nodiscard]] std::string IdleName() const override;
};

/// Holds a copy of the animal that the level has chosen.
class AnimalLayerRenderer : public TileLayerRendererBase {
public:
    void Init(const Asset<Template>& animalTemplate);
    void AnimateAppear();
    /// The layer goes at once, so a stand-in ducks away where it was.
    void AnimateHide();
    /// The animal sits lower in a frame that is down to its last sheet.
    void AdjustPositionForOneFrameAnimal(int frameSheets);
    void PlayVisitorPreview() override;

private:
    Asset<Template> _animalTemplate;
    Ref<Rig> _animal;
};

}  // namespace QFN::Match3
