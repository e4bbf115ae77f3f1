// How one input unfolds in the log: its turns, the mechanics around a move, and the end game.
#include <gtest/gtest.h>

#include "base/Log.h"
#include "match3/support/TestGame.h"

namespace QFN::Match3::SimulationStepsTests {
namespace {

using namespace Actions;
using enum GoalType;
using enum SimulationResult;

// The last row of a board picture is y = 0, so in "R B B / B R R" the cell (0, 0) holds the lower
// left B. A '#' takes a column of its own and counts in x.
IPlayerInput Swap(int x0, int y0, int x1, int y1) { return PlayerInputSwap{{{x0, y0}, {x1, y1}}}; }
IPlayerInput Tap(int x, int y) { return PlayerInputDoubleTap{{x, y}}; }

/// The turns of the records of one kind, in playing order.
template <class Record>
std::vector<int> TurnsOf(const GameSimulation& log) {
    // A turn is listed once for each record, so two removals in one turn give two equal entries.
    // Comparing two such lists therefore compares the number of records as well as their turns.
    std::vector<int> turns;
    for (const LoggedAction& entry : log.GetAllSimulationSteps()) {
        if (entry.Is<Record>()) turns.push_back(entry.Turn());
    }
    return turns;
}

// The cells follow each other with no separator, as in "[5,0][9,0][7,0]", so one string comparison
// checks both the cells and their order.
std::string Listed(const std::vector<Coords>& cells) {
    std::string text;
    for (const Coords coords : cells) text += coords.ToString();
    return text;
}

/// Where the removed tiles of one speciality stood, in the order they went.
std::string RemovalsOf(const GameSimulation& log, TileSpeciality speciality) {
    std::vector<Coords> cells;
    for (const ActionRemoveTile* removal : log.All<ActionRemoveTile>()) {
        if (removal->Speciality == speciality) cells.push_back(removal->Target);
    }
    return Listed(cells);
}

TEST(Steps, AnInputAdvancesTheTurnOnlyWhereItsOwnChangeNeedsOne) {
    struct Case {
        std::string Name;
        std::string Picture;
        IPlayerInput Input;
        // The turn of the first removed tile: 0 is the turn of the input itself, 1 means that the
        // input's change opened a new turn first.
        int FirstRemoval;
    };
    const Case cases[] = {
        {"a swap that matches", "R G R R", Swap(0, 0, 1, 0), 0},
        {"a swap that sets off a bomb", "* R # G", Swap(0, 0, 1, 0), 0},
        {"a swap into an empty cell", "* . # G", Swap(0, 0, 1, 0), 0},
        {"a tap on a bomb", "* # G", Tap(0, 0), 1},
        {"a tap on a colour bomb", "@ # G", Tap(0, 0), 0},
        {"a shovel", "R # G", PlayerInputItemShovel{{0, 0}}, 1},
    };
    for (const auto& [name, picture, input, firstRemoval] : cases) {
        SCOPED_TRACE(name);
        // No picture here has a white tile or a spawner, so the goal stays open and no win adds
        // removals of its own.
        TestGame game(ParseBoardPicture(picture), {{White, 1}});
        const GameSimulation log = game.PlayChecked(input);
        ASSERT_NE(log.Result, Fail);
        // Guards the call of front() below, which is undefined on an empty vector.
        ASSERT_FALSE(TurnsOf<ActionRemoveTile>(log).empty());
        EXPECT_EQ(TurnsOf<ActionRemoveTile>(log).front(), firstRemoval);
    }
}

TEST(Steps, ATileSlidesInTheTurnThatTheTileToWhichItGaveWayLeaves) {
    // The red tile gives way to the drop item beside it, which leaves at once; the red tile then slides in that turn.
    TestGame game(ParseBoardPicture("!_ R / . G"), {{White, 1}});
    const GameSimulation log = game.PlayChecked(PlayerInputNone{});
    // The red tile has gone diagonally from (1, 1) to (0, 0), the cell right below the drop item.
    EXPECT_EQ(DrawBoardPicture(game.Board), ". . / R G");
    // Equal lists mean as many moves as removals, each in the same turn. A slide that waited one
    // turn longer would make them differ.
    EXPECT_EQ(TurnsOf<ActionMove>(log), TurnsOf<ActionRemoveTile>(log));
}

TEST(Steps, TwoMatchesOrMoreEarnAnAward) {
    TestGame one(ParseBoardPicture("R G R R"), {{White, 1}});
    const GameSimulation single = one.PlayChecked(Swap(0, 0, 1, 0));
    EXPECT_EQ(single.MatchesHappened, 1);
    EXPECT_TRUE(single.All<ActionAward>().empty());

    // The vertical swap in the first column turns the upper row into B B B and the lower one into
    // R R R, so one input completes two matches.
    TestGame two(ParseBoardPicture("R B B / B R R"), {{White, 1}});
    const GameSimulation twice = two.PlayChecked(Swap(0, 0, 0, 1));
    ASSERT_EQ(twice.All<ActionAward>().size(), 1);
    EXPECT_EQ(twice.All<ActionAward>()[0]->MatchesCount, 2);
}

TEST(Steps, ASwapWithAColourBombStartsWithAnImpulse) {
    TestGame game(ParseBoardPicture("R @ G R"), {{White, 1}});
    const GameSimulation log = game.PlayChecked(Swap(0, 0, 1, 0));
    ASSERT_TRUE(log.IsNotEmpty());
    EXPECT_TRUE(log.GetAllSimulationSteps().front().Is<ActionPureHapticFeedback>());
}

TEST(Steps, OnlyAMoveWindsTheTimersAndGrowsTheSand) {
    TestGame game(ParseBoardPicture("Bt # Bs . # R # *", {{'t', "TickingCount=2"}, {'s', "SandMod"}}), {{White, 1}});
    // The shovel is an item and not a move, so the timer must stay at 2 and the sand must not
    // spread. It goes first, while the timer still has its starting value.
    const GameSimulation item = game.PlayChecked(PlayerInputItemShovel{{5, 0}});
    EXPECT_TRUE(item.All<ActionReduceTicking>().empty());
    EXPECT_TRUE(item.All<ActionAddTile>().empty());
    EXPECT_EQ(game.Board.GetTile({0, 0})->GetParam(TileParamEnum::TickingCount), 2);

    // Tapping the bomb at (7, 0) is a move: the timer goes from 2 to 1, and the sand at (2, 0)
    // adds one tile, for which (3, 0) was left empty.
    const GameSimulation move = game.PlayChecked(Tap(7, 0));
    EXPECT_EQ(move.All<ActionReduceTicking>().size(), 1);
    EXPECT_EQ(move.All<ActionAddTile>().size(), 1);
    EXPECT_EQ(game.Board.GetTile({0, 0})->GetParam(TileParamEnum::TickingCount), 1);
}

TEST(Steps, RainStrikesOneCellASubStepAndEndsAfterTheLast) {
    TestGame game(ParseBoardPicture("R G B Y P R G B Y P"), {{White, 1}});
    // A share of 0.3 of the ten tiles makes three strikes. The start has turn 1, the strikes have
    // turns 2, 3 and 4, and turn 5 passes before the end in turn 6.
    const GameSimulation log = game.PlayChecked(PlayerInputItemRain{0.3f});
    EXPECT_EQ(log.HitPositions.size(), 3);
    EXPECT_EQ(TurnsOf<ActionStartRain>(log), std::vector{1});
    EXPECT_EQ(TurnsOf<ActionLightning>(log), (std::vector{2, 3, 4}));
    EXPECT_EQ(TurnsOf<ActionEndRain>(log), std::vector{6});
    std::vector<Coords> struck;
    for (const ActionLightning* strike : log.All<ActionLightning>()) struck.push_back(strike->Target);
    // The positions kept on the log must name the struck cells in the order of the strikes, not
    // just the same set.
    EXPECT_EQ(struck, log.HitPositions);
}

TEST(Steps, ABalloonListsItsTargetAndThenTheNearestFirst) {
    TestGame game(ParseBoardPicture("R G B Y P R G B Y"), {{White, 1}});
    const GameSimulation log = game.PlayChecked(PlayerInputItemBallon{{4, 0}});
    ASSERT_EQ(log.All<ActionItemBalloon>().size(), 1);
    const CoordsList& cells = log.All<ActionItemBalloon>()[0]->Cells;
    ASSERT_EQ(cells.size(), 5);
    EXPECT_EQ(cells[0], (Coords{4, 0}));
    // From the second cell on, the distance to column 4 must not shrink. Equal distances, such as
    // those of columns 3 and 5, may come in either order.
    for (std::size_t i = 2; i < cells.size(); ++i)
        EXPECT_LE(std::abs(cells[i - 1].X - 4), std::abs(cells[i].X - 4)) << Listed(cells);
}

TEST(Steps, AnAlmostEmptyBoardIsClearedOnlyWhenItStartedFull) {
    // Checkered tiles never match; the two colour bombs sweep them, and the stickers outlast the sweep.
    const auto play = [](int rows) {
        // The board is eight columns wide with every cell filled, so five rows start with 40 tiles
        // and three rows with 24. The two runs differ in the number of tiles, not in the share of
        // filled cells.
        std::string picture;
        picture += "! R B R B R B R / ";
        // Odd rows start with B and even ones with R, which shifts the colours by one column
        // between neighbouring rows of this loop.
        for (int row = rows - 2; row > 0; --row) picture += row % 2 ? "B R B R B R B R / " : "R B R B R B R B / ";
        picture += "@ @ x2 x2 R B R B";
        TestGame game(ParseBoardPicture(picture, {{'x', "Sticker"}, {'2', "AdjacentHp=2"}}), {{White, 1}});
        const GameSimulation log = game.PlayChecked(Swap(0, 0, 1, 0));
        // The legend has stickers drawn as 'x', the letter that the checks below look for.
        return std::pair(log.All<ActionTweenShakeBoard>().size(), DrawBoardPicture(game.Board, {{'x', "Sticker"}}));
    };
    const auto [fullShakes, fullBoard] = play(5);
    EXPECT_EQ(fullShakes, 1);
    EXPECT_EQ(fullBoard.find('x'), std::string::npos) << fullBoard;
    const auto [smallShakes, smallBoard] = play(3);
    EXPECT_EQ(smallShakes, 0);
    EXPECT_NE(smallBoard.find('x'), std::string::npos) << smallBoard;
}

TEST(Steps, TheEndGameSetsOffPowerUpsFromBothEndsOfTheBoard) {
    TestGame game(ParseBoardPicture("R G R R # | # | # |"), {{Red, 3}});
    // With no moves left there is nothing to turn into comets, so the power-ups on the board are
    // all that the end game has to set off.
    game.MovesLeft = 0;
    const GameSimulation log = game.PlayChecked(Swap(0, 0, 1, 0));
    EXPECT_EQ(log.Result, SuccessWin);
    // The breakers stand at x = 5, 7 and 9. The left end goes first, then the right end, then the
    // middle one.
    EXPECT_EQ(RemovalsOf(log, TileSpeciality::ColumnBreaker), "[5,0][9,0][7,0]");
    EXPECT_TRUE(log.All<ActionComet>().empty());
    EXPECT_EQ(log.All<ActionDimBoard>().size(), 2);
    EXPECT_TRUE(log.All<ActionUseSuperBoost>().empty());
    EXPECT_EQ(log.All<ActionStarWave>().size(), 1);
}

TEST(Steps, CometsStopWhenNoPlainTileIsLeft) {
    TestGame game(ParseBoardPicture("R G R R # B # Y"), {{Red, 3}});
    game.MovesLeft = 5;
    const GameSimulation log = game.PlayChecked(Swap(0, 0, 1, 0));
    EXPECT_EQ(log.Result, SuccessWin);
    ASSERT_EQ(log.All<ActionVictory>().size(), 1);
    EXPECT_EQ(log.All<ActionVictory>()[0]->RemainingMoves, 5);
    // The match leaves G, B and Y as plain tiles, so only three of the five remaining moves become
    // comets, although the victory record still reports five.
    EXPECT_EQ(log.All<ActionComet>().size(), 3);
}

TEST(Steps, TwoPropellersSendOneFlightFromTheFirstCellAndTwoFromTheOther) {
    TestGame game(ParseBoardPicture("R G B Y / G B Y R / % % R G"), {{White, 1}});
    const GameSimulation log = game.PlayChecked(Swap(0, 0, 1, 0));
    std::string flights;
    for (const ActionPropellerFlight* flight : log.All<ActionPropellerFlight>()) {
        flights += fmt::format("{}:{} ", flight->SourceCoords.ToString(), flight->PropellerComboIndex);
        EXPECT_TRUE(flight->TargetCoords.has_value());
    }
    // The index numbers the flights of the pair from 0 to 2: one from (0, 0), then two from (1,
    // 0).
    EXPECT_EQ(flights, "[0,0]:0 [1,0]:1 [1,0]:2 ");
}

TEST(Steps, OfTwoTornadoesTheOneNearerTheEndTakesTheOnlyTile) {
    // The tornadoes stand at x = 0 and 2, the only plain tile at 4 and the column breaker to tap
    // at 6.
    TestGame game(ParseBoardPicture("o # o # R # |", {{'o', "Tornado"}}), {{White, 1}});
    const GameSimulation log = game.PlayChecked(Tap(6, 0));
    ASSERT_EQ(log.All<ActionMoveTornadoTiles>().size(), 1);
    const auto& jumps = log.All<ActionMoveTornadoTiles>()[0]->FromToCoords;
    ASSERT_EQ(jumps.size(), 1);
    // The tornado at 2 takes the place of the red tile at 4, which leaves nothing for the one at
    // 0, so that one stays where it is.
    EXPECT_EQ(jumps[0], (std::pair(Coords{2, 0}, Coords{4, 0})));
    EXPECT_EQ(DrawBoardPicture(game.Board, {{'o', "Tornado"}}), "o # . # o # .");
}

TEST(Steps, SandGrowsOverATileOrIntoAnEmptyCell) {
    const auto grow = [](const std::string& picture) {
        TestGame game(ParseBoardPicture(picture, {{'s', "SandMod"}}), {{White, 1}});
        // The swap matches three reds and so counts as a move, without which the sand would not
        // grow.
        return game.PlayChecked(Swap(0, 0, 1, 0));
    };
    // The sand at (5, 0) has '#' on one side, so the last cell is the only one it can reach. Over
    // the Y it logs a modifier, into the empty cell a tile.
    const GameSimulation overTile = grow("R G R R # Bs Y");
    EXPECT_EQ(overTile.All<ActionAddModifier>().size(), 1);
    EXPECT_TRUE(overTile.All<ActionAddTile>().empty());
    const GameSimulation intoEmpty = grow("R G R R # Bs .");
    EXPECT_TRUE(intoEmpty.All<ActionAddModifier>().empty());
    EXPECT_EQ(intoEmpty.All<ActionAddTile>().size(), 1);
}

TEST(Steps, SandThatGrowsAfterAWinLeavesTheWinAsItWas) {
    TestGame game(ParseBoardPicture("R G R R # Bs .", {{'s', "SandMod"}}), {{Red, 3}});
    game.MovesLeft = 0;
    const GameSimulation log = game.PlayChecked(Swap(0, 0, 1, 0));
    EXPECT_EQ(log.Result, SuccessWin);
    EXPECT_EQ(log.All<ActionAddTile>().size(), 1);
    EXPECT_EQ(log.All<ActionVictory>().size(), 1);
    EXPECT_EQ(log.ShuffleCount, 1) << "the stuck board is shuffled before the win, and not again after the sand";
}

TEST(Steps, ABoardThatNeverComesToRestEndsTheMoveOrIsLoggedWithItsStackWhereTheLevelAsksForThat) {
    // The spawner brings a drop item into the very cell that takes drop items off the board, sub-step after sub-step.
    const auto restless = [](bool simulateLoopException) {
        auto game = std::make_unique<TestGame>(ParseBoardPicture("* ^_"), GoalState{});
        SpawnerSettings dropItems;
        dropItems.TilesSettings.push_back({.Asset = TileAsset::DropItem});
        game->Spawner.Setup(game->Params.UsedKinds, "test",
                            std::make_shared<const std::vector<SpawnerSettings>>(1, dropItems));
        // When false, the exception leaves Play; when true, the loop is logged as an error and the
        // move still returns a result.
        game->Params.SimulateLoopException = simulateLoopException;
        return game;
    };
    EXPECT_THROW((void)restless(false)->Play(Tap(0, 0)), InfiniteLoopException);

    // Made after the first run, so that the single error asked for below can only come from the
    // second.
    const Log::Capture log;
    const GameSimulation moved = restless(true)->Play(Tap(0, 0));
    EXPECT_EQ(moved.Result, Success);
    ASSERT_EQ(log.errors.size(), 1u) << testing::PrintToString(log.lines);
    EXPECT_THAT(log.errors[0], testing::HasSubstr("[GravitySystem] Looped in RunGravitySimulation:\n"));
    EXPECT_THAT(log.errors[0], testing::HasSubstr("\n  at ")) << "the stack of the move that looped";
}

}  // namespace
}  // namespace QFN::Match3::SimulationStepsTests
