// The renderers of the covers and of the things that take one cell and do not live.
#pragma once

#include "engine/scene/Template.h"
#include "engine/ui/Image.h"
#include "match3/render/ViewData.h"
#include "match3/render/layers/RiggedLayerRenderer.h"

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

class VaseLayerRenderer : public RiggedLayerRenderer {
public:
    static void Describe(TypeBuilder<VaseLayerRenderer>& type);

    /// Whether the tile shakes when the vase loses a layer but not its last.
    [[nodiscard]] bool AllowShakeOnHit() const { return _allowShakeOnHit; }

private:
    bool _allowShakeOnHit = true;
};

class SandLayerRenderer : public RiggedLayerRenderer {};
class MoneyBagLayerRenderer : public RiggedLayerRenderer {};
class PinataLayerRenderer : public RiggedLayerRenderer {};
class DropItemLayerRenderer : public TileLayerRendererBase {};
class TornadoLayerRenderer : public TileLayerRendererBase {};
class VaduHatLayerRenderer : public TileLayerRendererBase {};

/// The mark of a live event on a tile.
class GameEventLabelLayerRenderer : public TileLayerRendererBase {
public:
    /// Shows the icon of the current event, where one of the children has it.
    void OnSpawn();
};

class LitterRenderer : public RiggedLayerRenderer {
public:
    static void Describe(TypeBuilder<LitterRenderer>& type);

    void Setup(const LitterRenderVariant& renderVariant) { _fullSpriteRenderer->sprite = renderVariant.FullSprite; }

private:
    Ref<Image> _fullSpriteRenderer;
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
