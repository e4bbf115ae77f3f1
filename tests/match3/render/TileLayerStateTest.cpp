/*
 * Checks how a tile's state becomes drawn layers, and what is prepared before a level starts. The
 * first tests ask the full set of layers which of them draw a given state, and what name and sort
 * order a state gets. The last one builds a small level and checks that the planned layers and
 * effects include things that appear only during play.
 */
#include "match3/render/TileLayerState.h"

#include "account/level/Level.h"
#include "base/Log.h"
#include "match3/model/BoardPicture.h"
#include "match3/render/Match3ResourceHelper.h"
#include "match3/render/TileLayers.h"
#include "support/TestConfig.h"

namespace QFN::Match3 {
namespace {

using enum TileLayerState;
using testing::Contains;
using testing::ElementsAre;
using testing::IsSupersetOf;
using testing::Not;

TEST(TileLayerState, EverySpecialityHasALayerThatIsDrawn) {
    const auto layers = MakeTileLayers();
    for (const TileSpeciality speciality : EnumValues<TileSpeciality>()) {
        const TileLayerState state = ToLayerState(speciality);
        // Exactly one: with none the speciality would be invisible, with two it would be drawn
        // twice.
        EXPECT_EQ(std::ranges::count_if(*layers, [&](const auto& layer) { return layer->IsRenderer(state); }), 1)
            << ToString(speciality);
    }
    EXPECT_THROW((void)ToLayerState(TileSpeciality(13)), std::out_of_range);
}

TEST(TileLayerState, SomeLayersHideOthers) {
    // Normal and Ticking merge into one combined layer, while Bomb and Ticking stay two. A vase
    // hides its money bag. The expected lists follow the order of the layers.
    const std::pair<TileLayerState, std::vector<TileLayerState>> cases[] = {
        {Normal | Chained, {Normal, Chained}},
        {Normal | Ticking, {LayerSets::NormalAndTicking}},
        {Bomb | Ticking, {Bomb, Ticking}},
        {Vase | MoneyBag, {Vase}},
        {MoneyBag, {MoneyBag}},
        {Undefined, {}}};
    for (const auto& [state, expected] : cases) {
        std::vector<TileLayerState> shown;
        // The init-statement keeps the owner of the layers alive for the whole loop.
        for (const auto layers = MakeTileLayers(); const auto& layer : *layers) {
            if (layer->IsRenderer(state)) shown.push_back(layer->State());
        }
        EXPECT_EQ(shown, expected) << ToString(state);
    }
}

TEST(TileLayerState, WhatIsNoSingleLayerIsLoggedAndAnsweredNeutrally) {
    Log::Capture log;
    // A state with several layers can still have a name, and None is accepted silently when the
    // second argument is true. Only the two calls after the empty check log an error, each with a
    // neutral answer.
    EXPECT_EQ(ToPrefabName(Normal | Ticking | Bomb), "NormalAndTicking");
    EXPECT_EQ(ToPrefabName(None, true), "");
    EXPECT_THAT(log.errors, testing::IsEmpty());
    EXPECT_EQ(ToPrefabName(None), "DummyTile");
    EXPECT_EQ(ToSortOrder(HorizontalLb | VerticalLb), 0);
    EXPECT_EQ(log.errors.size(), 2u);
}

TEST(Match3ResourceHelper, PlansForTheBoardItsSpawnersAndWhatTheyBring) {
    Level level;
    // The hen is there for the chicken it brings, and spawner 1 for a penguin that is not on the
    // board at the start.
    level.Grid = ParseBoardPicture("Rs h Gg", {{'s', "Spawner SpawnerUid=1"}, {'h', "Hen"}, {'g', "BackOne"}});
    level.Goals = {{GoalType::Score, 100}};
    const auto spawners = std::make_shared<std::vector<SpawnerSettings>>(
        1, SpawnerSettings{.Uid = 1, .TilesSettings = {{.Asset = TileAsset::Penguin}}});
    const Match3ResourceHelper helper(false);
    const auto config = TestConfig::Of();

    std::vector<TileLayerState> layers;
    for (const TileResourceInfo& info : helper.GetTileResourceInfos(level, spawners)) layers.push_back(info.State);
    // Propeller and the combined ticking layer are planned although neither the board nor the
    // spawner names them. Bee is not, as nothing here brings one.
    EXPECT_THAT(layers, IsSupersetOf({Hen, Chicken, Penguin, Propeller, LayerSets::NormalAndTicking}));
    EXPECT_THAT(layers, Not(Contains(Bee)));

    const auto effects = helper.GetUsedFxTypes(level, *config, spawners);
    EXPECT_THAT(effects, IsSupersetOf({FxType::ChickenAppear, FxType::PenguinDestroy, FxType::BackgroundRemove}));
    EXPECT_THAT(effects, Not(Contains(FxType::DoFlyResource)));
    // A score goal alone needs no flying resource; a colour goal adds that effect.
    level.Goals.Put(GoalType::Red, 5);
    EXPECT_THAT(helper.GetUsedFxTypes(level, *config, spawners), Contains(FxType::DoFlyResource));

    Log::Capture log;
    (void)helper.GetTileResourceInfos(level, nullptr);
    // Exactly one error is expected, and a null list of spawners must not throw.
    EXPECT_THAT(log.errors, ElementsAre(testing::HasSubstr("Global spawners list is empty")));
}

}  // namespace
}  // namespace QFN::Match3
