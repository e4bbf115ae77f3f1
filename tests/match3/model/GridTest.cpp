/*
 * Pins down the board model from its smallest parts upwards: coordinates, bit masks of positions,
 * directions, the random generator, and then the grid, the board outline and matches. Many of the
 * tests hold a fast path against a plain one, such as a sort by row bits against a general sort,
 * or skipped draws against real ones. The grid tests follow one cycle: a setter changes a cell,
 * the grid notes it, and readers collect the notes with their own ChangeMark, while a refresh
 * links the cells under pieces of several cells. Pictures list the top row first, so the last row
 * is y = 0. Orders of cells are compared exactly, since other rules depend on them.
 */
#include "base/Log.h"
#include "match3/model/DirectionSteps.h"
#include "match3/model/GondolaPath.h"
#include "match3/model/GridPerimeterData.h"
#include "match3/support/BoardPrinters.h"

namespace QFN::Match3::GridTests {
namespace {

using enum CardinalDirections;

TEST(CoordsTest, OrdersHashesAndParses) {
    // Y is compared before X, so {2, 1} comes before {0, 2}.
    EXPECT_LT((Coords{2, 1}), (Coords{0, 2}));
    EXPECT_EQ((Coords{1, 2}.GetHashCode()), 276207160);
    // Fractions are cut towards zero, so -2.7 becomes -2 and not -3, and an infinite value ends as
    // INT32_MIN.
    EXPECT_EQ(Coords::FromVector2({INFINITY, -2.7f}), (Coords{INT32_MIN, -2}));
    EXPECT_EQ(Coords::StringToCoords("[[ -2, 7 ]]"), (Coords{-2, 7}));
    // Parsing needs exactly two numbers: three, one, an empty part, a letter and an empty text
    // each give no result.
    for (const char* text : {"[3,5,7]", "[3]", "[,5]", "[a,5]", ""}) EXPECT_FALSE(Coords::StringToCoords(text)) << text;
    EXPECT_EQ(Reversed(N | E), S | W);
    EXPECT_EQ(Join(W, S), SW);
    // Join pairs one vertical with one horizontal direction, so two directions on the same axis
    // are refused.
    EXPECT_THROW((void)Join(N, S), std::invalid_argument);
    EXPECT_THROW((void)GoSingleCardinalDirection({}, N_S), std::out_of_range);
}

TEST(BoardMaskTest, WalksItsMembersInBoardOrderAndReadsThemByRows) {
    // Sets on either side of the words' boundary (row 5 holds places 55 to 65), on it, and across it.
    const std::vector<std::vector<Coords>> sets = {
        {},
        {{0, 0}},
        {{8, 5}},
        {{9, 5}},
        {{10, 10}},
        {{0, 0}, {8, 5}, {9, 5}, {10, 5}, {0, 6}},
        {{3, 1}, {7, 4}, {0, 5}, {10, 5}, {5, 9}, {10, 10}},
    };
    // The members above are written in board order, row by row from y = 0, because the walks below
    // are compared with them as lists. A place is y * 11 + x: {8, 5} is 63, the last bit of the
    // first word, and {9, 5} is 64, the first bit of the next.
    for (const std::vector<Coords>& members : sets) {
        BoardMask mask;
        for (const Coords coords : members) EXPECT_TRUE(mask.Add(coords));
        for (const Coords coords : members) EXPECT_FALSE(mask.Add(coords)) << "already a member";
        std::vector<Coords> walked;
        for (const Coords coords : mask) walked.push_back(coords);
        EXPECT_EQ(walked, members);
        std::vector<Coords> indexed;
        mask.ForEachIndex([&](int index) { indexed.push_back(BoardCoords(index)); });
        EXPECT_EQ(indexed, members) << "by their places";
        BoardMask byPlaces;
        for (const Coords coords : members) byPlaces.AddIndex(BoardIndex(coords));
        EXPECT_EQ(byPlaces, mask) << "added by their places";
        // Starts from the full board and takes the members out, which must leave exactly the
        // complement: the right count and nothing in common with the mask.
        BoardMask others = BoardMask::Rows(MaxBoardSide, BoardMask::RowBits);
        for (const Coords coords : members) others.RemoveIndex(BoardIndex(coords));
        EXPECT_EQ(others.Count(), MaxBoardCells - int(members.size())) << "taken out by their places";
        EXPECT_TRUE((others & mask).IsEmpty()) << "taken out by their places";
        for (int index = 0; index < MaxBoardCells; ++index) {
            EXPECT_EQ(mask.HasIndex(index), mask.Contains(BoardCoords(index))) << index;
        }
        EXPECT_EQ(mask.Count(), int(members.size()));
        if (!members.empty()) EXPECT_EQ(mask.First(), members.front());
        for (int y = 0; y < MaxBoardSide; ++y) {
            // Builds the row by hand with bit x standing for column x. Columns 8, 9 and 10 of row
            // 5 give 0b111'0000'0000, although column 8 lies in one word and the other two in the
            // next.
            unsigned row = 0;
            for (const Coords coords : members)
                if (coords.Y == y) row |= 1u << coords.X;
            EXPECT_EQ(mask.Row(y), row) << "row " << y << " of " << members.size() << " members";
        }
    }

    BoardMask whole;
    for (int index = 0; index < MaxBoardCells; ++index) {
        EXPECT_EQ(BoardIndex(BoardCoords(index)), index);
        whole.AddOnBoard(BoardCoords(index));
    }
    for (int y = 0; y < MaxBoardSide; ++y) EXPECT_EQ(whole.Row(y), BoardMask::RowBits);
    EXPECT_EQ(whole.Count(), MaxBoardCells);
    // Without a check of each coordinate, {11, 0} would be taken for place 11, which is {0, 1}.
    // Removing it would then take out a real member and the count below would drop.
    for (const Coords off : {Coords{-1, 0}, Coords{11, 0}, Coords{0, -1}, Coords{0, 11}, Coords{11, 10}}) {
        EXPECT_FALSE(whole.Add(off));
        EXPECT_FALSE(whole.Contains(off));
        whole.Remove(off);
    }
    EXPECT_EQ(whole.Count(), MaxBoardCells) << "positions off the board are never members";
    // Column 10 is the highest bit of a row, so without it the row reads as RowBits shifted down
    // by one.
    whole.Remove({10, 5});
    EXPECT_FALSE(whole.Contains({10, 5}));
    EXPECT_EQ(whole.Row(5), BoardMask::RowBits >> 1);
}

TEST(BoardMaskTest, TheFirstRowsHoldTheGivenColumnsAcrossTheWordsBoundary) {
    // Six rows hold places 0 to 65 and so cross the boundary at 64: with columns 0, 1, 9 and 10,
    // row 5 puts 55 and 56 in the first word and 64 and 65 in the second. The last case passes
    // bits above column 10, which must not spill into the next row.
    for (const auto& [rows, columns] : std::vector<std::pair<int, unsigned>>{
             {0, 0b111}, {5, BoardMask::RowBits}, {6, BoardMask::RowBits}, {6, 0b110'0000'0011}, {11, 0b1}, {9, ~0u}}) {
        BoardMask expected;
        for (int y = 0; y < rows; ++y) {
            for (int x = 0; x < MaxBoardSide; ++x) {
                if ((columns >> x & 1) != 0) expected.AddOnBoard({x, y});
            }
        }
        EXPECT_EQ(BoardMask::Rows(rows, columns), expected) << rows << " rows of " << columns;
    }
}

TEST(CardinalDirectionsTest, TheTableOfStepsAgreesWithTheirSwitch) {
    // Runs through each value of nine bits, combinations included, so the table must also agree
    // with the switch for values that are no single direction.
    for (int bits = 0; bits < 512; ++bits) {
        const auto direction = CardinalDirections(bits);
        EXPECT_EQ(StepOf(direction), ToXY(direction)) << bits;
    }
    // Two steps to the south-west take 2 from both coordinates.
    EXPECT_EQ(StepFrom({2, 3}, SW, 2), (Coords{0, 1}));
    EXPECT_EQ(StepFrom({2, 3}, None), (Coords{2, 3}));
    // StepFrom throws for a combined direction, where ToXY gives a zero step, as the end of the
    // next test shows.
    EXPECT_THROW((void)StepFrom({}, N_S), std::out_of_range);
}

TEST(CardinalDirectionsTest, StepsSplitsAndMeasuresInTheFixedOrders) {
    // The square is listed column by column with y rising in each, and the last argument says
    // whether the centre belongs to it. A radius of 0 can thus still give the centre, while a
    // negative one gives nothing.
    EXPECT_EQ(Listed(GetCoordsAround({4, 4}, 1, false)), "[3,3][3,4][3,5][4,3][4,5][5,3][5,4][5,5]");
    EXPECT_EQ(Listed(GetCoordsAround({4, 4}, 0, true)), "[4,4]");
    EXPECT_TRUE(GetCoordsAround({4, 4}, -1, true).empty());
    EXPECT_EQ(GetAllStraight(), (std::array{N, E, W, S}));

    // The parts come out in a fixed order, whatever the order in which they were combined.
    const auto singles = SplitIntoSingleDirections(NW | S | NE | E);
    EXPECT_EQ(std::vector(singles.begin(), singles.end()), (std::vector{NE, E, S, NW}));
    EXPECT_EQ(Reversed(N_S), N_S);
    // Each part is reversed on its own: NE becomes SW and W becomes E. N_S holds both ends of its
    // axis and so stays the same.
    EXPECT_EQ(Reversed(NE | W), SW | E);
    EXPECT_THROW((void)Reversed(None), std::invalid_argument);

    // Perp is a quarter turn clockwise with y pointing up, so four of them lead back to the start.
    Coords turned{1, 0};
    for (const Coords expected : {Coords{0, -1}, Coords{-1, 0}, Coords{0, 1}, Coords{1, 0}}) {
        turned = turned.Perp();
        EXPECT_EQ(turned, expected);
    }

    // from, to, the direction between them, the same on one line, and the distance along it
    struct Case {
        Coords From, To;
        CardinalDirections Towards, OnLine;
        std::optional<int> Distance;
    };
    // Two equal positions are the odd case: there is no direction between them and no measured
    // distance, yet the lookup for one line answers S and the distance on the line is 0. Off the
    // line the signs of the differences decide, so {0, 0} to {5, 1} counts as NE although it is no
    // true diagonal.
    const Case cases[] = {
        {{2, 2}, {2, 2}, None, S, {}},  {{2, 2}, {2, 5}, N, N, 3},      {{2, 2}, {2, 0}, S, S, 2},
        {{2, 2}, {6, 2}, E, E, 4},      {{2, 2}, {1, 2}, W, W, 1},      {{0, 0}, {5, 1}, NE, None, {}},
        {{3, 3}, {1, 0}, SW, None, {}}, {{3, 3}, {4, 0}, SE, None, {}}, {{3, 3}, {0, 9}, NW, None, {}},
    };
    for (const auto& [from, to, towards, onLine, distance] : cases) {
        SCOPED_TRACE(from.ToString() + " to " + to.ToString());
        EXPECT_EQ(GetCardinalDirectionFromCoords(from, to), towards);
        const auto measured = GetDistanceAndDirrection(from, to);
        EXPECT_EQ(measured.has_value(), distance.has_value());
        if (measured && distance) {
            EXPECT_EQ(measured->Direction, towards);
            EXPECT_EQ(measured->Distance, *distance);
        }
        // OnLine None marks pairs that share neither a row nor a column, for which both lookups
        // must throw.
        if (onLine == None) {
            EXPECT_THROW((void)GetCardinalDirectionInSameLineFromCoords(from, to), std::invalid_argument);
            EXPECT_THROW((void)DistanceBetweenCoordsOnTheSameLine(from, to), std::invalid_argument);
        } else {
            EXPECT_EQ(GetCardinalDirectionInSameLineFromCoords(from, to), onLine);
            EXPECT_EQ(DistanceBetweenCoordsOnTheSameLine(from, to), distance.value_or(0));
        }
    }

    // Splitting a diagonal and joining its parts are inverses, and Join takes the parts in either
    // order.
    for (const auto& [diagonal, hor, ver] : {std::tuple{NE, E, N}, {SE, E, S}, {SW, W, S}, {NW, W, N}}) {
        const HorVer parts = DecomposeToHorVer(diagonal);
        EXPECT_EQ(parts.Hor, hor);
        EXPECT_EQ(parts.Ver, ver);
        EXPECT_EQ(Join(ver, hor), diagonal);
        EXPECT_EQ(Join(hor, ver), diagonal);
    }
    EXPECT_THROW((void)DecomposeToHorVer(N), std::invalid_argument);
    // Opposite directions fall into one axis, so SW gives the same axis as NE would.
    EXPECT_EQ(GetSimplifiedDirections(SW), SimplifiedDirections::DiagonalNEToSW);
    EXPECT_EQ(GetSimplifiedDirections(NW), SimplifiedDirections::DiagonalNWToSE);
    EXPECT_EQ(GetSimplifiedDirections(S), SimplifiedDirections::Vertical);
    EXPECT_THROW((void)GetSimplifiedDirections(None), std::out_of_range);
    // The integer step of a combined direction is zero, but its vector form throws.
    EXPECT_EQ(ToXY(N_S), Coords::Zero);
    EXPECT_THROW((void)ToVector2(N_S), std::out_of_range);
}

TEST(RandomSystemTest, GivesTheSameSequenceEverywhere) {
    RandomSystem random(7);
    // Works out the first draw by hand, so that a change of the generator's arithmetic shows at
    // once. For seed 7, t is 7 ^ 14336 = 14343, and it is mixed with the last word of the starting
    // state, 88675123.
    const std::uint32_t t = 7 ^ (7 << 11);
    const std::uint32_t first = 88675123 ^ (88675123 >> 19) ^ t ^ (t >> 8);
    // With a bound of 2^30 the result is half the raw output, which is what scaling a 31-bit value
    // to 30 bits gives.
    EXPECT_EQ(random.Next(1 << 30), int(first / 2));
    const NetRandomGenerationValues kept = random.GetRandomGenerationValues();
    // A draw moves the words one place forward and puts the new output last. The seed, which stood
    // first, has dropped out after a single draw.
    EXPECT_EQ(kept, (NetRandomGenerationValues{362436069, 0, 88675123, first}));
    EXPECT_EQ(random.DeterministicRandomInSelf(std::vector<int>{}), 0);
    EXPECT_EQ(random.GetRandomGenerationValues(), kept) << "an empty pick draws nothing";

    // The next raw output is the largest, which rounds to 1 as a float and must be drawn again.
    random.SetRandomGenerationValues({0, 1, 2, 0x7FFFFFFFu ^ 0xFFFu});
    EXPECT_LT(random.Range(0, 1), 1.0f);
    // The rejected output has moved from the last place to the third, which proves that exactly
    // one more draw followed it.
    EXPECT_EQ(random.GetRandomGenerationValues().MZ, 0x7FFFFFFFu);
}

TEST(RandomSystemTest, SkippingAShuffleMakesItsDraws) {
    // Seeds, and states whose next raw draw is the first that rounds to 1 as a float and the last that does not.
    std::vector<NetRandomGenerationValues> states = {{0, 1, 2, 0x7FFFF03Fu}, {0, 1, 2, 0x7FFFF040u}};
    for (const std::uint32_t seed : {1u, 7u, 2654435761u})
        states.push_back(RandomSystem(seed).GetRandomGenerationValues());
    for (const NetRandomGenerationValues& state : states) {
        // Both generators start from the same state; one really shuffles a list and the other
        // skips the same number of elements. Equal states afterwards mean that all later draws
        // agree too.
        for (const int count : {0, 1, 81, 121}) {
            RandomSystem shuffled;
            shuffled.SetRandomGenerationValues(state);
            std::vector<int> list(static_cast<std::size_t>(count));
            shuffled.DeterministicShuffle(list);
            RandomSystem skipped;
            skipped.SetRandomGenerationValues(state);
            skipped.SkipDeterministicShuffle(count);
            EXPECT_EQ(skipped.GetRandomGenerationValues(), shuffled.GetRandomGenerationValues()) << count;
        }
    }
    RandomSystem rejecting;
    rejecting.SetRandomGenerationValues(states[0]);
    rejecting.SkipDeterministicShuffle(1);
    // The rejected output stands in the third place, so the skip of one element made two raw
    // draws, just as the shuffle does.
    EXPECT_EQ(rejecting.GetRandomGenerationValues().MZ, 0x7FFFFFC0u) << "the draw that rounds to 1 was made again";
}

TEST(RandomSystemTest, SkippingDrawsLeavesTheStateThatDrawingLeaves) {
    for (const std::uint32_t seed : {1u, 7u, 2654435761u}) {
        for (const int count : {0, 1, 63, 64, 65, 128, 900, 8081}) {
            RandomSystem drawn(seed);
            // The bound runs from 1 to 5 to show that a draw moves the state by one step whatever
            // its bound, even with a bound of 1, where the result can be nothing but 0.
            for (int draw = 0; draw < count; ++draw) (void)drawn.Next(1 + draw % 5);
            RandomSystem skipped(seed);
            skipped.SkipDraws(count);
            EXPECT_EQ(skipped.GetRandomGenerationValues(), drawn.GetRandomGenerationValues()) << seed << ", " << count;
        }
    }
}

// The stand-in for seed 0 is never 0, so that a replay that stores it deals the same board again, and keeps every bit
// of a wide source in the reckoning.
TEST(RandomSystemTest, AStandInSeedIsNeverZero) {
    // The expected seeds fit entropy % 999'999'998 + 1, which lies between 1 and 999'999'998. For
    // 2^32 that is 4'294'967'296 - 4 * 999'999'998 = 294'967'304, plus 1. Cutting the entropy to
    // 32 bits first would have given 1.
    for (const auto& [entropy, seed] : std::vector<std::pair<std::uint64_t, std::uint32_t>>{
             {0, 1}, {999'999'997, 999'999'998}, {999'999'998, 1}, {1ull << 32, 294'967'305}}) {
        EXPECT_EQ(RandomSystem::FreshSeed(entropy), seed) << entropy;
    }
    EXPECT_NE(RandomSystem(0).Seed, 0u);
}

TEST(GridTest, ListsCellsInTheOrdersThatTheRulesDependOn) {
    const Grid grid = ParseBoardPicture("R R # / B B R / B G G");
    // The neighbours come in the order east, south, west, north.
    EXPECT_EQ(Listed(grid.GetAdjacentCells({1, 1})), "[2,1][1,0][0,1][1,2]");
    // The square is listed column by column, and {2, 2} itself is left out because it is a hole.
    EXPECT_EQ(Listed(grid.GetCellsInSquare({2, 2}, 2)), "[1,1][1,2][2,1]");
    // Red and blue both have three tiles here, so this also fixes which of them wins a tie.
    EXPECT_EQ(grid.GetTileKindWithMaxCount(false), TileKinds::Blue);
}

TEST(GridTest, OrdersRowsWithTheChosenCellsFirstAsTheGeneralSortDoes) {
    const auto powerUp = [](const Cell& cell) { return cell.Tile && cell.Tile->IsBoost(); };
    // The key doubles the row so that each row splits into two halves, chosen cells first. A
    // power-up at {3, 1} gets 2 * 11 + 3 = 25, a plain tile at {0, 1} gets 3 * 11 = 33, and row 2
    // starts at 44.
    const auto rowsPowerUpsFirst = [&](const Cell& cell) {
        return (cell.Coords.Y * 2 + (powerUp(cell) ? 0 : 1)) * MaxBoardSide + cell.Coords.X;
    };
    // Puts the cells in descending board order before a sort, so that a sort that does nothing
    // cannot pass.
    const auto reversed = [](const Cell& cell) { return MaxBoardCells - BoardIndex(cell.Coords); };
    // This board is declared two cells wide and one high, but it also holds cells at {6, 4} and
    // {3, 0}, beyond that size.
    Grid outside(2, 1);
    for (const Coords coords : {Coords{1, 0}, Coords{0, 0}, Coords{6, 4}, Coords{3, 0}}) outside.CreateCell(coords);
    for (Grid board : {ParseBoardPicture("R * # G / B . % R / @ G B #"), outside}) {
        board.SortCellsBy(rowsPowerUpsFirst);
        const std::string powerUpsFirst = Listed(board.Cells());
        board.SortCellsBy([](const Cell& cell) { return BoardIndex(cell.Coords); });
        const std::string boardOrder = Listed(board.Cells());

        board.SortCellsBy(reversed);
        board.SortCellsByRows(powerUp);
        EXPECT_EQ(Listed(board.Cells()), powerUpsFirst);
        // The same choice of cells as one bit per column for each row, the form that
        // SortCellsByRowBits takes.
        std::array<std::uint16_t, MaxBoardSide> powerUpBits{};
        for (const Cell& cell : board.Cells()) {
            if (powerUp(cell)) powerUpBits[std::size_t(cell.Coords.Y)] |= std::uint16_t(1u << cell.Coords.X);
        }
        board.SortCellsBy(reversed);
        board.SortCellsByRowBits(powerUpBits);
        EXPECT_EQ(Listed(board.Cells()), powerUpsFirst) << "by the bits of the positions";
        board.SortCellsBy(reversed);
        board.SortCells();
        EXPECT_EQ(Listed(board.Cells()), boardOrder) << "a cell outside the board's size is listed too";

        // Board order, once made, stands until the cells are reordered or one is added.
        board.SortCellsByRows(powerUp);
        board.SortCells();
        EXPECT_EQ(Listed(board.Cells()), boardOrder) << "after the power-ups went first";
        board.SortCellsByRowBits(powerUpBits);
        board.SortCells();
        EXPECT_EQ(Listed(board.Cells()), boardOrder) << "after the power-ups went first by their bits";
        // Looks for the first column of row 0 without a cell. A cell added there after a sort
        // belongs in the middle of the order or at its row's end, so an order still held to be
        // valid would show.
        Coords free{0, 0};
        while (board.Contains(free)) ++free.X;
        board.CreateCell(free);
        board.SortCells();
        const std::string withAdded = Listed(board.Cells());
        board.SortCellsBy([](const Cell& cell) { return BoardIndex(cell.Coords); });
        EXPECT_EQ(withAdded, Listed(board.Cells())) << "with a cell added after";
    }
}

// The fall sorts by the rows' power-ups at every turn, and a sort by rows places again only the rows whose bits
// changed: the order must stay that of a fresh sort through rows changing and changing back, a cell coming, and a
// board narrowed so that a cell lies outside its size.
TEST(GridTest, ASortByRowBitsAfterAnotherIsTheSameAsAFreshOne) {
    using Bits = std::array<std::uint16_t, MaxBoardSide>;
    Grid board = ParseBoardPicture("R G # B / B . G R / # G B G / R R G B");
    // The reference order: a copy of the board sorted by the general sort with the same key as in
    // the test above. Sorting a copy leaves whatever the board remembers of its last sort
    // untouched.
    const auto expected = [&](const Bits& firsts) {
        Grid fresh = board;
        fresh.SortCellsBy([&](const Cell& cell) {
            const bool first = (firsts[std::size_t(cell.Coords.Y)] >> cell.Coords.X & 1) != 0;
            return (cell.Coords.Y * 2 + (first ? 0 : 1)) * MaxBoardSide + cell.Coords.X;
        });
        return Listed(fresh.Cells());
    };
    // Each entry lists the rows from y = 0, and rows left out are 0. The turns add a row's bits,
    // repeat them unchanged, change some while clearing others, clear all, and finally choose each
    // of the four columns in all four rows.
    const std::vector<Bits> turns = {
        {0b0100},
        {0b0100, 0, 0b1001},
        {0b0100, 0, 0b1001},
        {0, 0, 0b1000, 0b0010},
        {},
        {0b1111, 0b1111, 0b1111, 0b1111},
    };
    for (const bool narrowed : {false, true}) {
        for (const Bits& firsts : turns) {
            board.SortCellsByRowBits(firsts);
            EXPECT_EQ(Listed(board.Cells()), expected(firsts)) << "narrowed " << narrowed;
            board.SortCells();
            EXPECT_EQ(Listed(board.Cells()), expected({})) << "back in board order, narrowed " << narrowed;
        }
        board.SortCellsByRowBits(turns[1]);
        // Both positions are holes in the picture. The second pass needs another one, since the
        // first pass has filled {2, 3} already.
        board.CreateCell(narrowed ? Coords{0, 1} : Coords{2, 3});
        board.SortCellsByRowBits(turns[3]);
        EXPECT_EQ(Listed(board.Cells()), expected(turns[3])) << "with a cell added, narrowed " << narrowed;
        // Takes effect for the second pass: with a width of 3 the cells of column 3 lie outside
        // the size but must still be sorted.
        board.Width = 3;
    }
}

TEST(GridTest, ACloneSharesNothingAndKeepsTheSlideSide) {
    Grid grid = ParseBoardPicture("Rw G", {{'w', "DestructibleWalls=E:2"}});
    grid.GetCell({0, 0})->SwitchCellDir();
    // The listener fails the test when called, so reporting a hit on the clone proves that it was
    // not carried over.
    grid.OnHitToCell = [](const Cell&) { FAIL() << "a clone has no listener"; };
    Grid clone = grid.Clone();
    Cell& cell = *clone.GetCell({0, 0});
    EXPECT_EQ(cell.CellDir, CellDir::SW);
    // Changes the clone's wall, which the two wall checks below compare with the original's. A
    // shared wall count would open the way on both boards.
    cell.DestructibleWalls[E] = 0;
    clone.MutableTile(cell).Kind = TileKinds::Blue;
    clone.ReportHitToCell(cell);
    EXPECT_FALSE(clone.HasWallBetween({1, 0}, {0, 0}));
    EXPECT_TRUE(grid.HasWallBetween({1, 0}, {0, 0}));
    EXPECT_EQ(DrawBoardPicture(grid), "R G");

    Grid moved;
    // Assigning a temporary must leave the listener empty, and reporting a hit without one must do
    // nothing.
    moved = grid.Clone();
    EXPECT_FALSE(moved.OnHitToCell) << "a board moved into another brings no listener";
    EXPECT_NO_THROW(moved.ReportHitToCell(*moved.GetCell({0, 0})));

    const Grid copy = grid;
    Grid later(2, 2);
    EXPECT_GT(clone.GridUniqueId.Value(), grid.GridUniqueId.Value());
    EXPECT_GT(copy.GridUniqueId.Value(), clone.GridUniqueId.Value()) << "a plain copy is another board too";
    // Ids are handed out as boards are made, so a board built right after the copy has exactly the
    // next one. An exact difference holds only while no other grid is made between these two
    // lines.
    EXPECT_EQ(later.GridUniqueId.Value(), copy.GridUniqueId.Value() + 1);
    // Assignment gives the target a new id as well, since its contents are another board's from
    // now on, while the count of spawned tiles is taken over.
    later = clone;
    EXPECT_GT(later.GridUniqueId.Value(), copy.GridUniqueId.Value() + 1);
    EXPECT_EQ(later.TilesSpawnedCount, grid.TilesSpawnedCount);
}

TEST(GridTest, NotesTheCellsWhoseTilesItsSettersChangeAndNoOthers) {
    Grid grid = ParseBoardPicture("R G B / Y . R");
    Grid::ChangeMark mark;
    const auto changed = [&] {
        std::vector<Coords> cells;
        // The mask is stored before the loop because value() on a temporary optional returns a
        // reference into it. It throws if the board answers that it must be read whole, so a lost
        // mark fails the test here.
        const BoardMask taken = grid.TakeChangedCells(mark).value();
        for (const Coords coords : taken) cells.push_back(coords);
        return cells;
    };
    // The first call returns nothing but sets the mark, from which later calls can answer with the
    // changes alone.
    EXPECT_FALSE(grid.TakeChangedCells(mark)) << "a reader's first look reads the whole board";
    EXPECT_TRUE(changed().empty());

    const auto at = [&](Coords coords) -> Cell& { return *grid.GetCell(coords); };
    const Tile red = *at({0, 1}).Tile;
    for (const Cell& cell : grid.Cells()) (void)grid.GetTile(cell.Coords);
    (void)grid.Clone();
    EXPECT_TRUE(changed().empty()) << "reading and cloning change nothing";

    grid.SetTile(at({1, 0}), red);
    EXPECT_EQ(changed(), (std::vector<Coords>{{1, 0}}));
    grid.MoveTile(at({1, 0}), at({2, 1}));
    EXPECT_EQ(changed(), (std::vector<Coords>{{1, 0}, {2, 1}}));
    // Two setters before one look are collected together, and the mask lists the cells in board
    // order, not in the order of the calls.
    grid.SwapTiles(at({0, 0}), at({0, 1}));
    grid.HardRemoveTile(at({2, 0}), 0);
    EXPECT_EQ(changed(), (std::vector<Coords>{{0, 0}, {2, 0}, {0, 1}}));
    // Asking for a mutable tile notes the cell at once, since the board cannot see what the caller
    // then writes through the reference.
    grid.MutableTile(at({0, 0})).Kind = TileKinds::Blue;
    EXPECT_EQ(grid.MutableTile({1, 0}), nullptr) << "no tile to change";
    grid.ReplaceTile(at({1, 1}), red);
    EXPECT_EQ(changed(), (std::vector<Coords>{{0, 0}, {1, 1}})) << "an empty cell asked for its tile stays as it was";

    grid.SetTile(at({2, 1}), std::nullopt);
    Grid clone = grid.Clone();
    // A copied mark still belongs to the board it was taken from. The clone must refuse it, or a
    // reader would miss the differences between the two boards.
    Grid::ChangeMark cloneMark = mark;
    EXPECT_FALSE(clone.TakeChangedCells(cloneMark)) << "a mark of its board reads a copy whole";
    clone.SetTile(*clone.GetCell({0, 0}), std::nullopt);
    EXPECT_EQ(changed(), (std::vector<Coords>{{2, 1}})) << "and the copy keeps its own notes";
    grid.RemoveCell({2, 0});
    EXPECT_TRUE(grid.TakeChangedCells(mark)->Contains({2, 0})) << "a cell taken away has changed";
    EXPECT_EQ(DrawBoardPicture(grid), "Y R . / B . #");
}

TEST(GridTest, KeepsTheCellsWithTilesThroughItsSetters) {
    const Log::Capture log;
    Grid grid = ParseBoardPicture("R G B / Y . R");
    const auto at = [&](Coords coords) -> Cell& { return *grid.GetCell(coords); };
    const Tile red = *at({0, 1}).Tile;
    // The steps run in this order on one board, each building on the one before. The swap, for
    // example, exchanges the cell that the move has just emptied with a full one, and the second
    // removal finds its cell empty.
    const std::pair<const char*, std::function<void()>> setters[] = {
        {"SetTile", [&] { grid.SetTile(at({1, 0}), red); }},
        {"SetTile with none", [&] { grid.SetTile(at({0, 0}), std::nullopt); }},
        {"MoveTile", [&] { (void)grid.MoveTile(at({1, 0}), at({0, 0})); }},
        {"SwapTiles", [&] { grid.SwapTiles(at({1, 0}), at({2, 1})); }},
        {"HardRemoveTile", [&] { grid.HardRemoveTile(at({2, 0}), 0); }},
        {"HardRemoveTile of an empty cell", [&] { grid.HardRemoveTile(at({2, 0}), 0, DamageSource::Adjacent, 1); }},
        {"AddTile", [&] { grid.AddTile(at({2, 0}), red); }},
        {"ReplaceTile", [&] { grid.ReplaceTile(at({2, 0}), red); }},
        {"RemoveCell", [&] { grid.RemoveCell({0, 1}); }},
        {"AddCell",
         [&] {
             Cell green = *ParseBoardPicture("G").GetCell({0, 0});
             // The cell was parsed at {0, 0}, so it needs the coordinates of its new place before
             // it is added there, bringing its tile along.
             green.Coords = {0, 1};
             grid.AddCell(green);
         }},
    };
    for (const auto& [setter, change] : setters) {
        change();
        // Counts the tiles again from the cells themselves, which is the truth that the kept mask
        // must match after each setter, on the board and on a clone of it.
        BoardMask withTiles;
        for (const Cell& cell : grid.Cells()) {
            if (cell.Tile) withTiles.Add(cell.Coords);
        }
        EXPECT_EQ(grid.CellsWithTiles(), withTiles) << setter;
        EXPECT_EQ(grid.Clone().CellsWithTiles(), withTiles) << setter;
    }
    EXPECT_EQ(DrawBoardPicture(grid), "G G . / R B R");
    EXPECT_THAT(log.errors, testing::IsEmpty());
}

TEST(GridTest, NotesTheCellsWhoseFlagsItsSettersChange) {
    const Log::Capture log;
    Grid grid = ParseBoardPicture("R G B / Y . R");
    Grid::ChangeMark mark;
    (void)grid.TakeChangedCells(mark);
    const auto at = [&](Coords coords) -> Cell& { return *grid.GetCell(coords); };
    // The cases run in order and share one board and one mark, so a case sees the notes made since
    // the last look. Changes to a wall or a teleport note both cells it joins, and a teleport is
    // removed from its exit and made again to cover both ways.
    const struct {
        const char* Setter;
        std::function<void()> Change;
        std::vector<Coords> Noted;
    } cases[] = {
        {"AddState", [&] { grid.AddState(at({0, 0}), CellState::Ivy); }, {{0, 0}}},
        {"RemoveState", [&] { grid.RemoveState(at({0, 0}), CellState::Ivy); }, {{0, 0}}},
        {"UpdateCellBackgroundState",
         [&] {
             // A counter written on the cell leaves no note. The flag is set and its note taken
             // first, so that what remains to be noted comes from UpdateCellBackgroundState alone,
             // which turns BackDouble into BackOne as the count falls to 1.
             at({1, 0}).BackgroundCount = 2;
             grid.AddState(at({1, 0}), CellState::BackDouble);
             (void)grid.TakeChangedCells(mark);
             at({1, 0}).BackgroundCount = 1;
             grid.UpdateCellBackgroundState(at({1, 0}));
         },
         {{1, 0}}},
        {"UpdateDestructibleWalls",
         [&] {
             at({2, 1}).DestructibleWalls[N] = 1;
             grid.AddState(at({2, 1}), CellState::DestructibleWall);
             (void)grid.TakeChangedCells(mark);
             // The last side falls to 0, so the update drops the flag, and that is the change to
             // be noted.
             at({2, 1}).DestructibleWalls[N] = 0;
             grid.UpdateDestructibleWalls(at({2, 1}));
         },
         {{2, 1}}},
        {"AddWallBetween", [&] { grid.AddWallBetween({0, 1}, E); }, {{0, 1}, {1, 1}}},
        {"RemoveWallBetween", [&] { grid.RemoveWallBetween({0, 1}, E); }, {{0, 1}, {1, 1}}},
        {"CreateTeleportFromTo", [&] { grid.CreateTeleportFromTo({2, 1}, {2, 0}); }, {{2, 0}, {2, 1}}},
        {"RemoveTeleport", [&] { at({2, 0}).RemoveTeleport(grid); }, {{2, 0}, {2, 1}}},
        {"CreateTeleportFromTo", [&] { grid.CreateTeleportFromTo({2, 1}, {2, 0}); }, {{2, 0}, {2, 1}}},
    };
    for (const auto& [setter, change, noted] : cases) {
        change();
        std::vector<Coords> cells;
        const BoardMask taken = grid.TakeChangedCells(mark).value();
        for (const Coords coords : taken) cells.push_back(coords);
        EXPECT_EQ(cells, noted) << setter;
    }
    EXPECT_TRUE(at({1, 0}).Is(CellState::BackOne) && !at({1, 0}).Is(CellState::BackDouble)) << "a layer less of grass";
    EXPECT_TRUE(at({2, 1}).IsNoneOf(CellState::DestructibleWall) && at({2, 1}).Is(CellState::TeleportStart));
    EXPECT_THAT(log.errors, testing::IsEmpty());

#ifndef NDEBUG
    // A flag set on the cell itself, past the board's setters, is what the debug build's look finds.
    at({1, 1}).Add(CellState::Petal);
    (void)grid.TakeChangedCells(mark);
    EXPECT_THAT(log.errors, testing::ElementsAre(testing::HasSubstr("flags changed without a note")));
#endif
}

TEST(GridTest, EachReaderOfTheNotesSeesWhatChangedSinceItsOwnLastLook) {
    Grid grid = ParseBoardPicture("R G B / Y R G / B Y R");
    // Three readers of one board that look at different times. The first looks after nearly each
    // change, the second falls behind up to the limit, and the third does not look again until the
    // end.
    Grid::ChangeMark first;
    Grid::ChangeMark second;
    Grid::ChangeMark idle;
    (void)grid.TakeChangedCells(first);
    (void)grid.TakeChangedCells(second);
    (void)grid.TakeChangedCells(idle);
    const auto change = [&](Coords coords) { grid.MutableTile(coords)->Kind = TileKinds::Purple; };
    const auto mask = [](std::initializer_list<Coords> cells) {
        BoardMask mask;
        for (const Coords coords : cells) mask.Add(coords);
        return mask;
    };

    change({0, 0});
    EXPECT_EQ(grid.TakeChangedCells(first), mask({{0, 0}}));
    change({1, 1});
    EXPECT_EQ(grid.TakeChangedCells(second), mask({{0, 0}, {1, 1}})) << "the first reader's look took nothing away";
    EXPECT_EQ(grid.TakeChangedCells(first), mask({{1, 1}}));
    EXPECT_EQ(grid.TakeChangedCells(first), mask({})) << "nothing new";
    EXPECT_EQ(grid.TakeChangedCells(second), mask({}));

    // The oldest of the looks changes a cell of its own, which the board must still remember at the last.
    for (std::uint32_t look = 0; look < Grid::KeptGenerations; ++look) {
        change(look == 0 ? Coords{2, 0} : BoardCoords(int(look % 3 * MaxBoardSide + look % 2)));
        (void)grid.TakeChangedCells(first);
    }
    // Copies the mark before it moves on, so that the same age can be tried once at the limit and
    // once a look beyond it.
    Grid::ChangeMark late = second;
    EXPECT_EQ(grid.TakeChangedCells(second), mask({{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}}))
        << "a reader as far behind as the board remembers";
    change({2, 2});
    (void)grid.TakeChangedCells(first);
    EXPECT_FALSE(grid.TakeChangedCells(late)) << "a reader one look further behind reads the whole board";
    EXPECT_FALSE(grid.TakeChangedCells(idle)) << "and so does one left further still";
    // The refused look has renewed the mark, so a reader that has read the whole board goes on
    // from there.
    EXPECT_EQ(grid.TakeChangedCells(idle), mask({}));
}

TEST(GridTest, AWalkByPlacesVisitsWhatTheWalkByCoordinatesDoesTheBoardsSizeFirst) {
    Grid grid = ParseBoardPicture("R G B / Y # R");
    // Narrowing the board leaves column 2 outside its size. The walk by places then visits {1, 1},
    // place 12, before {2, 0}, place 2, because positions within the size come first.
    grid.Width = 2;
    BoardMask positions;
    for (const Coords coords : {Coords{0, 0}, Coords{2, 0}, Coords{1, 1}, Coords{1, 0}, Coords{7, 9}})
        positions.Add(coords);
    std::vector<std::pair<int, const Cell*>> byCoords;
    grid.ForEachCellAt(positions,
                       [&](Coords coords, const Cell* cell) { byCoords.emplace_back(BoardIndex(coords), cell); });
    std::vector<std::pair<int, const Cell*>> byPlaces;
    grid.ForEachCellAtIndex(positions, [&](int index, const Cell* cell) { byPlaces.emplace_back(index, cell); });

    const auto at = [&](Coords coords) {
        return std::pair<int, const Cell*>(BoardIndex(coords), grid.GetCell(coords));
    };
    const auto none = [](Coords coords) { return std::pair<int, const Cell*>(BoardIndex(coords), nullptr); };
    EXPECT_EQ(byPlaces, (std::vector{at({0, 0}), none({1, 0}), at({1, 1}), none({2, 0}), none({7, 9})}))
        << "the cells within the size and a hole in board order, then the cell and the place beyond the size";
    // The two walks may differ in order but not in what they visit, so both lists are sorted by
    // place before they are compared.
    std::ranges::sort(byCoords);
    std::ranges::sort(byPlaces);
    EXPECT_EQ(byPlaces, byCoords);
}

TEST(GridTest, PiecesCoverCellsByTheirOrientation) {
    // The angle does not mean the same for each piece: at 90 an ice bar reaches up from its main
    // cell, while a shelf reaches down. The ice bar is three cells long, but its third cell would
    // be {1, 3}, above the board, so two are covered.
    const std::pair<const char*, const char*> cases[] = {
        {"Bush", "[1,1][1,2][2,1][2,2]"},
        {"Gondola", "[1,1][2,1]"},
        {"Gondola GondolaOrientation=180", "[1,1][0,1]"},
        {"TukTuk SizeX=1 SizeY=2 TukTukOrientation=270", "[1,1][1,0]"},
        {"IceBar SizeX=1 SizeY=3 IceBarOrientation=90", "[1,1][1,2]"},
        {"MetalBar SizeX=1 SizeY=2 MetalBarOrientation=-90", "[1,1][1,0]"},
        {"Shelf SizeY=2 SizeX=1 ShelfOrientation=90", "[1,1][1,0]"},
    };
    for (const auto& [words, covered] : cases) {
        const Grid grid = ParseBoardPicture(". . . / . x . / . . .", {{'x', words}});
        const auto cells = grid.ReferencedCells(*grid.GetCell({1, 1}));
        EXPECT_EQ(Listed(cells), covered) << words;
        for (const Cell& cell : cells) {
            // The link holds in both directions: each covered cell, the main one included, leads
            // back to the main cell and takes no other tile.
            EXPECT_EQ(grid.GetMainCellReference(cell).Coords, (Coords{1, 1}));
            EXPECT_FALSE(cell.CanAcceptTile());
        }
    }
}

TEST(GridTest, TellsAPieceFromTheOverlayAboveItAndForgetsItOnceGone) {
    Grid grid = ParseBoardPicture(". . . / t b .", {{'t', "TntCount=3 TntSizeX=3 TntSizeY=2"}, {'b', "Bush"}});
    // This cell lies under both: the overlay covers the whole board from {0, 0}, and the bush
    // covers two by two cells from {1, 0}. The flag of GetMainCellReference chooses between them,
    // true for the overlay and false for the piece.
    const Cell& corner = *grid.GetCell({2, 1});
    EXPECT_EQ(grid.GetMainCellReference(corner, true).Coords, (Coords{0, 0}));
    EXPECT_EQ(grid.GetMainCellReference(corner, false).Coords, (Coords{1, 0}));
    EXPECT_TRUE(corner.HasMultiSizeCellReferenceWithMultiSizeTile());

    Grid::ChangeMark mark;
    grid.HardRemoveTile(*grid.GetCell({1, 0}), 0);
    (void)grid.TakeChangedCells(mark);
    grid.RefrehsAllCellsMultisizeCaches();
    EXPECT_FALSE(corner.HasMultiSizeCellReferenceWithMultiSizeTile());
    EXPECT_EQ(grid.TakeChangedCells(mark), BoardMask()) << "the overlay still covers every cell that the bush covered";
    // With a width of 1 the overlay keeps only column 0, so the four cells of columns 1 and 2 lose
    // their cover and must be noted.
    grid.GetCell({0, 0})->SizeX = 1;
    grid.RefrehsAllCellsMultisizeCaches();
    BoardMask uncovered;
    for (const Coords coords : {Coords{1, 0}, Coords{2, 0}, Coords{1, 1}, Coords{2, 1}}) uncovered.Add(coords);
    EXPECT_EQ(grid.TakeChangedCells(mark), uncovered);
    // The refresh leaves the gone bush's list of covered cells on its former main cell, but a
    // clone does not take it over.
    EXPECT_TRUE(grid.GetCell({1, 0})->HasReferencedCells());
    EXPECT_FALSE(grid.Clone().GetCell({1, 0})->HasReferencedCells());
}

TEST(GridTest, KnowsABoardWithoutTntFromItsLastRefresh) {
    // False is the answer to rely on. A bush also gives true, although there is no TNT on the
    // board, and so does a board that has not been refreshed yet.
    const std::tuple<const char*, bool> cases[] = {
        {". . . / R G B", false}, {". . . / t G B", true}, {". . . / R b B", true}};
    for (const auto& [picture, mayHoldTnt] : cases) {
        Grid grid = ParseBoardPicture(picture, {{'t', "TntCount=2"}, {'b', "Bush"}});
        grid.RefrehsAllCellsMultisizeCaches();
        EXPECT_EQ(grid.MayHoldTnt(), mayHoldTnt) << picture;
    }
    EXPECT_TRUE(Grid(3, 2).MayHoldTnt()) << "a board not refreshed yet";
}

TEST(GridTest, LinksAPieceOrAnOverlayThatCameOntoABoardThatHadNone) {
    const Log::Capture log;
    const Tile bush = *ParseBoardPicture("b", {{'b', "Bush"}}).GetCell({0, 0})->Tile;
    const Cell overlay = *ParseBoardPicture("t", {{'t', "TntCount=2 TntSizeX=2 TntSizeY=2"}}).GetCell({0, 0});
    // Each case brings in a piece or overlay by another way after a refresh has found the board
    // without any. A refresh that went by that earlier finding would leave the new one unlinked.
    const std::tuple<const char*, bool, std::function<void(Grid&, Cell&)>> cases[] = {
        {"a piece set", false, [&](Grid& grid, Cell& corner) { grid.SetTile(corner, bush); }},
        {"a piece added", false, [&](Grid& grid, Cell& corner) { grid.AddTile(corner, bush); }},
        {"a piece in place of a tile", false,
         [&](Grid& grid, Cell& corner) {
             grid.SetTile(corner, *grid.GetCell({2, 0})->Tile);
             // Refreshes with an ordinary tile in place, so that the replacement alone brings the
             // piece in.
             grid.RefrehsAllCellsMultisizeCaches();
             grid.ReplaceTile(corner, bush);
         }},
        {"a tile given a size in place", false,
         [](Grid& grid, Cell& corner) {
             grid.SetTile(corner, *grid.GetCell({2, 0})->Tile);
             grid.RefrehsAllCellsMultisizeCaches();
             Tile& tile = grid.MutableTile(corner);
             // The sizes are written after MutableTile has returned, so the grid has to treat the
             // request itself as a possible new piece.
             tile.SetParam(TileParamEnum::SizeX, 2);
             tile.SetParam(TileParamEnum::SizeY, 2);
         }},
        {"an overlay flagged", true,
         [](Grid& grid, Cell& corner) {
             corner.TntCount = 2;
             corner.SizeX = corner.SizeY = 2;
             grid.AddState(corner, CellState::Tnt);
         }},
    };
    for (const auto& [how, isOverlay, change] : cases) {
        Grid grid = ParseBoardPicture(". . . / . . R");
        grid.RefrehsAllCellsMultisizeCaches();
        // Guards the starting point: if the board already counted as a possible holder, the cases
        // below would prove nothing.
        ASSERT_FALSE(grid.MayHoldTnt()) << how;
        change(grid, *grid.GetCell({0, 0}));
        grid.RefrehsAllCellsMultisizeCaches();
        // The piece or overlay covers two by two cells from {0, 0}, so {1, 1} must lead back to
        // that corner.
        EXPECT_EQ(grid.GetMainCellReference(*grid.GetCell({1, 1}), isOverlay).Coords, (Coords{0, 0})) << how;
        EXPECT_FALSE(grid.GetCell({1, 1})->CanAcceptTile()) << how;
    }

    Grid holed = ParseBoardPicture(". . . / # . R");
    holed.RefrehsAllCellsMultisizeCaches();
    // The overlay's cell was parsed at {0, 0}, which is the hole in this picture, so adding it
    // fills the gap.
    holed.AddCell(overlay);
    holed.RefrehsAllCellsMultisizeCaches();
    EXPECT_EQ(holed.GetMainCellReference(*holed.GetCell({1, 1}), true).Coords, (Coords{0, 0})) << "a cell added";
    EXPECT_THAT(log.errors, testing::IsEmpty());

#ifndef NDEBUG
    // An overlay written on the cell itself, past the board's setters, is what the debug build's check finds.
    Grid unseen = ParseBoardPicture(". . . / . . R");
    unseen.RefrehsAllCellsMultisizeCaches();
    Cell& corner = *unseen.GetCell({0, 0});
    corner.TntCount = 2;
    corner.SizeX = corner.SizeY = 2;
    corner.Add(CellState::Tnt);
    unseen.RefrehsAllCellsMultisizeCaches();
    // The link is made even then; the debug build reports the unseen overlay as well.
    EXPECT_EQ(unseen.GetMainCellReference(*unseen.GetCell({1, 1}), true).Coords, (Coords{0, 0}));
    EXPECT_THAT(log.errors, testing::Contains(testing::HasSubstr("came onto the board unseen")));
#endif
}

TEST(GridTest, ForgetsAGonePieceHoweverItsMainCellCameOntoTheBoard) {
    const Log::Capture log;
    Grid grid = ParseBoardPicture(". . . / . b .", {{'b', "Bush"}});
    grid.HardRemoveTile(*grid.GetCell({1, 0}), 0);
    grid.RefrehsAllCellsMultisizeCaches();
    // A refresh alone keeps the gone piece's list on its former main cell. Without this
    // precondition the forgetting below would have nothing to do.
    ASSERT_TRUE(grid.GetCell({1, 0})->HasReferencedCells());
    Grid added(3, 2);
    // The cell arrives with its list already filled, on a board that has never linked the piece by
    // a refresh of its own.
    added.AddCell(*grid.GetCell({1, 0}));
    grid.ForgetGonePieces();
    EXPECT_FALSE(grid.GetCell({1, 0})->HasReferencedCells()) << "a piece linked by the refresh";
    added.ForgetGonePieces();
    EXPECT_FALSE(added.GetCell({1, 0})->HasReferencedCells()) << "a main cell that came with its piece";
    // A second call on the same board has nothing left to forget and must log no error.
    grid.ForgetGonePieces();

    // A piece that stands through one forgetting is forgotten at the next once gone, whether or not a refresh came
    // between.
    Grid standing = ParseBoardPicture(". . . / . b .", {{'b', "Bush"}});
    // The bush still stands, so its links must survive this call, and the board must go on
    // watching it for the next one.
    standing.ForgetGonePieces();
    ASSERT_TRUE(standing.GetCell({1, 0})->HasReferencedCells());
    standing.HardRemoveTile(*standing.GetCell({1, 0}), 0);
    standing.ForgetGonePieces();
    EXPECT_FALSE(standing.GetCell({1, 0})->HasReferencedCells()) << "a piece that stood at the last forgetting";
    EXPECT_THAT(log.errors, testing::IsEmpty());
}

TEST(GridTest, FallsPassOverHolesAndWaterAndStopAtWalls) {
    const Grid column = ParseBoardPicture("R / # / ~ / .");
    // The fall from y = 3 passes the hole at 2 and the water at 1 and lands at 0, which makes a
    // gap of 2. The way north crosses the same two cells.
    EXPECT_EQ(GoSouthDirectionExtruded({0, 3}, column).Target, (Coords{0, 0}));
    EXPECT_EQ(GoSouthDirectionExtruded({0, 3}, column).JumpingThroughGapSize, 2);
    EXPECT_EQ(GoNorthDirectionExtruded({0, 0}, column), (Coords{0, 3}));

    Grid walled = ParseBoardPicture(". . / . . / . .");
    walled.AddWallBetween({0, 2}, E);
    // A wall beside the top row alone does not block the route, as the tile can fall one row and
    // change columns there. With the next row walled as well no crossing is left; the open side in
    // row 0 does not count.
    EXPECT_FALSE(walled.IsRouteBlocked({0, 2}, {1, 0}));
    walled.AddWallBetween({0, 1}, E);
    EXPECT_TRUE(walled.IsRouteBlocked({0, 2}, {1, 0}));
    EXPECT_TRUE(walled.IsRouteBlocked({0, 0}, {1, 0})) << "a neighbouring column is never reached sideways";
    EXPECT_FALSE(walled.IsRouteBlocked({0, 2}, {2, 0})) << "columns further apart are left to the other checks";

    const Grid hive = ParseBoardPicture(". / h / .", {{'h', "Hive"}});
    // The hive blocks a route that passes it, but not one that starts on its own cell.
    EXPECT_TRUE(hive.IsRouteBlocked({0, 2}, {0, 0}));
    EXPECT_FALSE(hive.IsRouteBlocked({0, 1}, {0, 0}));
    EXPECT_FALSE(hive.IsRouteBlocked({0, 0}, {0, 2})) << "no way up";
}

TEST(GridTest, LinksTeleportPairsAndNumbersThemInBoardOrder) {
    Grid grid = ParseBoardPicture(". . # / . . .");
    // A refused pair must leave nothing half made, so the entry gets neither the teleport data nor
    // the flag.
    EXPECT_FALSE(grid.CreateTeleportFromTo({0, 1}, {2, 1})) << "the exit is a hole";
    EXPECT_FALSE(grid.GetCell({0, 1})->Teleport);
    EXPECT_TRUE(grid.GetCell({0, 1})->IsNoneOf(CellState::TeleportStart));

    // The pairs are made against board order on purpose. After numbering, the pair entered at {0,
    // 1} has id 0, although it was made second.
    ASSERT_TRUE(grid.CreateTeleportFromTo({1, 1}, {2, 0}));
    ASSERT_TRUE(grid.CreateTeleportFromTo({0, 1}, {0, 0}));
    const Cell& entry = *grid.GetCell({1, 1});
    const Cell& exit = *grid.GetCell({2, 0});
    EXPECT_TRUE(entry.Is(CellState::TeleportStart));
    EXPECT_TRUE(exit.Is(CellState::TeleportEnd));
    // Each end stores the other one: the entry holds its target and the exit its source, with
    // OutOfGrid for the side it does not have.
    EXPECT_EQ(entry.Teleport, (CellTeleport{Coords::OutOfGrid, {2, 0}}));
    EXPECT_EQ(exit.Teleport, (CellTeleport{{1, 1}, Coords::OutOfGrid}));

    grid.RecalculateTeleportIds();
    EXPECT_EQ(grid.GetCell({0, 1})->Teleport->ColorId, 0);
    EXPECT_EQ(grid.GetCell({0, 0})->Teleport->ColorId, 0);
    EXPECT_EQ(entry.Teleport->ColorId, 1);
    EXPECT_EQ(exit.Teleport->ColorId, 1);

    // Removing from the entry clears the exit too, which is why the call needs the grid.
    grid.GetCell({1, 1})->RemoveTeleport(grid);
    EXPECT_FALSE(entry.Teleport || exit.Teleport);
    EXPECT_TRUE(exit.IsNoneOf(CellState::TeleportEnd));
    EXPECT_TRUE(grid.GetCell({0, 0})->Is(CellState::TeleportEnd)) << "the other pair stays";
}

TEST(GridTest, ACellTakesADirectHitByItsLayersAndItsBusyState) {
    using enum DamageSource;
    Grid grid = ParseBoardPicture(". R");
    Cell& empty = *grid.GetCell({0, 0});
    Cell& tiled = *grid.GetCell({1, 0});
    EXPECT_TRUE(empty.CanCellReceiveDirectDamage(Bomb, grid));
    EXPECT_FALSE(empty.CanCellReceiveDirectDamage(Adjacent, grid));
    EXPECT_FALSE(empty.CanCellReceiveDirectDamage(AdjacentGeneral, grid));
    EXPECT_FALSE(tiled.CanCellReceiveDirectDamage(Bomb, grid)) << "a tile without layers below it takes the hit itself";

    empty.Add(CellState::Ivy);
    // Ivy opens the empty cell to adjacent hits that it refused above, though a propeller combo
    // still does not count as a direct hit on it.
    empty.IvyCount = 1;
    tiled.BackgroundCount = 1;
    tiled.Add(CellState::BackOne);
    EXPECT_TRUE(empty.CanCellReceiveDirectDamage(Adjacent, grid));
    EXPECT_FALSE(empty.CanCellReceiveDirectDamage(PropellerCombo, grid));
    EXPECT_FALSE(tiled.CanCellReceiveDirectDamage(Bomb, grid)) << "only a colour bomb lets blasts through";

    for (Cell* cell : {&empty, &tiled}) {
        // The flag alone closes the cell to both kinds of hit; the test sets no busy count.
        cell->Add(CellState::InvinvibleWhileBusy);
        EXPECT_FALSE(cell->CanCellReceiveDirectDamage(Bomb, grid));
        EXPECT_FALSE(cell->CanCellReceiveDirectDamage(Adjacent, grid));
    }
}

TEST(GridTest, AGondolaFollowsWaterToTheFlagUnlessBlocked) {
    Grid grid = ParseBoardPicture(". . f / g~ ~ ~", {{'g', "Gondola"}, {'f', "Water FlagEnd"}});
    const Cell& gondola = *grid.GetCell({0, 0});
    // The path starts at the gondola's main cell, follows the water along the bottom row and turns
    // up to the flag, which is its last cell.
    EXPECT_EQ(Listed(GetGondolaPath(gondola, grid)), "[0,0][1,0][2,0][2,1]");
    EXPECT_TRUE(grid.GetCell({1, 0})->CanCellReceiveDirectDamage(DamageSource::Bomb, grid));
    // The sticker stands on the path at {2, 0}. It changes the answer for {1, 0}, a cell it does
    // not touch, because the gondola can no longer go on.
    grid.AddTile(*grid.GetCell({2, 0}), Tile(9, TileAsset::Sticker, {}, TileKinds::None));
    EXPECT_FALSE(grid.GetCell({1, 0})->CanCellReceiveDirectDamage(DamageSource::Bomb, grid));
}

TEST(GridTest, TheOutlineGoesRoundCellsAndHoles) {
    using enum EdgeQuarterType;
    const std::vector<Edge> single = GridPerimeterData(ParseBoardPicture(".")).Edges;
    // A single cell is outlined by the eight positions around it, including those with negative
    // coordinates, again column by column. The indexes below rely on that order: 0 is [-1,-1] and
    // 3 is [0,-1].
    EXPECT_EQ(Listed(single), "[-1,-1][-1,0][-1,1][0,-1][0,1][1,-1][1,0][1,1]");
    // The diagonal neighbour meets the cell at one point and so has one corner quarter, while the
    // position below meets it along a whole side and has two face quarters.
    EXPECT_EQ(single[0].States[2], (EdgeQuarterState{Corner, 90}));
    EXPECT_EQ(single[3].States[1], (EdgeQuarterState{Face, 180}));
    EXPECT_EQ(single[3].States[2], (EdgeQuarterState{Face, 180}));
    const std::vector<Edge> ring = GridPerimeterData(ParseBoardPicture(". . . / . # . / . . .")).Edges;
    // A hole inside the board gets an entry as well, and its quarters are recesses because cells
    // enclose it.
    EXPECT_EQ(std::ranges::find(ring, Coords{1, 1}, &Edge::Coords)->States[3], (EdgeQuarterState{Recess, 0}));
}

TEST(MatchTest, PlacesItsPowerUpByPreferenceThenLandingThenShape) {
    const Grid grid = ParseBoardPicture("R R R R");
    const Match line{{0, 0}, 4, E, TileKinds::Red};
    RandomSystem random;
    // The first preferred position lies off the match and is passed over. The second lies on it
    // and wins, although a landing value is given too.
    EXPECT_EQ(line.GetSpawnCoord(std::array{Coords{1, 1}, Coords{1, 0}}, std::array{3}, grid, random), (Coords{1, 0}));
    EXPECT_EQ(line.GetSpawnCoord({}, std::array{0, 3, 77}, grid, random), (Coords{3, 0}));
    // With neither preferences nor landings the shape decides: offset 4 / 2 = 2 from the start.
    // None of the three choices draws a random number, as the state check below shows.
    EXPECT_EQ(line.GetSpawnCoord({}, {}, grid, random), (Coords{2, 0}));
    EXPECT_EQ(random.GetRandomGenerationValues(), RandomSystem().GetRandomGenerationValues());
    EXPECT_EQ(Listed(line.GetAllCoordsStartingInTheMiddle()), "[1,0][2,0][3,0][0,0]");
    // The other match runs down from {1, 2} and ends at {1, 0}, where the two meet.
    EXPECT_EQ(line.EdgeIntersect({{1, 2}, 3, S}), (Coords{1, 0}));
    // For the end cell the result leaves out E, where the match itself goes on.
    EXPECT_EQ(line.GetMatchAdjacentShape({0, 0}), N_S | W);
}

TEST(MatchTest, ListsItsCellsInTheOrderOfTheirOffsets) {
    const Match matches[] = {{{0, 0}, 5, E, TileKinds::Red},
                             {{3, 4}, 3, S, TileKinds::Red},
                             {{4, 1}, 4, W, TileKinds::Red},
                             {{2, 0}, 3, N, TileKinds::Red},
                             {{1, 1}, 4, CardinalDirections::None, TileKinds::Red, MatchType::Square}};
    for (const Match& match : matches) {
        // GetCoords for each offset is the reference for the list that GetAllCoords builds in one
        // go. The matches cover the four straight directions and the square.
        Match::CoordsList expected;
        for (int offset = 0; offset < match.Length; ++offset) expected.push_back(match.GetCoords(offset));
        EXPECT_EQ(match.GetAllCoords(), expected) << match.ToString();
    }
    // A square has no direction, so its offsets go row by row from the starting corner: two cells
    // of the lower row, then two of the upper.
    EXPECT_EQ(Listed(matches[4].GetAllCoords()), "[1,1][2,1][1,2][2,2]");
}

}  // namespace
}  // namespace QFN::Match3::GridTests
