/*
 * Gives the layer kinds their draw order and the frame of their visual object, and builds the list
 * that holds one of each kind. Layers come out of the list with order 0 and must be initialized by
 * context before their order or `Enlarge` is used, since both depend on the tile resources.
 */
#include "board/render/TileLayers.h"

#include "board/render/TilesResources.h"
#include "engine/scene/Node.h"

namespace QFN::Match3 {

void TileLayerBase::InitializeByContext(IContext& context) {
    if (!_tilesResources) context.Inject(_tilesResources);
    // Read once and kept, so `CurrentOrder` needs no lookup later.
    _currentOrder = _tilesResources->Get(State());
}

// Sets no size; layers that need one go through `Enlarge`.
void TileLayerBase::ConfigurateRenderer(const Tile&, Node& rendererTransform) const {
    rendererTransform.SetRotation(0);
}

void TileLayerBase::Enlarge(Node& rendererTransform, float tiles) const {
    rendererTransform.SetRotation(0);
    rendererTransform.SetSize(_tilesResources->TileSize() * tiles);
}

void VerticalBreakerTileLayer::ConfigurateRenderer(const Tile&, Node& rendererTransform) const {
    rendererTransform.SetRotation(90);
}

std::shared_ptr<TileLayerList> MakeTileLayers() {
    // Tile views walk the list in this order, so it settles which of two layers of one order is drawn over the other.
    auto layers = std::make_shared<TileLayerList>();
    // The fold appends from left to right, so the order of the template arguments is the order of
    // the list.
    const auto add = [&]<class... Layers>() { (layers->push_back(std::make_shared<Layers>()), ...); };
    add.operator()<NormalTileLayer, HorizontalBreakerTileLayer, VerticalBreakerTileLayer, BombTileLayer,
                   ColorBombTileLayer, StickerTileLayer, FrameTileLayer, DropItemTileLayer, LitterItemTileLayer,
                   ChainItemTileLayer, BlinkingTileLayer, TornadoTileLayer, TickingTileLayer, PinataTileLayer,
                   AnimalTileLayer, IceCubeTileLayer, SandTileLayer, NormalAndTickingTileLayer, ColorCrateTileLayer,
                   WatermelonTileLayer, VaseTileLayer, MoneyBagTileLayer, PenguinTileLayer, EggTileLayer, BirdTileLayer,
                   SheepTileLayer, BananaTileLayer, MonkeyTileLayer, SkunkTileLayer, GameEventLabelTileLayer,
                   HenTileLayer, ChickenTileLayer, HiveTileLayer, BeeTileLayer, MoleTileLayer, SquidTileLayer,
                   VaduHatLabelTileLayer, ToadTileLayer, MagicHatTileLayer, PropellerTileLayer, BowlingTileLayer,
                   BushTileLayer, SodaTileLayer, SafeTileLayer, FlowerPotTileLayer, IceBarTileLayer,
                   DynamiteBoxTileLayer, GiantPinataTileLayer, MetalBarTileLayer, ShelfTileLayer, JellyFishTileLayer,
                   GoldenScarabTileLayer, GondolaTileLayer, TukTukTileLayer>();
    return layers;
}

}  // namespace QFN::Match3
