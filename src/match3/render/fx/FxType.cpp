/*
 * Tells which template an effect is made from and which container it plays in. Most of the work is
 * done by a naming rule, and a table lists the effects that depart from it in name, container or
 * both. The two lookups for effects share that table, but only the one for names rejects unknown
 * values.
 */
#include "match3/render/fx/FxType.h"

namespace QFN::Match3 {
namespace {

using enum FxType;

// One departure from the naming rule. A row that gives no container plays in FX, like the effects
// without a row.
struct FxData {
    FxType Type;
    // Has to be filled in even if the name follows the rule: AnimalRelease repeats
    // "AnimalRelease_FX" only because its row is needed to name the container OverlayFx0.
    std::string_view Template;
    ContainerType Container = ContainerType::FX;
};

/// Any other effect has the template "<its name>_FX", and plays in the container FX.
constexpr FxData Exceptions[] = {
    {LineBreaker, "LineBreakerEffect", ContainerType::LineBreakers},
    {BombActive, "BombBoost_Activated"},
    {TileRemove, "TileDestroy_FX"},
    {ScoreText, "ScoreTextFX", ContainerType::ScoreFx},
    {TripleLineBreaker, "TripleLineBreaker_Activation", ContainerType::LineBreakers},
    {Whirlpool, "BoltBolt_Activation"},
    {DoubleLineBreaker, "LineBreaker_Cross", ContainerType::LineBreakers},
    {Match, "MatchPrefab"},
    {WindTrail, "Wind_Leaves_Fx_P", ContainerType::ParticleFx},
    {Shovel, "Shovel_FX_P"},
    {Balloon, "Balloon_FX_P", ContainerType::ParticleFx},
    {LightningBolt, "LightningBolt_FX_P", ContainerType::ParticleFx},
    {TickingBombExplosion, "TickingExplosion_FX_P"},
    {IceCubeRemoval, "IceCubeDestroy_FX"},
    {CircleWave, "CircleWaveFX"},
    {TileStar, "TileStarFX"},
    {Comet, "Comet_FX_P", ContainerType::OverlayFx0},
    {CometExplosion, "CometExplosion_FX_P"},
    {CometStart, "CometStart_FX_P", ContainerType::OverlayFx0},
    {DoFlyResource, "FlyingTileInstance", ContainerType::UnderFX},
    {LightningBoltPiece, "LightningPiece_01", ContainerType::ParticleFx},
    {LightningRainPiece, "LightningPiece_02", ContainerType::OverlayFx1},
    {LightningHit, "LightningHit_FX_P", ContainerType::OverlayFx1},
    {Rain, "SuperBoost_Rain_FX", ContainerType::OverlayFx2},
    {DoFlyStar, "FlyingStarInstance", ContainerType::UnderFX},
    {Dim, "DimEverything_FX", ContainerType::OverlayFx1},
    {StarExplosion, "StarExplosion_FX_P", ContainerType::OverlayFx0},
    {ChainRemove, "ChainDestroy_FX"},
    {StickerRemove, "StickerDestroy_FX"},
    {BackgroundRemove, "BackgroundRemove_FX_P"},
    {BackgroundDoubleRemove, "BackgroundDoubleRemove_FX_P"},
    {PinataRemoval, "Pinata_FX_P"},
    {FrameRemoval, "Frame_FX_P"},
    {AnimalRelease, "AnimalRelease_FX", ContainerType::OverlayFx0},
    {StickerThirdLayerRemove, "StickerThirdLayerDestroy_FX"},
    {StickerSecondLayerRemove, "StickerSecondLayerDestroy_FX"},
    {ChainThirdLayerRemove, "ChainThirdLayerDestroy_FX"},
    {ChainSecondLayerRemove, "ChainSecondLayerDestroy_FX"},
    {LitterDestroy, "LitterDestroy"},
    {DoubleBomb, "DoubleBomb_Explosion_FX_P"},
    {SandRemove, "SandDestroy_FX"},
    {TickingBombExplodeLose, "TickingExplosionEND_FX_P"},
    {IvyDestroy, "IvyDestroy_FX_P"},
    {ColorCrateThirdLayerRemove, "ColorCrate_ThirdLayerDestroy_FX"},
    {ColorCrateSecondLayerRemove, "ColorCrate_SecondLayerDestroy_FX"},
    {ColorCrateDestroy, "ColorCrate_Destroy_FX"},
    {WatermelonThirdLayerRemove, "WatermelonThirdLayerDestroy_FX"},
    {WatermelonSecondLayerRemove, "WatermelonSecondLayerDestroy_FX"},
    {IceCubeThirdLevelRemove, "IceCubeThirdLayerDestroy_FX"},
    {IceCubeSecondLayerRemove, "IceCubeSecondLayerDestroy_FX"},
    {BombBombCombine, "BombBombCombine_FX", ContainerType::ParticleFx},
    {VaseThirdLayerRemove, "Vase_ThirdDestroy_FX"},
    {VaseSecondLayerRemove, "Vase_SecondDestroy_FX"},
    {VaseDestroy, "Vase_Destroy_FX"},
    {DestroyByBombBombCombo, "TileDestroyByBoltBolt_FX"},
    {BoltBoosterCombine, "BoltRegular_FX", ContainerType::ParticleFx},
    {BoltRegularTileCombine, "BoltRegular_FX", ContainerType::ParticleFx},
    {CollectEventTile, "CollectEventTileFX", ContainerType::ScoreFx},
    {PropellerFlight, "PropellerFlight_FX", ContainerType::ParticleFx},
    {PropellerComboFlight, "PropellerComboFlight_FX", ContainerType::ParticleFx},
    {BoltTileDestroy, "BoltTilesDestroy_FX"},
    {ShakeOverlayEffect, "ShakeOverlay_FX"},
    {PetalRemove, "PetalRemove_FX_P"},
    {GrassAnticipation, "AnticipationGrass_FX"},
    {PetalAnticipation, "AnticipationPetal_FX"},
    {DiscoRushCollect, "DiscoRushCollectFX"},
    {GoldenScarabDestroy, "GoldenScarabHide_FX"},
    {DestructibleWallSingleRemove, "DestructibleWallTripleRemove_FX"},
    {GondolaDestroy, "GondolaFlagConfetti_FX_P"},
    {TukTukEffect, "TukTukEffect", ContainerType::LineBreakers},
};

// Null is a normal answer and means that the rule applies. The first row of a type wins, so a
// second row for it would have no effect.
const FxData* FindException(FxType type) {
    const auto* found = std::ranges::find(Exceptions, type, &FxData::Type);
    return found == std::end(Exceptions) ? nullptr : found;
}

}  // namespace

inline namespace FxTypeExtensions {

// An effect without a row is named after its enumerator, so SkunkAttack becomes "SkunkAttack_FX".
// Renaming such an enumerator therefore also changes the template that is looked for, unless a row
// with the old name is added.
std::string ToTemplateName(FxType fxType) {
    if (const FxData* data = FindException(fxType)) return std::string(data->Template);
    // Rejects values that are no enumerator, such as a bad cast from a number, before they are
    // turned into the name of a template that cannot exist.
    if (std::ranges::count(EnumValues<FxType>(), fxType) == 0) {
        throw std::out_of_range(fmt::format("fxType {}", fxType));
    }
    return fmt::format("{}_FX", fxType);
}

// Cell overlays have no table of exceptions: the name is the enumerator's own, placed under the
// prefabs folder.
std::string ToTemplateName(CellOverlayType type) { return fmt::format("prefabs/{}", type); }

// Comet gives OverlayFx0 from its row, BombActive gives FX because its row names no container, and
// SkunkAttack gives FX because it has no row. Unlike ToTemplateName, this does not throw for a
// value outside the enumeration but answers FX.
ContainerType GetContainerType(FxType fxType) {
    const FxData* data = FindException(fxType);
    return data ? data->Container : ContainerType::FX;
}

}  // namespace FxTypeExtensions

}  // namespace QFN::Match3
