/*
 * Creates the list of tile layers, one object of the same class per state, which differ only by
 * small switches on that state. An object first gets its resources and drawing order from the
 * context, and after that it can tell whether a tile shows it and adjust its visual object.
 */
#include "match3/render/TileLayers.h"

#include "engine/scene/Node.h"
#include "match3/render/TilesResources.h"

namespace QFN::Match3 {
namespace {

using enum TileLayerState;

/// The layer of one state. Layers differ only in what hides them and in the frame of their visual object.
class TileLayerBase final : public ITileLayer, public IContextInitializable {
public:
    explicit TileLayerBase(TileLayerState state) : _state(state) {}

    // Has to run before the layer is used: until then the order is 0 and ConfigurateRenderer has
    // no resources to read the tile size from.
    void InitializeByContext(IContext& context) override {
        context.Inject(_tilesResources);
        _currentOrder = _tilesResources->Get(_state);
    }

    TileLayerState State() const override { return _state; }
    int CurrentOrder() const override { return _currentOrder; }
    // The layer's own flags must all be set and the flag that hides it must not be. For Normal and
    // a tile with Normal and Ticking, the mask keeps both flags, which differs from Normal, so the
    // layer stays hidden and the combined layer draws the piece instead.
    bool IsRenderer(TileLayerState layerState) const override { return (layerState & (_state | HiddenBy())) == _state; }

    void ConfigurateRenderer(const Tile&, Node& rendererTransform) const override {
        // Both line breaker layers use the same prefab, so the vertical one is turned by 90
        // degrees.
        rendererTransform.SetRotation(_state == VerticalLb ? 90 : 0);
        // Layers of exactly one tile keep the size that the object already has.
        if (SizeInTiles() != 1) rendererTransform.SetSize(_tilesResources->TileSize() * SizeInTiles());
    }

private:
    // Normal and Ticking hide each other, which leaves a tile with both to the combined layer. A
    // MoneyBag stays hidden while a Vase covers it.
    [[nodiscard]] TileLayerState HiddenBy() const {
        switch (_state) {
            case Normal: return Ticking;
            case Ticking: return Normal;
            case MoneyBag: return Vase;
            default: return None;
        }
    }

    [[nodiscard]] float SizeInTiles() const {
        if (DoesInclude(IceCube | MoneyBag | Penguin | Vase, _state)) return 1.5f;
        return DoesInclude(Litter | Mole | Ticking, _state) ? 2 : 1;
    }

    TileLayerState _state;
    int _currentOrder = 0;
    Service<TilesResources> _tilesResources;
};

}  // namespace

std::shared_ptr<TileLayerList> MakeTileLayers() {
    // Tile views walk the list in this order, so it settles which of two layers of one order is drawn over the other.
    static constexpr TileLayerState Order[] = {
        Normal,
        HorizontalLb,
        VerticalLb,
        Bomb,
        ColorBomb,
        Sticker,
        Frame,
        DropItem,
        Litter,
        Chained,
        Blinking,
        Tornado,
        Ticking,
        Pinata,
        Animal,
        IceCube,
        Sand,
        LayerSets::NormalAndTicking,
        ColorCrate,
        Watermelon,
        Vase,
        MoneyBag,
        Penguin,
        Egg,
        Bird,
        Sheep,
        Banana,
        Monkey,
        Skunk,
        GameEventLabel,
        Hen,
        Chicken,
        Hive,
        Bee,
        Mole,
        Squid,
        StealingHatLabel,
        Toad,
        MagicHat,
        Propeller,
        Bowling,
        Bush,
        Soda,
        Safe,
        FlowerPot,
        IceBar,
        DynamiteBox,
        GiantPinata,
        MetalBar,
        Shelf,
        JellyFish,
        GoldenScarab,
        Gondola,
        TukTuk,
    };
    auto layers = std::make_shared<TileLayerList>();
    // The layers are only constructed here; their orders are filled in later by
    // InitializeByContext.
    for (const TileLayerState state : Order) layers->push_back(std::make_shared<TileLayerBase>(state));
    return layers;
}

}  // namespace QFN::Match3
