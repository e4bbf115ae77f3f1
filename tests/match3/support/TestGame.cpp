#include "match3/support/TestGame.h"

#include <gtest/gtest.h>

#include "match3/actions/BoardChanges.h"
#include "match3/engine/M3DebugInfoSystem.h"

namespace QFN::Match3 {
namespace {

void ExpectAtRest(Grid& board) {
    std::set<int> ids;
    for (const Cell& cell : board.Cells()) {
        EXPECT_EQ(cell.IsBusy, 0) << cell.ToString();
        if (!cell.Tile) continue;
        EXPECT_FALSE(cell.Tile->IsDead() || cell.Tile->Is(TileState::InTransition)) << cell.ToString();
        EXPECT_TRUE(ids.insert(cell.Tile->Id).second && cell.Tile->Id < board.TilesSpawnedCount) << cell.ToString();
    }
}

}  // namespace

TestGame::TestGame(Grid board, const GoalState& goals, std::uint32_t seed)
    : Board(std::move(board)), Attempt{RandomSystem(seed)} {
    using enum TileKinds;
    Params.UsedKinds = {Green, Yellow, Blue, Red, Purple};
    // Plain tiles and bombs weigh least, so that a propeller goes for whatever else the board holds.
    PropellerSettings& propeller = Params.Settings.PropellerSettings;
    propeller.PropellerWeightTable.fill(10.0f);
    for (const GeneralizedLayer layer : {GeneralizedLayer::Simple, GeneralizedLayer::Bomb})
        propeller.PropellerWeightTable[std::size_t(layer)] = 1.0f;

    SpawnerSettings colors;
    for (const TileKinds kind : Params.UsedKinds) colors.TilesSettings.push_back({.Kind = kind});
    Spawner.Setup(Params.UsedKinds, "test", std::make_shared<const std::vector<SpawnerSettings>>(1, colors));
    Goals.RefreshForLevel(goals);
    Board.RefrehsAllCellsMultisizeCaches();
}

GameSimulation TestGame::Play(const IPlayerInput& input) {
    return GravitySystem(Params, Goals, Attempt).CreateSimulationSync(Board, input, MovesLeft, Spawner);
}

GameSimulation TestGame::PlayChecked(const IPlayerInput& input) {
    Board = Board.Clone();
    Grid shown = Board.Clone();
    const std::string before = DescribeBoard(Board);
    GameSimulation log = Play(input);
    if (log.Result == SimulationResult::Fail) {
        EXPECT_EQ(DescribeBoard(Board), before) << "after the refused " << input.ToString();
        return log;
    }
    EXPECT_TRUE(log.DebugValidate());
    ExpectAtRest(Board);
    EXPECT_NO_THROW(M3DebugInfoSystem::FindStuckColumns(Board));
    for (const LoggedAction& action : log.GetAllSimulationSteps()) {
        EXPECT_TRUE(ModifyGrid(shown, action, log.DefinedTileKinds)) << action.ToString();
    }
    EXPECT_EQ(DescribeBoard(shown), DescribeBoard(Board)) << "after " << input.ToString();
    return log;
}

std::string DescribeBoard(const Grid& board) {
    std::string text;
    for (const Cell& cell : board.Cells()) {
        text += fmt::format("{} {:x} layers {} {} {} {} walls {}", cell.Coords.ToString(), int(cell.State),
                            cell.BackgroundCount, cell.IvyCount, cell.TntCount, cell.ShelfMugCount,
                            fmt::join(cell.DestructibleWalls.Counts, ""));
        if (const auto& tile = cell.Tile) {
            text += fmt::format(" tile {} {} {} {:x} hp {}", tile->Id, tile->Asset, tile->Kind,
                                ToUnderlying(tile->State), tile->Hp);
            for (const auto& [param, value] : tile->Params()) text += fmt::format(" {}={}", param, value);
        }
        text += '\n';
    }
    return text;
}

}  // namespace QFN::Match3
