// The fixed answers of the resource helper.
#include "match3/render/Match3ResourceHelper.h"

namespace QFN::Match3 {
namespace {

using enum FxType;

// A list of rows and not a map: a key may combine several flags, several rows may apply to one
// query, and the row order decides the order of the answer.
template <class Key>
using FxTable = std::vector<std::pair<Key, std::vector<FxType>>>;

// Goes through the whole table and appends the effects of each row whose key passes the test, so
// the answer follows the table and not the query. Repeats are kept, and an empty vector comes back
// when no row applies.
template <class Key>
std::vector<FxType> Collect(const FxTable<Key>& table, auto applies) {
    std::vector<FxType> all;
    for (const auto& [key, types] : table) {
        if (applies(key)) all.insert(all.end(), types.begin(), types.end());
    }
    return all;
}

// The first key joins two flags, so either background state brings both removal effects. The
// tables hold vectors and are built during static initialisation, so the lookups below must not be
// called from the initialiser of a static object in another file.
const FxTable<CellState> ByCellState = {
    {CellState::BackOne | CellState::BackDouble, {BackgroundRemove, BackgroundDoubleRemove}},
    {CellState::Petal, {PetalRemove}},
    {CellState::Ivy, {IvyDestroy}},
    {CellState::Tnt, {TntDestroy}},
};

// A state may carry several of these flags, and then the rows add up. Rows also name effects of
// what a tile releases, so EggMod together with BirdMod yields BirdDestroy and BirdAppear twice.
const FxTable<TileState> ByTileState = {
    {TileState::TickingMod, {TickingBombExplosion, TickingBombExplodeLose}},
    {TileState::IceCubeMod, {IceCubeRemoval, IceCubeSecondLayerRemove, IceCubeThirdLevelRemove}},
    {TileState::ChainMod, {ChainRemove, ChainSecondLayerRemove, ChainThirdLayerRemove}},
    {TileState::SandMod, {SandRemove}},
    {TileState::AnimalMod, {AnimalRelease}},
    {TileState::VaseMod, {VaseDestroy, VaseSecondLayerRemove, VaseThirdLayerRemove}},
    {TileState::EggMod, {EggLayerRemove, EggDestroy, BirdDestroy, BirdAppear}},
    {TileState::FlowerPotMod, {FlowerPotLayerRemove, FlowerPotDestroy}},
    {TileState::BirdMod, {BirdDestroy, BirdAppear}},
    {TileState::MoneyBagMod, {MoneyBagDestroy, MoneyBagGoal}},
    {TileState::PenguinMod, {PenguinDestroy}},
    {TileState::WatermelonMod, {WatermelonDestroy, WatermelonSecondLayerRemove, WatermelonThirdLayerRemove}},
    {TileState::ColorCrateMod, {ColorCrateDestroy, ColorCrateSecondLayerRemove, ColorCrateThirdLayerRemove}},
    {TileState::SheepMod, {SheepDestroy, BananaAppear, BananaDestroy}},
    {TileState::BananaMod, {BananaAppear, BananaDestroy}},
    {TileState::MonkeyMod, {MonkeyDestroy, BananaAppear, BananaDestroy}},
    {TileState::SkunkMod, {SkunkAttack}},
    {TileState::HenMod, {ChickenAppear, ChickenDestroy}},
    {TileState::HiveMod, {BeeAppear, BeeDestroy}},
    {TileState::MoleMod, {MoleDestroy}},
    {TileState::BushMod,
     {BushTileHideLayer1, BushTileHideLayer2, BushTileHideLayer3, BushTileHideLayer4, BushTileHideLayer5}},
    {TileState::SafeMod, {SafeTileHideLayer1, SafeTileHideLayer2, SafeTileHideLayer3, SafeTileHideLayer4}},
    {TileState::BowlingMod,
     {BowlingPin1, BowlingPin2, BowlingPin3, BowlingPin4, BowlingPin5, BowlingPin6, BowlingTileDestroy}},
    {TileState::SodaMod, {SodaBottleDestroy, SodaTileDestroy}},
    {TileState::IceBarMod, {IceBarLayerRemove, IceBarTileDestroy}},
    {TileState::MetalBarMod, {MetalBarLayerRemove, MetalBarTileDestroy}},
    {TileState::DynamiteBoxMod, {DynamiteBoxTileDestroy, DynamiteBlast}},
    {TileState::GiantPinataMod,
     {GiantPinataTileHideLayer1, GiantPinataTileHideLayer2, GiantPinataTileHideLayer3, PinataAppear}},
    {TileState::ShelfMod, {ShelfMugDestroy, ShelfTileDestroy}},
    {TileState::JellyFishMod, {JellyFishTileDestroy}},
    {TileState::GoldenScarabMod, {GoldenScarabEmpty, GoldenScarabFull, GoldenScarabDestroy}},
    {TileState::GondolaMod, {GondolaDestroy}},
};

// Keys are single specialities compared for equality, so at most one row answers a query. A
// speciality without a row has no effects of its own here.
const FxTable<TileSpeciality> BySpeciality = {
    {TileSpeciality::Sticker, {StickerRemove, StickerSecondLayerRemove, StickerThirdLayerRemove}},
    {TileSpeciality::Litter, {LitterDestroy}},
    {TileSpeciality::Pinata, {PinataRemoval}},
    {TileSpeciality::Frame, {FrameRemoval}},
    {TileSpeciality::Squid, {SquidDestroy, SquidGoal}},
    {TileSpeciality::Toad, {ToadGoal}},
    {TileSpeciality::Bowling,
     {BowlingPin1, BowlingPin2, BowlingPin3, BowlingPin4, BowlingPin5, BowlingPin6, BowlingTileDestroy}},
    {TileSpeciality::Bush,
     {BushTileHideLayer1, BushTileHideLayer2, BushTileHideLayer3, BushTileHideLayer4, BushTileHideLayer5}},
    {TileSpeciality::Soda, {SodaBottleDestroy, SodaTileDestroy}},
    {TileSpeciality::MagicHat, {MagicHatGoal}},
    {TileSpeciality::Safe,
     {SafeTileHideLayer1, SafeTileHideLayer2, SafeTileHideLayer3, SafeTileHideLayer4, SafeTileHideLayer5}},
    {TileSpeciality::IceBar, {IceBarLayerRemove, IceBarTileDestroy}},
    {TileSpeciality::DynamiteBox, {DynamiteBoxTileDestroy, DynamiteBlast}},
    {TileSpeciality::GiantPinata, {GiantPinataTileHideLayer1, GiantPinataTileHideLayer2, GiantPinataTileHideLayer3}},
    {TileSpeciality::MetalBar, {MetalBarLayerRemove, MetalBarTileDestroy}},
    {TileSpeciality::Shelf, {ShelfMugDestroy, ShelfTileDestroy}},
    {TileSpeciality::Gondola, {GondolaDestroy}},
    {TileSpeciality::TukTuk, {TukTukEffect}},
};

// Matched by equality like the specialities. The order inside a row can differ from the state
// table: Egg starts with EggDestroy here, but EggMod starts with EggLayerRemove. A position in one
// answer therefore says nothing about the other.
const FxTable<TileAsset> ByAsset = {
    {TileAsset::Litter, {LitterDestroy}},
    {TileAsset::Pinata, {PinataRemoval, PinataAppear}},
    {TileAsset::Watermelon, {WatermelonDestroy, WatermelonSecondLayerRemove, WatermelonThirdLayerRemove}},
    {TileAsset::MoneyBag, {MoneyBagDestroy, MoneyBagGoal}},
    {TileAsset::Penguin, {PenguinDestroy}},
    {TileAsset::Egg, {EggDestroy, EggLayerRemove, BirdAppear, BirdDestroy}},
    {TileAsset::Bird, {BirdAppear, BirdDestroy}},
    {TileAsset::Banana, {BananaAppear, BananaDestroy}},
    {TileAsset::FlowerPot, {FlowerPotDestroy, FlowerPotLayerRemove}},
};

}  // namespace

// Adds up the rows of all flags that are set. For example, BackOne with Petal gives
// BackgroundRemove, BackgroundDoubleRemove and PetalRemove, in that order.
std::vector<FxType> ToFxTypes(CellState state) {
    return Collect(ByCellState, [&](CellState flags) { return HasAny(state, flags); });
}

// The flags are tested one row at a time, so SandMod with IceCubeMod gives the three ice cube
// effects first and SandRemove last, because that is how the rows are ordered.
std::vector<FxType> Match3ResourceHelper::GetFxTypeFromTileState(TileState state) {
    return Collect(ByTileState, [&](TileState flag) { return HasAny(state, flag); });
}

// A tile has one speciality, not a set of them, hence the equality test in place of the flag test
// used for states.
std::vector<FxType> Match3ResourceHelper::GetFxTypeFromSpeciality(TileSpeciality speciality) {
    return Collect(BySpeciality, [&](TileSpeciality key) { return key == speciality; });
}

// Pinata, for instance, gives PinataRemoval and PinataAppear. An asset without a row gives an
// empty vector, which is not treated as an error.
std::vector<FxType> Match3ResourceHelper::GetFxTypeFromTileAsset(TileAsset asset) {
    return Collect(ByAsset, [&](TileAsset key) { return key == asset; });
}

// A fixed list that depends on no level and does not consult the tables above. Some entries appear
// in both places, such as PetalRemove, so a caller that joins this list with a table's answer gets
// repeats unless it removes them.
std::vector<FxType> Match3ResourceHelper::GetFxTypesUsedInAnyLevel() {
    return {LineBreaker,
            BombActive,
            DoubleBomb,
            PropellerDestroy,
            TileRemove,
            BoltTileDestroy,
            ShakeOverlayEffect,
            DestroyByBombBombCombo,
            ScoreText,
            TripleLineBreaker,
            Whirlpool,
            DoubleLineBreaker,
            Match,
            LightningBolt,
            CircleWave,
            TileStar,
            Comet,
            CometStart,
            CometExplosion,
            LightningBoltPiece,
            LightningRainPiece,
            LightningHit,
            DoFlyStar,
            Dim,
            StarExplosion,
            BoostRevealExplosion,
            BombLinebreakerCombine,
            BombBombCombine,
            BoltBoosterCombine,
            BoltBoltCombine,
            Anticipation,
            BoosterSpawnFromBoltCombo,
            BoltRegularTileCombine,
            CollectEventTile,
            PropellerFlight,
            PropellerComboFlight,
            SmallCrossExplosion,
            GrassAnticipation,
            PetalRemove,
            PetalAnticipation,
            Swap,
            DiscoRushCollect,
            DestructibleWallTripleRemove,
            DestructibleWallDoubleRemove,
            DestructibleWallSingleRemove};
}

// The result is one mask with all these layers set, meant for testing or joining with other masks.
// It is not the state of a single tile, so a lookup that expects exactly one layer would find
// nothing for it.
TileLayerState Match3ResourceHelper::GetUniversalLayerStates() {
    using enum TileLayerState;
    return LayerSets::PowerUps | Propeller | DropItem | Blinking | Undefined | Normal;
}

// Gives the layers that the tiles of a state can bring onto the board besides their own. Egg with
// Hen gives Bird and Chicken. The sources themselves are left out, so a caller that needs both has
// to join the result with its input; FlowerPot is the exception, as it names itself.
TileLayerState Match3ResourceHelper::GetRelatedLayerState(TileLayerState state) {
    using enum TileLayerState;
    // The left side may hold several flags, any of which is enough: Monkey or Sheep alone brings
    // Banana, and both together still bring it once, because the results are joined as flags.
    constexpr std::pair<TileLayerState, TileLayerState> Brings[] = {
        {Egg, Bird},           {Hen, Chicken},           {Hive, Bee},
        {GiantPinata, Pinata}, {Monkey | Sheep, Banana}, {FlowerPot, FlowerPot}};
    // Stays None when no source layer is present. The loop makes one pass over the input and does
    // not feed products back in as sources.
    TileLayerState related = None;
    for (const auto& [source, product] : Brings) {
        if (HasAny(state, source)) related |= product;
    }
    return related;
}

}  // namespace QFN::Match3
