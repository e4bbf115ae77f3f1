// The visual layers that a tile is stacked from, and what is fixed about each of them.
#pragma once

#include "board/render/fx/FxType.h"
#include "match3/model/GoalType.h"
#include "match3/model/TileTypes.h"

namespace QFN::Match3 {

class Cell;
class Tile;

/// Configs store these bit numbers.
QFN_FLAGS(TileLayerState, std::uint64_t, None = 0, Normal = 1ull << 0, HorizontalLb = 1ull << 1, VerticalLb = 1ull << 2,
          Bomb = 1ull << 3, ColorBomb = 1ull << 4, Sticker = 1ull << 5, DropItem = 1ull << 6, Litter = 1ull << 7,
          Chained = 1ull << 8, Blinking = 1ull << 9, IceCube = 1ull << 10, Undefined = 1ull << 11, Tornado = 1ull << 12,
          Sand = 1ull << 13, Ticking = 1ull << 14, Pinata = 1ull << 19, Frame = 1ull << 20, Animal = 1ull << 21,
          ColorCrate = 1ull << 22, Watermelon = 1ull << 23, Vase = 1ull << 24, MoneyBag = 1ull << 25,
          Penguin = 1ull << 26, Egg = 1ull << 27, Bird = 1ull << 28, Sheep = 1ull << 29, Banana = 1ull << 30,
          Monkey = 1ull << 31, Skunk = 1ull << 32, GameEventLabel = 1ull << 33, Hen = 1ull << 34, Chicken = 1ull << 35,
          Hive = 1ull << 36, Bee = 1ull << 37, Mole = 1ull << 38, Squid = 1ull << 39, Toad = 1ull << 40,
          StealingHatLabel = 1ull << 41, Propeller = 1ull << 42, Bowling = 1ull << 43, Bush = 1ull << 44,
          Soda = 1ull << 45, MagicHat = 1ull << 46, Safe = 1ull << 47, FlowerPot = 1ull << 48, IceBar = 1ull << 49,
          DynamiteBox = 1ull << 50, GiantPinata = 1ull << 51, MetalBar = 1ull << 52, Shelf = 1ull << 53,
          JellyFish = 1ull << 54, GoldenScarab = 1ull << 55, Gondola = 1ull << 56, TukTuk = 1ull << 57);

namespace LayerSets {

using enum TileLayerState;

/// A coloured piece with a timer, which is drawn as one layer.
inline constexpr TileLayerState NormalAndTicking = Normal | Ticking;
/// These stand still through shockwaves and the reveal, and have their own way to go.
inline constexpr TileLayerState NoReaction = Sand | Sheep | Monkey | Skunk | Mole | Squid | Toad | Bowling | Bush |
                                             Soda | MagicHat | Safe | IceBar | DynamiteBox | GiantPinata | MetalBar |
                                             Shelf | JellyFish | GoldenScarab;
inline constexpr TileLayerState NoDestroyAnimation = Monkey | Hen | Gondola;
inline constexpr TileLayerState PowerUps = HorizontalLb | VerticalLb | Bomb | ColorBomb;

}  // namespace LayerSets

inline namespace TileLayerStateExtensions {

/// Throws `std::out_of_range` for what is no speciality.
[[nodiscard]] TileLayerState ToLayerState(TileSpeciality speciality);
[[nodiscard]] TileLayerState ToLayerState(TileState state);
[[nodiscard]] TileLayerState TileToLayerState(const Tile& tile);
[[nodiscard]] inline TileLayerState ToLayerState(const Tile* tile) {
    return tile ? TileToLayerState(*tile) : TileLayerState::None;
}
[[nodiscard]] constexpr TileLayerState GetTileLayerFromInt(int bit) { return TileLayerState(1ull << (bit & 63)); }
[[nodiscard]] constexpr bool DoesInclude(TileLayerState subject, TileLayerState object) {
    return HasAny(subject, object) && HasAll(subject, object);
}

/// These two take one layer, or the coloured ticking piece, and log anything else.
[[nodiscard]] int ToSortOrder(TileLayerState state);
[[nodiscard]] std::string ToPrefabName(TileLayerState state, bool noErrors = false);
[[nodiscard]] std::string ToFullAssetPath(TileLayerState state);
/// Of every layer that is set; a type may come twice.
[[nodiscard]] std::vector<FxType> ToFxTypes(TileLayerState state);
/// `None` for anything but one layer.
[[nodiscard]] TileState ToModState(TileLayerState state);
[[nodiscard]] GoalType ToGoalType(TileLayerState state);
/// How many hits it stands.
[[nodiscard]] int ToPropellerHitPointsCount(const Tile& tile);
[[nodiscard]] int ToPropellerHitPointsCount(const Cell& cell);

}  // namespace TileLayerStateExtensions

}  // namespace QFN::Match3
