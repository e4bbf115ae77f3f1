/*
 * Translates between tiles, layer flags and the facts needed to draw a layer. Nearly everything is
 * read from one table with a row per layer. A tile's speciality and state flags are first turned
 * into a set of layers, which may hold several flags. Lookups of a name, order, mod or goal
 * instead expect a single layer, because a row is found by equality; the pair of normal and
 * ticking gets special treatment for its name and order. Effects are gathered over all layers in
 * the set.
 */
#include "match3/render/TileLayerState.h"

#include "base/Log.h"
#include "match3/model/Cell.h"

namespace QFN::Match3 {
namespace {

using enum TileLayerState;
using G = GoalType;
using L = TileLayerState;
using S = TileSpeciality;
using T = TileState;

// One row of the table. Omitted trailing fields mean that the layer has no such source, mod or
// goal. An empty speciality differs from S::None: the empty one matches no tile, while S::None on
// the Normal row matches tiles without a speciality.
struct LayerFacts {
    TileLayerState Layer;
    int SortOrder;
    std::string_view PrefabName;
    /// The speciality, and the flag, that give a tile this layer.
    std::optional<TileSpeciality> FromSpeciality{};
    TileState FromState{};
    // The flag reported by ToModState. It is kept apart from FromState because the two need not
    // agree: Watermelon has a mod flag here, yet only its speciality gives a tile that layer.
    TileState ModState{};
    // May hold several goals at once, as the Normal row does with its six colours.
    GoalType Goal{};
};

constexpr GoalType SixColors = G::Green | G::Yellow | G::Blue | G::Red | G::Purple | G::Orange;

// Each row describes one single flag. Higher sort orders lie further to the front, so Sand at 122
// covers IceCube at 121 and Chained at 120, and all three cover a Normal piece at 10. Undefined
// has neither a speciality nor a state flag, so no tile is turned into it; its row serves direct
// lookups of the name and order.
constexpr LayerFacts Layers[] = {
    {Normal, 10, "TileInstance", S::None, {}, {}, SixColors},
    {HorizontalLb, 20, "LineBreakerBoost", S::RowBreaker},
    {VerticalLb, 20, "LineBreakerBoost", S::ColumnBreaker},
    {Bomb, 40, "BombBoost", S::Bomb},
    {ColorBomb, 40, "ColorBombBoost", S::ColorBomb},
    {Sticker, 30, "StickerBlocker", S::Sticker, {}, {}, G::Stickers},
    {DropItem, 50, "DropItem", S::DropItem, {}, {}, G::DropItems},
    {Litter, 30, "Litter", S::Litter, {}, {}, G::Litters},
    {Chained, 120, "Chain", {}, T::ChainMod, T::ChainMod, G::Chains},
    {Blinking, 10, "BlinkingTile", S::BlinkingTile},
    {IceCube, 121, "IceCube", {}, T::IceCubeMod, T::IceCubeMod, G::IceCubes},
    {Undefined, 10, "TileInstance"},
    {Tornado, 40, "Tornado", S::Tornado},
    {Sand, 122, "Sand", S::Sand, T::SandMod, T::SandMod, G::Sand},
    {Ticking, 81, "Ticking", {}, T::TickingMod, T::TickingMod},
    {Pinata, 30, "Pinata", S::Pinata, {}, T::PenguinMod, G::Pinata},
    {Frame, 30, "Frame", S::Frame, {}, {}, G::Animal},
    {Animal, 110, "Animal", {}, T::AnimalMod, T::AnimalMod, G::Animal},
    {ColorCrate, 30, "ColorCrate", S::ColorCrate, T::ColorCrateMod, T::ColorCrateMod, G::ColorCrate},
    {Watermelon, 30, "Watermelon", S::Watermelon, {}, T::WatermelonMod, G::Watermelon},
    {Vase, 80, "Vase", {}, T::VaseMod, T::VaseMod, G::Vase},
    {MoneyBag, 20, "MoneyBag", S::MoneyBag, T::MoneyBagMod, T::MoneyBagMod, G::MoneyBag},
    {Penguin, 20, "Penguin", S::Penguin, T::PenguinMod, T::PenguinMod, G::Penguin},
    {Egg, 20, "Egg", S::Egg, T::EggMod, T::EggMod, G::Bird},
    {Bird, 101, "BirdTile", S::Bird, T::BirdMod, T::BirdMod, G::Bird},
    {Sheep, 102, "Sheep", S::Sheep, T::SheepMod, T::SheepMod, G::Sheep},
    {Banana, 20, "Banana", S::Banana, T::BananaMod, T::BananaMod, G::Banana},
    {Monkey, 102, "Monkey", S::Monkey, T::MonkeyMod, T::MonkeyMod, G::Banana},
    {Skunk, 40, "Skunk", S::Skunk, T::SkunkMod, T::SkunkMod, G::Skunk},
    {GameEventLabel, 105, "GameEventLabel", {}, T::GameEventLabel, T::GameEventLabel},
    {Hen, 40, "HenTile", S::Hen, T::HenMod, T::HenMod, G::Chicken},
    {Chicken, 20, "ChickenTile", S::Chicken, T::ChickenMod, T::ChickenMod, G::Chicken},
    {Hive, 40, "HiveTile", S::Hive, T::HiveMod, T::BeeMod, G::Bee},
    {Bee, 20, "BeeTile", S::Bee, T::BeeMod, T::BeeMod, G::Bee},
    {Mole, 30, "MoleTile", S::Mole, T::MoleMod, T::MoleMod, G::Mole},
    {Squid, 40, "SquidTile", S::Squid, T::SquidMod, T::SquidMod},
    {Toad, 123, "ToadTile", S::Toad, T::ToadMod, T::ToadMod},
    {StealingHatLabel, 55, "VaduHat", {}, T::StealingHatLabel, T::StealingHatLabel},
    {Propeller, 40, "PropellerBoost", S::Propeller},
    {Bowling, 109, "BowlingTile", S::Bowling, T::BowlingMod, T::BowlingMod, G::BowlingPin},
    {Bush, 109, "BushTile", S::Bush, T::BushMod, T::BushMod, G::Bush},
    {Soda, 109, "SodaTile", S::Soda, T::SodaMod, T::SodaMod, G::SodaBottle},
    {MagicHat, 109, "MagicHatTile", S::MagicHat, T::MagicHatMod, T::MagicHatMod, G::MagicHat},
    {Safe, 109, "SafeTile", S::Safe, T::SafeMod, T::SafeMod, G::Safe},
    {FlowerPot, 20, "FlowerPot", S::FlowerPot, T::FlowerPotMod, T::FlowerPotMod, G::FlowerPot},
    {IceBar, 109, "IceBarTile", S::IceBar, T::IceBarMod, T::IceBarMod, G::IceBar},
    {DynamiteBox, 109, "DynamiteBoxTile", S::DynamiteBox, T::DynamiteBoxMod, T::DynamiteBoxMod, G::DynamiteStick},
    {GiantPinata, 109, "GiantPinataTile", S::GiantPinata, T::GiantPinataMod, {}, G::GiantPinata},
    {MetalBar, 109, "MetalBarTile", S::MetalBar, T::MetalBarMod, T::MetalBarMod, G::MetalBar},
    {Shelf, 109, "ShelfTile", S::Shelf, T::ShelfMod, T::ShelfMod, G::ShelfMug},
    {JellyFish, 109, "JellyFishTile", S::JellyFish, T::JellyFishMod, T::JellyFishMod, G::JellyFish},
    {GoldenScarab, 109, "GoldenScarabTile", S::GoldenScarab, T::GoldenScarabMod, T::GoldenScarabMod, G::GoldenScarab},
    {Gondola, 127, "GondolaTile", S::Gondola, T::GondolaMod, T::GondolaMod, G::Gondola},
    {TukTuk, 20, "TukTukTile", S::TukTuk, T::TukTukMod, T::TukTukMod, G::TukTuk},
};

// Compares the whole value, so a combination such as Normal with Chained has no row and gives
// null. The pointer refers to the constant table and stays valid for the whole run.
const LayerFacts* FactsOf(TileLayerState state) {
    const auto* found = std::ranges::find(Layers, state, &LayerFacts::Layer);
    return found == std::end(Layers) ? nullptr : found;
}

/// The parameter that counts the hits of a tile with exactly these layers.
std::optional<TileParamEnum> HitPointsParam(TileLayerState state) {
    // These layers share one counter, whereas those in the switch below each have their own.
    constexpr TileLayerState ByAdjacentHp = Sticker | Frame | ColorCrate | Watermelon | Sheep | Hen | Mole | Squid |
                                            Bowling | Bush | Soda | Safe | IceBar | DynamiteBox | GiantPinata |
                                            MetalBar | Shelf | JellyFish | GoldenScarab | TukTuk;
    switch (state) {
        case Chained: return TileParamEnum::ChainLayerCount;
        case IceCube: return TileParamEnum::IceLayerCount;
        case Vase: return TileParamEnum::VaseLayerCount;
        case Egg: return TileParamEnum::EggLayerCount;
        case FlowerPot: return TileParamEnum::FlowerPotLayerCount;
        default: break;
    }
    // The row lookup admits single layers only. Without it, the flag test would also accept a
    // combination that merely contains one of these layers, such as Sheep with Chained.
    if (FactsOf(state) && HasAny(state, ByAdjacentHp)) return TileParamEnum::AdjacentHp;
    return std::nullopt;
}

}  // namespace

inline namespace TileLayerStateExtensions {

// Gives exactly one layer, for example HorizontalLb for RowBreaker and Normal for None. A
// speciality that no row names throws.
TileLayerState ToLayerState(TileSpeciality speciality) {
    for (const LayerFacts& facts : Layers) {
        if (facts.FromSpeciality == speciality) return facts.Layer;
    }
    throw std::out_of_range(fmt::format("TileSpeciality {}", speciality));
}

// Collects a layer for each matching flag, so ChainMod with SandMod gives Chained and Sand. Flags
// that no row names are ignored, in contrast to an unknown speciality, which throws.
TileLayerState ToLayerState(TileState state) {
    TileLayerState layers = None;
    if (state == T::None) return layers;
    for (const LayerFacts& facts : Layers) {
        if (HasAny(state, facts.FromState)) layers |= facts.Layer;
    }
    return layers;
}

// The speciality contributes one layer and the state flags any number more. A tile without a
// speciality but with ChainMod becomes Normal with Chained, while an Egg tile with EggMod stays a
// single Egg, since both sources give the same flag.
TileLayerState TileToLayerState(const Tile& tile) { return ToLayerState(tile.Speciality) | ToLayerState(tile.State); }

int ToSortOrder(TileLayerState state) {
    // The combined piece has no row of its own and is drawn at the order of Normal, 10, not at the
    // 81 of Ticking.
    if (const auto* facts = FactsOf(HasAll(state, LayerSets::NormalAndTicking) ? Normal : state))
        return facts->SortOrder;
    Log::Error("Order value not found for {}", state);
    // Zero is lower than any order in the table, so an unknown layer ends up behind the rest.
    return 0;
}

std::string ToPrefabName(TileLayerState state, bool noErrors) {
    // Has to come before the row lookup, which would find nothing for the combination.
    if (HasAll(state, LayerSets::NormalAndTicking)) return "NormalAndTicking";
    if (const auto* facts = FactsOf(state)) return std::string(facts->PrefabName);
    // A caller that passes noErrors has to handle an empty name; others get a logged error and a
    // placeholder name.
    if (noErrors) return {};
    Log::Error("Prefab name not found for {}", state);
    return "DummyTile";
}

// Bomb gives "Prefabs/TileComponentPrefabs/BombBoost". An unknown state logs nothing and gives the
// bare folder path, because errors are switched off for the name.
std::string ToFullAssetPath(TileLayerState state) {
    return "Prefabs/TileComponentPrefabs/" + ToPrefabName(state, true);
}

std::vector<FxType> ToFxTypes(TileLayerState state) {
    using enum FxType;
    // Built on the first call and reused afterwards. Layers without a row here simply add no
    // effects.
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
        // Any shared flag counts, so combined states work here. Effects named by two matching rows
        // appear twice: Sheep with Banana gives BananaAppear and BananaDestroy from each.
        if (HasAny(state, layer)) all.insert(all.end(), types.begin(), types.end());
    }
    return all;
}

// Takes a single layer; a combination gives None, just like a layer without a mod.
TileState ToModState(TileLayerState state) {
    const auto* facts = FactsOf(state);
    return facts ? facts->ModState : T::None;
}

// Normal gives all six colour goals together, so the result alone does not tell which colour a
// piece has. Combinations give None.
GoalType ToGoalType(TileLayerState state) {
    const auto* facts = FactsOf(state);
    return facts ? facts->Goal : G::None;
}

// Reads the counter if the tile's layers have one. Otherwise a coloured tile counts 0 and any
// other tile 1. A Sheep whose AdjacentHp is 2 therefore gives 2.
int ToPropellerHitPointsCount(const Tile& tile) {
    if (const auto param = HitPointsParam(TileToLayerState(tile))) return tile.GetParam(*param);
    return IsColored(tile.Kind) ? 0 : 1;
}

int ToPropellerHitPointsCount(const Cell& cell) {
    // Takes the larger count and not the sum: a background of 2 under a tile of 1 gives 2. A cell
    // without a tile gives its background count, or 0 if that were negative.
    return std::max(cell.BackgroundCount, cell.Tile ? ToPropellerHitPointsCount(*cell.Tile) : 0);
}

}  // namespace TileLayerStateExtensions

}  // namespace QFN::Match3
