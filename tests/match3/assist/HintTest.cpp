/*
 * Checks which move is worth showing to the player. GoalReach counts the goal positions a move
 * would hit, and HintSystemMovePicker ranks the sorts of moves and compares reach where no better
 * sort is found. Both work on moves found on boards drawn as text.
 */
#include "match3/assist/GoalReach.h"
#include "match3/assist/HintSystemMovePicker.h"
#include "match3/engine/SearchMatchesSystem.h"
#include "match3/support/TestGame.h"

namespace QFN::Match3 {
namespace {

const BoardLegend Legend = {{'x', "Sticker"}, {'g', "BackOne"}, {'s', "Soda SodaColors=Red,Blue,Blue,Blue"}};
// Only positions that serve these goals count. Of the soda's four bottles a red match can hit one,
// though three blue ones stand in the same piece.
const GoalState Goals = {{GoalType::Stickers, 9}, {GoalType::Backgrounds, 9}, {GoalType::SodaBottle, 4}};

TEST(GoalReach, CountsTheGoalPositionsThatAMoveHits) {
    // A tap names the same cell twice. In the first case a red line forms under two stickers and
    // over one background, which makes 3; the sticker above the fourth cell is not touched.
    const std::tuple<const char*, const char*, PossibleMove, int> cases[] = {
        {"beside and under a match", "x x G x / R Rg B R", {{2, 0}, {3, 0}}, 3},
        {"one bottle of that colour", ". . G G / s . B Y / R R B R", {{2, 0}, {3, 0}}, 1},
        {"a tapped line", "x G G / - x x", {{0, 0}, {0, 0}}, 2},
        {"a tapped bomb", "* G x x", {{0, 0}, {0, 0}}, 1},
        {"a tapped colour bomb", "@ Rg Rg", {{0, 0}, {0, 0}}, 0},
        {"a colour bomb and a colour", "@ R G Rg x", {{0, 0}, {1, 0}}, 2},
        {"a cross", "x x x / - | x", {{0, 0}, {1, 0}}, 2},
        {"two bombs", "* * G Y G Y x", {{0, 0}, {1, 0}}, 1},
        {"a propeller's flight", "% x G Y x", {{0, 0}, {0, 0}}, 2},
    };
    for (const auto& [name, picture, cells, expected] : cases) {
        TestGame game(ParseBoardPicture(picture, Legend), Goals);
        game.Params.Settings.PropellerSettings.PropellerWeightTable[int(GeneralizedLayer::CrateOne)] = 50;
        const std::string before = DescribeBoard(game.Board);
        const PossibleMoves moves = SearchMatchesSystem::SearchForAllPossibleMoves(game.Board);
        // The found move is used and not the bare cells, so the reach gets whatever the search
        // recorded about it.
        const auto move = std::ranges::find(moves, cells);
        ASSERT_NE(move, moves.end()) << name;
        GoalReach reach(game.Board, game.Goals.CalculateGoalRelatedCoords(game.Board), game.Goals,
                        game.Params.Settings.PropellerSettings, game.Attempt.Random);
        int most = 0;
        // A propeller's target is drawn at random, so the best of eight tries is taken: the
        // sticker beside it and the one it flies to.
        for (int flight = 0; flight < 8; ++flight) most = std::max(most, reach.GetAffectedGoalCoords(*move).Count());
        EXPECT_EQ(most, expected) << name;
        EXPECT_EQ(DescribeBoard(game.Board), before) << name;
    }
}

TEST(Hints, TheBestSortOfMoveIsShown) {
    // The second and third rows share a board: a line of five is preferred with two moves left,
    // but two colour bombs are swapped on the last move.
    const std::tuple<const char*, const char*, int, const char*, bool> cases[] = {
        {"no move", "R G / B Y", 5, "", false},
        {"a line of five", "@ @ R G Y / R R B R R", 2, "[2,0][2,1]", true},
        {"but not with the last move", "@ @ R G Y / R R B R R", 1, "[0,1][1,1]", true},
        {"a colour bomb with a power-up", "- @ R * *", 5, "[0,0][1,0]", true},
        {"two power-ups", "R - % G", 5, "[1,0][2,0]", true},
        {"a line of four", "x Y R G / R R B R", 5, "[2,0][2,1]", true},
        {"the move that reaches most", "G G Y G # x x Y B / Y B P O # R R B R", 5, "[7,0][8,0]", false},
        {"a lone tap", "x * x", 5, "[1,0][1,0]", false},
    };
    for (const auto& [name, picture, movesLeft, expected, highlights] : cases) {
        TestGame game(ParseBoardPicture(picture, Legend), Goals);
        const HintMoves hint =
            HintSystemMovePicker::GetBestPossibleMoves(game.Board, game.Goals, {}, movesLeft, game.Attempt.Random);
        std::string shown;
        // All best moves are joined, so a second one would fail the comparison too.
        for (const PossibleMove& move : hint.BestMoves) shown += fmt::format("{}{}", move.FirstCell, move.SecondCell);
        EXPECT_EQ(shown, expected) << name;
        EXPECT_EQ(hint.ShouldHighlight, highlights) << name;
    }
}

}  // namespace
}  // namespace QFN::Match3
