#pragma once

#include "board/render/TileLayerState.h"
#include "core/context/ContextedList.h"
#include "match3/model/BoardMask.h"
#include "match3/model/ColorSlots.h"
#include "match3/model/TileFactory.h"

namespace QFN {
class Node;
}

namespace QFN::Match3 {

class TilesResources;

/// One kind of layer. It holds nothing of any tile: the level's one list of them serves all.
class ITileLayer {
public:
    virtual ~ITileLayer() = default;

    [[nodiscard]] virtual TileLayerState State() const = 0;
    /// Lower is further back.
    [[nodiscard]] virtual int CurrentOrder() const = 0;
    /// Whether a tile in that state shows this layer.
    [[nodiscard]] virtual bool IsRenderer(TileLayerState layerState) const = 0;
    /// Turns and sizes the layer's visual object.
    virtual void ConfigurateRenderer(const Tile& tile, Node& rendererTransform) const = 0;
};

/// A layer is shown while the tile's state shares a bit with its own, and lies flat, one tile large.
class TileLayerBase : public ITileLayer, public IContextInitializable {
public:
    void InitializeByContext(IContext& context) override;

    [[nodiscard]] int CurrentOrder() const final { return _currentOrder; }
    [[nodiscard]] bool IsRenderer(TileLayerState layerState) const final { return IsCondition(layerState); }
    void ConfigurateRenderer(const Tile& tile, Node& rendererTransform) const override;

protected:
    [[nodiscard]] virtual bool IsCondition(TileLayerState state) const { return HasAny(state, State()); }
    /// The base frame, then a square of so many tiles.
    void Enlarge(Node& rendererTransform, float tiles) const;

    Service<TilesResources> _tilesResources;

private:
    int _currentOrder = 0;
};

/// The layer of one bit.
template <TileLayerState S>
class TileLayerOf : public TileLayerBase {
public:
    [[nodiscard]] TileLayerState State() const final { return S; }
};

/// Shown while the tile's state has `S` and not `Without`.
template <TileLayerState S, TileLayerState Without>
class ExclusiveTileLayer : public TileLayerOf<S> {
protected:
    [[nodiscard]] bool IsCondition(TileLayerState state) const final { return (state & (S | Without)) == S; }
};

/// A layer whose art reaches past its cell.
template <TileLayerState S, float Tiles>
class LargeTileLayer : public TileLayerOf<S> {
public:
    void ConfigurateRenderer(const Tile&, Node& rendererTransform) const final {
        this->Enlarge(rendererTransform, Tiles);
    }
};

class NormalTileLayer final : public ExclusiveTileLayer<TileLayerState::Normal, TileLayerState::Ticking> {};
class HorizontalBreakerTileLayer final : public TileLayerOf<TileLayerState::HorizontalLb> {};
/// The horizontal art, turned upright.
class VerticalBreakerTileLayer final : public TileLayerOf<TileLayerState::VerticalLb> {
public:
    void ConfigurateRenderer(const Tile& tile, Node& rendererTransform) const override;
};
class BombTileLayer final : public TileLayerOf<TileLayerState::Bomb> {};
class ColorBombTileLayer final : public TileLayerOf<TileLayerState::ColorBomb> {};
class StickerTileLayer final : public TileLayerOf<TileLayerState::Sticker> {};
class FrameTileLayer final : public TileLayerOf<TileLayerState::Frame> {};
class DropItemTileLayer final : public TileLayerOf<TileLayerState::DropItem> {};
class LitterItemTileLayer final : public LargeTileLayer<TileLayerState::Litter, 2.0f> {};
class ChainItemTileLayer final : public TileLayerOf<TileLayerState::Chained> {};
class BlinkingTileLayer final : public TileLayerOf<TileLayerState::Blinking> {};
class TornadoTileLayer final : public TileLayerOf<TileLayerState::Tornado> {};
/// A timer without a colour; a coloured one is `NormalAndTickingTileLayer`.
class TickingTileLayer final : public ExclusiveTileLayer<TileLayerState::Ticking, TileLayerState::Normal> {
public:
    /// What a ticking tile that is spawned without a count starts from.
    static constexpr int MAX_TICKING_TIMER = TileFactory::MaxTickingTimer;

    void ConfigurateRenderer(const Tile&, Node& rendererTransform) const override { Enlarge(rendererTransform, 2); }
};
class PinataTileLayer final : public TileLayerOf<TileLayerState::Pinata> {};
class AnimalTileLayer final : public TileLayerOf<TileLayerState::Animal> {};
class IceCubeTileLayer final : public LargeTileLayer<TileLayerState::IceCube, 1.5f> {};
class SandTileLayer final : public TileLayerOf<TileLayerState::Sand> {};
/// A coloured piece with a timer, drawn as one.
class NormalAndTickingTileLayer final : public TileLayerBase {
public:
    [[nodiscard]] TileLayerState State() const override { return LayerSets::NormalAndTicking; }

protected:
    [[nodiscard]] bool IsCondition(TileLayerState state) const override {
        return DoesInclude(state, LayerSets::NormalAndTicking);
    }
};
class ColorCrateTileLayer final : public TileLayerOf<TileLayerState::ColorCrate> {};
class WatermelonTileLayer final : public TileLayerOf<TileLayerState::Watermelon> {};
class VaseTileLayer final : public LargeTileLayer<TileLayerState::Vase, 1.5f> {};
/// A bag inside a vase waits for the vase to break.
class MoneyBagTileLayer final : public ExclusiveTileLayer<TileLayerState::MoneyBag, TileLayerState::Vase> {
public:
    void ConfigurateRenderer(const Tile&, Node& rendererTransform) const override { Enlarge(rendererTransform, 1.5f); }
};
class PenguinTileLayer final : public LargeTileLayer<TileLayerState::Penguin, 1.5f> {};
class EggTileLayer final : public TileLayerOf<TileLayerState::Egg> {};
class BirdTileLayer final : public TileLayerOf<TileLayerState::Bird> {};
class SheepTileLayer final : public TileLayerOf<TileLayerState::Sheep> {};
class BananaTileLayer final : public TileLayerOf<TileLayerState::Banana> {};
class MonkeyTileLayer final : public TileLayerOf<TileLayerState::Monkey> {};
class SkunkTileLayer final : public TileLayerOf<TileLayerState::Skunk> {};
class GameEventLabelTileLayer final : public TileLayerOf<TileLayerState::GameEventLabel> {};
class HenTileLayer final : public TileLayerOf<TileLayerState::Hen> {};
class ChickenTileLayer final : public TileLayerOf<TileLayerState::Chicken> {};
class HiveTileLayer final : public TileLayerOf<TileLayerState::Hive> {};
class BeeTileLayer final : public TileLayerOf<TileLayerState::Bee> {};
class MoleTileLayer final : public LargeTileLayer<TileLayerState::Mole, 2.0f> {};
class SquidTileLayer final : public TileLayerOf<TileLayerState::Squid> {
public:
    static constexpr int MAX_SUBITEMS_COUNT = SquidSlots.Count;
    static constexpr ColorSlots Slots = SquidSlots;
};
class VaduHatLabelTileLayer final : public TileLayerOf<TileLayerState::StealingHatLabel> {};
class ToadTileLayer final : public TileLayerOf<TileLayerState::Toad> {};
class MagicHatTileLayer final : public TileLayerOf<TileLayerState::MagicHat> {};
class PropellerTileLayer final : public TileLayerOf<TileLayerState::Propeller> {};
class BowlingTileLayer final : public TileLayerOf<TileLayerState::Bowling> {};
class BushTileLayer final : public TileLayerOf<TileLayerState::Bush> {};
class SodaTileLayer final : public TileLayerOf<TileLayerState::Soda> {
public:
    static constexpr ColorSlots Slots = SodaSlots;
};
class SafeTileLayer final : public TileLayerOf<TileLayerState::Safe> {};
class FlowerPotTileLayer final : public TileLayerOf<TileLayerState::FlowerPot> {};
class IceBarTileLayer final : public TileLayerOf<TileLayerState::IceBar> {
public:
    /// The longest bar: a side of the largest board.
    static constexpr int MAX_LENGTH = MaxBoardSide;
};
class DynamiteBoxTileLayer final : public TileLayerOf<TileLayerState::DynamiteBox> {
public:
    static constexpr ColorSlots Slots = DynamiteBoxSlots;
};
class GiantPinataTileLayer final : public TileLayerOf<TileLayerState::GiantPinata> {};
class MetalBarTileLayer final : public TileLayerOf<TileLayerState::MetalBar> {
public:
    static constexpr int MAX_LENGTH = MaxBoardSide;
};
class ShelfTileLayer final : public TileLayerOf<TileLayerState::Shelf> {};
class JellyFishTileLayer final : public TileLayerOf<TileLayerState::JellyFish> {};
class GoldenScarabTileLayer final : public TileLayerOf<TileLayerState::GoldenScarab> {};
class GondolaTileLayer final : public TileLayerOf<TileLayerState::Gondola> {};
class TukTukTileLayer final : public TileLayerOf<TileLayerState::TukTuk> {};

/// Every layer but `Undefined`, and the coloured ticking piece. Resolved from the level's context.
using TileLayerList = ContextedList<ITileLayer>;
[[nodiscard]] std::shared_ptr<TileLayerList> MakeTileLayers();

}  // namespace QFN::Match3
