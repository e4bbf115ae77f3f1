/*
 * Hands the layer renderers to a TypeRegistry in four batches. The classes are passed as template
 * arguments, so the header that defines a renderer has to be included here before it can be
 * listed.
 */
#include "match3/render/layers/LayerTypes.h"

#include "engine/runtime/TypeRegistry.h"
#include "match3/render/layers/BlockRenderers.h"
#include "match3/render/layers/CoverRenderers.h"
#include "match3/render/layers/CreatureRenderers.h"
#include "match3/render/layers/LineRenderers.h"

namespace QFN::Match3 {

void RegisterLayerTypes(TypeRegistry& registry) {
    registry.Add<ChainLayerRenderer, IceCubeLayerRenderer, FrameLayerRenderer, EggLayerRenderer, VaseLayerRenderer,
                 SandLayerRenderer, MoneyBagLayerRenderer, PinataLayerRenderer, DropItemLayerRenderer,
                 TornadoLayerRenderer, VaduHatLayerRenderer, GameEventLabelLayerRenderer, LitterRenderer,
                 FlowerPotLayerRenderer, AnimalLayerRenderer>();
    // SkinnedLayerRenderer and DispenserLayerRenderer, which some of these extend, are not added
    // themselves. A new creature built on either needs its own entry in this list to be added by
    // this function.
    registry.Add<BananaLayerRenderer, BirdLayerRenderer, PenguinLayerRenderer, BeeLayerRenderer, ChickenLayerRenderer,
                 MoleLayerRenderer, HiveLayerRenderer, MagicHatLayerRenderer, HenLayerRenderer, MonkeyLayerRenderer,
                 SheepLayerRenderer, SkunkLayerRenderer, ToadLayerRenderer>();
    registry.Add<BushLayerRenderer, SafeLayerRenderer, GiantPinataLayerRenderer, GoldenScarabLayerRenderer,
                 JellyFishLayerRenderer, BowlingLayerRenderer, SodaLayerRenderer, DynamiteBoxLayerRenderer,
                 SquidLayerRenderer, SquidLayerSubItemRenderer, DynamiteBoxLayerSubItemRenderer,
                 SodaLayerSubItemRenderer>();
    registry.Add<IceBarLayerRenderer, MetalBarLayerRenderer, ShelfLayerRenderer, ShelfMugLayerSubItemRenderer,
                 TukTukLayerRenderer, GondolaLayerRenderer>();
}

}  // namespace QFN::Match3
