#pragma once

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "match3/model/GoalType.h"

namespace PBConfig {
struct PropellerTargetingConfig;
}

namespace QFN::Match3 {

/// Everything on a cell that can draw a propeller.
QFN_ENUM(GeneralizedLayer, std::uint8_t, None, GrassOne, GrassTwo, Simple, HorizontalLb, VerticalLb, Bomb, ColorBomb,
         CrateOne, CrateTwo, CrateThree, ColorCrateOne, ColorCrateTwo, ColorCrateThree, Squid, Toad, Balloon, EggOne,
         EggTwo, Bird, SheepOne, SheepTwo, SheepThree, Banana, Monkey, WatermelonOne, WatermelonTwo, WatermelonThree,
         Pinata, FrameOne, Animal, GameEventLabel, HenOne, HenTwo, Chicken, Hive, ExhaustedHive, Bee, MoleHidden,
         MoleShown, VaseOne, VaseTwo, VaseThree, ChainOne, ChainTwo, ChainThree, IceOne, IceTwo, IceThree, Sand, Ivy,
         Cracked, Skunk, TickingBomb, Propeller, MoneyBag, FrameTwo, FrameThree, Tnt, DropItem, BowlingCurtain, Bowling,
         Bush, Soda, MagicHat, ExhaustedMagicHat, Safe, FlowerPotOne, FlowerPotTwo, Petal, IceBar, DynamiteStick,
         GiantPinata, MetalBar, Shelf, JellyFish, DestructibleWall, GoldenScarabEmpty, GoldenScarabFull, Gondola,
         ReachedGondola, TukTuk);

/// How much each thing on the board attracts a propeller. Without weights, propellers fly at random.
struct PropellerSettings {
    PropellerSettings() = default;
    /// Logs the layers that the record leaves out. Null is logged and gives no weights.
    explicit PropellerSettings(const PBConfig::PropellerTargetingConfig* config);

    /// By `GeneralizedLayer`.
    std::array<std::optional<float>, std::size_t(GeneralizedLayer::TukTuk) + 1> PropellerWeightTable{};
    /// The key `TileKindTypes` serves every colour goal.
    std::vector<std::pair<GoalType, float>> GoalTypeRelatedWeights;
    float WeightUnderDropItem = 0;
    float DropItemWeightDiminishStep = 0;
    float TntGoalWeight = 0;
    float TukTukGoalWeight = 0;
};

}  // namespace QFN::Match3
