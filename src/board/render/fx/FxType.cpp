/*
 * Turns an effect into the name of the template to load and the layer of nodes to put it in. Both
 * answers come from one constant table that lists only the effects that break the naming rule or
 * play outside the common layer; for the rest, the name is built from the enumerator and the layer
 * is FX. The two lookups differ for a number that is no effect: the name lookup throws, while the
 * layer lookup answers FX. Nothing here is changed at run time, so the functions keep no state
 * between calls.
 */
#include "board/render/fx/FxType.h"

namespace QFN::Match3 {
namespace {

// One row of the table. A row is needed if either the name or the layer is unusual, and it must
// then give the full template name, even where only the layer differs: PropellerFlight spells out
// the name that the rule would have built.
struct FxData {
    FxType Type;
    // A view of a string literal, so it stays valid for the whole run.
    std::string_view Template;
    // Rows that leave this out play in FX, just like effects without a row.
    ContainerType Container = ContainerType::FX;
};

/// Any other effect has the template "<its name>_FX", and plays in the container FX.
constexpr FxData Exceptions[] = {
    {FxType::LineBreaker, "LineBreakerEffect", ContainerType::LineBreakers},
    {FxType::BombActive, "BombBoost_Activated"},
    {FxType::TileRemove, "TileDestroy_FX"},
    {FxType::ScoreText, "ScoreTextFX", ContainerType::ScoreFx},
    {FxType::TripleLineBreaker, "TripleLineBreaker_Activation", ContainerType::LineBreakers},
    {FxType::Whirlpool, "BoltBolt_Activation"},
    {FxType::DoubleLineBreaker, "LineBreaker_Cross", ContainerType::LineBreakers},
    {FxType::Match, "MatchPrefab"},
    {FxType::WindTrail, "Wind_Leaves_Fx_P", ContainerType::ParticleFx},
    {FxType::Shovel, "Shovel_FX_P"},
    {FxType::Balloon, "Balloon_FX_P", ContainerType::ParticleFx},
    {FxType::LightningBolt, "LightningBolt_FX_P", ContainerType::ParticleFx},
    {FxType::TickingBombExplosion, "TickingExplosion_FX_P"},
    {FxType::IceCubeRemoval, "IceCubeDestroy_FX"},
    {FxType::CircleWave, "CircleWaveFX"},
    {FxType::TileStar, "TileStarFX"},
    {FxType::Comet, "Comet_FX_P", ContainerType::OverlayFx0},
    {FxType::CometExplosion, "CometExplosion_FX_P"},
    {FxType::CometStart, "CometStart_FX_P", ContainerType::OverlayFx0},
    {FxType::DoFlyResource, "FlyingTileInstance", ContainerType::UnderFX},
    {FxType::LightningBoltPiece, "LightningPiece_01", ContainerType::ParticleFx},
    {FxType::LightningRainPiece, "LightningPiece_02", ContainerType::OverlayFx1},
    {FxType::LightningHit, "LightningHit_FX_P", ContainerType::OverlayFx1},
    {FxType::Rain, "SuperBoost_Rain_FX", ContainerType::OverlayFx2},
    {FxType::DoFlyStar, "FlyingStarInstance", ContainerType::UnderFX},
    {FxType::Dim, "DimEverything_FX", ContainerType::OverlayFx1},
    {FxType::StarExplosion, "StarExplosion_FX_P", ContainerType::OverlayFx0},
    {FxType::ChainRemove, "ChainDestroy_FX"},
    {FxType::StickerRemove, "StickerDestroy_FX"},
    {FxType::BackgroundRemove, "BackgroundRemove_FX_P"},
    {FxType::BackgroundDoubleRemove, "BackgroundDoubleRemove_FX_P"},
    {FxType::PinataRemoval, "Pinata_FX_P"},
    {FxType::FrameRemoval, "Frame_FX_P"},
    {FxType::AnimalRelease, "AnimalRelease_FX", ContainerType::OverlayFx0},
    {FxType::StickerThirdLayerRemove, "StickerThirdLayerDestroy_FX"},
    {FxType::StickerSecondLayerRemove, "StickerSecondLayerDestroy_FX"},
    {FxType::ChainThirdLayerRemove, "ChainThirdLayerDestroy_FX"},
    {FxType::ChainSecondLayerRemove, "ChainSecondLayerDestroy_FX"},
    {FxType::LitterDestroy, "LitterDestroy"},
    {FxType::DoubleBomb, "DoubleBomb_Explosion_FX_P"},
    {FxType::SandRemove, "SandDestroy_FX"},
    {FxType::TickingBombExplodeLose, "TickingExplosionEND_FX_P"},
    {FxType::IvyDestroy, "IvyDestroy_FX_P"},
    {FxType::ColorCrateThirdLayerRemove, "ColorCrate_ThirdLayerDestroy_FX"},
    {FxType::ColorCrateSecondLayerRemove, "ColorCrate_SecondLayerDestroy_FX"},
    {FxType::ColorCrateDestroy, "ColorCrate_Destroy_FX"},
    {FxType::WatermelonThirdLayerRemove, "WatermelonThirdLayerDestroy_FX"},
    {FxType::WatermelonSecondLayerRemove, "WatermelonSecondLayerDestroy_FX"},
    {FxType::IceCubeThirdLevelRemove, "IceCubeThirdLayerDestroy_FX"},
    {FxType::IceCubeSecondLayerRemove, "IceCubeSecondLayerDestroy_FX"},
    {FxType::BombBombCombine, "BombBombCombine_FX", ContainerType::ParticleFx},
    {FxType::VaseThirdLayerRemove, "Vase_ThirdDestroy_FX"},
    {FxType::VaseSecondLayerRemove, "Vase_SecondDestroy_FX"},
    {FxType::VaseDestroy, "Vase_Destroy_FX"},
    {FxType::DestroyByBombBombCombo, "TileDestroyByBoltBolt_FX"},
    {FxType::BoltBoosterCombine, "BoltRegular_FX", ContainerType::ParticleFx},
    {FxType::BoltRegularTileCombine, "BoltRegular_FX", ContainerType::ParticleFx},
    {FxType::CollectEventTile, "CollectEventTileFX", ContainerType::ScoreFx},
    {FxType::PropellerFlight, "PropellerFlight_FX", ContainerType::ParticleFx},
    {FxType::PropellerComboFlight, "PropellerComboFlight_FX", ContainerType::ParticleFx},
    {FxType::BoltTileDestroy, "BoltTilesDestroy_FX"},
    {FxType::ShakeOverlayEffect, "ShakeOverlay_FX"},
    {FxType::PetalRemove, "PetalRemove_FX_P"},
    {FxType::GrassAnticipation, "AnticipationGrass_FX"},
    {FxType::PetalAnticipation, "AnticipationPetal_FX"},
    {FxType::DiscoRushCollect, "DiscoRushCollectFX"},
    {FxType::GoldenScarabDestroy, "GoldenScarabHide_FX"},
    {FxType::DestructibleWallSingleRemove, "DestructibleWallTripleRemove_FX"},
    {FxType::GondolaDestroy, "GondolaFlagConfetti_FX_P"},
    {FxType::TukTukEffect, "TukTukEffect", ContainerType::LineBreakers},
};

// Searches from the top and stops at the first match, so a second row for the same effect would
// have no influence. Null means that the effect follows the rule.
const FxData* FindException(FxType type) {
    const auto* found = std::ranges::find(Exceptions, type, &FxData::Type);
    return found == std::end(Exceptions) ? nullptr : found;
}

}  // namespace

inline namespace FxTypeExtensions {

// Several effects may share a template: BoltBoosterCombine and BoltRegularTileCombine both give
// BoltRegular_FX. The name therefore cannot be turned back into an effect.
std::string ToTemplateName(FxType fxType) {
    if (const FxData* data = FindException(fxType)) return std::string(data->Template);
    // The enum has gaps, so a number cast to it, such as 10, may have no enumerator. Such a value
    // is stopped here, before a template name is made from it.
    if (std::ranges::count(EnumValues<FxType>(), fxType) == 0) {
        throw std::out_of_range(fmt::format("fxType {}", fxType));
    }
    // The enumerator's own name becomes part of the asset name: SmallCrossExplosion gives
    // SmallCrossExplosion_FX. Renaming an enumerator without a row changes which template is asked
    // for.
    return fmt::format("{}_FX", fxType);
}

// Has no table and no check: None also yields a name, prefabs/None, although it stands for a plain
// sprite.
std::string ToTemplateName(CellOverlayType type) { return fmt::format("prefabs/{}", type); }

// Does not throw, so a caller that needs to detect a bad value must go through ToTemplateName.
ContainerType GetContainerType(FxType fxType) {
    const FxData* data = FindException(fxType);
    return data ? data->Container : ContainerType::FX;
}

}  // namespace FxTypeExtensions

}  // namespace QFN::Match3
