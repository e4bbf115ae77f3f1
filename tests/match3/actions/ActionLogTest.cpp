#include <gtest/gtest.h>

#include "match3/actions/AutoBoosterInputFactory.h"
#include "match3/actions/IRootSimulationHandler.h"
#include "match3/model/BoardPicture.h"

namespace QFN::Match3 {
namespace {

using namespace Actions;

std::string Outline(const GameSimulation& log) {
    std::string text;
    for (const LoggedAction& action : log.GetAllSimulationSteps())
        text += fmt::format("{}:{} ", action.Turn(), action.Name());
    return text;
}

TEST(ActionLog, OrdersBySubStepAndKeepsOnlyTheLatestOfAReplacedKind) {
    GameSimulation log;
    EXPECT_FALSE(log.IsNotEmpty());
    log.AddLogicalAction(5, ActionStarWave{});
    log.AddLogicalAction(2, ActionShuffle{{{1, {0, 0}}}});
    log.AddLogicalAction(5, ActionAssistLog{"a text too long to be kept inside the string"});
    EXPECT_EQ(Outline(log), "2:ActionShuffle 5:ActionStarWave 5:ActionAssistLog ");

    const auto* shuffle = &log.ReplaceLogicalActionOfSameType(log.MaxTurn() + 1, ActionShuffle{});
    GameSimulation moved;
    moved.AddLogicalAction(0, ActionSyncCoords{{{1, 1}}});
    moved = std::move(log);
    EXPECT_EQ(Outline(moved), "5:ActionStarWave 5:ActionAssistLog 6:ActionShuffle ");
    EXPECT_EQ(moved.All<ActionShuffle>(), std::vector{shuffle});
}

TEST(ActionLog, OneFallGathersItsStepsUntilTheTileRests) {
    GameSimulation log;
    IRootSimulationHandler handler(log);
    Tile tile(7, TileAsset::Simple, {}, TileKinds::Red);
    handler.HandleMovementAction(tile, {0, 2}, 0);
    handler.HandleMovementAction(tile, {0, 2}, 0);
    handler.HandleMovementAction(tile, {0, 1}, 1);
    EXPECT_FALSE(log.DebugValidate());
    handler.FinalHandleMovementAction(tile, {3, 3});
    handler.HandleMovementAction(tile, {3, 3}, 0);

    const auto falls = log.All<ActionPerformTileMovement>();
    ASSERT_EQ(falls.size(), 2);
    EXPECT_EQ(falls[0]->Path, (CoordsList{{0, 2}, {0, 1}, {3, 3}}));
    EXPECT_EQ(falls[0]->SettleCoords, (Coords{3, 3}));
    EXPECT_EQ(falls[0]->Teleportations, 1);
}

TEST(PlayerInput, DescribesItself) {
    const IPlayerInput swap = PlayerInputSwap::CreateBasedOnDirection({2, 2}, {2, 7});
    const IPlayerInput bomb = PlayerInputItemCreateBomb{{1, 4}};
    EXPECT_EQ(swap.ToString(), "Swap: [2,2] [2,3]");
    EXPECT_EQ(bomb.ToString(), "Item: CreateBomb [1,4]");
    EXPECT_TRUE(swap.ShouldEndSimulation());
    EXPECT_FALSE(bomb.ShouldEndSimulation());
}

TEST(AutoBoosters, TakeACellEachAwayFromPowerUps) {
    AutoBoosterInputFactory factory;
    factory.AddBooster("bomb", "CreateBomb");
    factory.AddBooster("bomb_unlimited", "CreateBomb");
    factory.AddBooster("shovel", "Shovel");
    const Grid board = ParseBoardPicture("R G * B Y");
    RandomSystem random;
    const AutoBoostInstance boosters[] = {{"unknown"}, {"bomb_unlimited"}, {"bomb"}, {"bomb"}};

    std::set<std::string> placed;
    for (const auto& [uid, input] : factory.GetInputForAutoBoost(boosters, board, true, random))
        placed.insert(uid + ' ' + input.ToString());
    EXPECT_EQ(placed, (std::set<std::string>{"bomb Item: CreateBomb [0,0]", "bomb Item: CreateBomb [4,0]"}));
    EXPECT_THROW((void)factory.GetInputForAutoBoost({{{"shovel"}}}, board, true, random), std::out_of_range);
}

}  // namespace
}  // namespace QFN::Match3
