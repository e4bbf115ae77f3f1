// The views of the covers, which hits peel off, and of the things that go with one hit.
#include "board/render/TileResourceSelector.h"
#include "board/render/TilesResources.h"
#include "board/render/fx/FxRenderer.h"
#include "board/render/layers/BlockerLayerView.h"
#include "board/render/layers/CoverRenderers.h"
#include "board/render/layers/LayerTypes.h"
#include "board/render/pieces/CounterRenderers.h"
#include "core/audio/AudioProxy.h"
#include "core/routines/Rx.h"
#include "log/BDebug.h"

namespace QFN::Match3 {
namespace {

using Param = TileParamEnum;
using AnimParams = TileLayerViewAnimParams;

/// A cover whose last layer goes with one effect, whether a hit takes it, the tile dies or the layer is taken off.
template <class R, Param LevelParam>
class ArmorLayerView : public BlockerViewOf<R, LevelParam> {
public:
    using BlockerViewOf<R, LevelParam>::BlockerViewOf;

private:
    // Sends destruction down the same road as removal, so whichever of the two calls comes second
    // finds the level already at 0.
    void OnDestroy(Coords coords, AnimParams) final { OnUnapply(coords); }
    /// Both arrive for one removal, and it plays once.
    void OnUnapply(Coords coords) final {
        // Below 1 there is nothing left to peel, which covers both a cover that a hit has already
        // finished and the second of the two calls.
        if (this->_prevLevel < 1) return;
        // Cleared before Peel, so a Peel that reads `_prevLevel` sees 0 here and not the old
        // level. A chain taken off at 3 therefore plays only "ChainDestroy", while one hit from 3
        // still finds 3.
        this->_prevLevel = 0;
        Peel(0, coords);
    }
    // Here `level` is what the hit leaves. The effect is spawned first, and the shake follows only
    // if the cover wants one at that level.
    void OnHit(int level, const Tile&, Coords coords) final {
        Peel(level, coords);
        if (ShakesAt(level)) this->ShakeWithSiblings();
    }

    /// Runs before the level is stored, so `_prevLevel` is the one that was hit.
    virtual void Peel(int level, Coords coords) = 0;
    // By default even the hit that takes the last layer shakes the tile; a cover overrides this to
    // hold still at some levels.
    [[nodiscard]] virtual bool ShakesAt(int level) const { return true; }
};

// The padlock is the third layer. A hit from 3 to 2 plays "LockChainRemove", and one from 2 to 1
// plays "ChainDestroy". A hit that goes from 3 straight to 0 plays both, one for each thing that
// comes off.
class ChainTileLayerView : public ArmorLayerView<ChainLayerRenderer, Param::ChainLayerCount> {
    using ArmorLayerView::ArmorLayerView;

    void Peel(int level, Coords coords) override {
        AudioProxy::PlaySound(_prevLevel == 3 ? "LockChainRemove" : "ChainDestroy");
        // The effects are listed by the level that is left, from 0 up: a chain that still has one
        // layer shows the second entry.
        SpawnFx(coords, level, {FxType::ChainRemove, FxType::ChainSecondLayerRemove, FxType::ChainThirdLayerRemove});
        // The padlock goes with its own sound, and the chain with its.
        if (level == 0 && _prevLevel == 3) AudioProxy::PlaySound("ChainDestroy");
    }
};

// Sounds the same at each layer, so only the effect tells a lost layer from the last one.
class IceCubeLayerView : public ArmorLayerView<IceCubeLayerRenderer, Param::IceLayerCount> {
    using ArmorLayerView::ArmorLayerView;

    void Peel(int level, Coords coords) override {
        AudioProxy::PlaySound("IceCubeDestroy");
        SpawnFx(coords, level,
                {FxType::IceCubeRemoval, FxType::IceCubeSecondLayerRemove, FxType::IceCubeThirdLevelRemove});
    }
};

class VaseLayerView : public ArmorLayerView<VaseLayerRenderer, Param::VaseLayerCount> {
    using ArmorLayerView::ArmorLayerView;

    void OnInstantiateView(Node& instance, const ITileLayer& layer, Vec2 cellSize) override {
        ArmorLayerView::OnInstantiateView(instance, layer, cellSize);
        // Starts in the look that ResetView gives to levels below 2, until ShowLevel passes on the
        // level of the tile.
        Renderer().ResetView(0);
    }
    void ShowLevel(int level) override { Renderer().ResetView(level); }
    void Peel(int level, Coords coords) override {
        AudioProxy::PlaySound("IceCubeDestroy");
        SpawnFx(coords, level, {FxType::VaseDestroy, FxType::VaseSecondLayerRemove, FxType::VaseThirdLayerRemove});
        // Taken off, it looks as it does when its object is taken.
        if (level == 0) Renderer().ResetView(0);
    }
    // Level 0 fails the first test, so the last hit never shakes, whatever the renderer's setting.
    // From 2 to 1 the setting decides.
    bool ShakesAt(int level) const override { return level >= 1 && Renderer().allowShakeOnHit(); }
};

// One crack serves the loss of a layer and the end alike. Its effects cover two outcomes:
// destroyed at level 0, or one layer left.
class EggLayerView : public ArmorLayerView<EggLayerRenderer, Param::EggLayerCount> {
    using ArmorLayerView::ArmorLayerView;

    void Peel(int level, Coords coords) override {
        AudioProxy::PlaySound("EggCrack");
        SpawnFx(coords, level, {FxType::EggDestroy, FxType::EggLayerRemove});
    }
};

/// A blocker whose look is a count of pictures.
template <class R>
class CounterLayerView : public BlockerViewOf<R> {
public:
    using BlockerViewOf<R>::BlockerViewOf;

private:
    /// A pooled piece comes back with the pieces of its last use: it shows none until its level is set.
    void OnInstantiateView(Node& instance, const ITileLayer& layer, Vec2 cellSize) final {
        BlockerLayerView::OnInstantiateView(instance, layer, cellSize);
        // The cast gives null for a missing renderer and for one of another type, so both end in
        // the error below. With the right one, the method returns from here once the pictures are
        // reset.
        if (auto* renderer = dynamic_cast<R*>(this->_layerRenderer.Get())) return renderer->ResetView();
        BDebug::LogError(LogCat::Match3, "Missing component {} on tile prefab: {}", RendererName(), instance.name);
    }
    void ShowLevel(int level) final { this->Renderer().UpdateView(level); }
    // A hit from 3 to 2 plays the renderer's effect, shakes the tile and shows the debris for
    // level 2. A hit from 1 to 0 does the first two, and adds the debris only for a kind that asks
    // for it.
    void OnHit(int level, const Tile&, Coords coords) final {
        this->Renderer().PlayFx();
        this->ShakeWithSiblings();
        // The debris tables have entries for levels 0 to 2 only, so a hit that leaves 3 or more
        // shows none. Level 0 has its own rule on the next line.
        if (level == 1 || level == 2) Break(level, coords);
        if (level == 0 && BreaksOnLastHit()) OnDestroy(coords, AnimParams::None);
    }
    // One sound serves every kind of counter; the kinds differ only in their Break.
    void OnDestroy(Coords coords, AnimParams) final {
        AudioProxy::PlaySound("StickerDestroy");
        Break(0, coords);
    }

    [[nodiscard]] virtual std::string_view RendererName() const = 0;
    /// Shows the debris of coming down to level 0, 1 or 2.
    virtual void Break(int level, Coords coords) = 0;
    /// Whether the hit that takes the last level shows what the destruction does, which then shows it again.
    [[nodiscard]] virtual bool BreaksOnLastHit() const { return false; }
};

class StickerLayerView : public CounterLayerView<StickerLayerRenderer> {
    using CounterLayerView::CounterLayerView;

    std::string_view RendererName() const override { return "StickerLayerRenderer"; }
    // The look comes from the level's selection and not from the tile, so the tile is not read.
    // Break reads the same selection again for its debris.
    void Setup(const Tile&) override { Renderer().Setup(_tileResourceSelector->SelectedStickerVariant); }
    void Break(int level, Coords coords) override {
        // Indexed by the level that is left, which must be 0, 1 or 2. CounterLayerView keeps to
        // that: OnHit passes 1 or 2, and OnDestroy passes 0.
        constexpr FxType ByLevel[] = {FxType::StickerRemove, FxType::StickerSecondLayerRemove,
                                      FxType::StickerThirdLayerRemove};
        // The effect takes its skin as a plain number, which makes the debris match the sticker
        // that it comes from.
        const int skin = int(_tileResourceSelector->SelectedStickerVariant.Skin);
        _fxRenderer->SpawnSingleAnimatorEffectWithCustomParameters(coords, ByLevel[level], {.skin = skin}, 3);
    }
};

class ColorCrateLayerView : public CounterLayerView<ColorCrateLayerRenderer> {
    using CounterLayerView::CounterLayerView;

    std::string_view RendererName() const override { return "ColorCrateLayerRenderer"; }
    // The kind of the tile decides both the pictures and the colour of the debris. The colour is
    // kept because Break gets no tile to look it up with, so Setup has to run before the first
    // Break.
    void Setup(const Tile& tile) override {
        const ColorCrateViewData data = _tilesResources->GetDataForColorCrate(tile.Kind);
        _expColor = data.ExplosionColor;
        Renderer().SetData(data);
    }
    void Break(int level, Coords coords) override {
        constexpr FxType ByLevel[] = {FxType::ColorCrateDestroy, FxType::ColorCrateSecondLayerRemove,
                                      FxType::ColorCrateThirdLayerRemove};
        _fxRenderer->SpawnSingleAnimatorEffectWithCustomParameters(coords, ByLevel[level], {.col = _expColor}, 1);
    }
    // On a hit from 1 to 0, OnHit goes on into OnDestroy, so the crate sounds and bursts with the
    // hit itself.
    bool BreaksOnLastHit() const override { return true; }

    Color _expColor;
};

// Needs no Setup of its own: nothing about its look depends on the tile or on the level's
// selection, only on the count.
class WatermelonLayerView : public CounterLayerView<WatermelonLayerRenderer> {
    using CounterLayerView::CounterLayerView;

    std::string_view RendererName() const override { return "WatermelonLayerRenderer"; }
    void Break(int level, Coords coords) override {
        SpawnFx(coords, level,
                {FxType::WatermelonDestroy, FxType::WatermelonSecondLayerRemove, FxType::WatermelonThirdLayerRemove});
    }
};

class FlowerPotLayerView : public BlockerViewOf<FlowerPotLayerRenderer, Param::FlowerPotLayerCount> {
    using BlockerViewOf::BlockerViewOf;

    void OnHit(int level, const Tile&, Coords coords) override {
        // Only the step down to 1 is shown here, when the seedling becomes a flower. A hit from 3
        // to 2 passes unseen, and a hit to 0 is left to OnDestroy.
        if (level != 1) return;
        Renderer().PlayReveal();
        SpawnFx(coords, FxType::FlowerPotLayerRemove);
        AudioProxy::PlaySound("FlowerPotGrassDestroy");
    }
    void OnDestroy(Coords coords, AnimParams) override {
        // The pot goes at once: its burst shows the rest.
        Renderer().Hide();
        AudioProxy::PlaySound("FlowerPotDestroy");
        SpawnFx(coords, FxType::FlowerPotDestroy);
    }
};

class FrameLayerView : public BlockerViewOf<FrameLayerRenderer> {
    using BlockerViewOf::BlockerViewOf;

    void OnHit(int level, const Tile&, Coords coords) override {
        Break(coords);
        // The animal is moved from a callback handed to the shake, and not directly, since the
        // shake works on the tile's layers at the same time.
        ShakeWithSiblings([this, level] {
            // The animal belongs to another layer of the tile, so it is looked up through the
            // common parent. The instance is tested inside the callback because it may be gone by
            // then, and a frame without an animal is left as it is.
            auto* animal = _instance ? _instance->Parent()->GetInChildren<AnimalLayerRenderer>() : nullptr;
            if (animal) animal->AdjustPositionForOneFrameAnimal(level);
        });
    }
    void OnDestroy(Coords coords, AnimParams) override { Break(coords); }
    void Break(Coords coords) const {
        AudioProxy::PlaySound("FrameDestroy");
        SpawnFx(coords, FxType::FrameRemoval);
    }
};

class AnimalLayerView : public BlockerViewOf<AnimalLayerRenderer> {
    using BlockerViewOf::BlockerViewOf;

    void Setup(const Tile& tile) override {
        // Init comes first: it brings in the animal that the next two calls animate and move.
        Renderer().Init(_tileResourceSelector->SelectedAnimalPrefab());
        Renderer().AnimateAppear();
        // The tile's AdjacentHp stands for the sheets of the frame. An animal that is created when
        // only one is left thus starts in its lower place, without waiting for a hit.
        Renderer().AdjustPositionForOneFrameAnimal(tile.GetParam(Param::AdjacentHp));
    }
    void OnDestroy(Coords, AnimParams) override { Renderer().AnimateHide(); }
    void OnUnapply(Coords) override { Renderer().AnimateHide(); }
};

// `_appeared` is set by Setup and taken by the first call that makes the dune sink, so destruction
// and removal together sink it once.
class SandLayerView : public BlockerViewOf<SandLayerRenderer, Param::None> {
    using BlockerViewOf::BlockerViewOf;

    void Setup(const Tile&) override {
        _appeared = true;
        Renderer().OnInstantiated();
    }
    /// Blown away, it only sinks; the puff of sand is for a layer that is lifted off.
    void OnDestroy(Coords, AnimParams) override {
        // The order of the tests matters: a layer that is not applied returns before the flag is
        // taken, so a later removal can still sink the dune.
        if (!Applied() || !std::exchange(_appeared, false)) return;
        // The callback from BlockRelease goes to the renderer, which calls it once the dune has
        // sunk, or at once if it is out of sight.
        Renderer().PlayDisappear(BlockRelease());
    }
    void OnUnapply(Coords coords) override {
        if (!std::exchange(_appeared, false)) return;
        SpawnFx(coords, FxType::SandRemove);
        // The empty callback means that nothing waits for the end of this sinking.
        Renderer().PlayDisappear({});
    }

    bool _appeared = true;
};

class MoneyBagLayerView : public BlockerViewOf<MoneyBagLayerRenderer, Param::None> {
    using BlockerViewOf::BlockerViewOf;

    void OnInstantiateView(Node& instance, const ITileLayer& layer, Vec2 cellSize) override {
        BlockerLayerView::OnInstantiateView(instance, layer, cellSize);
        // Enables the skeleton for each new instance, so one that an earlier use left disabled
        // shows again.
        Renderer().Activate();
    }
    void Setup(const Tile&) override { Renderer().PLayAppear(); }
    void OnDestroy(Coords coords, AnimParams) override {
        SpawnFx(coords, FxType::MoneyBagDestroy);
        // The renderer has to call this back in the end, since it was given the release to finish.
        Renderer().PlayDestroy(BlockRelease());
    }
};

class PinataLayerView : public BlockerViewOf<PinataLayerRenderer, Param::None> {
    using BlockerViewOf::BlockerViewOf;

    void Setup(const Tile&) override { Renderer().PlayIdle(); }
    void OnDestroy(Coords coords, AnimParams) override {
        // With the default of 0.25 the sound trails the effect a little; a delay of 0 or less
        // plays it at once, without a timer.
        if (Renderer().SoundDelay() > 0) {
            // The timer is tied to the renderer, and its lambda captures nothing, so it does not
            // touch this view when it fires.
            Rx::Invoke(&Renderer(), Renderer().SoundDelay(), [] { AudioProxy::PlaySound("PinataDestroy"); });
        } else {
            AudioProxy::PlaySound("PinataDestroy");
        }
        _fxRenderer->SpawnSingleAnimatorEffect(coords, FxType::PinataRemoval, 3);
        // The renderer calls back at the end of the burst or when it is switched off earlier, so
        // the release does not hang on the animation alone.
        Renderer().PlayDestroy(BlockRelease());
    }
};

// Pairs each layer state with the function that makes its view. A new cover needs its line here,
// or CoverViews will not offer it.
constexpr LayerViewMaker Views[] = {
    {TileLayerState::Chained, Make<ChainTileLayerView>},
    {TileLayerState::IceCube, Make<IceCubeLayerView>},
    {TileLayerState::Vase, Make<VaseLayerView>},
    {TileLayerState::Egg, Make<EggLayerView>},
    {TileLayerState::Sticker, Make<StickerLayerView>},
    {TileLayerState::ColorCrate, Make<ColorCrateLayerView>},
    {TileLayerState::Watermelon, Make<WatermelonLayerView>},
    {TileLayerState::FlowerPot, Make<FlowerPotLayerView>},
    {TileLayerState::Frame, Make<FrameLayerView>},
    {TileLayerState::Animal, Make<AnimalLayerView>},
    {TileLayerState::Sand, Make<SandLayerView>},
    {TileLayerState::MoneyBag, Make<MoneyBagLayerView>},
    {TileLayerState::Pinata, Make<PinataLayerView>},
};

}  // namespace

// The span points into a constant table of static lifetime, so callers may keep it.
std::span<const LayerViewMaker> CoverViews() { return Views; }

}  // namespace QFN::Match3
