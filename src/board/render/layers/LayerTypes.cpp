/*
 * Hands the registry the concrete layer renderers for covers, creatures, large blockers and line
 * pieces, in four calls that differ only in the types they name. It keeps no state and calls
 * nothing on the renderers themselves.
 */
#include "board/render/layers/LayerTypes.h"

#include "board/render/layers/BlockRenderers.h"
#include "board/render/layers/CoverRenderers.h"
#include "board/render/layers/CreatureRenderers.h"
#include "board/render/layers/LineRenderers.h"
#include "engine/runtime/TypeRegistry.h"

namespace QFN::Match3 {

void RegisterLayerTypes(TypeRegistry& registry) {
    registry.Add<ChainLayerRenderer, IceCubeLayerRenderer, FrameLayerRenderer, EggLayerRenderer, VaseLayerRenderer,
                 SandLayerRenderer, MoneyBagLayerRenderer, PinataLayerRenderer, DropItemLayerRenderer,
                 TornadoLayerRenderer, VaduHatLayerRenderer, GameEventLabelLayerRenderer, LitterRenderer,
                 FlowerPotLayerRenderer, AnimalLayerRenderer>();
    registry.Add<BananaLayerRenderer, BirdLayerRenderer, PenguinLayerRenderer, BeeLayerRenderer, ChickenLayerRenderer,
                 MoleLayerRenderer, HiveLayerRenderer, MagicHatLayerRenderer, HenLayerRenderer, MonkeyLayerRenderer,
                 SheepLayerRenderer, SkunkLayerRenderer, ToadLayerRenderer>();
    // The SubItem renderers are components in their own right, so they are named beside the layers
    // they belong to.
    registry.Add<BushLayerRenderer, SafeLayerRenderer, GiantPinataLayerRenderer, GoldenScarabLayerRenderer,
                 JellyFishLayerRenderer, BowlingLayerRenderer, SodaLayerRenderer, DynamiteBoxLayerRenderer,
                 SquidLayerRenderer, SquidLayerSubItemRenderer, DynamiteBoxLayerSubItemRenderer,
                 SodaLayerSubItemRenderer>();
    // Both bars extend BarLayerRenderer, which is not named here itself: the list holds the
    // concrete kinds.
    registry.Add<IceBarLayerRenderer, MetalBarLayerRenderer, ShelfLayerRenderer, ShelfMugLayerSubItemRenderer,
                 TukTukLayerRenderer, GondolaLayerRenderer>();
}

}  // namespace QFN::Match3
