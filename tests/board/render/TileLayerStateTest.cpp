/*
 * Checks the lookups behind tile drawing without putting up a board view: which layers a tile
 * state shows and in what order, how colours and places pack into integers, and which layers and
 * effects a level needs prepared. Layer states are flags that combine, so much here turns on how a
 * lookup answers a combination. Log::Capture records errors from its construction on, which tells
 * a quiet neutral answer from one that was also logged.
 */
#include "board/render/TileLayerState.h"

#include "account/level/Level.h"
#include "base/Log.h"
#include "board/render/ITileLayerView.h"
#include "board/render/Match3ResourceHelper.h"
#include "board/render/TileLayers.h"
#include "board/render/TilesResources.h"
#include "match3/model/BoardPicture.h"
#include "match3/model/ColorSlots.h"
#include "support/TestConfig.h"

namespace QFN::Match3 {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsSupersetOf;
using testing::Not;

TEST(TileLayerState, EverySpecialityHasALayerThatIsDrawn) {
    const auto layers = MakeTileLayers();
    for (const TileSpeciality speciality : EnumValues<TileSpeciality>()) {
        const TileLayerState state = ToLayerState(speciality);
        // None would leave the speciality undrawn, and two would draw it twice.
        EXPECT_EQ(std::ranges::count_if(*layers, [&](const auto& layer) { return layer->IsRenderer(state); }), 1)
            << ToString(speciality);
    }
    // A number outside the enum has no layer and throws; it gets no neutral answer.
    EXPECT_THROW((void)ToLayerState(TileSpeciality(13)), std::out_of_range);
}

TEST(TileLayerState, SomeLayersHideOthers) {
    // Ticking merges with Normal into one combined layer but stays a layer of its own beside a
    // bomb. A vase hides the money bag that shows when alone.
    const std::pair<TileLayerState, std::vector<TileLayerState>> cases[] = {
        {TileLayerState::Normal | TileLayerState::Chained, {TileLayerState::Normal, TileLayerState::Chained}},
        {TileLayerState::Normal | TileLayerState::Ticking, {LayerSets::NormalAndTicking}},
        {TileLayerState::Bomb | TileLayerState::Ticking, {TileLayerState::Bomb, TileLayerState::Ticking}},
        {TileLayerState::Vase | TileLayerState::MoneyBag, {TileLayerState::Vase}},
        {TileLayerState::MoneyBag, {TileLayerState::MoneyBag}},
        {TileLayerState::Undefined, {}}};
    for (const auto& [state, expected] : cases) {
        std::vector<TileLayerState> shown;
        // Naming the list in the head of the loop keeps it alive for as long as the loop walks it.
        for (const auto layers = MakeTileLayers(); const auto& layer : *layers) {
            if (layer->IsRenderer(state)) shown.push_back(layer->State());
        }
        EXPECT_EQ(shown, expected) << ToString(state);
    }
}

TEST(TileLayerState, TheListRunsInTheOrderThatBreaksTiesOfDrawingOrder) {
    const auto layers = MakeTileLayers();
    ASSERT_EQ(layers->size(), 54u);
    const auto at = [&](TileLayerState state) {
        // A state that is not in the list answers 54, its size, which matches none of the places
        // expected below.
        return std::ranges::find(*layers, state, &ITileLayer::State) - layers->begin();
    };
    // A layer put in anywhere but at the end moves all those after it: one added before Toad would
    // make Toad 38 and TukTuk 54.
    EXPECT_EQ(at(TileLayerState::Normal), 0);
    EXPECT_EQ(at(TileLayerState::Sticker), 5);
    EXPECT_EQ(at(TileLayerState::Frame), 6);
    EXPECT_EQ(at(TileLayerState::DropItem), 7);
    EXPECT_EQ(at(LayerSets::NormalAndTicking), 17);
    EXPECT_EQ(at(TileLayerState::StealingHatLabel), 36);
    EXPECT_EQ(at(TileLayerState::Toad), 37);
    EXPECT_EQ(at(TileLayerState::TukTuk), 53);
}

TEST(TileLayerState, EveryLayerHasAViewOfItsOwnKind) {
    for (const auto layers = MakeTileLayers(); const auto& layer : *layers) {
        const auto view = MakeTileLayerView(*layer);
        EXPECT_EQ(view->State(), layer->State());
        EXPECT_FALSE(view->Applied());
    }
    // Fulfils the whole interface but is no layer that the factory knows, so it must throw rather
    // than get some default view.
    struct Unknown : ITileLayer {
        TileLayerState State() const override { return TileLayerState::Undefined; }
        int CurrentOrder() const override { return 0; }
        bool IsRenderer(TileLayerState) const override { return false; }
        void ConfigurateRenderer(const Tile&, Node&) const override {}
    };
    EXPECT_THROW((void)MakeTileLayerView(Unknown()), std::out_of_range);
}

TEST(TileLayerState, ALayerWithoutAnOrderIsLoggedAndGoesFirst) {
    const TilesResources resources;
    Log::Capture log;
    // The combined layer shares the order of Ticking and has an entry of its own, so this logs
    // nothing.
    EXPECT_EQ(resources.Get(LayerSets::NormalAndTicking), resources.Get(TileLayerState::Ticking));
    EXPECT_THAT(log.errors, testing::IsEmpty());
    // This pair has no entry: the answer is 0, the same as the lowest place, and the log is what
    // tells the two apart.
    EXPECT_EQ(resources.Get(TileLayerState::Bomb | TileLayerState::Sticker), 0);
    EXPECT_THAT(log.errors, ElementsAre(testing::HasSubstr("is missing in the dict")));
}

TEST(ColorSlots, PackColoursThreeBitsASlot) {
    // Green, Red, empty and White in the four slots of a soda crate.
    const int soda = 1 | 4 << 3 | 0 << 6 | 7 << 9;
    EXPECT_EQ(soda, 3617);
    int packed = 0;
    for (int slot = 0; const TileKinds kind : {TileKinds::Green, TileKinds::Red, TileKinds::None, TileKinds::White}) {
        packed = SodaSlots.SetColorNumInState(packed, ColorSlots::ColorToEncodedNum(kind), slot++);
    }
    EXPECT_EQ(packed, soda);
    EXPECT_EQ(SodaSlots.GetColorNumFromState(soda, 3), 7);
    // For a slot outside 0 to 3 the whole state comes back unchanged, not a colour number.
    EXPECT_EQ(SodaSlots.GetColorNumFromState(soda, 4), soda);
    EXPECT_EQ(SodaSlots.GetColorNumFromState(soda, -1), soda);
    // The second argument is a colour number and not a slot: 0 is found in the empty third slot,
    // while 3 is in none, although slot 3 is filled.
    EXPECT_TRUE(SodaSlots.IsColorStateExistInState(soda, 0));
    EXPECT_FALSE(SodaSlots.IsColorStateExistInState(soda, 3));
    EXPECT_TRUE(SodaSlots.Holds(soda, TileKinds::Red));
    EXPECT_EQ(ColorSlots::ColorToEncodedNum(TileKinds::Undefined), 0);

    // An empty slot reads back as Undefined although it was written as None, since both encode to
    // 0.
    EXPECT_THAT(SodaSlots.ExtractTileKindsFromInt(soda, 4),
                ElementsAre(TileKinds::Green, TileKinds::Red, TileKinds::Undefined, TileKinds::White));
    EXPECT_THAT(SodaSlots.ExtractTileKindsFromInt(soda, 0), testing::IsEmpty());
    // Past the last slot, the whole state answers, and its lowest slot is read.
    EXPECT_EQ(SodaSlots.ExtractTileKindsFromInt(soda, 5).back(), TileKinds::Green);

    // The tenth squid slot is the highest, and a soda crate has no such slot.
    const int full = 0x3FFFFFFF;
    // Ten slots of three bits fill 30 bits, which is what 0x3FFFFFFF sets. Slot 9 takes bits 27 to
    // 29, and writing 0 clears just those.
    EXPECT_EQ(SquidSlots.SetColorNumInState(full, 0, 9), full & ~(7 << 27));
    EXPECT_EQ(SodaSlots.SetColorNumInState(full, 0, 9), full);
}

TEST(ColorSlots, PlaceSquidsAndShelfMugs) {
    // A lone item is centred in its space: in 3 by 2 that is ((3 - 1) / 2, (2 - 1) / 2) = (1,
    // 0.5). When six items fill it they run row by row, so index 4 is column 4 % 3 = 1, row 4 / 3
    // = 1.
    EXPECT_EQ(ConvertNumIndexToCoordsOffset(0, 3, 2, 1), Vec2(1.0f, 0.5f));
    EXPECT_EQ(ConvertNumIndexToCoordsOffset(0, 1, 1, 1), Vec2(0, 0));
    EXPECT_EQ(ConvertNumIndexToCoordsOffset(4, 3, 2, 6), Vec2(1, 1));
    EXPECT_EQ(CoordsOffsetToStateIndex({2, 1}, 3, 2), 5);
    // The bounds have to be checked before the sum y * 3 + x: {3, 0} would otherwise give 3, which
    // is the index of {0, 1}.
    for (const Coords outside : {Coords{3, 0}, Coords{-1, 0}, Coords{0, 2}}) {
        EXPECT_EQ(CoordsOffsetToStateIndex(outside, 3, 2), -1);
    }
    // The column goes into the high half and the row into the low 16 bits: 10 * 65536 + 3 =
    // 655363.
    EXPECT_EQ(SerializeCoordsToInt({10, 3}), (10 << 16) | 3);
    EXPECT_EQ(DeserializeCoordsFromInt(SerializeCoordsToInt({10, 3})), (Coords{10, 3}));
}

TEST(TileLayerState, WhatIsNoSingleLayerIsLoggedAndAnsweredNeutrally) {
    Log::Capture log;
    // The combined layer is found inside the larger state, so the extra Bomb flag neither changes
    // the name nor logs an error.
    EXPECT_EQ(ToPrefabName(TileLayerState::Normal | TileLayerState::Ticking | TileLayerState::Bomb),
              "NormalAndTicking");
    // The second argument asks for an empty name in silence; without it the same state gives the
    // dummy name and logs.
    EXPECT_EQ(ToPrefabName(TileLayerState::None, true), "");
    EXPECT_THAT(log.errors, testing::IsEmpty());
    EXPECT_EQ(ToPrefabName(TileLayerState::None), "DummyTile");
    EXPECT_EQ(ToSortOrder(TileLayerState::HorizontalLb | TileLayerState::VerticalLb), 0);
    // One error from the dummy name and one from the sort order of two flags that form no known
    // layer.
    EXPECT_EQ(log.errors.size(), 2u);
}

TEST(Match3ResourceHelper, EveryCellAsksForTheBackgroundsRemovalsThenItsOwnLayers) {
    using enum FxType;
    const struct {
        CellState State;
        std::vector<FxType> Effects;
    } cases[] = {
        {CellState::None, {BackgroundRemove, BackgroundDoubleRemove}},
        {CellState::Spawner | CellState::Wall, {BackgroundRemove, BackgroundDoubleRemove}},
        {CellState::BackDouble, {BackgroundRemove, BackgroundDoubleRemove}},
        {CellState::Tnt | CellState::Ivy | CellState::Petal,
         {BackgroundRemove, BackgroundDoubleRemove, PetalRemove, IvyDestroy, TntDestroy}},
    };
    // The vectors are compared in order. The removals of the background come first even for a cell
    // without grass, and the rest follow a fixed order, whatever order the flags are written in.
    for (const auto& [state, effects] : cases) EXPECT_EQ(ToFxTypes(state), effects) << QFN::ToString(state);
}

TEST(Match3ResourceHelper, PlansForTheBoardItsSpawnersAndWhatTheyBring) {
    Level level;
    // Nothing here is a penguin, a chicken or a propeller: the penguin comes from the spawner with
    // Uid 1, the chicken goes with the hen, and the propeller and the ticking tile are planned for
    // although neither the board nor the spawner names them.
    level.Grid = ParseBoardPicture("Rs h Gg", {{'s', "Spawner SpawnerUid=1"}, {'h', "Hen"}, {'g', "BackOne"}});
    level.Goals = {{GoalType::Score, 100}};
    const auto spawners = std::make_shared<std::vector<SpawnerSettings>>(
        1, SpawnerSettings{.Uid = 1, .TilesSettings = {{.Asset = TileAsset::Penguin}}});
    const Match3ResourceHelper helper(false);
    const auto config = TestConfig::Of();

    std::vector<TileLayerState> layers;
    for (const TileResourceInfo& info : helper.GetTileResourceInfos(level, spawners)) layers.push_back(info.State);
    EXPECT_THAT(layers, IsSupersetOf({TileLayerState::Hen, TileLayerState::Chicken, TileLayerState::Penguin,
                                      TileLayerState::Propeller, LayerSets::NormalAndTicking}));
    EXPECT_THAT(layers, Not(Contains(TileLayerState::Bee)));

    const auto effects = helper.GetUsedFxTypes(level, *config, spawners);
    EXPECT_THAT(effects, IsSupersetOf({FxType::ChickenAppear, FxType::PenguinDestroy, FxType::BackgroundRemove}));
    EXPECT_THAT(effects, Not(Contains(FxType::DoFlyResource)));
    // A score goal asks for no flying resource, but a colour goal does, so the same level now
    // needs one effect more.
    level.Goals.Put(GoalType::Red, 5);
    EXPECT_THAT(helper.GetUsedFxTypes(level, *config, spawners), Contains(FxType::DoFlyResource));

    // Captures only from here, so the single error belongs to this call. Missing spawners are
    // logged and do not throw.
    Log::Capture log;
    (void)helper.GetTileResourceInfos(level, nullptr);
    EXPECT_THAT(log.errors, ElementsAre(testing::HasSubstr("Global spawners list is empty")));
}

}  // namespace
}  // namespace QFN::Match3
