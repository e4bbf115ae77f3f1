/*
 * Checks the rules of a single tile: the numbers behind its states and damage sources, the order
 * in which hits strip its layers, what may damage it, how often it comes back from death, and how
 * incomplete data is mended. Most tiles are written as the words of a board picture and go through
 * the real parser, so a case covers both the words and the tile made from them.
 */
#include "base/Log.h"
#include "match3/model/TileFactory.h"
#include "match3/support/BoardPrinters.h"

namespace QFN::Match3 {
namespace {

// Parses a board of one cell and returns the tile by value, so that it outlives the temporary
// board.
Tile Make(const std::string& words) { return *ParseBoardPicture("x", {{'x', words}}).GetTile({0, 0}); }

TEST(TileTest, KeepsTheNumbersThatFilesAndConfigsRelyOn) {
    // The numbers are written out on purpose: comparing with the enum's own names would let a
    // renumbering pass and break stored data.
    const std::pair<TileState, std::uint64_t> states[] = {{TileState::Bomb, 137439117312},
                                                          {TileState::ColorBomb, 137439379456},
                                                          {TileState::Sticker, 507904},
                                                          {TileState::DropItem, 2523136},
                                                          {TileState::Sand, 2147991568},
                                                          {TileState::Penguin, 492032},
                                                          {TileState::Chicken, 8590098432},
                                                          {TileState::TukTuk, 4503599627878400},
                                                          {TileState::AdjacentHitReactionMod, 3366429734735872},
                                                          {TileState::CanDieRepeatedlyMod, 6757615757426688},
                                                          {TileState::GrassSpawnDisallowedAMod, 2254016025198608},
                                                          {TileState::SpawnTileAtRandomPositionMod, 70390223209472}};
    for (const auto& [state, number] : states) EXPECT_EQ(ToUnderlying(state), number) << ToString(state);

    // These are the masks of finished tiles, with the asset and its layers taken together.
    // DropItem accepts no source at all, so its mask is 0.
    const std::pair<const char*, std::uint32_t> damage[] = {
        {"Red", 0xF63C79C8},        {"Sticker", 0xFE3C79C9},      {"Bomb", 0xF73C79C8},      {"Pinata", 0x763429C0},
        {"ColorCrate", 0x7E7429C1}, {"BlinkingTile", 0x003001C0}, {"ColorBomb", 0x21000000}, {"DropItem", 0}};
    for (const auto& [words, sources] : damage)
        EXPECT_EQ(ToUnderlying(Make(words).AllowedDamageSource), sources) << words;

    EXPECT_EQ(ToUnderlying(GetTileStateAllowedDamageSource(TileState::SandMod | TileState::ChainMod)), 0x7E3420C1u);
    EXPECT_EQ(ToUnderlying(GetTileStateAllowedDamageSource(TileState::GondolaMod)), 0x7A3020C5u);
    // Assets and specialities are tied by name: each asset's default speciality has the same name,
    // except for three assets that have none. A new asset without a speciality of its own name
    // fails here.
    for (const TileAsset asset : EnumValues<TileAsset>()) {
        const bool plain = asset == TileAsset::Undefined || asset == TileAsset::Simple || asset == TileAsset::Tnt;
        EXPECT_EQ(ToString(GetAssetDefaultSpeciality(asset)), plain ? "None" : ToString(asset));
    }
}

TEST(TileTest, HitsTakeSandThenArmourThenLife) {
    using enum TileState;
    // Each entry lists what successive hits remove. None means that no state was lost: the hit
    // thinned a layer or took the tile's life. With two chains and one ice, the first hit thins
    // the chain, the second removes it, the third removes the ice and the fourth kills. Sand dies
    // together with its sand, so one hit is enough.
    const std::pair<const char*, std::vector<TileState>> cases[] = {
        {"Red", {None}},
        {"Red ChainLayerCount=2 IceLayerCount=1", {None, Chained, IceCube, None}},
        {"Red SandMod ChainMod", {SandMod, Chained, None}},
        {"Sand", {SandMod}},
        {"Egg EggLayerCount=2", {None, Egg}},
        {"Bomb IceCubeMod", {IceCube, None}},
    };
    for (const auto& [words, removals] : cases) {
        Tile tile = Make(words);
        for (const TileState removed : removals) {
            // Checked before every hit, so a tile that dies too early fails as well as one that
            // survives its last hit.
            EXPECT_FALSE(tile.IsDead()) << words;
            EXPECT_EQ(tile.ReduceHitPoints(), removed) << words;
        }
        EXPECT_TRUE(tile.IsDead()) << words;
    }
    EXPECT_FALSE(WillTileDieIfHit(Make("DropItem")));

    Tile both = Make("Red ChainMod IceCubeMod");
    both.ReduceHitPoints();
    EXPECT_TRUE(both.Is(IceCube)) << "losing the chain must not free an iced tile";
}

TEST(TileTest, OnlyAcceptedSourcesAndColoursDamage) {
    using enum DamageSource;
    using TileKinds::Blue, TileKinds::Red;
    // The outermost layer decides. Ice lets an adjacent hit through to a Red that would refuse it
    // bare, but a chain over the ice refuses it again. Colour counts only for some sources: the
    // red crate ignores a blue adjacent match but not a blue bomb.
    const std::tuple<const char*, DamageSource, TileKinds, bool> cases[] = {
        {"Red", Adjacent, Red, false},
        {"Red", Match, Blue, false},
        {"Red IceCubeMod", Adjacent, Blue, true},
        {"Red IceCubeMod ChainMod", Adjacent, Blue, false},
        {"Red ChainMod", LineBreakerArrowHor, Blue, true},
        {"Soda SodaColors=Green,Red", Adjacent, Red, true},
        {"Soda SodaColors=Green,Red", Adjacent, Blue, false},
        {"JellyFish Blue", AdjacentFromBoost, Blue, true},
        {"JellyFish Blue", Adjacent, Red, false},
        {"ColorCrate Red", Adjacent, Blue, false},
        {"ColorCrate Red", Bomb, Blue, true},
        {"Safe", Adjacent, Red, false}};
    for (const auto& [words, source, kind, damages] : cases) {
        EXPECT_EQ(Make(words).CanBeDamagedBy(source, kind), damages) << words << " by " << ToString(source);
    }
}

TEST(TileTest, RevivesUntilItsCounterRunsOut) {
    for (const auto& [words, revivals] :
         {std::pair{"Monkey RestoresCount=3", 2}, {"Squid SquidsCount=0", 0}, {"Hive", 9}, {"Red", 0}}) {
        Tile tile = Make(words);
        int revived = 0;
        // A revived tile is no longer dead after the reaction. The Monkey with a count of 3
        // returns twice and stays dead the third time, giving 2. The bound of 9 ends the loop for
        // the Hive, so its 9 means at least nine.
        for (; revived < 9; ++revived) {
            tile.MarkAsDead();
            ASSERT_TRUE(tile.OnBeforeDieReaction());
            if (tile.IsDead()) break;
        }
        EXPECT_EQ(revived, revivals) << words;
    }
}

TEST(TileTest, DataWithoutItsCountsIsRepairedAndReported) {
    Log::Capture log;
    // Names a chain and a ticking state but gives no counts for them. The tile keeps its chain and
    // gets a ticking count of 17.
    const Tile ticking = TileFactory::CreateUnspecifiedTile(
        1, {}, TileAsset::Simple, TileState::ChainMod | TileState::TickingMod, TileKinds::Red);
    EXPECT_TRUE(ticking.Is(TileState::Chained));
    EXPECT_EQ(ticking.GetParam(TileParamEnum::TickingCount), 17);
    // A value that is present but too high is mended too: 5 comes back as 3.
    EXPECT_EQ(Make("Sheep AdjacentHp=5").GetParam(TileParamEnum::AdjacentHp), 3);
    EXPECT_EQ(log.errors.size(), 2u);
}

}  // namespace
}  // namespace QFN::Match3
