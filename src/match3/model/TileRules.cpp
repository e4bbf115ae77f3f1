/*
 * Compile-time tables say what a tile starts with and what may hit it, and small stateless
 * functions read them. An asset leads to a speciality, which in turn leads to a default state, a
 * damage mask and a booster mask. A second group of functions works on state bits instead: it
 * widens modifier bits to full states and finds the damage they let through. A speciality without
 * a row gets a plain tile's masks, while asking for its default state throws. The numbers of the
 * specialities matter beyond the lookup, because the ranking of a swapped pair compares them.
 */
#include "match3/model/TileRules.h"

#include <array>
#include <stdexcept>

namespace QFN::Match3 {
namespace {

using Asset = TileAsset;
using Role = TileSpeciality;
using State = TileState;

// `AllBase` has no adjacent, `DTap`, `SameTileKind` or `Gondola` bit, so a match beside the tile
// is not admitted by this mask.
constexpr DamageSource ByAnyDirect = DamageSource::AllBase;
constexpr DamageSource ByAny = DamageSource::AllBase | DamageSource::AdjacentGeneral;
constexpr DamageSource ByDirectOrTap = DamageSource::AllBase | DamageSource::DTap;
// A strict subset of `ByPower`: propellers, `SmallCross`, `TukTuk` and `BoostClear` are left out.
constexpr DamageSource ByBlast = DamageSource::LineBreakerArrow | DamageSource::AnyBomb | DamageSource::Skunk;
// `AllBase` without `Match`, `Tornado`, `RemoveColorTiles` and `EndGame`, so an ordinary match
// does not get through.
constexpr DamageSource ByPower = DamageSource::PowerUp | DamageSource::Skunk | DamageSource::Whirlpool |
                                 DamageSource::UsableBoost | DamageSource::SuperBoost;
// The mask only names the kinds of hit. It holds no colour, so comparing colours is not part of
// this table.
constexpr DamageSource ByOwnColor = DamageSource::AdjacentGeneral | DamageSource::SameTileKind;
constexpr DamageSource ByNeighbour = DamageSource::PowerUp | DamageSource::AdjacentGeneral;
// Despite the name it also serves ice and vases, which add `Whirlpool` to it in
// `DamageByModifier`.
constexpr DamageSource ThroughSand = ByNeighbour | DamageSource::UsableBoost | DamageSource::SuperBoost;

constexpr BoosterItem AllItems = BoosterItem::All;
// `All` is 255 and leaves out `ExtraMove` (256); without `CreateBomb` (8) the mask is 247.
constexpr BoosterItem NoBombItem = AllItems & ~BoosterItem::CreateBomb;
constexpr BoosterItem HittingItems = BoosterItem::Shovel | BoosterItem::Balloon | BoosterItem::Wind | BoosterItem::Rain;

// One row ties an asset to its speciality and to that speciality's defaults. `FindRow` uses either
// of the first two fields as a key, so a value must not occur twice in its column: the later row
// would replace the earlier one in the index.
struct SpecialityRow {
    TileAsset Asset;
    TileSpeciality Speciality;
    TileState DefaultState;
    DamageSource Damage;
    BoosterItem Boosters;
};

// The order of the rows is free, since lookups go by value. The `Simple` row carries `Role::None`,
// so speciality 0 does find a row. `Undefined` and `Tnt` are assets without one.
constexpr SpecialityRow Specialities[] = {
    {Asset::Simple, Role::None, State::None, ByAnyDirect, AllItems},
    {Asset::Sticker, Role::Sticker, State::Sticker, ByAny, HittingItems},
    {Asset::BlinkingTile, Role::BlinkingTile, State::Blinking, ByBlast, AllItems},
    {Asset::RowBreaker, Role::RowBreaker, State::LineBreaker, ByDirectOrTap, NoBombItem},
    {Asset::ColumnBreaker, Role::ColumnBreaker, State::LineBreaker, ByDirectOrTap, NoBombItem},
    {Asset::Bomb, Role::Bomb, State::Bomb, ByDirectOrTap, NoBombItem},
    {Asset::ColorBomb, Role::ColorBomb, State::ColorBomb, DamageSource::DTap | DamageSource::Propeller,
     BoosterItem::Wind},
    {Asset::DropItem, Role::DropItem, State::DropItem, DamageSource::None, BoosterItem::None},
    {Asset::Litter, Role::Litter, State::Litter, ByAny, HittingItems},
    {Asset::Pinata, Role::Pinata, State::Pinata, ByPower, HittingItems},
    {Asset::Tornado, Role::Tornado, State::Tornado, DamageSource::None, BoosterItem::None},
    {Asset::Sand, Role::Sand, State::Sand, ByAnyDirect, AllItems},
    {Asset::Frame, Role::Frame, State::Frame, ByAny, HittingItems},
    {Asset::ColorCrate, Role::ColorCrate, State::ColorCrate, ByPower | ByOwnColor, HittingItems},
    {Asset::Watermelon, Role::Watermelon, State::Watermelon, ByAny, HittingItems},
    {Asset::MoneyBag, Role::MoneyBag, State::MoneyBag, ByAnyDirect, AllItems},
    {Asset::Penguin, Role::Penguin, State::Penguin, ByAnyDirect, AllItems},
    {Asset::Egg, Role::Egg, State::Egg, ByAnyDirect, AllItems},
    {Asset::Bird, Role::Bird, State::Bird, ByAnyDirect, AllItems},
    {Asset::Sheep, Role::Sheep, State::Sheep, ByAnyDirect, AllItems},
    {Asset::Banana, Role::Banana, State::Banana, ByAnyDirect, AllItems},
    {Asset::Monkey, Role::Monkey, State::Monkey, ByAnyDirect, AllItems},
    {Asset::Skunk, Role::Skunk, State::Skunk, ByAnyDirect, AllItems},
    {Asset::Hen, Role::Hen, State::Hen, ByAnyDirect, AllItems},
    {Asset::Chicken, Role::Chicken, State::Chicken, ByAnyDirect, AllItems},
    {Asset::Hive, Role::Hive, State::Hive, ByAnyDirect, AllItems},
    {Asset::Bee, Role::Bee, State::Bee, ByAnyDirect, AllItems},
    {Asset::Mole, Role::Mole, State::Mole, ByAny, AllItems},
    {Asset::Squid, Role::Squid, State::Squid, ByPower | ByOwnColor, AllItems},
    {Asset::Toad, Role::Toad, State::Toad, ByAny, AllItems},
    {Asset::Propeller, Role::Propeller, State::Propeller, ByDirectOrTap, NoBombItem},
    {Asset::Bowling, Role::Bowling, State::Bowling, ByAny, AllItems},
    {Asset::Bush, Role::Bush, State::Bush, ByAny, AllItems},
    {Asset::Soda, Role::Soda, State::Soda, ByAny, AllItems},
    {Asset::MagicHat, Role::MagicHat, State::MagicHat, ByAny, AllItems},
    {Asset::Safe, Role::Safe, State::Safe, ByPower, AllItems},
    {Asset::FlowerPot, Role::FlowerPot, State::FlowerPot, ByAnyDirect, AllItems},
    {Asset::IceBar, Role::IceBar, State::IceBar, ByAny, AllItems},
    {Asset::DynamiteBox, Role::DynamiteBox, State::DynamiteBox, ByAny, AllItems},
    {Asset::GiantPinata, Role::GiantPinata, State::GiantPinata, ByPower, AllItems},
    {Asset::MetalBar, Role::MetalBar, State::MetalBar, ByPower, AllItems},
    {Asset::Shelf, Role::Shelf, State::Shelf, ByAny, AllItems},
    {Asset::JellyFish, Role::JellyFish, State::JellyFish, ByAny, AllItems},
    {Asset::GoldenScarab, Role::GoldenScarab, State::GoldenScarab, ByAny, AllItems},
    {Asset::Gondola, Role::Gondola, State::Gondola, ByAny, AllItems},
    {Asset::TukTuk, Role::TukTuk, State::TukTuk, ByAnyDirect, AllItems},
};

/// The rows by the value of one of their enumerations.
template <auto Key>
const SpecialityRow* FindRow(int value) {
    // Built once per key at compile time. The stored pointers stay valid because `Specialities`
    // has static storage.
    static constexpr auto index = [] {
        // `Sticker` is 100, the highest asset, which makes 101 slots; specialities end at 49 and
        // fit as well. A row with a higher value would stop the build. The empty braces leave null
        // in each slot without a row.
        std::array<const SpecialityRow*, std::size_t(Asset::Sticker) + 1> rows{};
        for (const SpecialityRow& row : Specialities) rows[std::size_t(row.*Key)] = &row;
        return rows;
    }();
    // The cast turns a negative value into a huge one, so a single comparison covers both ends.
    // The key matters: 34 is `Tnt` among assets and gives null, but among specialities it is
    // `Propeller`.
    return std::size_t(value) < index.size() ? index[std::size_t(value)] : nullptr;
}

const SpecialityRow* FindRow(TileSpeciality speciality) { return FindRow<&SpecialityRow::Speciality>(int(speciality)); }

// Each full state contains its own modifier bit; for `AnimalMod` and `TickingMod` it is nothing
// more. The egg, bird, hen, chicken, hive, bee and flower pot modifiers have no entry, so
// `UnwrapMods` yields nothing for them.
constexpr ModFullState FullStates[] = {{State::ChainMod, State::Chained},
                                       {State::IceCubeMod, State::IceCube},
                                       {State::TickingMod, State::Ticking},
                                       {State::AnimalMod, State::AnimalMod},
                                       {State::SandMod, State::Sand},
                                       {State::ColorCrateMod, State::ColorCrate},
                                       {State::WatermelonMod, State::Watermelon},
                                       {State::VaseMod, State::Vase},
                                       {State::MoneyBagMod, State::MoneyBag},
                                       {State::PenguinMod, State::Penguin},
                                       {State::SheepMod, State::Sheep},
                                       {State::BananaMod, State::Banana},
                                       {State::MonkeyMod, State::Monkey},
                                       {State::SkunkMod, State::Skunk},
                                       {State::MoleMod, State::Mole},
                                       {State::SquidMod, State::Squid},
                                       {State::ToadMod, State::Toad},
                                       {State::BowlingMod, State::Bowling},
                                       {State::BushMod, State::Bush},
                                       {State::SodaMod, State::Soda},
                                       {State::MagicHatMod, State::MagicHat},
                                       {State::SafeMod, State::Safe},
                                       {State::IceBarMod, State::IceBar},
                                       {State::MetalBarMod, State::MetalBar},
                                       {State::DynamiteBoxMod, State::DynamiteBox},
                                       {State::GiantPinataMod, State::GiantPinata},
                                       {State::ShelfMod, State::Shelf},
                                       {State::JellyFishMod, State::JellyFish},
                                       {State::GoldenScarabMod, State::GoldenScarab},
                                       {State::GondolaMod, State::Gondola},
                                       {State::TukTukMod, State::TukTuk}};

// Derived from `FullStates`, so a new entry there also passes the early exit in `UnwrapMods`.
constexpr TileState StoredMods = [] {
    TileState mods = State::None;
    for (const ModFullState& entry : FullStates) mods = mods | entry.Mod;
    return mods;
}();

// No modifier occurs in two rows, but a state may match several, and their masks are then joined.
// `SandMod` is absent because its case is settled before this table is read.
constexpr std::pair<TileState, DamageSource> DamageByModifier[] = {
    {State::ChainMod, ByAnyDirect},
    {State::IceCubeMod | State::VaseMod, ThroughSand | DamageSource::Whirlpool},
    {State::ColorCrateMod | State::SquidMod | State::SodaMod | State::DynamiteBoxMod | State::JellyFishMod,
     ByNeighbour | DamageSource::SameTileKind},
    {State::MoneyBagMod | State::PenguinMod | State::EggMod | State::BirdMod | State::SheepMod | State::BananaMod |
         State::MonkeyMod | State::SkunkMod | State::HenMod | State::ChickenMod | State::HiveMod | State::BeeMod |
         State::FlowerPotMod | State::ToadMod | State::BowlingMod | State::MagicHatMod | State::BushMod |
         State::IceBarMod | State::ShelfMod | State::GoldenScarabMod,
     ByNeighbour},
    {State::GiantPinataMod, ByPower},
    {State::GondolaMod, ByNeighbour | DamageSource::Gondola},
};

}  // namespace

TileSpeciality TileMapper::GetAssetDefaultSpeciality(TileAsset asset) {
    const SpecialityRow* row = FindRow<&SpecialityRow::Asset>(int(asset));
    return row ? row->Speciality : Role::None;
}

// `None` is a valid argument and gives `State::None` from the `Simple` row. Numbers in the gap
// from 12 to 15 throw.
TileState TileMapper::GetSpecialityDefaultState(TileSpeciality speciality) {
    const SpecialityRow* row = FindRow(speciality);
    if (!row) throw std::out_of_range(fmt::format("TileSpeciality has no member {}", int(speciality)));
    return row->DefaultState;
}

DamageSource TileMapper::GetTileSpecialityAllowedDamageSource(TileSpeciality speciality) {
    const SpecialityRow* row = FindRow(speciality);
    return row ? row->Damage : ByAnyDirect;
}

// The argument is looked up among specialities, so an asset's number must not be passed in its
// place.
BoosterItem TileMapper::GetAssetDefaultBoosterApplicability(TileSpeciality speciality) {
    const SpecialityRow* row = FindRow(speciality);
    return row ? row->Boosters : AllItems;
}

DamageSource TileMapper::GetTileStateAllowedDamageSource(TileState state) {
    // `None` is also the result for a blocker that no row names, such as `SafeMod`;
    // `IsBlockerState` tells the two cases apart.
    if (!IsBlockerState(state)) return DamageSource::None;
    // Must come before the loop: for sand over a chain, the chain's row would otherwise add
    // `Match` and more.
    if (HasAny(state, State::SandMod)) return ThroughSand;
    DamageSource allowed = DamageSource::None;
    for (const auto& [mods, damage] : DamageByModifier) {
        // A chain with ice gets the union, so the ice brings in `AdjacentGeneral`, which the
        // chain's own mask lacks.
        if (HasAny(state, mods)) allowed |= damage;
    }
    return allowed;
}

// Names the adjacent hits separately for a chained tile, because the union of allowed damage may
// contain them through another modifier.
DamageSource TileMapper::GetTileStateExcludedDamageSOurce(TileState state) {
    return HasAny(state, State::ChainMod) ? DamageSource::AdjacentGeneral : DamageSource::None;
}

// Gives full states, not bare bits: `ChainLayerCount` yields `ChainMod` together with four
// behaviour flags. Parameters that are no layer or ticking count yield `None`.
TileState TileMapper::ParamToModState(TileParamEnum param) {
    switch (param) {
        case TileParamEnum::TickingCount: return State::Ticking;
        case TileParamEnum::ChainLayerCount: return State::Chained;
        case TileParamEnum::IceLayerCount: return State::IceCube;
        case TileParamEnum::VaseLayerCount: return State::Vase;
        case TileParamEnum::EggLayerCount: return State::Egg;
        case TileParamEnum::FlowerPotLayerCount: return State::FlowerPot;
        default: return State::None;
    }
}

TileState TileMapper::UnwrapMods(TileState state, bool forSerialization) {
    // Changes only the local copy. With `MoneyBagMod | ChainMod` the result is `Chained` when this
    // is set, and `Chained | MoneyBag` otherwise.
    if (forSerialization) state &= ~State::MoneyBagMod;
    // Starting from nothing drops input flags that no matched entry brings, such as
    // `InTransition`.
    TileState unwrapped = State::None;
    if (!HasAny(state, StoredMods)) return unwrapped;
    for (const auto& [mod, full] : FullStates) {
        if (HasAny(state, mod)) unwrapped |= full;
    }
    return unwrapped;
}

// This ranking differs from the enumeration's order, where the row breaker precedes the column
// breaker and the propeller has a higher number than the colour bomb.
int TileSpecialityHelper::GetSpawnPriority(TileSpeciality speciality) {
    switch (speciality) {
        case Role::ColumnBreaker: return 6;
        case Role::RowBreaker: return 7;
        case Role::Bomb: return 8;
        case Role::Propeller: return 9;
        case Role::ColorBomb: return 10;
        default: return 0;
    }
}

bool TileSpecialityHelper::TileSpecialityComparison(TileSpeciality first, TileSpeciality second) {
    // Two line breakers give true in either order, and so do two colour bombs. The relation is
    // therefore not a strict ordering and cannot serve as a comparator for `std::sort`.
    if (first == Role::ColorBomb || (IsLineBreaker(first) && IsLineBreaker(second))) return true;
    // The colour bomb needs its own test because its number, 6, is below the propeller's 34. The
    // rest goes by number: propeller 34 against bomb 5 is true, and the reverse is false.
    return second != Role::ColorBomb && first >= second;
}

// The span views a static table, so it stays valid for the whole run.
std::span<const ModFullState> TileStateExtensions::ModFullStates() { return FullStates; }

TileState TileStateExtensions::ModStates() { return StoredMods; }

std::string_view TileKindExtensions::GetSkinColor(TileKinds kind) {
    // In the order of `TileKinds` from `Green` to `White`. Orange is 6, lands on index 5 and so
    // gets "default".
    static constexpr std::string_view skins[] = {"green", "yellow", "blue", "red", "purple", "default", "white"};
    // The range test guards the index: `None` would give -1, and `COUNT` would run past the end.
    return kind >= TileKinds::Green && kind <= TileKinds::White ? skins[int(kind) - 1] : "default";
}

}  // namespace QFN::Match3
