#include "match3/goals/Reshuffle.h"

#include "match3/engine/SearchMatchesSystem.h"
#include "match3/model/LevelDto.h"
#include "match3/support/BoardPrinters.h"

namespace QFN::Match3 {
namespace {

TEST(ReshuffleTest, DealsTheSameTilesIntoAPlayableBoard) {
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        const Grid before = ParseBoardPicture("R G B Y / B Yc R G / R G B Yi / B s R G",
                                              {{'c', "ChainMod"}, {'i', "Ivy"}, {'s', "Sticker"}});
        Grid grid = before.Clone();
        GameSimulation log;
        IRootSimulationHandler handler(log);
        RandomSystem random(seed * 7919);
        ASSERT_TRUE(Shuffle(grid, handler, random, false));
        EXPECT_TRUE(SearchMatchesSystem::AreNoMatches(grid));
        EXPECT_TRUE(SearchMatchesSystem::SearchForAnyPossibleMove(grid, true));
        EXPECT_EQ(log.All<Actions::ActionShuffle>().size(), 1u);
        for (const Cell& cell : before.Cells()) {
            const Cell* now = grid.FindCellByTileId(cell.Tile->Id);
            ASSERT_TRUE(now && now->IsTileKind(cell.Tile->Kind));
            EXPECT_TRUE(cell.IsShuffable() || now->Coords == cell.Coords);
        }
    }
}

TEST(ReshuffleTest, ARefusedBoosterChangesNothing) {
    Grid grid = ParseBoardPicture("R G B / Y P O");
    const Data before = GridDto::ToDto(grid);
    GameSimulation log;
    IRootSimulationHandler handler(log);
    RandomSystem random;
    EXPECT_FALSE(Shuffle(grid, handler, random, true));
    EXPECT_EQ(GridDto::ToDto(grid), before);
    EXPECT_FALSE(log.IsNotEmpty());
    EXPECT_EQ(random.GetRandomGenerationValues(), RandomSystem().GetRandomGenerationValues());

    EXPECT_FALSE(Shuffle(grid, handler, random, false));
    EXPECT_TRUE(log.IsNotEmpty()) << "a stuck board shows its last deal";
}

}  // namespace
}  // namespace QFN::Match3
