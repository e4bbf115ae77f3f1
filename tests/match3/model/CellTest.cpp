/*
 * Checks that a cell's flags stay in step with the data behind them: wall sides, layer counters,
 * and the tile with its id and busy count. The first two tests work on cells that stand alone,
 * while the last goes through a Grid, whose setters add, replace and remove tiles. Errors that the
 * code reports are caught in a Log::Capture and counted, since a misuse here is logged and does
 * not stop the call.
 */
#include "base/Log.h"
#include "match3/support/BoardPrinters.h"

namespace QFN::Match3 {
namespace {

using Side = CardinalDirections;

// Parses a board of one cell described by the words and returns a copy of that cell, as the board
// itself is gone when the call ends.
Cell MakeCell(const std::string& words) { return ParseBoardPicture("x", {{'x', words}}).Cells()[0]; }

TEST(CellTest, AFlagAndWhatItCarriesComeAndGoTogether) {
    Log::Capture log;
    Cell cell({3, 5});
    cell.AddWall(Side::E | Side::N);
    cell.RemoveWall(Side::E);
    EXPECT_TRUE(cell.Is(CellState::Wall));
    EXPECT_EQ(cell.Walls, Side::N);
    cell.RemoveWall(Side::N);
    EXPECT_FALSE(cell.Is(CellState::Wall)) << "the last side takes the flag with it";

    cell.AddInvisibleWall(Side::S | Side::W);
    cell.Remove(CellState::InvisibleWall);
    EXPECT_EQ(cell.InvisibleWalls, Side::None) << "removing the flag drops every side";
    EXPECT_FALSE(cell.HasAnyWall(Side::S));

    cell.Add(CellState::DestructibleWall);
    cell.DestructibleWalls[Side::N] = 1;
    EXPECT_TRUE(cell.HasAnyWall(Side::SE)) << "a side that is no straight direction reads the north wall";
    EXPECT_TRUE(log.errors.empty());

    cell.Add(CellState::BackOne | CellState::BackDouble);
    // Removing two flags in one call clears both, but it logs an error and leaves the data of
    // other flags alone. The destructible wall added above must therefore still be there with its
    // count of 1.
    cell.Remove(CellState::BackOne | CellState::BackDouble);
    EXPECT_TRUE(cell.IsNoneOf(CellState::BackOne | CellState::BackDouble));
    EXPECT_TRUE(cell.Is(CellState::DestructibleWall)) << "two flags at once drop nothing";
    EXPECT_EQ(cell.DestructibleWalls[Side::N], 1);
    EXPECT_EQ(log.Count("Not expected cell state removed"), 1);

    cell.DestructibleWalls[Side::N] = 0;
    cell.UpdateDestructibleWalls();
    EXPECT_FALSE(cell.Is(CellState::DestructibleWall));

    Cell ivy({3, 5});
    ivy.Add(CellState::Ivy);
    EXPECT_EQ(ivy.ToString(), "{[3,5] CellState=Ivy [No]}");
    ivy.ClearState(true);
    EXPECT_EQ(ivy.State, CellState::None);
    ivy.Add(CellState::Ivy | CellState::Spawner);
    ivy.ClearState(true);
    EXPECT_EQ(ivy.State, CellState::Ivy | CellState::Spawner) << "a spawner keeps every flag";
    ivy.ClearState(false);
    EXPECT_EQ(ivy.State, CellState::None);
}

TEST(CellTest, TheTopLayerFollowsItsCounter) {
    // Each update touches the top layer alone. With ivy over grass and both counters at 0, one
    // call takes the ivy off and leaves BackOne, although BackgroundCount is 0 already.
    const std::tuple<const char*, int, int, CellState> cases[] = {
        // words, background count, ivy count, state after
        {"BackDouble", 1, 0, CellState::BackOne},
        {"BackOne", 0, 0, CellState::None},
        {"BackOne", 2, 0, CellState::BackDouble},
        {"Petal", 0, 0, CellState::None},
        {"Petal", 1, 0, CellState::Petal},
        {"Ivy BackOne", 0, 0, CellState::BackOne},
        {"Ivy BackOne", 0, 1, CellState::Ivy | CellState::BackOne},
        {"FlagEnd", 0, 0, CellState::None},
    };
    for (const auto& [words, background, ivy, after] : cases) {
        Cell cell = MakeCell(words);
        cell.BackgroundCount = background;
        cell.IvyCount = ivy;
        cell.UpdateCellBackgroundState();
        // Spawner is masked out so that the comparison covers the layers alone.
        EXPECT_EQ(cell.State & ~CellState::Spawner, after) << words << " " << background << " " << ivy;
    }
}

TEST(CellTest, TilesEnterLeaveAndKeepTheirIds) {
    Grid grid = ParseBoardPicture("x", {{'x', "Red"}});
    Cell& cell = *grid.GetCell({0, 0});
    Tile blue = MakeCell("Blue").Tile.value();
    blue.Id = 40;
    const int id = cell.Tile->Id;
    grid.ReplaceTile(cell, blue);
    EXPECT_EQ(cell.Tile->Id, id) << "a replacement takes over the id";
    EXPECT_TRUE(cell.IsTileKind(TileKinds::Blue));

    // A negative busy value counts as none: the cell ends with IsBusy 0 and can take a tile at
    // once.
    grid.HardRemoveTile(cell, -5);
    EXPECT_FALSE(cell.HasTile());
    EXPECT_EQ(cell.IsBusy, 0);
    EXPECT_EQ(cell.HitSourceUid, -1);
    grid.ReplaceTile(cell, blue);
    EXPECT_EQ(cell.Tile->Id, 40) << "an empty cell keeps the new tile's id";

    grid.HardRemoveTile(cell, 3);
    EXPECT_EQ(cell.IsBusy, 3);
    EXPECT_FALSE(cell.CanAcceptTile()) << "a busy cell takes no tile";
    grid.HardRemoveTile(cell, 7);
    EXPECT_EQ(cell.IsBusy, 3) << "an empty cell stays as it is";
    cell.IsBusy = 0;
    EXPECT_TRUE(cell.CanAcceptTile());

    Log::Capture log;
    grid.AddTile(cell, blue);
    // Adding to an occupied cell logs an error, yet the new tile still takes the old one's place.
    grid.AddTile(cell, MakeCell("Green").Tile.value());
    EXPECT_TRUE(cell.IsTileKind(TileKinds::Green));
    EXPECT_EQ(log.Count("Trying to add tile where it already exists"), 1);
}

}  // namespace
}  // namespace QFN::Match3
