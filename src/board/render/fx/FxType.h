// The board's effects and overlays, with the template and the container of each.
#pragma once

#include "base/Enum.h"

namespace QFN::Match3 {

// The numbers have gaps, and the explicit values hold them in place: Match is 9 and WindTrail 12,
// so 10 and 11 are no effects, and 89 is free because BoltRegularTileCombine is 88 and
// CollectEventTile is set to 90. Inserting a name in the middle shifts the ones after it up to the
// next explicit value; adding at the end shifts none. The names matter as well as the numbers,
// since an effect without a row in the table of exceptions gets its template name from its
// enumerator.
QFN_ENUM(FxType, int, LineBreaker, BombActive = 3, TileRemove, ScoreText, TripleLineBreaker, Whirlpool,
         DoubleLineBreaker, Match, WindTrail = 12, Shovel = 14, Balloon, LightningBolt, TickingBombExplosion,
         IceCubeRemoval, CircleWave, TileStar, Comet, CometExplosion, CometStart, DoFlyResource, LightningBoltPiece,
         LightningRainPiece, LightningHit, Rain, DoFlyStar, Dim, StarExplosion, ChainRemove, StickerRemove,
         BackgroundRemove, BackgroundDoubleRemove, PinataRemoval, FrameRemoval, AnimalRelease, StickerThirdLayerRemove,
         StickerSecondLayerRemove, ChainThirdLayerRemove, ChainSecondLayerRemove, LitterDestroy, DoubleBomb, SandRemove,
         TickingBombExplodeLose, IvyDestroy, ColorCrateThirdLayerRemove, ColorCrateSecondLayerRemove, ColorCrateDestroy,
         WatermelonThirdLayerRemove, WatermelonSecondLayerRemove, WatermelonDestroy, IceCubeThirdLevelRemove,
         IceCubeSecondLayerRemove, BoostRevealExplosion, BombBombCombine, BoltBoltCombine, BombLinebreakerCombine,
         VaseThirdLayerRemove, VaseSecondLayerRemove, VaseDestroy, MoneyBagDestroy, PenguinDestroy, EggLayerRemove,
         EggDestroy, BirdDestroy, BirdAppear, SheepDestroy, BananaAppear, BananaDestroy, MonkeyDestroy, SkunkAttack,
         ChickenAppear, ChickenDestroy, BeeAppear, BeeDestroy, Anticipation, DestroyByBombBombCombo, MoneyBagGoal,
         BoltBoosterCombine, MoleDestroy, BoosterSpawnFromBoltCombo, SquidDestroy, SquidGoal, TntDestroy, ToadGoal,
         BoltRegularTileCombine, CollectEventTile = 90, PropellerDestroy, PropellerFlight, SmallCrossExplosion,
         PropellerComboFlight, BoltTileDestroy, ShakeOverlayEffect, BushTileHideLayer5, BushTileHideLayer4,
         BushTileHideLayer3, BushTileHideLayer2, BushTileHideLayer1, MagicHatGoal, SafeTileHideLayer5,
         SafeTileHideLayer4, SafeTileHideLayer3, SafeTileHideLayer2, SafeTileHideLayer1, FlowerPotLayerRemove,
         FlowerPotDestroy, PetalRemove, GrassAnticipation, PetalAnticipation, BowlingPin1, BowlingPin2, BowlingPin3,
         BowlingPin4, BowlingPin5, BowlingPin6, BowlingTileDestroy, SodaBottleDestroy, SodaTileDestroy,
         IceBarLayerRemove, IceBarTileDestroy, Swap, DiscoRushCollect, DynamiteBlast, DynamiteBoxTileDestroy,
         GiantPinataTileHideLayer3, GiantPinataTileHideLayer2, GiantPinataTileHideLayer1, MetalBarLayerRemove,
         MetalBarTileDestroy, ShelfMugDestroy, ShelfTileDestroy, JellyFishTileDestroy, GoldenScarabEmpty,
         GoldenScarabFull, GoldenScarabDestroy, DestructibleWallTripleRemove, DestructibleWallDoubleRemove,
         DestructibleWallSingleRemove, PinataAppear, GondolaDestroy, TukTukEffect);

/// The board's layers of nodes.
QFN_ENUM(ContainerType, int, Tiles, Floors, FloorsOverlay, LineBreakers, FX, ParticleFx, ScoreFx, OverlayFx0,
         TilesOverlay, OverlayFx1, OverlayFx2, CollectEventTileFx, UnderFX, FormingBoosts);

/// What draws a cell's layer; `None` is a plain sprite.
QFN_ENUM(CellOverlayType, int, None, TeleportOverlay, StandardOverlay, WallOverlay, DespawnerOverlay, IvyOverlay,
         TntOverlay, InvisibleWallOverlay, DestructibleWallsOverlay, WaterOverlay, FlagEndOverlay);

// Being inline, the namespace lets code in Match3 call these functions without naming it, and a
// call from elsewhere with one of these enums as argument finds them through that argument. Code
// that wants only these functions can still import the namespace by name.
inline namespace FxTypeExtensions {

/// Throws `std::out_of_range` for what is no effect.
[[nodiscard]] std::string ToTemplateName(FxType fxType);
// Chosen by the argument's type. Unlike the overload for effects, it does not check that the value
// is a known one.
[[nodiscard]] std::string ToTemplateName(CellOverlayType type);
// Gives FX for an effect with no layer of its own, and also for a number that is no effect.
[[nodiscard]] ContainerType GetContainerType(FxType fxType);

}  // namespace FxTypeExtensions

}  // namespace QFN::Match3
