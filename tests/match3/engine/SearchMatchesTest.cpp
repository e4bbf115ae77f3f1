/*
 * Holds the fast match and move searches to simpler answers: a plain cell-by-cell search, a full
 * list of moves, or a fresh reading of the board. Boards come from text pictures, either put
 * together with generators of fixed seeds or written out by hand, so a failing board comes up
 * again on the next run. Several tests change the board between two searches and then ask a kept
 * or shared reading again; there the order of reading, changing and asking is itself what is
 * tested.
 */
#include "base/Log.h"
#include "match3/engine/SearchMatchesSystem.h"
#include "match3/support/BoardPrinters.h"

namespace QFN::Match3::SearchMatchesTests {
namespace {

using namespace SearchMatchesSystem;

const BoardLegend Legend = {{'i', "Ivy"}, {'c', "ChainMod"}, {'w', "Walls=E"}, {'s', "Sticker"}};
/// The neighbours with which the searches swap a cell.
constexpr Coords DirectionsToCheck[] = {{0, 1}, {1, 0}};

/// The slow and obvious search, in the order that the rules expect.
MatchList PlainMatches(const Grid& grid) {
    // Folds every reason not to match into None: a place off the board, a cell that bars matching,
    // no tile, or a tile that cannot match. The loops below can therefore step past the edge
    // without a bounds check.
    const auto kindAt = [&grid](Coords coords) {
        const Cell* cell = grid.GetCell(coords);
        return cell && cell->IsBaseCellMatchable() && IsMatchable(cell->Tile) ? cell->Tile->Kind : TileKinds::None;
    };
    MatchList matches;
    // Lists are compared element by element, so the order counts: first all rows, then all
    // columns, then all squares, for which the direction None stands.
    for (const CardinalDirections direction :
         {CardinalDirections::E, CardinalDirections::N, CardinalDirections::None}) {
        // Runs over the largest board, not this grid's own size; places that the grid lacks read
        // as None and are skipped.
        for (int i = 0; i < MaxBoardCells; ++i) {
            // Rows take their starts in the order of BoardCoords, while columns and squares take
            // them with X and Y exchanged. Changing this would find the same matches but in
            // another order, and the comparison would fail.
            const Coords start =
                direction == CardinalDirections::E ? BoardCoords(i) : Coords{BoardCoords(i).Y, BoardCoords(i).X};
            const auto same = [&](Coords offset) { return kindAt(start + offset) == kindAt(start); };
            // Must come before any use of same: None equals None, so from an empty start the
            // length loop would run on beyond the board without end.
            if (kindAt(start) == TileKinds::None) continue;
            if (direction == CardinalDirections::None) {
                // The start is the corner with the lowest X and Y. Overlapping squares are listed
                // one by one: a block of one colour three wide and two high gives two, starting at
                // X 0 and X 1.
                if (same({1, 0}) && same({0, 1}) && same({1, 1}))
                    matches.push_back({start, 4, direction, kindAt(start), MatchType::Square});
                continue;
            }
            int length = 1;
            while (same(length * ToXY(direction))) ++length;
            // A run counts from its first cell alone. In R R R R the start at X 0 gives length 4;
            // the start at X 1 would give 3, but the same colour lies behind it, so it is dropped.
            if (length >= 3 && !same(-1 * ToXY(direction)))
                matches.push_back({start, length, direction, kindAt(start)});
        }
    }
    return matches;
}

// Draws side * side cells with replacement; entries that stand several times in the list come up
// more often, which makes red matches common. A slash follows each full row, so for side 4 it
// comes after cells 4, 8, 12 and 16. The generator is taken by reference, so successive boards
// differ.
Grid RandomBoard(RandomSystem& random, int side) {
    static const std::vector<std::string> cells = {"R", "R", "R", "R",  "G",  "G",  "G", "B",
                                                   "B", ".", "#", "Ri", "Rc", "Gw", "s", "?"};
    std::string picture;
    for (int i = 1; i <= side * side; ++i) picture += random.DeterministicRandomInSelf(cells) + (i % side ? " " : "/");
    return ParseBoardPicture(picture, Legend);
}

TEST(SearchMatchesTest, AgreesWithThePlainSearchOnRandomBoards) {
    RandomSystem random(12345);
    for (int round = 0; round < 60; ++round) {
        // One round in ten uses a board of side 11, the others one of side 4.
        Grid grid = RandomBoard(random, round % 10 == 0 ? 11 : 4);
        SCOPED_TRACE(DrawBoardPicture(grid));
        // Asserts rather than expects, since the checks after it say little on a board where the
        // two searches already disagree.
        ASSERT_EQ(FindAllMatches(grid), PlainMatches(grid));
        EXPECT_EQ(AreNoMatches(grid), PlainMatches(grid).empty());
        // Whether a match stands through a cell, told without making it.
        for (const Cell& cell : grid.Cells())
            EXPECT_EQ(HasMatchForCell(grid, cell), !FindMatchForCell(grid, cell).empty())
                << cell.Coords.X << "," << cell.Coords.Y;

        const PossibleMoves moves = SearchForAllSimplePossibleMoves(grid);
        // The search on the table of colours answers as the tests of one swap on the board's cells, where a match
        // may stand already.
        const bool anySwap = grid.Cells().Any([&](const Cell& cell) {
            // Looking only one step right and one step up still meets each pair of neighbours
            // once, from its lower or left cell.
            return cell.Tile && std::ranges::any_of(DirectionsToCheck, [&](Coords step) {
                       const Cell* other = grid.GetCell(cell.Coords + step);
                       return other && IsPossibleMoveBetweenCells(grid, cell, *other, false);
                   });
        });
        EXPECT_EQ(SearchForAnySimplePossibleMove(grid, false), anySwap);
        // The search that stops at the first move with wanted matches answers as the full list does.
        for (bool (*wanted)(const PossibleMove::MatchSet&) :
             {+[](const PossibleMove::MatchSet& matches) {
                  // The plus before each lambda turns it into a plain function pointer, which
                  // gives both the one type that the braced list needs.
                  return std::ranges::any_of(matches, [](const Match& match) { return match.Length >= 4; });
              },
              +[](const PossibleMove::MatchSet& matches) { return matches.size() > 1; }}) {
            EXPECT_EQ(SearchForAnySimplePossibleMove(grid, wanted),
                      std::ranges::any_of(moves, [&](const PossibleMove& move) { return wanted(move.Matches); }));
        }
        // The search for a power-up's swap answers as the full list does, without making the matches.
        EXPECT_EQ(SearchForAnyPowerUpSwap(MatchingColors(grid), grid),
                  std::ranges::any_of(moves, [](const PossibleMove& move) { return MakesPowerUp(move.Matches); }));
        // Builds the expected matches of every swap by making it on the board, and compares them
        // with the listed move.
        for (Cell& cell : grid.Cells()) {
            for (Cell& other : grid.GetAdjacentCells(cell.Coords)) {
                // Neighbours come from both sides, so each pair would turn up twice; it is kept
                // from the cell with the lesser coordinates.
                if (other.Coords < cell.Coords) continue;
                const auto free = [](const Cell& one) {
                    return one.IsBaseCellSwappable() && !one.HasTileState(TileState::NotSwappable);
                };
                // Stays empty when the swap is barred, and then the list must hold no such move,
                // or one without matches.
                MatchList expected;
                if (free(cell) && free(other) && !grid.HasWallBetween(cell.Coords, other.Coords)) {
                    grid.SwapTiles(cell, other);
                    expected = PlainMatches(grid);
                    // Undoes the swap at once: the moves were listed for the board as it was, and
                    // the later pairs start from it too.
                    grid.SwapTiles(cell, other);
                    // Drops matches that stand elsewhere on the board. One that stood before the
                    // swap and runs through a swapped cell stays: exchanging the first two of R R
                    // R still expects that row.
                    std::erase_if(expected, [&](const Match& match) {
                        return !match.Contains(cell.Coords) && !match.Contains(other.Coords);
                    });
                }
                const auto move = std::ranges::find(moves, PossibleMove(cell.Coords, other.Coords));
                // A swap that is not in the list counts as one with no matches. The order of a
                // move's matches is left open.
                EXPECT_THAT(move == moves.end() ? PossibleMove::MatchSet{} : move->Matches,
                            testing::UnorderedElementsAreArray(expected));
            }
        }
    }
}

TEST(SearchMatchesTest, PicksAmongTheListedMovesWithOneDraw) {
    const BoardLegend legend = {{'i', "Ivy"},
                                {'c', "ChainMod"},
                                {'s', "Sticker"},
                                {'n', "Walls=N"},
                                {'e', "Walls=E,S"},
                                {'v', "InvisibleWalls=W"},
                                {'d', "DestructibleWalls=N:1"},
                                {'q', "Water"},
                                {'k', "IsCracked"},
                                {'u', "NotShuffable"},
                                {'f', "FlagEnd"}};
    // Past the plain colours, the cells that the swaps' planes read one test at a time: each state that keeps a tile
    // from a swap or a match, and power-ups.
    const std::vector<std::string> cells = {"R",  "G",  "B", "Y", "P", "R", "G", "B", "Y", "P", "Rn", "Ge", "Bv", "Yd",
                                            "Pi", "Rc", "s", "#", ".", "?", "*", "-", "@", "%", "Rq", "Gk", "Bu", "Yf"};
    RandomSystem boards(2024);
    int withoutMatch = 0;
    for (int round = 0; round < 400; ++round) {
        // Sides are 11 in every eighth round and 3 to 7 otherwise; round 9, for one, gives 3 + 9 %
        // 5 = 7.
        const int side = round % 8 == 0 ? 11 : 3 + round % 5;
        std::string picture;
        for (int i = 1; i <= side * side; ++i) {
            // Mostly plain colours, so that many boards have no match on them.
            const std::size_t pick = std::size_t(boards.Next(round % 2 == 0 ? 10 : int(cells.size())));
            picture += cells[pick] + (i % side ? " " : "/");
        }
        Grid grid = ParseBoardPicture(picture, legend);
        // Some boards keep their cells in another order, as a fall's order puts a row's power-ups first.
        if (round % 3 == 0) grid.SortCellsBy([](const Cell& cell) { return MaxBoardCells - BoardIndex(cell.Coords); });
        // The search at a move's end builds the planes that the pick of the next takes, while the board notes no
        // change; on some boards a swap comes between.
        const bool leaveOutColorBomb = round % 4 == 1;
        KeptColors kept;
        // Besides comparing the answers, this call leaves kept filled from the board as it is now,
        // before the swap below can change it.
        EXPECT_EQ(kept.AnyPossibleMove(grid, leaveOutColorBomb), SearchForAnyPossibleMove(grid, leaveOutColorBomb));
        // Changes the board behind kept's back in one round of five, provided that both cells
        // exist. The picks through kept below must then answer for the new board, not for the one
        // read above.
        if (Cell* first = grid.GetCell({0, 0}), *second = grid.GetCell({1, 0}); round % 5 == 2 && first && second)
            grid.SwapTiles(*first, *second);
        SCOPED_TRACE(DrawBoardPicture(grid));
        withoutMatch += AreNoMatches(grid);

        const PossibleMoves moves = SearchForAllPossibleMoves(grid);
        // Several draws on each board, so that a list of another length or order than the search's shows.
        RandomSystem picking(std::uint32_t(round + 1));
        // Starts from the same seed as picking, so the two stay in step as long as a pick takes
        // exactly one draw over the number of moves.
        RandomSystem listing(std::uint32_t(round + 1));
        for (int draw = 0; draw < 8; ++draw) {
            const std::optional<PossibleMove> pick =
                draw % 2 == 0 ? PickAnyPossibleMove(grid, picking) : PickAnyPossibleMove(kept, grid, picking);
            // With no moves, listing is not drawn from, so the comparison at the end of the loop
            // also demands that a pick from nothing uses up no random number.
            if (moves.empty()) {
                EXPECT_FALSE(pick);
            } else {
                const PossibleMove& expected = moves[std::size_t(listing.Next(int(moves.size())))];
                ASSERT_TRUE(pick);
                EXPECT_EQ(std::tuple(pick->FirstCell, pick->SecondCell, pick->Type),
                          std::tuple(expected.FirstCell, expected.SecondCell, expected.Type));
            }
            // Catches a pick that returns the right move but draws more or less often than once,
            // which would shift all later random results.
            EXPECT_EQ(picking.GetRandomGenerationValues(), listing.GetRandomGenerationValues());
        }
    }
    // Those the pick tests all at once.
    EXPECT_GT(withoutMatch, 100);
}

TEST(SearchMatchesTest, ListsTheMovesOfPowerUps) {
    // Pairs a one-row picture with the types of its moves in the order of the search, each
    // followed by a space. Swaps come before taps: "- |" gives one LineBreaker swap, then a
    // DoubleTap for each of the two power-ups. With a wall between, as in "*w R", the tap alone is
    // left.
    const std::pair<const char*, const char*> cases[] = {{"R G", ""},
                                                         {"- |", "LineBreaker DoubleTap DoubleTap "},
                                                         {"- *", "Bomb DoubleTap DoubleTap "},
                                                         {"R @", "ColorBomb DoubleTap "},
                                                         {"% R", "Propeller DoubleTap "},
                                                         {"* R", "Simple DoubleTap "},
                                                         {"* .", "Simple DoubleTap "},
                                                         {"@ . R", "DoubleTap "},
                                                         {"*w R", "DoubleTap "},
                                                         {"* s", "DoubleTap "},
                                                         {"*c R", ""},
                                                         {"*i R", ""}};
    for (const auto& [picture, expected] : cases) {
        const Grid grid = ParseBoardPicture(picture, Legend);
        std::string types;
        for (const PossibleMove& move : SearchForAllPossibleMoves(grid)) types += ToString(move.Type) + " ";
        EXPECT_EQ(types, expected) << picture;
        EXPECT_EQ(SearchForAnyPossibleMove(grid, false), !types.empty()) << picture;
        // Holds because none of these rows can make a match of plain colours, so any move there
        // comes from a power-up.
        EXPECT_EQ(AreAnyBoost(grid), !types.empty()) << picture;
    }
    // The same picture gives a ColorBomb swap and a DoubleTap in the table above; with the flag
    // set, neither counts.
    EXPECT_FALSE(SearchForAnyPossibleMove(ParseBoardPicture("R @"), true));
    EXPECT_TRUE(SearchForAllPossibleMoves(ParseBoardPicture("@ . Ri", Legend)).empty())
        << "the colour bomb finds no colour to take beside one under ivy";
}

TEST(SearchMatchesTest, SharesTheMovesOfBoardsThatDifferInSomeColours) {
    constexpr TileKinds Colours[] = {TileKinds::Red, TileKinds::Green, TileKinds::Blue};
    // Turns moves into text with the type added, so that lists can be compared and a mismatch can
    // be read.
    const auto listed = [](std::span<const PossibleMove> moves) {
        std::vector<std::string> lines;
        for (const PossibleMove& move : moves) lines.push_back(move.ToString() + ToString(move.Type));
        return lines;
    };
    RandomSystem random(777);
    for (int round = 0; round < 40; ++round) {
        Grid grid = RandomBoard(random, round % 4 == 0 ? 11 : 5);
        // Power-ups that fire by a tap, so that the moves of power-ups meet the swaps.
        for (Cell& cell : grid.Cells()) {
            if (!IsSimple(cell.Tile) || random.Next(6) != 0) continue;
            Tile& tile = grid.MutableTile(cell);
            tile.Speciality =
                random.DeterministicRandomInSelf(std::array{TileSpeciality::RowBreaker, TileSpeciality::Bomb,
                                                            TileSpeciality::Propeller, TileSpeciality::ColorBomb});
            // The state has to fit the speciality just drawn: ColorBomb has its own, and the other
            // three share Bomb.
            tile.Add(tile.Speciality == TileSpeciality::ColorBomb ? TileState::ColorBomb : TileState::Bomb);
        }
        BoardMask changing;
        for (const Cell& cell : grid.Cells()) {
            // Asked after the power-ups are placed, so the mask is drawn from the tiles that are
            // simple now.
            if (IsSimple(cell.Tile) && random.Next(4) == 0) changing.Add(cell.Coords);
        }
        // Built once, before any recolouring, and used for all five colourings. What it shares
        // must therefore hold whatever colours the cells in changing take.
        const SharedSimpleMoves shared(grid, changing);
        for (int colouring = 0; colouring < 5; ++colouring) {
            SCOPED_TRACE(DrawBoardPicture(grid));
            PossibleMoves expected, others;
            SearchForAllPossibleMovesNoAlloc(grid, expected);
            shared.SearchOthers(grid, others);
            // Swaps first, in any order, then the moves of power-ups in the order of the search.
            const auto swaps = [](const PossibleMove& move) { return !move.Matches.empty(); };
            // partition_point searches by halves, so it finds the border only if all swaps stand
            // before all moves of power-ups in the list. A move of a power-up is known by its
            // empty matches.
            const auto expectedEnd = std::ranges::partition_point(expected, swaps);
            const auto othersEnd = std::ranges::partition_point(others, swaps);
            // Joins the shared swaps with those found for this colouring. The comparison counts
            // repeats, so a swap listed in both parts fails just as a missing one does.
            std::vector<PossibleMove> found(shared.Shared().begin(), shared.Shared().end());
            found.insert(found.end(), others.begin(), othersEnd);
            EXPECT_THAT(listed(found),
                        testing::UnorderedElementsAreArray(listed(std::span(expected.begin(), expectedEnd))));
            EXPECT_EQ(listed(std::span(othersEnd, others.end())), listed(std::span(expectedEnd, expected.end())));
            // Recolours for the next pass, so the first pass checks the board with the colours it
            // was shared from.
            for (const Coords coords : changing)
                grid.MutableTile(coords)->Kind = random.DeterministicRandomInSelf(Colours);
        }
    }
}

TEST(SearchMatchesTest, ColoursReadOnceAnswerAsTheBoardAfterTheirChangedCellsAreReadAgain) {
    constexpr TileKinds Colours[] = {TileKinds::Red, TileKinds::Green, TileKinds::Blue, TileKinds::Undefined};
    RandomSystem random(4242);
    for (int round = 0; round < 40; ++round) {
        Grid grid = RandomBoard(random, round % 4 == 0 ? 11 : 5);
        BoardMask changing;
        for (const Cell& cell : grid.Cells()) {
            if (cell.Tile && random.Next(3) == 0) changing.Add(cell.Coords);
        }
        // Read once per board; the passes below bring it up to date through Reread alone.
        MatchingColors colors(grid);
        for (int colouring = 0; colouring < 5; ++colouring) {
            for (const Coords coords : changing)
                grid.MutableTile(coords)->Kind = random.DeterministicRandomInSelf(Colours);
            // Has to follow the recolouring, and the mask has to name every changed cell, since
            // the reading is told of no others.
            colors.Reread(grid, changing);
            SCOPED_TRACE(DrawBoardPicture(grid));
            EXPECT_EQ(AreNoMatches(colors, grid), AreNoMatches(grid));
            // Compares with the plain search as well, so that an error common to both fast answers
            // still shows.
            EXPECT_EQ(AreNoMatches(colors, grid), PlainMatches(grid).empty());
            EXPECT_EQ(SearchForAnyPossibleMove(colors, grid, false), SearchForAnyPossibleMove(grid, false));
        }
    }
}

TEST(SearchMatchesTest, ASearchOfSomeRowsFindsTheMatchesThatNewColoursInThemMake) {
    constexpr TileKinds Colours[] = {TileKinds::Red, TileKinds::Green, TileKinds::Blue};
    RandomSystem random(777);
    int boards = 0;
    int withMatch = 0;
    while (boards < 200) {
        Grid grid = RandomBoard(random, 5 + boards % 2);
        // A match already on the board could lie outside the chosen rows, and then the search of
        // some rows and the search of all would rightly differ. Such boards are drawn again and
        // not counted.
        if (!AreNoMatches(grid)) continue;
        ++boards;
        // One to three rows, of which about half the tiles change colour.
        const int first = random.Next(grid.Height);
        // Cut off at the top row: with height 5, first 4 and a draw of 2, last stays 4.
        const int last = std::min(grid.Height - 1, first + random.Next(3));
        for (Cell& cell : grid.Cells()) {
            if (cell.Tile && cell.Coords.Y >= first && cell.Coords.Y <= last && random.Next(2) == 0)
                grid.MutableTile(cell).Kind = random.DeterministicRandomInSelf(Colours);
        }
        SCOPED_TRACE(DrawBoardPicture(grid) + " rows " + std::to_string(first) + " to " + std::to_string(last));
        // A new match need not lie within the rows: a column may have one recoloured cell in them
        // and the rest above or below, and it must be found too.
        EXPECT_EQ(AreNoMatchesInRows(MatchingColors(grid), grid, first, last), AreNoMatches(grid));
        withMatch += !AreNoMatches(grid);
    }
    EXPECT_GT(withMatch, 30) << "the new colours often make a match";
}

TEST(SearchMatchesTest, KeptColoursFollowTheBoardsSettersItsIvyAndItsCovers) {
    Log::Capture log;
    Grid grid = ParseBoardPicture("R R G B / Ri B R G / G t B B / Y B G R",
                                  {{'i', "Ivy"}, {'t', "Red TntCount=1 TntSizeX=2 TntSizeY=1"}});
    KeptColors kept;
    // Compares the kept colours with a fresh reading, and the matches found from them with those
    // of the board. The first result is returned, so that each caller can add its own message.
    const auto followed = [&] {
        const MatchingColors& read = kept.Read(grid);
        const bool same = read == MatchingColors(grid);
        EXPECT_EQ(FindAllMatches(read, grid), FindAllMatches(grid)) << DrawBoardPicture(grid);
        return same;
    };
    EXPECT_TRUE(followed());
    // Row 0 is the bottom line of the picture, so {0, 2} is the Ri at the start of the second of
    // the four lines.
    EXPECT_EQ(kept.Read(grid)({0, 2}), TileKinds::None) << "ivy keeps its tile from matching";

    // Three different setters run before the next reading, so kept must gather up all their
    // changes and not just the last.
    grid.MutableTile({1, 2})->Kind = TileKinds::Red;
    grid.MoveTile(*grid.GetCell({3, 0}), *grid.GetCell({3, 1}));
    grid.SwapTiles(*grid.GetCell({0, 3}), *grid.GetCell({2, 3}));
    EXPECT_TRUE(followed());
    grid.RemoveState(*grid.GetCell({0, 2}), CellState::Ivy);
    EXPECT_TRUE(followed()) << "ivy cut";
    // The overlay is drawn at {1, 1} and is two cells wide, so it also covers the blue tile at {2,
    // 1}.
    EXPECT_EQ(kept.Read(grid)({2, 1}), TileKinds::None) << "under the overlay";
    grid.GetCell({1, 1})->SizeX = 1;
    // The size was written straight into the cell, so the caches of covered cells are rebuilt here
    // before the colours are read again.
    grid.RefrehsAllCellsMultisizeCaches();
    EXPECT_TRUE(followed()) << "the overlay shrank";
    EXPECT_EQ(kept.Read(grid)({2, 1}), TileKinds::Blue);

    // The new board takes the place of the old in the same variable and has another size, so the
    // address of the grid cannot tell kept that it changed.
    grid = ParseBoardPicture("G G B / B R R / G B G");
    EXPECT_TRUE(followed()) << "another board is read whole";
    EXPECT_TRUE(log.errors.empty());
}

TEST(SearchMatchesTest, KeptColoursSearchAgainOnceAColourChangesAfterASearchThatFoundNothing) {
    Log::Capture log;
    Grid grid = ParseBoardPicture("R G R B / G B Ri Y / B Y G R", {{'i', "Ivy"}});
    KeptColors kept;
    MatchList found;
    const auto search = [&] {
        EXPECT_EQ(kept.AreNoMatches(grid), AreNoMatches(grid)) << DrawBoardPicture(grid);
        // The list is used again from search to search, so each call must replace what the last
        // one left in it.
        kept.FindAllMatches(grid, found);
        EXPECT_EQ(found, FindAllMatches(grid)) << DrawBoardPicture(grid);
        return found.size();
    };
    EXPECT_EQ(search(), 0u);
    EXPECT_EQ(search(), 0u) << "the same colours";
    // The tile at {2, 2} is red already; the one at {2, 0} turns from green to red. Column 2 is
    // now red throughout, with ivy on its middle tile.
    for (const int y : {0, 2}) grid.MutableTile({2, y})->Kind = TileKinds::Red;
    EXPECT_EQ(search(), 0u) << "the ivy keeps the middle tile of the column from matching";
    grid.RemoveState(*grid.GetCell({2, 1}), CellState::Ivy);
    EXPECT_EQ(search(), 1u) << "ivy cut";
    // Breaks the column again, so that the next change comes straight after a search that found
    // nothing.
    grid.MutableTile({2, 2})->Kind = TileKinds::Blue;
    EXPECT_EQ(search(), 0u);
    grid.MutableTile({2, 2})->Kind = TileKinds::Red;
    EXPECT_EQ(search(), 1u) << "a tile that changed colour after a search that found nothing";
    EXPECT_TRUE(log.errors.empty());
}

TEST(SearchMatchesTest, AMoveDescribesItself) {
    const PossibleMoves moves = SearchForAllPossibleMoves(ParseBoardPicture("B G Y / B R P / Y B B / B O W"));
    // Exchanging the Y at {0, 1} with the B below it completes two blue matches that meet at {0,
    // 1}: the row from {0, 1} to {2, 1} and the column from {0, 1} to {0, 3}.
    const PossibleMove& corner = *std::ranges::find(moves, PossibleMove({0, 1}, {0, 0}));
    // Adds the lengths of both matches, 3 + 3, so the shared corner counts twice although they
    // cover five cells.
    EXPECT_EQ(corner.GetMaxEqualMatchesLength(), 6);
    EXPECT_EQ(corner.GetLongestMatchLength(), 3);
    // The tile at {0, 0} goes up to {0, 1}, and north is the way of growing Y.
    EXPECT_EQ(corner.GetMoveDirectionForTile({0, 0}), CardinalDirections::N);
    // Names the shared corner once, and includes {0, 0}, which takes part in the swap but lies in
    // neither match.
    EXPECT_EQ(Listed(corner.GetAllInvolvedCoords()), "[0,0][0,1][1,1][2,1][0,2][0,3]");
}

}  // namespace
}  // namespace QFN::Match3::SearchMatchesTests
