/*
 * Plays the bot's helpers on tiny boards drawn as text and compares the chosen moves, board
 * weights, recolouring, census, run statistics and level lists with worked values. The tests share
 * the legend of special pieces but no state, since each one builds its own game, grid or
 * statistics. Where a call answers bad input through the log, a capture is made first and the test
 * reads the errors from it afterwards.
 */
#include "base/Log.h"
#include "level_tools/AutoMatchResolveSystem.h"
#include "level_tools/BalanceReportConfigObject.h"
#include "level_tools/BoardWeights.h"
#include "level_tools/GridStats.h"
#include "level_tools/OptimalMovePicker.h"
#include "match3/support/TestGame.h"

namespace QFN::Match3 {
namespace {

using testing::ElementsAre;

// These letters add to the signs that the pictures already know, such as R or #. A cell may stack
// several signs: "Ri" is a red tile under two layers of ice, and "!w" puts a wall on the east side
// of the cell.
const BoardLegend Legend = {
    {'x', "Sticker"}, {'w', "Walls=E"}, {'b', "Bowling"}, {'i', "IceLayerCount=2"}, {'k', "TukTuk"}};

// Some boards are settled by a shortcut, the others by weighing the moves. The first two cases
// hold the same two colour bombs, and the moves left decide between them: with 2 left the line of
// five wins, with 1 left the bombs are swapped.
TEST(Bot, TakesShortcutsAndElseTheBestOfAllMoves) {
    // A case is a name, a picture, the moves left and the expected swap. Coordinates are {x, y}
    // with y counted up from the bottom row, so {2, 0} to {2, 1} lifts the lone B of the lower row
    // and drops an R into its place, which makes five in a row.
    const std::tuple<const char*, const char*, int, PossibleMove> cases[] = {
        {"a line of five", "@ @ R G Y / R R B R R", 2, {{2, 0}, {2, 1}}},
        {"two colour bombs at the last move", "@ @ R G Y / R R B R R", 1, {{0, 1}, {1, 1}}},
        {"two bombs before two lines", "- | # * *", 5, {{3, 0}, {4, 0}}},
        {"past a move that achieves nothing", "G G Y G # R R B R", 5, {{7, 0}, {8, 0}}},
        // A power-up's move lists no matches, so the next move that is weighed takes its place whatever it scores.
        {"a power-up gives way to the next move weighed", "x - x x # G Y # B | B", 5, {{9, 0}, {9, 0}}},
    };
    for (auto [name, picture, movesLeft, expected] : cases) {
        TestGame game(ParseBoardPicture(picture, Legend), {{GoalType::Stickers, 9}, {GoalType::Red, 50}});
        // One red of the 50 counts as collected, so a goal has moved since the start. Without this
        // the rule of the next test would apply, and the case with the green and red lines would
        // no longer show the bot passing over the idle green move.
        game.Goals.GoalProgressLeft.Put(GoalType::Red, 49);
        EXPECT_EQ(OptimalMovePicker::GetBestPossibleMove(game.Board, game.Goals, game.Spawner, game.Params, movesLeft,
                                                         game.Attempt.Random),
                  expected)
            << name;
    }
}

// While no goal has moved since the level began, the first move that moves none is taken as it stands.
TEST(Bot, AtTheStartTakesTheFirstMoveThatAchievesNothing) {
    // Progress stays untouched here. The red swap on the left would serve the goal, yet the answer
    // is the swap of cells 7 and 8, which lines up three greens that no goal asks for.
    TestGame game(ParseBoardPicture("R R B R # G G Y G", Legend), {{GoalType::Red, 50}});
    EXPECT_EQ(OptimalMovePicker::GetBestPossibleMove(game.Board, game.Goals, game.Spawner, game.Params, 5,
                                                     game.Attempt.Random),
              PossibleMove({7, 0}, {8, 0}));
}

// What is still in the way adds to the weight, while a pair of neighbouring power-ups takes from
// it, as "@ @" does with -50.
TEST(Bot, WeighsWhatABoardStillHolds) {
    // The last two pictures differ by one east wall on the upper cell, and that wall takes exactly
    // 1000 off: 1001.5 becomes 1.5.
    const std::pair<const char*, float> cases[] = {
        {"R .", 2.5f}, {"Ri", 10.5f}, {"x^", 1802},        {"- *", -19.6f},
        {"@ @", -50},  {"@ x", 8},    {"! / R_", 1001.5f}, {"!w / R_", 1.5f},
    };
    // Made before the first evaluation, so an id without a weight in one of the pictures would
    // show up in the check for no errors below.
    const Log::Capture log;
    for (const auto& [picture, weight] : cases)
        EXPECT_FLOAT_EQ(OptimalMovePicker::EvaluateGridWeight(ParseBoardPicture(picture, Legend)), weight) << picture;
    // Just the sign matters for this piece, together with the empty log after it, which shows that
    // its id has a weight.
    EXPECT_GT(OptimalMovePicker::EvaluateGridWeight(ParseBoardPicture("k .", Legend)), 0);
    EXPECT_THAT(log.errors, testing::IsEmpty());

    // A key is the enum's name, a dot and the value's name, in exact case. A key that matches
    // nothing weighs 0 and logs one error, as the bare "Bee" and the lower-case "grass" do.
    EXPECT_FLOAT_EQ(OptimalMovePicker::GetWeightFor("TileSpeciality.Bee"), -2);
    EXPECT_EQ(OptimalMovePicker::GetWeightFor("Bee"), 0);
    EXPECT_EQ(OptimalMovePicker::GetWeightFor("TileSpeciality.grass"), 0);
    EXPECT_THAT(log.errors, ElementsAre("Unmatched id: Bee", "Unmatched id: TileSpeciality.grass"));
}

// Each term of a tile's weight, on a plain tile of no piece (0.5) given the state, parameters or piece that it reads.
TEST(Bot, WeighsEachTermOfATile) {
    using enum TileParamEnum;
    using Params = std::vector<std::pair<TileParamEnum, int>>;
    // Subtract the 0.5 of the plain tile to read a term: three hit points give 3.5, so each weighs
    // 1, while two hit points under the hen and monkey states give 16.5, so the states make them
    // dearer. The hive and the hat each lose 1 once their flag says that they have run out.
    const std::tuple<const char*, TileSpeciality, TileState, Params, float> cases[] = {
        {"layers",
         TileSpeciality::None,
         TileState::None,
         {{ChainLayerCount, 2}, {VaseLayerCount, 1}, {EggLayerCount, 1}, {FlowerPotLayerCount, 3}},
         22.5f},
        {"hit points", TileSpeciality::None, TileState::None, {{AdjacentHp, 3}}, 3.5f},
        {"a hen's and a monkey's hit points",
         TileSpeciality::None,
         TileState::HenMod | TileState::MonkeyMod,
         {{AdjacentHp, 2}},
         16.5f},
        {"squids and a timer", TileSpeciality::None, TileState::None, {{SquidsCount, 3}, {TickingCount, 2}}, 16.5f},
        {"a hive with bees", TileSpeciality::Hive, TileState::None, {}, 2},
        {"a hive out of bees", TileSpeciality::Hive, TileState::None, {{BeeHiveOutOfBeesFlag, 1}}, 1},
        {"a hat with rabbits", TileSpeciality::MagicHat, TileState::None, {}, 2},
        {"a hat out of rabbits", TileSpeciality::MagicHat, TileState::None, {{MagicHatOutOfRabbitsFlag, 1}}, 1},
        {"two by two cells, whatever the piece", TileSpeciality::Bee, TileState::None, {{SizeX, 2}, {SizeY, 2}}, 26},
        {"a furry pal", TileSpeciality::None, TileState::AnimalMod, {}, 1.5f},
        {"sand on a tile", TileSpeciality::None, TileState::SandMod, {}, 3.5f},
        {"sand itself", TileSpeciality::Sand, TileState::SandMod, {}, 3},
    };
    // The weighing needs a cell and a grid around the tile, so a single red cell serves every
    // case. The tile under test is passed on its own and is never put into that cell.
    const Grid grid = ParseBoardPicture("R");
    for (const auto& [name, speciality, state, params, weight] : cases) {
        // A fresh tile for each case, so that no parameter of the case before leaks into the sum.
        Tile tile;
        tile.Speciality = speciality;
        tile.State = state;
        for (const auto& [param, value] : params) tile.SetParam(param, value);
        EXPECT_FLOAT_EQ(OptimalMovePicker::EvaluateTileWeight(tile, *grid.GetCell({0, 0}), grid), weight) << name;
    }

    // The sixth cell that holds a power-up weighs the excess once, on top of its own weight.
    EXPECT_FLOAT_EQ(OptimalMovePicker::EvaluateGridWeight(ParseBoardPicture("* # * # * # * # *")), 1);
    // Five bombs weigh 1 in all, and a sixth brings 6.2, a step of 5.2 that one more bomb's share
    // cannot explain. The # signs keep the bombs from being neighbours, because a neighbouring
    // pair such as "- *" weighs below zero.
    EXPECT_FLOAT_EQ(OptimalMovePicker::EvaluateGridWeight(ParseBoardPicture("* # * # * # * # * # *")), 6.2f);
}

// The bottom row is a ready match of three reds. With Red as the one colour allowed there is
// nothing to change a tile to, so the call returns false. With Green added, the middle tile turns
// green, whereas a green on the left would complete a column of three.
TEST(BotTools, ReadyMadeMatchesAreRecoloured) {
    RandomSystem random;
    Grid grid = ParseBoardPicture("G Y B / G Y B / R R R");
    EXPECT_FALSE(AutoMatchResolveSystem::Resolve(grid, std::array{TileKinds::Red}, random));
    EXPECT_TRUE(AutoMatchResolveSystem::Resolve(grid, std::array{TileKinds::Red, TileKinds::Green}, random));
    EXPECT_EQ(DrawBoardPicture(grid), "G Y B / G Y B / R G R");
}

// The list keeps its order and its repeats: BowlingPin stands in it twice, while the two layers of
// ice are listed once.
TEST(BotTools, TheCensusListsWhatCanHappen) {
    using enum ConsequenceType;
    EXPECT_THAT(GridStats(ParseBoardPicture(". . Ri / b . x", Legend)).GetConsequences(),
                ElementsAre(StickerLayerDestroy, BowlingPin, IceCubeLayerDestroy, BowlingPin, ColorBombCreated,
                            BombCreated, LineBreakerCreated, ColorBombUsed));
    // The distance to an empty state is the sum of squares: BeeGoal gives 3 * 3 = 9, and the 71
    // other entries, filled with 1, give 1 each. A new consequence type therefore changes the 71.
    ConsequenceState state = AiConfigObject{{{BeeGoal, 3}}}.ToConsequenceState();
    state.FillMissingWith(1);
    EXPECT_EQ(ConsequenceState::SqrDistanceBetween(state, {}), 9 + 71);
}

// The five runs are 50, 10, 40, 20 and 30, of which the three from 30 upwards count as wins.
TEST(BotTools, StatisticsSumUpTheRuns) {
    Match3Statistics statistics(PickLogic::Optimal);
    for (const int value : {50, 10, 40, 20, 30}) {
        statistics.Add("IsWin", value >= 30, false);
        statistics.Add("Red", value, true);
    }
    // Without a ceiling the count is -1, which sets it apart from a true count of zero. With a
    // ceiling of 40 the runs of 50 and 40 reach it, so the count is 2.
    EXPECT_EQ(statistics.CountAllEqualOrGreaterThenCeiling(), -1);
    statistics.AddCeiling("Red", 40);
    EXPECT_EQ(statistics.CountAllEqualOrGreaterThenCeiling(), 2);
    // The answer is one of the recorded values: for a ratio of a half it is 20, not the middle
    // value 30.
    EXPECT_EQ(statistics.GetThreshouldForRatio("Red", 0.5f), 20);
    // This is the sample deviation. The mean is 30, the squared differences add up to 1000, and
    // dividing by 4 rather than by 5 gives 250.
    EXPECT_FLOAT_EQ(statistics.GetStandardDeviation("Red"), std::sqrt(250.0f));
    // One reason in three and two in three become whole percentages, rounded to 33 and 67.
    for (const char* reason : {"Red", "Ivy", "Ivy"}) statistics.AddLossReason(reason);
    EXPECT_EQ(statistics.GetLossReasonString(), "Red=33% Ivy=67%");
    // Merging an object into itself must neither loop nor lose runs: the 3 wins become 6.
    statistics.Merge(statistics);
    EXPECT_EQ(statistics.GetWinsCount(), 6);
}

// A single level passes through even when the map of cities lacks it, as a7 does. A range drops
// leading zeros, so town01-town02 gives town1 and town2, and a bare city name gives the levels
// that the map files under it. The backwards range, the one across two cities, a-b-c and a-a add
// no level, and the log holds three format errors.
TEST(BotTools, TheLevelsTextNamesLevelsRangesAndCities) {
    const Log::Capture log;
    const BalanceReportConfigObject report{.LevelsToUse = "a7,town01-town02,town3-town1,town1-city3,a-b-c,a-a,city"};
    EXPECT_THAT(report.GetLevelsToUse({{"city1", "city"}, {"town1", "town"}}),
                ElementsAre("a7", "town1", "town2", "city1"));
    EXPECT_EQ(log.Count("Format error"), 3);
}

}  // namespace
}  // namespace QFN::Match3
