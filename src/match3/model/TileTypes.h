// What a tile is, which colour it has and what it carries. Level files store these numbers: they never change.
#pragma once

#include <cstdint>

#include "base/Enum.h"

namespace QFN::Match3 {

/// A tile's colour. `Undefined` is a colour that the assist has yet to choose.
QFN_ENUM(TileKinds, std::int16_t, Error = -3, Undefined = -2, None = 0, Green, Yellow, Blue, Red, Purple, Orange, White,
         COUNT);

// How a tile came to be, with `None` as the zero value. The members are numbered by position, from
// `Cheat` at 1 to `Propeller` at 11, so a new one belongs at the end: put in the middle, it would
// shift those after it and change what stored numbers mean. The byte-sized base leaves room up to
// 255.
QFN_ENUM(Creator, std::uint8_t, None, Cheat, Spawner, Match, EndGame, Loaded, SpecialCombination, SpecialTile, Item,
         LevelEditor, ColorBombCombo, Propeller);

// `Default` is 0, so a zeroed skin is the default one, and `One` to `Four` equal their own
// numbers. The base type is 16 bits wide, unlike the two skin enumerations below, which use `int`.
QFN_ENUM(TileSkins, std::int16_t, Default, One, Two, Three, Four);
// Plain and patterned skins alternate: even numbers are plain, and the odd number after each is
// the same colour with a pattern. Purple is 2 and patterned purple is 3, for instance. The colours
// do not follow `TileKinds`, where green is 1, yellow 2 and purple 5, so a colour needs a mapping
// and not a cast. There is no empty value: 0 already means plain green.
QFN_ENUM(LitterSkin, int, Green, GreenWithPattern, Purple, PurpleWithPattern, Yellow, YellowWithPattern);
// As with the litter skins, 0 is a real skin, `Crate`, so a zero cannot be told from a skin that
// was not set.
QFN_ENUM(StickerSkin, int, Crate, Slate);

/// A tile's art; it fixes the default speciality.
QFN_ENUM(TileAsset, int, Undefined, Simple, BlinkingTile, RowBreaker, ColumnBreaker, Bomb, ColorBomb, DropItem, Litter,
         Tornado = 10, Sand, Pinata = 16, Frame, ColorCrate, Watermelon, MoneyBag, Penguin, Egg, Bird, Sheep, Banana,
         Monkey, Skunk, Hen, Chicken, Hive, Bee, Mole, Squid, Tnt, Toad, Propeller, Bowling, Bush, Soda, MagicHat, Safe,
         FlowerPot, IceBar, DynamiteBox, GiantPinata, MetalBar, Shelf, JellyFish, GoldenScarab, Gondola, TukTuk,
         Sticker = 100);

/// A tile's role in the rules.
QFN_ENUM(TileSpeciality, int, None, Sticker, BlinkingTile, RowBreaker, ColumnBreaker, Bomb, ColorBomb, DropItem, Litter,
         Pinata, Tornado, Sand, Frame = 16, ColorCrate, Watermelon, MoneyBag, Penguin, Egg, Bird, Sheep, Banana, Monkey,
         Skunk, Hen, Chicken, Hive, Bee, Mole, Squid, Toad, Propeller, Bowling, Bush, Soda, MagicHat, Safe, FlowerPot,
         IceBar, DynamiteBox, GiantPinata, MetalBar, Shelf, JellyFish, GoldenScarab, Gondola, TukTuk);

// Says what the number in a `TileParam` means. Some members are counts, some are flags and some
// describe size, colour or orientation, so a value can only be read together with its member.
// `ParamToModState` links six of them to a state: the ticking count and the layer counts of chain,
// ice, vase, egg and flower pot. The others give `None` there. Numbering is by position, which
// makes the end of the list the place for a new member; a layer count that guards a state also
// needs a case in that function.
QFN_ENUM(TileParamEnum, std::uint8_t, None, AdjacentHp, TickingCount, ChainLayerCount, IceLayerCount, VaseLayerCount,
         EggLayerCount, RestoresCount, BeeHiveOutOfBeesFlag, PerTurnAutoHealHpValue, SizeX, SizeY, SquidsCount,
         SquidsState, BowlingOpened, BowlingEmpty, Skin, SodaColors, SodaBottlesCount, FlowerPotLayerCount,
         MagicHatOutOfRabbitsFlag, IceBarOrientation, DynamiteBoxColors, DynamiteSticksCount, MetalBarOrientation,
         ShelfMugCoords, ShelfOrientation, JellyFishColor, GoldenScarabCount, GondolaReached, GondolaOrientation,
         TukTukColor, TukTukOrientation, TukTukCount);

// One extra number attached to a tile, labelled with its meaning. A single pair type serves every
// kind of parameter, so flags, counts and colours share the same plain `int`, and nothing here
// checks that a value suits its label. The type is a small aggregate: it can be written as
// `{TileParamEnum::IceLayerCount, 2}` and copied freely, as it owns nothing.
struct TileParam {
    // `None` marks a pair without a meaning, which is what a default-constructed one is.
    TileParamEnum Param = TileParamEnum::None;
    // Its reading depends on `Param`. Zero is also the default, so a value of 0 alone does not
    // show whether it was set.
    int Value = 0;

    // Compares both fields: an ice layer count of 2 differs from one of 1, and from a chain layer
    // count of 2. To find a parameter by its kind, compare `Param` alone. The language derives
    // `!=` from this, but no ordering, so sorting these pairs or using them as keys of a
    // `std::map` needs a comparator.
    bool operator==(const TileParam&) const = default;
};

/// Single bits first: a `...Mod` says what the tile is or carries, the others are behaviour flags and marks. Then
/// groups of modifiers, then full states: a modifier or a role with the behaviour flags that go with it.
QFN_FLAGS(TileState, std::uint64_t, None = 0, ChainMod = 1ull << 0, IceCubeMod = 1ull << 1, TickingMod = 1ull << 2,
          AnimalMod = 1ull << 3, SandMod = 1ull << 4, ColorCrateMod = 1ull << 5, WatermelonMod = 1ull << 6,
          VaseMod = 1ull << 7, MoneyBagMod = 1ull << 8, PenguinMod = 1ull << 9, EggMod = 1ull << 10,
          BirdMod = 1ull << 11, SheepMod = 1ull << 12, BananaMod = 1ull << 13, ZeroGravity = 1ull << 14,
          NotShufflable = 1ull << 15, NotSwappable = 1ull << 16, NotTornadoble = 1ull << 17, NotMatchable = 1ull << 18,
          StopsLineBreaker = 1ull << 19, Invincible = 1ull << 21, MonkeyMod = 1ull << 22, SkunkMod = 1ull << 23,
          MoleMod = 1ull << 24, SquidMod = 1ull << 25, ToadMod = 1ull << 26, GameEventLabel = 1ull << 27,
          SupermatchProduct = 1ull << 28, AutomatchProduct = 1ull << 29, InTransition = 1ull << 30,
          IgnoreColorBombTargeting = 1ull << 31, HenMod = 1ull << 32, ChickenMod = 1ull << 33, HiveMod = 1ull << 34,
          BeeMod = 1ull << 35, StealingHatLabel = 1ull << 36, TriggerByDTap = 1ull << 37, BowlingMod = 1ull << 38,
          BushMod = 1ull << 39, SodaMod = 1ull << 40, MagicHatMod = 1ull << 41, SafeMod = 1ull << 42,
          FlowerPotMod = 1ull << 43, IceBarMod = 1ull << 44, DynamiteBoxMod = 1ull << 45, GiantPinataMod = 1ull << 46,
          MetalBarMod = 1ull << 47, ShelfMod = 1ull << 48, JellyFishMod = 1ull << 49, GoldenScarabMod = 1ull << 50,
          GondolaMod = 1ull << 51, TukTukMod = 1ull << 52, ArmorMod = ChainMod | IceCubeMod | SandMod | VaseMod,
          SpawnTileAtRandomPositionMod = EggMod | MonkeyMod | HenMod | HiveMod | GiantPinataMod,
          SpawnSquareTilesMod = BushMod | FlowerPotMod,
          NoDieReactionMod = SheepMod | SkunkMod | BowlingMod | SodaMod | SafeMod | IceBarMod | DynamiteBoxMod |
                             MetalBarMod | ShelfMod | JellyFishMod | GondolaMod,
          AdjacentHitReactionMod = NoDieReactionMod | BushMod | GiantPinataMod,
          GrassSpawnDisallowedAMod = SandMod | SkunkMod | HiveMod | MagicHatMod | GondolaMod,
          CanDieRepeatedlyMod = MonkeyMod | SkunkMod | SquidMod | ToadMod | HiveMod | MagicHatMod | GondolaMod |
                                TukTukMod,
          Litter = NotShufflable | NotTornadoble | NotMatchable, Pinata = Litter, Blinking = Litter | NotSwappable,
          Sticker = Blinking | ZeroGravity, Frame = Sticker,
          Chained = ChainMod | ZeroGravity | NotShufflable | NotSwappable | NotTornadoble,
          IceCube = IceCubeMod | ZeroGravity | NotShufflable | NotSwappable | NotTornadoble, Ticking = TickingMod,
          Bomb = NotShufflable | NotTornadoble | TriggerByDTap, LineBreaker = Bomb, Propeller = Bomb,
          ColorBomb = Bomb | NotMatchable, DropItem = Litter | Invincible, Tornado = Sticker | Invincible,
          Sand = Sticker | SandMod | IgnoreColorBombTargeting,
          ColorCrate = Sticker | ColorCrateMod | IgnoreColorBombTargeting, Penguin = Blinking | PenguinMod,
          Watermelon = Litter | WatermelonMod, Vase = Litter | VaseMod, Egg = Litter | EggMod,
          Banana = Litter | BananaMod, FlowerPot = Litter | FlowerPotMod,
          MoneyBag = NotShufflable | NotTornadoble | MoneyBagMod, Bird = NotShufflable | NotTornadoble | BirdMod,
          Chicken = NotShufflable | NotTornadoble | ChickenMod, Bee = NotShufflable | NotTornadoble | BeeMod,
          Sheep = Sticker | SheepMod, Monkey = Sticker | MonkeyMod, Skunk = Sticker | SkunkMod, Hen = Sticker | HenMod,
          Hive = Sticker | HiveMod, Mole = Sticker | MoleMod, Squid = Sticker | SquidMod, Toad = Sticker | ToadMod,
          MagicHat = Sticker | MagicHatMod, Bowling = Sticker | BowlingMod, Bush = Sticker | BushMod,
          Soda = Sticker | SodaMod, Safe = Sticker | SafeMod, IceBar = Sticker | IceBarMod,
          DynamiteBox = Sticker | DynamiteBoxMod, GiantPinata = Sticker | GiantPinataMod,
          MetalBar = Sticker | MetalBarMod, Shelf = Sticker | ShelfMod, JellyFish = Sticker | JellyFishMod,
          GoldenScarab = Sticker | GoldenScarabMod, Gondola = Sticker | GondolaMod, TukTuk = Sticker | TukTukMod);

/// What harms a tile or a cell. A hit carries one bit; the unions are for tests.
QFN_FLAGS(DamageSource, std::uint32_t, None = 0, Adjacent = 1u << 0, Gondola = 1u << 2, Tornado = 1u << 3,
          LineBreakerArrowHor = 1u << 6, Bomb = 1u << 7, Skunk = 1u << 8, Whirlpool = 1u << 11,
          RemoveColorTiles = 1u << 12, TukTuk = 1u << 13, AutoMatch = 1u << 14, UsableBoost = 1u << 18,
          EndGame = 1u << 19, MultiBomb = 1u << 20, LineBreakerArrowVer = 1u << 21, SameTileKind = 1u << 22,
          DTap = 1u << 24, BoostClear = 1u << 25, SuperBoost = 1u << 26, AdjacentFromBoost = 1u << 27,
          SmallCross = 1u << 28, Propeller = 1u << 29, PropellerCombo = 1u << 30, InputMatch = 1u << 31,
          AnyBomb = Bomb | MultiBomb, Match = InputMatch | AutoMatch,
          PropellerOrPropellerCombo = Propeller | PropellerCombo, AdjacentGeneral = Adjacent | AdjacentFromBoost,
          ScoreRendering = None, ForceSkipDestroyAnim = Match | DTap | BoostClear,
          LineBreakerArrow = LineBreakerArrowHor | LineBreakerArrowVer,
          PowerUp = LineBreakerArrow | AnyBomb | TukTuk | BoostClear | SmallCross | PropellerOrPropellerCombo,
          CanTurnIntoBlinking = None,
          AllBase = PowerUp | Match | Tornado | Skunk | Whirlpool | RemoveColorTiles | UsableBoost | EndGame |
                    SuperBoost,
          CanHitThroughOverlay = PropellerCombo, MultipleHitsOnTopLayer = InputMatch | AnyBomb | RemoveColorTiles);

/// The items that a player can use on the board.
QFN_FLAGS(BoosterItem, int, None = 0, Reshuffle = 1, Shovel = 2, CreateLineBreaker = 4, CreateBomb = 8,
          CreateColorBomb = 16, Balloon = 32, Wind = 64, Rain = 128, ExtraMove = 256, All = 255);

}  // namespace QFN::Match3
