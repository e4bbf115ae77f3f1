/*
 * Maps a tile's speciality and state flags to the set of layers it is drawn from, and each layer
 * to its fixed data. Both directions read one constant table: ToLayerState searches it by
 * speciality or flag, and FactsOf by layer. Lookups by layer want exactly one bit, except that
 * sort order and prefab name treat Normal with Ticking as one piece. A tile's layers also select
 * the parameter that holds its hits. Effects have their own table, which accepts a mix of layers.
 */
#include "board/render/TileLayerState.h"

#include "base/Log.h"
#include "match3/model/Cell.h"

namespace QFN::Match3 {
namespace {

using G = GoalType;
using L = TileLayerState;
using S = TileSpeciality;
using T = TileState;

// One row of the table, with Layer as the lookup key. Trailing fields that a row leaves out are
// empty, so searches by them find no match and lookups answer None.
struct LayerFacts {
    TileLayerState Layer;
    int SortOrder;
    std::string_view PrefabName;
    /// The speciality, and the flag, that give a tile this layer.
    std::optional<TileSpeciality> FromSpeciality{};
    // Empty for a layer that no flag gives. A layer can have both sources, as Sand does, and then
    // either one is enough.
    TileState FromState{};
    // What ToModState answers. It is kept apart from FromState because the two can differ:
    // Watermelon answers WatermelonMod, yet that flag does not produce the layer.
    TileState ModState{};
    GoalType Goal{};
};

constexpr GoalType SixColors = G::Green | G::Yellow | G::Blue | G::Red | G::Purple | G::Orange;

// Each layer and each speciality stands here once, and the searches take the first match. Normal
// carries S::None, so a tile without a speciality still gets a layer. An empty speciality, as for
// Chained, is different: it equals no speciality, so such a layer comes from a flag alone.
// Undefined has neither source, so no tile is mapped to it.
constexpr LayerFacts Layers[] = {
    {TileLayerState::Normal, 10, "TileInstance", S::None, {}, {}, SixColors},
    {TileLayerState::HorizontalLb, 20, "LineBreakerBoost", S::RowBreaker},
    {TileLayerState::VerticalLb, 20, "LineBreakerBoost", S::ColumnBreaker},
    {TileLayerState::Bomb, 40, "BombBoost", S::Bomb},
    {TileLayerState::ColorBomb, 40, "ColorBombBoost", S::ColorBomb},
    {TileLayerState::Sticker, 30, "StickerBlocker", S::Sticker, {}, {}, G::Stickers},
    {TileLayerState::DropItem, 50, "DropItem", S::DropItem, {}, {}, G::DropItems},
    {TileLayerState::Litter, 30, "Litter", S::Litter, {}, {}, G::Litters},
    {TileLayerState::Chained, 120, "Chain", {}, T::ChainMod, T::ChainMod, G::Chains},
    {TileLayerState::Blinking, 10, "BlinkingTile", S::BlinkingTile},
    {TileLayerState::IceCube, 121, "IceCube", {}, T::IceCubeMod, T::IceCubeMod, G::IceCubes},
    {TileLayerState::Undefined, 10, "TileInstance"},
    {TileLayerState::Tornado, 40, "Tornado", S::Tornado},
    {TileLayerState::Sand, 122, "Sand", S::Sand, T::SandMod, T::SandMod, G::Sand},
    {TileLayerState::Ticking, 81, "Ticking", {}, T::TickingMod, T::TickingMod},
    {TileLayerState::Pinata, 30, "Pinata", S::Pinata, {}, T::PenguinMod, G::Pinata},
    {TileLayerState::Frame, 30, "Frame", S::Frame, {}, {}, G::Animal},
    {TileLayerState::Animal, 110, "Animal", {}, T::AnimalMod, T::AnimalMod, G::Animal},
    {TileLayerState::ColorCrate, 30, "ColorCrate", S::ColorCrate, T::ColorCrateMod, T::ColorCrateMod, G::ColorCrate},
    {TileLayerState::Watermelon, 30, "Watermelon", S::Watermelon, {}, T::WatermelonMod, G::Watermelon},
    {TileLayerState::Vase, 80, "Vase", {}, T::VaseMod, T::VaseMod, G::Vase},
    {TileLayerState::MoneyBag, 20, "MoneyBag", S::MoneyBag, T::MoneyBagMod, T::MoneyBagMod, G::MoneyBag},
    {TileLayerState::Penguin, 20, "Penguin", S::Penguin, T::PenguinMod, T::PenguinMod, G::Penguin},
    {TileLayerState::Egg, 20, "Egg", S::Egg, T::EggMod, T::EggMod, G::Bird},
    {TileLayerState::Bird, 101, "BirdTile", S::Bird, T::BirdMod, T::BirdMod, G::Bird},
    {TileLayerState::Sheep, 102, "Sheep", S::Sheep, T::SheepMod, T::SheepMod, G::Sheep},
    {TileLayerState::Banana, 20, "Banana", S::Banana, T::BananaMod, T::BananaMod, G::Banana},
    {TileLayerState::Monkey, 102, "Monkey", S::Monkey, T::MonkeyMod, T::MonkeyMod, G::Banana},
    {TileLayerState::Skunk, 40, "Skunk", S::Skunk, T::SkunkMod, T::SkunkMod, G::Skunk},
    {TileLayerState::GameEventLabel, 105, "GameEventLabel", {}, T::GameEventLabel, T::GameEventLabel},
    {TileLayerState::Hen, 40, "HenTile", S::Hen, T::HenMod, T::HenMod, G::Chicken},
    {TileLayerState::Chicken, 20, "ChickenTile", S::Chicken, T::ChickenMod, T::ChickenMod, G::Chicken},
    {TileLayerState::Hive, 40, "HiveTile", S::Hive, T::HiveMod, T::BeeMod, G::Bee},
    {TileLayerState::Bee, 20, "BeeTile", S::Bee, T::BeeMod, T::BeeMod, G::Bee},
    {TileLayerState::Mole, 30, "MoleTile", S::Mole, T::MoleMod, T::MoleMod, G::Mole},
    {TileLayerState::Squid, 40, "SquidTile", S::Squid, T::SquidMod, T::SquidMod},
    {TileLayerState::Toad, 123, "ToadTile", S::Toad, T::ToadMod, T::ToadMod},
    {TileLayerState::StealingHatLabel, 55, "VaduHat", {}, T::StealingHatLabel, T::StealingHatLabel},
    {TileLayerState::Propeller, 40, "PropellerBoost", S::Propeller},
    {TileLayerState::Bowling, 109, "BowlingTile", S::Bowling, T::BowlingMod, T::BowlingMod, G::BowlingPin},
    {TileLayerState::Bush, 109, "BushTile", S::Bush, T::BushMod, T::BushMod, G::Bush},
    {TileLayerState::Soda, 109, "SodaTile", S::Soda, T::SodaMod, T::SodaMod, G::SodaBottle},
    {TileLayerState::MagicHat, 109, "MagicHatTile", S::MagicHat, T::MagicHatMod, T::MagicHatMod, G::MagicHat},
    {TileLayerState::Safe, 109, "SafeTile", S::Safe, T::SafeMod, T::SafeMod, G::Safe},
    {TileLayerState::FlowerPot, 20, "FlowerPot", S::FlowerPot, T::FlowerPotMod, T::FlowerPotMod, G::FlowerPot},
    {TileLayerState::IceBar, 109, "IceBarTile", S::IceBar, T::IceBarMod, T::IceBarMod, G::IceBar},
    {TileLayerState::DynamiteBox, 109, "DynamiteBoxTile", S::DynamiteBox, T::DynamiteBoxMod, T::DynamiteBoxMod,
     G::DynamiteStick},
    {TileLayerState::GiantPinata, 109, "GiantPinataTile", S::GiantPinata, T::GiantPinataMod, {}, G::GiantPinata},
    {TileLayerState::MetalBar, 109, "MetalBarTile", S::MetalBar, T::MetalBarMod, T::MetalBarMod, G::MetalBar},
    {TileLayerState::Shelf, 109, "ShelfTile", S::Shelf, T::ShelfMod, T::ShelfMod, G::ShelfMug},
    {TileLayerState::JellyFish, 109, "JellyFishTile", S::JellyFish, T::JellyFishMod, T::JellyFishMod, G::JellyFish},
    {TileLayerState::GoldenScarab, 109, "GoldenScarabTile", S::GoldenScarab, T::GoldenScarabMod, T::GoldenScarabMod,
     G::GoldenScarab},
    {TileLayerState::Gondola, 127, "GondolaTile", S::Gondola, T::GondolaMod, T::GondolaMod, G::Gondola},
    {TileLayerState::TukTuk, 20, "TukTukTile", S::TukTuk, T::TukTukMod, T::TukTukMod, G::TukTuk},
};

// Compares the whole value, not single bits. Chained finds its row, while Normal | Chained or None
// gives null.
const LayerFacts* FactsOf(TileLayerState state) {
    const auto* found = std::ranges::find(Layers, state, &LayerFacts::Layer);
    return found == std::end(Layers) ? nullptr : found;
}

/// The parameter that counts the hits of a tile with exactly these layers.
std::optional<TileParamEnum> HitPointsParam(TileLayerState state) {
    // Layers whose hits are kept in the shared AdjacentHp parameter. A new layer that counts its
    // hits there must be added to this mask, or no parameter is found for it.
    constexpr TileLayerState ByAdjacentHp =
        TileLayerState::Sticker | TileLayerState::Frame | TileLayerState::ColorCrate | TileLayerState::Watermelon |
        TileLayerState::Sheep | TileLayerState::Hen | TileLayerState::Mole | TileLayerState::Squid |
        TileLayerState::Bowling | TileLayerState::Bush | TileLayerState::Soda | TileLayerState::Safe |
        TileLayerState::IceBar | TileLayerState::DynamiteBox | TileLayerState::GiantPinata | TileLayerState::MetalBar |
        TileLayerState::Shelf | TileLayerState::JellyFish | TileLayerState::GoldenScarab | TileLayerState::TukTuk;
    // Matches only when the layer stands alone: Chained gives ChainLayerCount, but Normal |
    // Chained passes on to the check below and ends with no parameter.
    switch (state) {
        case TileLayerState::Chained: return TileParamEnum::ChainLayerCount;
        case TileLayerState::IceCube: return TileParamEnum::IceLayerCount;
        case TileLayerState::Vase: return TileParamEnum::VaseLayerCount;
        case TileLayerState::Egg: return TileParamEnum::EggLayerCount;
        case TileLayerState::FlowerPot: return TileParamEnum::FlowerPotLayerCount;
        default: break;
    }
    // HasAny would accept a mix such as Sticker | Chained; the FactsOf test makes sure that a
    // single layer is set.
    if (FactsOf(state) && HasAny(state, ByAdjacentHp)) return TileParamEnum::AdjacentHp;
    return std::nullopt;
}

}  // namespace

inline namespace TileLayerStateExtensions {

TileLayerState ToLayerState(TileSpeciality speciality) {
    for (const LayerFacts& facts : Layers) {
        if (facts.FromSpeciality == speciality) return facts.Layer;
    }
    throw std::out_of_range(fmt::format("TileSpeciality {}", speciality));
}

TileLayerState ToLayerState(TileState state) {
    TileLayerState layers = TileLayerState::None;
    if (state == T::None) return layers;
    for (const LayerFacts& facts : Layers) {
        // Flags add up: ChainMod with IceCubeMod gives Chained | IceCube. Flags that match no row
        // are ignored.
        if (HasAny(state, facts.FromState)) layers |= facts.Layer;
    }
    return layers;
}

// Both sources are joined. Speciality None with ChainMod gives Normal | Chained, while Sand with
// SandMod gives just Sand, because both set the same bit.
TileLayerState TileToLayerState(const Tile& tile) { return ToLayerState(tile.Speciality) | ToLayerState(tile.State); }

int ToSortOrder(TileLayerState state) {
    // HasAll lets a mix with further layers through too, so Normal | Ticking | Chained sorts as
    // Normal, at 10. Ticking alone sorts at 81.
    if (const auto* facts = FactsOf(HasAll(state, LayerSets::NormalAndTicking) ? TileLayerState::Normal : state))
        return facts->SortOrder;
    Log::Error("Order value not found for {}", state);
    return 0;
}

std::string ToPrefabName(TileLayerState state, bool noErrors) {
    // Has to come before the table search, since the pair has no row there and would be reported
    // as an error.
    if (HasAll(state, LayerSets::NormalAndTicking)) return "NormalAndTicking";
    if (const auto* facts = FactsOf(state)) return std::string(facts->PrefabName);
    // With noErrors an unknown layer gives an empty name and no log; without it, the failure is
    // logged and the name DummyTile is returned.
    if (noErrors) return {};
    Log::Error("Prefab name not found for {}", state);
    return "DummyTile";
}

std::string ToFullAssetPath(TileLayerState state) {
    // Errors are off here, so an unknown layer gives the folder path with nothing after it.
    return "Prefabs/TileComponentPrefabs/" + ToPrefabName(state, true);
}

std::vector<FxType> ToFxTypes(TileLayerState state) {
    using enum FxType;
    // Built on the first call and kept. Row order, not bit order, decides the order of the result.
    static const std::pair<TileLayerState, std::vector<FxType>> effects[] = {
        {L::ColorBomb, {LightningBolt}},
        {L::Sticker, {StickerRemove, StickerSecondLayerRemove, StickerThirdLayerRemove}},
        {L::ColorCrate, {ColorCrateDestroy}},
        {L::Chained, {ChainRemove}},
        {L::IceCube, {IceCubeRemoval}},
        {L::Pinata, {PinataRemoval}},
        {L::Animal, {AnimalRelease}},
        {L::Frame, {FrameRemoval}},
        {L::Sand, {SandRemove}},
        {L::Watermelon, {WatermelonDestroy}},
        {L::Vase, {VaseDestroy}},
        {L::MoneyBag, {MoneyBagDestroy, MoneyBagGoal}},
        {L::Penguin, {PenguinDestroy}},
        {L::Egg, {EggDestroy, BirdAppear, BirdDestroy}},
        {L::FlowerPot, {FlowerPotLayerRemove, FlowerPotDestroy}},
        {L::Bird, {BirdAppear, BirdDestroy}},
        {L::Sheep, {SheepDestroy, BananaAppear, BananaDestroy}},
        {L::Banana, {BananaDestroy, BananaAppear}},
        {L::Monkey, {MonkeyDestroy, BananaAppear, BananaDestroy}},
        {L::Skunk, {SkunkAttack}},
        {L::Hen, {ChickenAppear, ChickenDestroy}},
        {L::Chicken, {ChickenAppear, ChickenDestroy}},
        {L::Hive, {BeeAppear, BeeDestroy}},
        {L::Bee, {BeeAppear, BeeDestroy}},
        {L::Mole, {MoleDestroy}},
        {L::Squid, {SquidDestroy, SquidGoal}},
        {L::Toad, {ToadGoal}},
        {L::MagicHat, {MagicHatGoal}},
        {L::Bush, {GrassAnticipation}},
        {L::Litter, {LitterDestroy}},
    };
    std::vector<FxType> all;
    for (const auto& [layer, types] : effects) {
        // Rows are joined without removing repeats: Hen | Chicken gives ChickenAppear,
        // ChickenDestroy, ChickenAppear, ChickenDestroy.
        if (HasAny(state, layer)) all.insert(all.end(), types.begin(), types.end());
    }
    return all;
}

TileState ToModState(TileLayerState state) {
    const auto* facts = FactsOf(state);
    return facts ? facts->ModState : T::None;
}

GoalType ToGoalType(TileLayerState state) {
    const auto* facts = FactsOf(state);
    return facts ? facts->Goal : G::None;
}

int ToPropellerHitPointsCount(const Tile& tile) {
    if (const auto param = HitPointsParam(TileToLayerState(tile))) return tile.GetParam(*param);
    // With no parameter to read, a coloured tile counts as 0 and another as 1.
    return IsColored(tile.Kind) ? 0 : 1;
}

int ToPropellerHitPointsCount(const Cell& cell) {
    // The larger of the two counts is taken, not their sum: a background count of 2 with a tile
    // count of 1 gives 2. A cell without a tile counts by its background alone, and never below 0.
    return std::max(cell.BackgroundCount, cell.Tile ? ToPropellerHitPointsCount(*cell.Tile) : 0);
}

}  // namespace TileLayerStateExtensions

}  // namespace QFN::Match3
