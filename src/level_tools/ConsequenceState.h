// What a move can bring about, and weights for it.
#pragma once

#include "base/Enum.h"
#include "base/OrderedMap.h"

namespace QFN::Match3 {

QFN_ENUM(ConsequenceType, int, ScoreGoal, TileKindGoal, LitterDestroy, LitterGoal, StickerLayerDestroy, StickerGoal,
         BackgroundGoal, IceCubeLayerDestroy, IceCubeGoal, PinataGoal, PinataEndangered, DropItemWentDown, DropItemGoal,
         ChainLayerDestroyed, ColorBombCreated, BombCreated, LineBreakerCreated, DropItemMovedOverDespawner,
         ColorBombUsed, BombUsed, LinebreakerUsed, AnimalGoal, FrameDestroy, SandGoal, SandLayerDestroyed,
         IvyLayerDestroyed, ColorCrateLayerDestroy, ColorCrateGoal, WatermelonLayerDestroy, WatermelonGoal,
         VaseLayerDestroy, VaseGoal, MoneyBagGoal, TickingTileDestroy, PenguinGoal, EggLayerDestroy, EggGoal, BirdGoal,
         BananaGoal, SheepGoal, SkunkGoal, TickingBombEndangered, ColorCrateEndangered, ColorCrateEndangeredWithPowerUp,
         HenDestroy, ChickenGoal, HiveDestroy, BeeGoal, MoleDestroy, MoleGoal, SquidGoal, ToadGoal, PropellerUsed,
         BowlingPin, BushGoal, SodaBottle, MagicHatGoal, SafeGoal, FlowerPotLayerDestroy, FlowerPotGoal, PetalGoal,
         ChainGoal, IceBarGoal, DynamiteStick, GiantPinataGoal, MetalBarGoal, ShelfMug, JellyFish, DestructibleWall,
         GoldenScarab, Gondola, TukTuk);

/// A weight for some consequences, in the order in which they were added. A value.
class ConsequenceState {
public:
    /// Throws for a type that has a weight.
    void Add(ConsequenceType type, float value);
    /// Nothing for a type that has none.
    void Replace(ConsequenceType type, float value);
    void FillMissingWith(float value);

    [[nodiscard]] bool HasKey(ConsequenceType type) const { return _components.contains(type); }
    [[nodiscard]] float Get(ConsequenceType type) const { return _components.GetOr(type); }
    [[nodiscard]] const OrderedMap<ConsequenceType, float>& TuplesEnum() const { return _components; }
    [[nodiscard]] std::string ToString() const;

    [[nodiscard]] static float SqrDistanceBetween(const ConsequenceState& a, const ConsequenceState& b);

private:
    OrderedMap<ConsequenceType, float> _components;
};

/// The same weights as a list, for editing.
struct AiConfigObject {
    struct Pair {
        ConsequenceType Type = ConsequenceType::ScoreGoal;
        float Value = 0;
    };

    std::vector<Pair> DataList;

    void Replace(const ConsequenceState& state);
    /// Throws when the list names a type twice.
    [[nodiscard]] ConsequenceState ToConsequenceState() const;
};

}  // namespace QFN::Match3
