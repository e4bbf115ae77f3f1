// The fixed answers of the resource helper.
#include "board/render/Match3ResourceHelper.h"

namespace QFN::Match3 {
namespace {

// Rows are pairs in a list and not a map, because a set of flags can match several keys at once.
// Collect therefore walks the whole table, and the effects come out in row order.
template <class Key>
using FxTable = std::vector<std::pair<Key, std::vector<FxType>>>;

// Joins the effects of the rows whose key passes `applies`. The caller's test decides how keys are
// read: as flags for cell and tile states, by equality for specialities and assets. If no row
// passes, the result is empty.
template <class Key>
std::vector<FxType> Collect(const FxTable<Key>& table, auto applies) {
    std::vector<FxType> all;
    for (const auto& [key, types] : table) {
        // Repeats are not removed. A tile state with both EggMod and BirdMod gives four effects
        // and then two, with BirdDestroy and BirdAppear listed twice; the set in GetUsedFxTypes
        // drops the second ones.
        if (applies(key)) all.insert(all.end(), types.begin(), types.end());
    }
    return all;
}

// Every cell asks for the background's two removals, whatever its layers.
const FxTable<CellState> ByCellState = {
    {CellState::None, {FxType::BackgroundRemove, FxType::BackgroundDoubleRemove}},
    {CellState::Petal, {FxType::PetalRemove}},
    {CellState::Ivy, {FxType::IvyDestroy}},
    {CellState::Tnt, {FxType::TntDestroy}},
};

// Keys are single flags, tested one by one against a tile's state. A row also names effects of the
// piece that comes out of the tile, as that piece may not be on the board yet: the sheep and the
// monkey list those of the banana, and the egg those of the bird. A state without a row adds
// nothing, so an effect missing here is prepared in advance only if another source names it.
const FxTable<TileState> ByTileState = {
    {TileState::TickingMod, {FxType::TickingBombExplosion, FxType::TickingBombExplodeLose}},
    {TileState::IceCubeMod,
     {FxType::IceCubeRemoval, FxType::IceCubeSecondLayerRemove, FxType::IceCubeThirdLevelRemove}},
    {TileState::ChainMod, {FxType::ChainRemove, FxType::ChainSecondLayerRemove, FxType::ChainThirdLayerRemove}},
    {TileState::SandMod, {FxType::SandRemove}},
    {TileState::AnimalMod, {FxType::AnimalRelease}},
    {TileState::VaseMod, {FxType::VaseDestroy, FxType::VaseSecondLayerRemove, FxType::VaseThirdLayerRemove}},
    {TileState::EggMod, {FxType::EggLayerRemove, FxType::EggDestroy, FxType::BirdDestroy, FxType::BirdAppear}},
    {TileState::FlowerPotMod, {FxType::FlowerPotLayerRemove, FxType::FlowerPotDestroy}},
    {TileState::BirdMod, {FxType::BirdDestroy, FxType::BirdAppear}},
    {TileState::MoneyBagMod, {FxType::MoneyBagDestroy, FxType::MoneyBagGoal}},
    {TileState::PenguinMod, {FxType::PenguinDestroy}},
    {TileState::WatermelonMod,
     {FxType::WatermelonDestroy, FxType::WatermelonSecondLayerRemove, FxType::WatermelonThirdLayerRemove}},
    {TileState::ColorCrateMod,
     {FxType::ColorCrateDestroy, FxType::ColorCrateSecondLayerRemove, FxType::ColorCrateThirdLayerRemove}},
    {TileState::SheepMod, {FxType::SheepDestroy, FxType::BananaAppear, FxType::BananaDestroy}},
    {TileState::BananaMod, {FxType::BananaAppear, FxType::BananaDestroy}},
    {TileState::MonkeyMod, {FxType::MonkeyDestroy, FxType::BananaAppear, FxType::BananaDestroy}},
    {TileState::SkunkMod, {FxType::SkunkAttack}},
    {TileState::HenMod, {FxType::ChickenAppear, FxType::ChickenDestroy}},
    {TileState::HiveMod, {FxType::BeeAppear, FxType::BeeDestroy}},
    {TileState::MoleMod, {FxType::MoleDestroy}},
    {TileState::BushMod,
     {FxType::BushTileHideLayer1, FxType::BushTileHideLayer2, FxType::BushTileHideLayer3, FxType::BushTileHideLayer4,
      FxType::BushTileHideLayer5}},
    {TileState::SafeMod,
     {FxType::SafeTileHideLayer1, FxType::SafeTileHideLayer2, FxType::SafeTileHideLayer3, FxType::SafeTileHideLayer4}},
    {TileState::BowlingMod,
     {FxType::BowlingPin1, FxType::BowlingPin2, FxType::BowlingPin3, FxType::BowlingPin4, FxType::BowlingPin5,
      FxType::BowlingPin6, FxType::BowlingTileDestroy}},
    {TileState::SodaMod, {FxType::SodaBottleDestroy, FxType::SodaTileDestroy}},
    {TileState::IceBarMod, {FxType::IceBarLayerRemove, FxType::IceBarTileDestroy}},
    {TileState::MetalBarMod, {FxType::MetalBarLayerRemove, FxType::MetalBarTileDestroy}},
    {TileState::DynamiteBoxMod, {FxType::DynamiteBoxTileDestroy, FxType::DynamiteBlast}},
    {TileState::GiantPinataMod,
     {FxType::GiantPinataTileHideLayer1, FxType::GiantPinataTileHideLayer2, FxType::GiantPinataTileHideLayer3,
      FxType::PinataAppear}},
    {TileState::ShelfMod, {FxType::ShelfMugDestroy, FxType::ShelfTileDestroy}},
    {TileState::JellyFishMod, {FxType::JellyFishTileDestroy}},
    {TileState::GoldenScarabMod, {FxType::GoldenScarabEmpty, FxType::GoldenScarabFull, FxType::GoldenScarabDestroy}},
    {TileState::GondolaMod, {FxType::GondolaDestroy}},
};

// A tile on the board is looked up here and in ByTileState, so pieces such as the shelf or the
// gondola may report their effects twice. That costs nothing once GetUsedFxTypes has merged them,
// and it lets either the state or the speciality alone bring in the effects.
const FxTable<TileSpeciality> BySpeciality = {
    {TileSpeciality::Sticker,
     {FxType::StickerRemove, FxType::StickerSecondLayerRemove, FxType::StickerThirdLayerRemove}},
    {TileSpeciality::Litter, {FxType::LitterDestroy}},
    {TileSpeciality::Pinata, {FxType::PinataRemoval}},
    {TileSpeciality::Frame, {FxType::FrameRemoval}},
    {TileSpeciality::Squid, {FxType::SquidDestroy, FxType::SquidGoal}},
    {TileSpeciality::Toad, {FxType::ToadGoal}},
    {TileSpeciality::Bowling,
     {FxType::BowlingPin1, FxType::BowlingPin2, FxType::BowlingPin3, FxType::BowlingPin4, FxType::BowlingPin5,
      FxType::BowlingPin6, FxType::BowlingTileDestroy}},
    {TileSpeciality::Bush,
     {FxType::BushTileHideLayer1, FxType::BushTileHideLayer2, FxType::BushTileHideLayer3, FxType::BushTileHideLayer4,
      FxType::BushTileHideLayer5}},
    {TileSpeciality::Soda, {FxType::SodaBottleDestroy, FxType::SodaTileDestroy}},
    {TileSpeciality::MagicHat, {FxType::MagicHatGoal}},
    {TileSpeciality::Safe,
     {FxType::SafeTileHideLayer1, FxType::SafeTileHideLayer2, FxType::SafeTileHideLayer3, FxType::SafeTileHideLayer4,
      FxType::SafeTileHideLayer5}},
    {TileSpeciality::IceBar, {FxType::IceBarLayerRemove, FxType::IceBarTileDestroy}},
    {TileSpeciality::DynamiteBox, {FxType::DynamiteBoxTileDestroy, FxType::DynamiteBlast}},
    {TileSpeciality::GiantPinata,
     {FxType::GiantPinataTileHideLayer1, FxType::GiantPinataTileHideLayer2, FxType::GiantPinataTileHideLayer3}},
    {TileSpeciality::MetalBar, {FxType::MetalBarLayerRemove, FxType::MetalBarTileDestroy}},
    {TileSpeciality::Shelf, {FxType::ShelfMugDestroy, FxType::ShelfTileDestroy}},
    {TileSpeciality::Gondola, {FxType::GondolaDestroy}},
    {TileSpeciality::TukTuk, {FxType::TukTukEffect}},
};

// GetUsedFxTypes reads this table for the entries of spawners, next to their mods. It does not
// look up a speciality for them, so litter and pinata, which have rows in BySpeciality, need rows
// here as well.
const FxTable<TileAsset> ByAsset = {
    {TileAsset::Litter, {FxType::LitterDestroy}},
    {TileAsset::Pinata, {FxType::PinataRemoval, FxType::PinataAppear}},
    {TileAsset::Watermelon,
     {FxType::WatermelonDestroy, FxType::WatermelonSecondLayerRemove, FxType::WatermelonThirdLayerRemove}},
    {TileAsset::MoneyBag, {FxType::MoneyBagDestroy, FxType::MoneyBagGoal}},
    {TileAsset::Penguin, {FxType::PenguinDestroy}},
    {TileAsset::Egg, {FxType::EggDestroy, FxType::EggLayerRemove, FxType::BirdAppear, FxType::BirdDestroy}},
    {TileAsset::Bird, {FxType::BirdAppear, FxType::BirdDestroy}},
    {TileAsset::Banana, {FxType::BananaAppear, FxType::BananaDestroy}},
    {TileAsset::FlowerPot, {FxType::FlowerPotDestroy, FxType::FlowerPotLayerRemove}},
};

}  // namespace

std::vector<FxType> ToFxTypes(CellState state) {
    // None has no bit that HasAny could find, so its row needs the separate test to apply to all
    // cells. A cell with Petal and Tnt gives the two background removals, then PetalRemove and
    // TntDestroy; a cell with no flags gives just the first two.
    return Collect(ByCellState, [&](CellState flags) { return flags == CellState::None || HasAny(state, flags); });
}

std::vector<FxType> Match3ResourceHelper::GetFxTypeFromTileState(TileState state) {
    // Several flags may be set on one tile, and their rows add up: IceCubeMod with ChainMod gives
    // three ice effects followed by three chain effects.
    return Collect(ByTileState, [&](TileState flag) { return HasAny(state, flag); });
}

std::vector<FxType> Match3ResourceHelper::GetFxTypeFromSpeciality(TileSpeciality speciality) {
    // A tile has one speciality, so the keys are compared whole and not as flags. One without a
    // row gives an empty list.
    return Collect(BySpeciality, [&](TileSpeciality key) { return key == speciality; });
}

std::vector<FxType> Match3ResourceHelper::GetFxTypeFromTileAsset(TileAsset asset) {
    // Compared whole, like the specialities: Egg gives its four effects, and an asset without a
    // row gives none.
    return Collect(ByAsset, [&](TileAsset key) { return key == asset; });
}

// Effects that the tables cannot foresee from the starting board, such as those of power-ups made
// and combined during play. Whatever is added here is prepared for all levels, with at least one
// pooled copy, as SetupContainers does not go below one. DoFlyResource is left to the goals, which
// decide whether a level needs it.
std::vector<FxType> Match3ResourceHelper::GetFxTypesUsedInAnyLevel() {
    return {FxType::LineBreaker,
            FxType::BombActive,
            FxType::DoubleBomb,
            FxType::PropellerDestroy,
            FxType::TileRemove,
            FxType::BoltTileDestroy,
            FxType::ShakeOverlayEffect,
            FxType::DestroyByBombBombCombo,
            FxType::ScoreText,
            FxType::TripleLineBreaker,
            FxType::Whirlpool,
            FxType::DoubleLineBreaker,
            FxType::Match,
            FxType::LightningBolt,
            FxType::CircleWave,
            FxType::TileStar,
            FxType::Comet,
            FxType::CometStart,
            FxType::CometExplosion,
            FxType::LightningBoltPiece,
            FxType::LightningRainPiece,
            FxType::LightningHit,
            FxType::DoFlyStar,
            FxType::Dim,
            FxType::StarExplosion,
            FxType::BoostRevealExplosion,
            FxType::BombLinebreakerCombine,
            FxType::BombBombCombine,
            FxType::BoltBoosterCombine,
            FxType::BoltBoltCombine,
            FxType::Anticipation,
            FxType::BoosterSpawnFromBoltCombo,
            FxType::BoltRegularTileCombine,
            FxType::CollectEventTile,
            FxType::PropellerFlight,
            FxType::PropellerComboFlight,
            FxType::SmallCrossExplosion,
            FxType::GrassAnticipation,
            FxType::PetalRemove,
            FxType::PetalAnticipation,
            FxType::Swap,
            FxType::DiscoRushCollect,
            FxType::DestructibleWallTripleRemove,
            FxType::DestructibleWallDoubleRemove,
            FxType::DestructibleWallSingleRemove};
}

TileLayerState Match3ResourceHelper::GetUniversalLayerStates() {
    using enum TileLayerState;
    // Joined to the layers of any board, so that power-ups and drop items have a pool even if none
    // of them stands on the board at the start.
    return LayerSets::PowerUps | Propeller | DropItem | Blinking | Undefined | Normal;
}

// Returns just the layers that are brought in, not the ones passed; the caller joins both. Egg
// with Hive gives Bird and Bee, and a state that matches no source gives None.
TileLayerState Match3ResourceHelper::GetRelatedLayerState(TileLayerState state) {
    using enum TileLayerState;
    constexpr std::pair<TileLayerState, TileLayerState> Brings[] = {
        {Egg, Bird},           {Hen, Chicken},           {Hive, Bee},
        {GiantPinata, Pinata}, {Monkey | Sheep, Banana}, {FlowerPot, FlowerPot}};
    TileLayerState related = None;
    for (const auto& [source, product] : Brings) {
        // One shared bit is enough, so the row of Monkey and Sheep adds Banana when either of them
        // is present.
        if (HasAny(state, source)) related |= product;
    }
    return related;
}

}  // namespace QFN::Match3
