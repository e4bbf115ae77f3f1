#pragma once

#include <cstdint>

#include "base/Enum.h"

namespace QFN::Match3 {

/// The kinds of goal that a level can have, one bit each, then the named groups.
QFN_FLAGS(GoalType, std::uint64_t, None = 0, Score = 1ull << 0, Backgrounds = 1ull << 1, DropItems = 1ull << 2,
          Stickers = 1ull << 3, Litters = 1ull << 4, IceCubes = 1ull << 5, Pinata = 1ull << 6, Animal = 1ull << 7,
          Sand = 1ull << 8, Ivy = 1ull << 9, Green = 1ull << 10, Yellow = 1ull << 11, Blue = 1ull << 12,
          Red = 1ull << 13, Purple = 1ull << 14, Orange = 1ull << 15, White = 1ull << 16, ColorCrate = 1ull << 17,
          Watermelon = 1ull << 18, Vase = 1ull << 19, MoneyBag = 1ull << 20, Penguin = 1ull << 21, Egg = 1ull << 22,
          Bird = 1ull << 23, Banana = 1ull << 24, Sheep = 1ull << 25, Skunk = 1ull << 26, GameEventScore = 1ull << 27,
          Chicken = 1ull << 28, Bee = 1ull << 29, Mole = 1ull << 30, Squid = 1ull << 31, Toad = 1ull << 32,
          StealingHatScore = 1ull << 33, BowlingPin = 1ull << 34, Bush = 1ull << 35, SodaBottle = 1ull << 36,
          MagicHat = 1ull << 37, Safe = 1ull << 38, FlowerPot = 1ull << 39, Petal = 1ull << 40, Chains = 1ull << 41,
          Tnt = 1ull << 42, IceBar = 1ull << 43, DynamiteStick = 1ull << 44, GiantPinata = 1ull << 45,
          MetalBar = 1ull << 46, ShelfMug = 1ull << 47, JellyFish = 1ull << 48, DestructibleWall = 1ull << 49,
          GoldenScarab = 1ull << 50, Gondola = 1ull << 51, TukTuk = 1ull << 52, TileKindTypes = 0x1FC00,
          GridBasedTypes = 0xFFFFFFFFFFFE03FE, StrictGridGoal = 0x5FA5CC006007E, AssistRedefinedTypes = 0x5FBDC935E00AA,
          AdjacentGoalTypes = 0xD80BDF7FC03B8, OnCellGoalType = Backgrounds | Petal);

}  // namespace QFN::Match3
