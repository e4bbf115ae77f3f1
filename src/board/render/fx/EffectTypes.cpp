/*
 * Hands the board's effect components and settings types to the type registry in one call, grouped
 * by role. Each type is passed as a template argument, so a new effect needs both its header
 * included above and its name in one of the lists. The function keeps no state of its own and
 * touches nothing but the registry it is given.
 */
#include "board/render/fx/EffectTypes.h"
#include "board/render/fx/OverlaysRenderer.h"

#include "board/render/effects/CombineEffects.h"
#include "board/render/effects/CreatureEffects.h"
#include "board/render/effects/DestructionEffects.h"
#include "board/render/effects/GoalFlightSettings.h"
#include "board/render/effects/LightningBoltEffect.h"
#include "board/render/fx/AwardRenderer.h"
#include "board/render/fx/BoardEffects.h"
#include "board/render/fx/FxRenderer.h"
#include "board/render/fx/TntOverlayView.h"
#include "engine/runtime/TypeRegistry.h"
#include "match3/engine/SimulationInputParams.h"

namespace QFN::Match3 {

void RegisterEffectTypes(TypeRegistry& registry) {
    // These are the renderers and overlay parts that show effects or awards, as opposed to the
    // spawned effects in the lists below.
    registry.Add<FxRenderer, OverlaysRenderer, CollectedEventTilesRenderer, AwardRenderer, AwardsSettings,
                 TntOverlayView, TntTiledImage>();
    registry.Add<ConfigurableEffectBase, ScaleableEffect, SquidDestroyEffect, SingleAnimatorEffect,
                 SingleAnimatorEffectWithColoredParticles, SingleAnimatorEffectSticker,
                 EffectDisplayStateConfiguratorComponent, TileContainerMainAnimBehaviour>();
    // The two propeller flights are registered together with a settings type for each.
    registry.Add<PropellerFlightEffect, PropellerComboFlightEffect, PropellerEffectSettings,
                 PropellerComboFlightEffectSettings>();
    registry.Add<LightningBoltEffect, BoltBoosterComboAnimSettings, BoltBoltCombineEffect, BombLinebreakerCombineEffect,
                 OldBombBombCombineEffect, BombBombCombineEffect, BoltRegularTileCombine, SmallCrossExplosionEffect,
                 TripleLineBreakerFX, PauseSimulationSettingComponent>();
    registry.Add<BombEffect, MatchEffect, TileDestroyEffect, BoltTileDestroyEffect>();
    // The creatures' effects share this list with the settings and the animation sequence from the
    // same area.
    registry.Add<BananaAppearEffect, BeeAppearEffect, BirdAppearEffect, ChickenAppearEffect, MoleAppearEffect,
                 SquidGoalEffect, PinataAppearEffect, GondolaFlagEffect, SkunkAttackEffect, AnimalReleaseEffect,
                 AnimalSettings, PinataSettings, SkeletonAnimationsSequence>();
    registry.Add<GoalIconFlySettingsAsset, GoalsAnimationsSettingsList, SharedGoalVisualSettingsAsset,
                 GoalIconFlySettingsContainer, MultiSizeTileArmorSettings>();
    // LoopingEffect itself is not listed: only its two derived types, RainEffect and
    // DimEverythingEffect, are added.
    registry
        .Add<BalloonEffect, CometEffect, RainEffect, DimEverythingEffect, LineBreakerEffect, TukTukEffect, WindEffect,
             WhirlpoolEffect, StarEffect, ParticlesEffect, DiscoRushCollect, ScoreTextFleeting, OverlayEffect>();
}

}  // namespace QFN::Match3
