/*
 * Runs Shuffle on small boards drawn as pictures and checks the traces it leaves: the tiles on the
 * grid, the actions recorded in a GameSimulation, and the state of the random generator. Each test
 * builds a grid, a log, a handler over that log and a generator, in that order, since the handler
 * is constructed from the log. Seeds are fixed or left at the default, so a failing deal can be
 * repeated.
 */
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
        // Tiles are matched by id, which the clone shares with the board it came from. A shuffled
        // tile may turn up in another cell, but one whose cell is not shuffable must still be
        // where it was.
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
    // The state equals that of a newly made generator, so the refusal came before the first draw.
    EXPECT_EQ(random.GetRandomGenerationValues(), RandomSystem().GetRandomGenerationValues());

    EXPECT_FALSE(Shuffle(grid, handler, random, false));
    EXPECT_TRUE(log.IsNotEmpty()) << "a stuck board shows its last deal";
}

// The playback moves the tiles of each shuffle in turn, so a second one in the same move must not take the first's
// place.
TEST(ReshuffleTest, ASecondShuffleOfAMoveIsPlayedAfterTheFirst) {
    Grid grid = ParseBoardPicture("R G B Y / B Y R G / R G B Y / B G R Y");
    GameSimulation log;
    IRootSimulationHandler handler(log);
    RandomSystem random(17);
    ASSERT_TRUE(Shuffle(grid, handler, random, false));
    ASSERT_TRUE(Shuffle(grid, handler, random, false));
    const auto shuffles = log.All<Actions::ActionShuffle>();
    ASSERT_EQ(shuffles.size(), 2u);
    // Parsing the same picture again gives the starting board, so executing the logged shuffles in
    // order must end in the grid that the simulation reached.
    Grid replayed = ParseBoardPicture("R G B Y / B Y R G / R G B Y / B G R Y");
    for (const auto* shuffle : shuffles) shuffle->Execute(replayed, log.DefinedTileKinds);
    EXPECT_EQ(GridDto::ToDto(replayed), GridDto::ToDto(grid));
    std::vector<int> turns;
    for (const LoggedAction& entry : log.GetAllSimulationSteps()) {
        if (entry.Is<Actions::ActionShuffle>()) turns.push_back(entry.Turn());
    }
    ASSERT_EQ(turns.size(), 2u);
    EXPECT_LT(turns[0], turns[1]);
}

}  // namespace
}  // namespace QFN::Match3
