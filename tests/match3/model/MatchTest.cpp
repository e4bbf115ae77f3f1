/*
 * Pins down the geometry of a match: which cells it covers, which sides of a cell face away from
 * it, and which cells lie beside it. Y grows to the north and X to the east. The lists are
 * compared in order, so a change to the walking order fails here even when the set of cells stays
 * the same. The last test uses the single-match listing, checked just before it, as the model for
 * the listing of several matches.
 */
#include <gmock/gmock.h>

#include "match3/model/Match.h"

namespace QFN::Match3::MatchTests {
namespace {

using enum CardinalDirections;

TEST(Match, GivesItsCellsFromItsStartAndRefusesALineLongerThanTheListHolds) {
    using Cells = std::vector<Coords>;
    const auto cellsOf = [](const Match& match) {
        const Match::CoordsList cells = match.GetAllCoords();
        return Cells(cells.begin(), cells.end());
    };
    EXPECT_EQ(cellsOf({.Start = {2, 5}, .Length = 4, .Direction = N}), (Cells{{2, 5}, {2, 6}, {2, 7}, {2, 8}}));
    EXPECT_EQ(cellsOf({.Start = {7, 0}, .Length = 3, .Direction = E}), (Cells{{7, 0}, {8, 0}, {9, 0}}));
    // A square has no direction: it grows east and north from its start, with X running faster
    // than Y.
    EXPECT_EQ(cellsOf({.Start = {4, 4}, .Length = 4, .MatchType = MatchType::Square}),
              (Cells{{4, 4}, {5, 4}, {4, 5}, {5, 5}}));
    EXPECT_TRUE(cellsOf({.Start = {4, 4}, .Length = 0, .Direction = E}).empty());
    EXPECT_THROW((void)Match({.Start = {0, 0}, .Length = MaxBoardSide + 1, .Direction = E}).GetAllCoords(),
                 std::length_error);
}

// A side is in the shape when the neighbour on that side is outside the match. The cell itself
// need not belong to it: {3, 4} west of the square lacks only E, as {4, 4} is matched.
TEST(Match, ShowsTheSidesOfACellWhoseNeighboursItLacks) {
    const Match east{.Start = {2, 3}, .Length = 4, .Direction = E};
    const Match south{.Start = {5, 5}, .Length = 3, .Direction = S};
    const Match square{.Start = {4, 4}, .Length = 4, .MatchType = MatchType::Square};
    const struct {
        const Match& Match;
        Coords Cell;
        CardinalDirections Shape;
    } cases[] = {
        {east, {2, 3}, N_S | W}, {east, {3, 3}, N_S},      {east, {5, 3}, N_S | E},     {east, {6, 3}, N | E | S},
        {east, {1, 4}, N_E_S_W}, {south, {5, 5}, E_W | N}, {south, {5, 4}, E_W},        {south, {5, 3}, E_W | S},
        {square, {4, 4}, S | W}, {square, {5, 5}, N | E},  {square, {3, 4}, N | S | W},
    };
    for (const auto& [match, cell, shape] : cases) {
        EXPECT_EQ(match.GetMatchAdjacentShape(cell), shape) << match.ToString() << " " << cell.ToString();
    }
}

// Each cell in turn gives its N, E, W and S neighbours. The match's own cells appear as neighbours
// of each other, and coordinates off the board, such as {-1, 0}, are kept.
TEST(Match, ListsEachNeighbourOfItsCellsOnceInTheOrderMet) {
    const Match atCorner{.Start = {0, 0}, .Length = 3, .Direction = E};
    const Match pastTheRim{.Start = {11, 0}, .Length = 3, .Direction = N};
    const struct {
        const Match& Match;
        std::vector<Coords> Listed;
        std::vector<Coords> Expected;
    } cases[] = {
        {atCorner, {}, {{0, 1}, {1, 0}, {-1, 0}, {0, -1}, {1, 1}, {2, 0}, {0, 0}, {1, -1}, {2, 1}, {3, 0}, {2, -1}}},
        {atCorner,
         {{1, 1}, {-1, 0}},
         {{1, 1}, {-1, 0}, {0, 1}, {1, 0}, {0, -1}, {2, 0}, {0, 0}, {1, -1}, {2, 1}, {3, 0}, {2, -1}}},
        {pastTheRim,
         {{12, 1}},
         {{12, 1}, {11, 1}, {12, 0}, {10, 0}, {11, -1}, {11, 2}, {10, 1}, {11, 0}, {11, 3}, {12, 2}, {10, 2}}},
    };
    for (const auto& [match, listed, expected] : cases) {
        // The call appends to what the list already holds and skips coordinates found there, so
        // listed entries stay in front.
        std::vector<Coords> coords = listed;
        match.GetMatchAdjacentCoords(coords);
        EXPECT_THAT(coords, testing::ElementsAreArray(expected)) << match.ToString();
    }

    std::vector<Coords> square;
    Match{.Start = {4, 4}, .Length = 4, .MatchType = MatchType::Square}.GetMatchAdjacentCoords(square);
    // Four cells name 16 neighbours: 8 different ones outside, and the 4 own cells twice each,
    // which makes 12.
    EXPECT_EQ(square.size(), 12);
}

TEST(Match, ListsTheCellsBesideSeveralMatchesAsEachInTurnLessTheMatchedOnes) {
    const Match row{.Start = {0, 2}, .Length = 4, .Direction = E};
    const Match column{.Start = {1, 0}, .Length = 5, .Direction = N};
    const Match square{.Start = {9, 9}, .Length = 4, .MatchType = MatchType::Square};
    const Match edge{.Start = {10, 6}, .Length = 3, .Direction = S};
    const std::vector<std::vector<Match>> cases = {{row}, {row, column}, {column, row, square}, {square, edge}};
    for (const std::vector<Match>& matches : cases) {
        std::vector<Coords> expected;
        for (const Match& match : matches) match.GetMatchAdjacentCoords(expected);
        const BoardMask matched = ToSortedCoordsSet(matches);
        // Matched cells go only after every match has been listed, since a neighbour of one match
        // may belong to another: {1, 3} is beside the row but in the column.
        std::erase_if(expected, [&](Coords coords) { return matched.Contains(coords); });

        std::pmr::vector<Coords> coords;
        AppendCellsBesideMatches(matches, coords);
        EXPECT_THAT(coords, testing::ElementsAreArray(expected)) << matches.front().ToString();
    }
}

}  // namespace
}  // namespace QFN::Match3::MatchTests
