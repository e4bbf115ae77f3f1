// The views of the creatures, and of what they live in.
#include "board/render/fx/FxRenderer.h"
#include "board/render/layers/BlockerLayerView.h"
#include "board/render/layers/CreatureRenderers.h"
#include "board/render/layers/LayerTypes.h"

namespace QFN::Match3 {
namespace {

using Param = TileParamEnum;
using AnimParams = TileLayerViewAnimParams;

/// What comes out of another piece: it can be applied hidden and shown later, and an effect carries it off.
template <class R>
class OffspringLayerView : public BlockerViewOf<R, Param::None>, public IAlwaysApplicableTileView {
public:
    using BlockerViewOf<R, Param::None>::BlockerViewOf;

private:
    // Sealed here, so a view built on this one adds its own work for a tile in Apply, as
    // SkinnedLayerView does.
    void Setup(const Tile&) final { this->ProcessRendererVisibilityOnInstantiateView(); }
    // The renderer is only hidden. Its PlayDestroy is not called and no release is blocked, since
    // the effect that carries the piece off shows the rest.
    void OnDestroy(Coords, AnimParams) final { this->Renderer().Hide(); }
};

// One view serves bees and chickens alike: it needs nothing of their renderers beyond what
// SkinnedLayerRenderer declares.
class SkinnedLayerView : public OffspringLayerView<SkinnedLayerRenderer>, public ITileLayerViewSkin {
    using OffspringLayerView::OffspringLayerView;

    // The skin is read from the tile anew with each Apply, after the base has done its part, so a
    // view applied to another tile does not keep the old look.
    void Apply(const Tile& tile, Coords coords, Node& container, const TileLayerViews& views, bool isVisible) override {
        OffspringLayerView::Apply(tile, coords, container, views, isVisible);
        Renderer().SetCurrentSkinIndex(tile.GetParam(Param::Skin));
    }
    // Gives 0 while there is no renderer, which a caller cannot tell from the first skin.
    int SkinIndex() const override { return _layerRenderer ? Renderer().CurrentSkinIndex() : 0; }
};

using BananaLayerView = OffspringLayerView<BananaLayerRenderer>;
using BirdLayerView = OffspringLayerView<BirdLayerRenderer>;
using BeeLayerView = SkinnedLayerView;
using ChickenLayerView = SkinnedLayerView;

/// Takes every change of its tile for a hit, since a hit costs it nothing.
template <class R, Param LevelParam>
class EnduringLayerView : public BlockerViewOf<R, LevelParam> {
public:
    using BlockerViewOf<R, LevelParam>::BlockerViewOf;

private:
    // The base takes in the new level first, then the hit plays. The level is not compared with
    // the old one, so a hit that leaves it unchanged is still seen. A change without coordinates
    // is no hit and only updates the state.
    void ChangeSheetLevel(int newLevel, const Tile& tile, std::optional<Coords> coords) final {
        BlockerLayerView::ChangeSheetLevel(newLevel, tile, coords);
        if (coords) this->Renderer().PlayHit();
    }
};

using HiveLayerView = EnduringLayerView<HiveLayerRenderer, Param::BeeHiveOutOfBeesFlag>;
using MagicHatLayerView = EnduringLayerView<MagicHatLayerRenderer, Param::MagicHatOutOfRabbitsFlag>;

// It follows no level parameter, so any change that comes with coordinates makes the toad react.
class ToadLayerView : public EnduringLayerView<ToadLayerRenderer, Param::None> {
    using EnduringLayerView::EnduringLayerView;

    // The width alone is passed, because the renderer spreads the toad over a square: a piece of 2
    // by 2 passes 2.
    void Setup(const Tile& tile) override { Renderer().Setup(SizeOf(tile).X); }
};

class HenLayerView : public BlockerViewOf<HenLayerRenderer> {
    using BlockerViewOf::BlockerViewOf;

    void Setup(const Tile&) override { ProcessRendererVisibilityOnInstantiateView(); }
};

class MoleLayerView : public BlockerViewOf<MoleLayerRenderer> {
    using BlockerViewOf::BlockerViewOf;

    /// Three skins in three moods.
    static constexpr int Looks = 9;

    // The look follows from the tile's id, so the same tile gets the same one each time. Id 14
    // gives index 5, which the renderer reads as mood 2 (5 mod 3) of skin 1 (5 div 3).
    void Setup(const Tile& tile) override { Renderer().SetCurrentSkinIndex(tile.Id % Looks); }
};

class MonkeyLayerView : public BlockerViewOf<MonkeyLayerRenderer, Param::RestoresCount> {
    using BlockerViewOf::BlockerViewOf;

    void OnHit(int, const Tile&, Coords) override { Renderer().PlayHit(); }
};

class SheepLayerView : public BlockerViewOf<SheepLayerRenderer> {
    using BlockerViewOf::BlockerViewOf;

    void OnHit(int, const Tile&, Coords) override { Renderer().PlayHit(); }
    // The overload with coordinates is needed here, since the sheep runs off the side of the board
    // nearer to its cell. The release is handed over as the callback for its end.
    void OnDestroy(Coords coords, AnimParams) override { Renderer().PlayDestroy(coords, BlockRelease()); }
};

class PenguinLayerView : public BlockerViewOf<PenguinLayerRenderer, Param::None> {
    using BlockerViewOf::BlockerViewOf;

    // The end is left wholly to the effect; the renderer is told nothing.
    void OnDestroy(Coords coords, AnimParams) override { SpawnFx(coords, FxType::PenguinDestroy); }
};

class SkunkLayerView : public BlockerViewOf<SkunkLayerRenderer, Param::None>, public ITileHitter {
    using BlockerViewOf::BlockerViewOf;

    // Deliberately empty as an override: the base's handling of a destruction does not run for
    // this piece.
    void OnDestroy(Coords, AnimParams) override {}
    // The callback goes with the effect that flies to the target. The renderer's own animation
    // runs beside it and reports nothing back.
    void PlayHitTileAtPos(Coords from, Coords target, std::function<void()> callback) override {
        Renderer().PlayHit();
        _fxRenderer->SpawnSkunkFx(from, target, std::move(callback));
    }
};

constexpr LayerViewMaker CreatureMakers[] = {
    {TileLayerState::Banana, Make<BananaLayerView>}, {TileLayerState::Bird, Make<BirdLayerView>},
    {TileLayerState::Bee, Make<BeeLayerView>},       {TileLayerState::Chicken, Make<ChickenLayerView>},
    {TileLayerState::Hive, Make<HiveLayerView>},     {TileLayerState::MagicHat, Make<MagicHatLayerView>},
    {TileLayerState::Toad, Make<ToadLayerView>},     {TileLayerState::Hen, Make<HenLayerView>},
    {TileLayerState::Mole, Make<MoleLayerView>},     {TileLayerState::Monkey, Make<MonkeyLayerView>},
    {TileLayerState::Sheep, Make<SheepLayerView>},   {TileLayerState::Penguin, Make<PenguinLayerView>},
    {TileLayerState::Skunk, Make<SkunkLayerView>},
};

}  // namespace

// The span points into a constant with static storage, so it stays valid after the call.
std::span<const LayerViewMaker> CreatureViews() { return CreatureMakers; }

}  // namespace QFN::Match3
