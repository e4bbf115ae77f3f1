/*
 * Checks how progress in a level becomes help for the player. The goals and the board are tallied
 * into an AssistState, and the tally of now is taken from that of the start. The shares achieved
 * make a win value, which is set against the share of moves spent. That difference steers the mode
 * and strength of the help, from which AssistInputFactory draws a limit of automatches or a kind
 * of luck. A provider remembers what it answered before, so calls on one Steered level depend on
 * their order.
 */
#include "base/Log.h"
#include "match3/assist/AssistInputs.h"
#include "match3/goals/TileKindsBag.h"
#include "match3/support/TestGame.h"

namespace QFN::Match3::AssistParamsTests {
namespace {

using enum GoalType;

/// A level of 100 red tiles and 100 moves, so that counts read as percentages.
struct Steered {
    // The constants go in first, because the same provider is then asked for the assist goals
    // while the goals are set up. Goals that a caller puts in the level are overwritten by the 100
    // red; its other settings, such as the loss streak, are kept.
    explicit Steered(const PBConfig::AssistConfig* config, AssistedLevel level = {}) {
        level.Goals = {{Red, 100}};
        Provider.InitConstants(config);
        Goals.RefreshForLevel(level.Goals, Stage::Good, Provider.GenerateAssistGoals(level));
        Provider.RefreshForLevel(level, Board, nullptr, Random);
    }

    // The provider counts the move being computed as spent, which is why 101 and not 100 is the
    // base: move 30 passes 71 moves left, and 100 - 71 + 1 = 30 are spent, a share of 0.30.
    AssistParams At(int achieved, int move) {
        Goals.GoalProgressLeft = {{Red, 100 - achieved}};
        return Provider.GetAssistParams(101 - move, 100, {Goals, Board, Board});
    }

    // Left empty and passed both as the start and as now, so it adds nothing to the tallies and
    // the win value comes from the red goal alone.
    Grid Board;
    GoalsSystem Goals;
    RandomSystem Random;
    AssistParamsProvider Provider;
};

TEST(AssistState, CountsLayersAndWeighsWhatIsGone) {
    const BoardLegend legend = {{'b', "Bush AdjacentHp=5"}, {'e', "Egg"},        {'c', "Sticker AdjacentHp=3"},
                                {'d', "Sticker"},           {'h', "BackDouble"}, {'i', "IceLayerCount=2"}};
    const Grid before = ParseBoardPicture(". . c / b . Rih / e R R", legend);
    // The start minus now is what was achieved: 10 - 5 = 5 red, and 3 - 1 = 2 layers of the
    // sticker, since one without AdjacentHp still counts as 1.
    const AssistState original({{Red, 10}, {Stickers, 1}}, before);
    const AssistState progress =
        original - AssistState({{Red, 5}}, ParseBoardPicture(". . d / b . Rih / e R R", legend));
    // Go holds the red goal only. The sticker goal is tallied from the board as Cr instead, or the
    // total here would be 11.
    EXPECT_EQ(progress.ToProgressString(original), "AG: Go=5/10, Bi=0/2, Bu=0/5, Gr=0/18, Ic=0/2, Cr=2/3");

    // The tally lists the board's keys in board order, whatever order the board keeps its cells in.
    Grid reversed = before;
    reversed.SortCellsBy([](const Cell& cell) { return MaxBoardCells - BoardIndex(cell.Coords); });
    // The comparison goes element by element, so the same counts in another order would fail it.
    EXPECT_TRUE(std::ranges::equal(AssistState({{Red, 10}, {Stickers, 1}}, reversed), original));

    WinValueDeterminer determiner;
    determiner.SetupLevel(nullptr, original.GoalState, before);
    // Without a weights config the six keys weigh the same. Four of them have a share of 0, which
    // leaves 0.5 and 2/3 to be divided by 6.
    EXPECT_FLOAT_EQ(determiner.GetWinValue(progress, original, false), (0.5f + 2.0f / 3) / 6);
    PBConfig::LevelAssistWeightsConfig weights;
    weights.GoalAssistWeights = {{"Goal_Red", 2}, {"Ice", 2}};
    determiner.SetupLevel(&weights, original.GoalState, before);
    // Keys that the config does not name weigh nothing, so the crates drop out: (2 * 0.5 + 2 * 0)
    // / 4 = 0.25. The last argument asks for the square of that, 0.0625.
    EXPECT_FLOAT_EQ(determiner.GetWinValue(progress, original, true), 0.0625f);
}

TEST(AssistState, EachPieceCountsWhatIsLeftOfIt) {
    // An unopened bowling piece counts one more than its AdjacentHp. A squid with 1 AdjacentHp
    // counts its 4 squids, but one with 3 counts 3. A flower pot is tallied under two keys at
    // once, and two backgrounds in one cell add up, 1 + 2 = 3.
    const std::tuple<const char*, std::string_view, int> cases[] = {
        {"Bowling AdjacentHp=2", "Bowling", 3},
        {"Bowling AdjacentHp=2 BowlingOpened=1", "Bowling", 2},
        {"Squid AdjacentHp=1 SquidsCount=4", "Squid", 4},
        {"Squid AdjacentHp=3 SquidsCount=4", "Squid", 3},
        {"FlowerPot FlowerPotLayerCount=2", "FlowerPot", 2},
        {"FlowerPot FlowerPotLayerCount=2", "Petal", 9},
        {"BackOne BackDouble", "Grass", 3},
        {"Monkey RestoresCount=4", "Banana", 4},
    };
    for (const auto& [words, key, count] : cases) {
        // There are no goals, so whatever the key holds was read from the single cell.
        const AssistState state({}, ParseBoardPicture("x", {{'x', words}}));
        EXPECT_EQ(state.GetValue(key), float(count)) << words;
    }
}

TEST(AssistState, ATallyThatFollowsTheBoardsNotesCountsWhatAFreshOneDoes) {
    const Log::Capture log;
    const BoardLegend legend = {{'c', "Sticker AdjacentHp=3"}, {'h', "BackDouble"}, {'i', "IceLayerCount=2"}};
    Grid board = ParseBoardPicture(". . c / R . Rih / Y R R", legend);
    const GoalState goals = {{Red, 10}, {Stickers, 1}};
    AssistState followed;
    CountedCells counted;
    // The kept tally is brought up to date first and then compared with one made from nothing. A
    // change that the board did not note would leave the kept tally behind and show up here.
    const auto follows = [&] {
        followed.Recount(goals, board, counted);
        return followed == AssistState(goals, board);
    };
    const auto at = [&](Coords coords) -> Cell& { return *board.GetCell(coords); };
    EXPECT_TRUE(follows()) << "read whole at first";
    EXPECT_EQ(followed.GetValue(AssistStateKeys::Grass), 2);

    // Pictures start with the top row while coordinates count from the bottom left, so {2, 2} is
    // the sticker and {2, 1} the red tile on ice and grass.
    board.SetTile(at({2, 2}), std::nullopt);
    EXPECT_TRUE(follows()) << "a piece gone";
    board.MutableTile(at({2, 1})).SetParam(TileParamEnum::IceLayerCount, 1);
    EXPECT_TRUE(follows()) << "a layer of ice less";
    // BackgroundCount is a plain field of the cell, so the write is followed by a call on the
    // board for the same cell.
    at({2, 1}).BackgroundCount = 1;
    board.UpdateCellBackgroundState(at({2, 1}));
    EXPECT_TRUE(follows()) << "a layer of grass less";
    at({0, 0}).BackgroundCount = 1;
    board.AddState(at({0, 0}), CellState::Petal);
    EXPECT_TRUE(follows()) << "a petal laid";
    EXPECT_EQ(followed.GetValue(AssistStateKeys::Petal), 1);
    // The sticker had 3 layers and was the board's only one, so its key has to come down to 0 and
    // not keep the old count.
    EXPECT_EQ(followed.GetValue(AssistStateKeys::Crate), 0);

    board = ParseBoardPicture("h . / . c", legend);
    EXPECT_TRUE(follows()) << "another board is read whole";
    // The capture has been open since the start of the test, so this covers each recount above,
    // the change of board included.
    EXPECT_THAT(log.errors, testing::IsEmpty());
}

TEST(AssistState, TheWinValueIsTheWeightedMeanOfTheSharesAchieved) {
    PBConfig::LevelAssistWeightsConfig weights;
    // Green is no goal of this level, so its weight of 5 must stay out of the sum. Were it
    // counted, the divisor would be 8 and not 3.
    weights.GoalAssistWeights = {{"Goal_Red", 2}, {"Goal_Blue", 1}, {"Goal_Green", 5}};
    const Grid board;
    const AssistState original({{Red, 10}, {Blue, 4}}, board);
    const AssistState progress = original - AssistState({{Red, 5}}, board);
    WinValueDeterminer determiner;
    determiner.SetupLevel(&weights, original.GoalState, board);
    // Red is at 5 of 10 and blue, missing from the tally of now, at 4 of 4: (2 * 0.5 + 1 * 1) / 3
    // = 2/3. The squared form below gives 4/9.
    EXPECT_NEAR(determiner.GetWinValue(progress, original, false), 2.0f / 3, 1e-6);
    EXPECT_NEAR(determiner.GetWinValue(progress, original, true), 4.0f / 9, 1e-6);

    const Log::Capture log;
    // With nothing to weigh there is no mean to take. The level then counts as fully won, with a
    // value of 1, and the log gets an error instead of a division by zero.
    EXPECT_EQ(determiner.GetWinValue({}, {}, false), 1);
    EXPECT_EQ(log.Count("Weight sum is 0, which is not supposed to happen"), 1);
}

TEST(AssistProgress, KeepsATallyOfTheStartOnlyForTheGoalsItWasMadeFor) {
    const Grid start = ParseBoardPicture(". . h / R . R", {{'h', "BackDouble"}});
    const Grid now = ParseBoardPicture(". . . / R . R");
    GoalsSystem goals;
    goals.RefreshForLevel({{Red, 10}}, Stage::Good);
    goals.GoalProgressLeft = {{Red, 4}};
    const AssistProgress fromBoard(goals, start, now);
    const AssistState tally(goals.OriginalGoals, start);
    // A kept tally stands for the first board, which is then not read.
    const Grid other = ParseBoardPicture(". . .");
    const AssistProgress kept(&tally, goals, other, now);
    EXPECT_EQ(kept.Achieved.ToProgressString(kept.Original), fromBoard.Achieved.ToProgressString(fromBoard.Original));
    // The two layers of grass can only come from the tally, because the board passed as the start
    // has none.
    EXPECT_EQ(kept.Original.ToProgressString(kept.Original), "AG: Go=10/10, Gr=2/2");
    goals.RefreshForLevel({{Red, 12}}, Stage::Good);
    const AssistProgress otherGoals(&tally, goals, other, now);
    // The goals are now 12 red and the tally was made for 10, so it is dropped and the start board
    // is read. That board has no grass, hence no Gr.
    EXPECT_EQ(otherGoals.Original.ToProgressString(otherGoals.Original), "AG: Go=12/12");
    // The string sets a tally's own counts over those of its argument, so 12 red over the old
    // tally's 10 reads 12/10.
    EXPECT_EQ(AssistProgress(nullptr, goals, start, now).Original.ToProgressString(tally), "AG: Go=12/10, Gr=2/2");
}

TEST(AssistProgress, AnAttemptStartsAfreshInTheMemoryThatTheThreadsLastAttemptLeft) {
    {
        // Another level's attempt, with other goals on a board of more counted cells, leaves its memory.
        GoalsSystem others;
        others.RefreshForLevel({{Blue, 7}, {Green, 5}, {Red, 3}}, Stage::Good);
        Grid board = ParseBoardPicture("h h h / h h h", {{'h', "BackDouble"}});
        // The inner scope ends this attempt before the next one starts, which is what hands its
        // memory on. Three goals and six grass cells are more than the next attempt has, so a
        // leftover entry would show in the comparisons.
        AttemptProgress last;
        last.Start(nullptr, others, board, board);
        last->Update(others, board);
    }
    const Grid start = ParseBoardPicture(". . h / R . R", {{'h', "BackDouble"}});
    Grid now = ParseBoardPicture(". . . / R . R");
    GoalsSystem goals;
    goals.RefreshForLevel({{Red, 10}}, Stage::Good);
    goals.GoalProgressLeft = {{Red, 4}};
    AttemptProgress attempt;
    AssistProgress& progress = attempt.Start(nullptr, goals, start, now);
    AssistProgress fresh(nullptr, goals, start, now);
    EXPECT_EQ(progress.Original, fresh.Original);
    EXPECT_EQ(progress.Achieved, fresh.Achieved);
    EXPECT_EQ(progress.AssistGoalValues, fresh.AssistGoalValues);
    EXPECT_EQ(progress.Achieved.ToProgressString(progress.Original), "AG: Go=6/10, Gr=2/2");

    // Both go from 6 to 9 red achieved, so an update in reused memory is checked as well as a
    // start.
    goals.GoalProgressLeft = {{Red, 1}};
    progress.Update(goals, now);
    fresh.Update(goals, now);
    EXPECT_EQ(progress.Achieved, fresh.Achieved);
}

TEST(AssistParams, TheModeFollowsProgressAndMoves) {
    using enum AssistMode;
    const auto config = EagerAssist(false);
    Steered tactical(&config);
    Steered strategic(&config, {.ReadyForStrategicAssist = true, .AverageResult = GoalState{{Red, 70}}});
    // The rows share two levels and must keep their order: the same 90 at move 20 gives Hard once
    // and RestFromHard the next time. In Balancing, being 0.2 ahead gives -1, level gives 0, and
    // 0.3 behind gives 1.
    const std::tuple<Steered*, int, int, AssistMode, float> cases[] = {
        {&tactical, 90, 20, Hard, 0},        {&tactical, 90, 20, RestFromHard, 0}, {&tactical, 50, 90, FinalLucky, 0},
        {&tactical, 50, 30, Balancing, -1},  {&tactical, 50, 50, Balancing, 0},    {&tactical, 20, 50, Balancing, 1},
        {&strategic, 0, 0, InitialLucky, 0}, {&strategic, 0, 10, AMarkerFocus, 0}, {&strategic, 0, 50, Slingshot, 0},
        {&strategic, 0, 90, FinalLucky, 0},
    };
    for (const auto& [level, achieved, move, mode, value] : cases) {
        const AssistParams params = level->At(achieved, move);
        EXPECT_EQ(params.AssistMode, mode) << achieved << " at move " << move;
        EXPECT_EQ(params.AssistValue, value) << ToString(mode);
        EXPECT_EQ(params.GoalValueWeights.has_value(), mode != AMarkerFocus) << ToString(mode);
    }
    // The same call gave Balancing with a value of 1 above; a level without strategic help gets
    // nothing under this behaviour.
    tactical.Provider.Behaviour = AssistBehaviour::StrategicOnly;
    EXPECT_EQ(tactical.At(20, 50).AssistMode, AssistMode::None);

    const auto newer = EagerAssist(true);
    // The newer assist bends both shares: the win value is 0.5 * 0.5 = 0.25 and the loss value 1 -
    // 0.5 * 0.5 = 0.75, so a player who is level counts as 0.5 behind.
    EXPECT_EQ(Steered(&newer).At(50, 50).ToString(), "AP WV=0.25 LV=0.75 SM=0.00 DIFF=-0.50");
}

TEST(AssistParams, TheMoveBeingComputedCountsAsSpent) {
    for (const bool newAssist : {false, true}) {
        const auto config = EagerAssist(newAssist);
        Steered level(&config);
        const AssistProgress progress(level.Goals, level.Board, level.Board);
        // The first of 20 moves is a share of 0.05, which the newer assist turns into 1 - 0.95 *
        // 0.95 = 0.0975.
        EXPECT_NEAR(level.Provider.GetAssistParams(20, 20, progress).LossValue, newAssist ? 0.0975f : 0.05f, 1e-6);
        // The first of 200 moves is 0.005, or 0.009975 in the newer form. Both lie under 0.01 and
        // become exactly 0.
        EXPECT_EQ(level.Provider.GetAssistParams(200, 200, progress).LossValue, 0) << "below 0.01";
        level.Provider.Behaviour = AssistBehaviour(7);
        EXPECT_EQ(level.Provider.GetAssistParams(10, 20, progress).AssistMode, AssistMode::None);
    }
}

TEST(AssistParams, AMissingConfigGivesBuiltInValues) {
    const Log::Capture log;
    // The built-in values use the plain shares, 0.1 - 0.6 = -0.5. The squared form would give
    // about -0.83.
    EXPECT_FLOAT_EQ(Steered(nullptr).At(10, 60).WinLossValueDiff(), -0.5f);
    EXPECT_EQ(log.Count("Default AssistConfig is not found"), 1);
}

TEST(AssistParams, LossesEarnHelp) {
    const auto config = EagerAssist(true);
    // The streak has to pass 5 for the help to start, so 5 and 6 lie on either side of the limit.
    EXPECT_FALSE(Steered(&config, {.TargetWinRate = 70, .LossStreak = 5}).Provider.Aim.AssistOnLossStreak);
    EXPECT_TRUE(Steered(&config, {.TargetWinRate = 70, .LossStreak = 6}).Provider.Aim.AssistOnLossStreak);
    EXPECT_FALSE(Steered(&config, {.TargetWinRate = 0}).Provider.Aim.AimAtWinningLevel);
    EXPECT_TRUE(Steered(&config, {.TargetWinRate = 0, .LossStreak = 16}).Provider.Aim.AimAtWinningLevel);

    const Steered helped(&config,
                         {.Overloss = 2, .ReadyForStrategicAssist = true, .AverageResult = GoalState{{Red, 90}}});
    // The average of 90 leaves 10 of the 100 red, and the assist goal with an Overloss of 2 is 14.
    // A level that is not ready for strategic help has no assist goals at all, which is nullopt
    // and not an empty state.
    EXPECT_EQ(helped.Goals.OriginalAssistGoals, (GoalState{{Red, 14}}));
    EXPECT_EQ(Steered(&config).Goals.OriginalAssistGoals, std::nullopt);

    // Losses that reached the goals on average, as of a level whose goals grow while it is played, leave nothing to
    // take on: that is no fault.
    const Log::Capture log;
    const Steered reached(&config, {.ReadyForStrategicAssist = true, .AverageResult = GoalState{{Red, 100}}});
    EXPECT_EQ(reached.Goals.OriginalAssistGoals, std::nullopt);
    EXPECT_EQ(log.errors, std::vector<std::string>());
}

TEST(AssistInputs, TheLimitIsDrawnFromTheTablesOfItsMode) {
    auto config = EagerAssist(false);
    config.FinalLuckySettings = {{{1, 1, 1}, {5, 1, 5}, {3, 1, 3}}};
    config.InternalAssistContants->DefaultTacticalCascadeNumberWeights = {{"0", 0}, {"1", 9}, {"2", 0}};
    config.InternalAssistContants->MaxTacticalCascadeNumberWeights = {{"0", 9}, {"1", 0}, {"2", 9}};
    Steered level(&config);
    // The moves left are passed apart from the move, so a mode picked by the share of moves can be
    // tried with different numbers of moves left.
    const auto inputs = [&](int achieved, int move, int movesLeft) {
        return AssistInputFactory::CalculateAssist(level.At(achieved, move), level.Goals, movesLeft, level.Random);
    };
    EXPECT_EQ(inputs(90, 20, 9).SpecialLuckDefine, AssistMode::Hard);
    // The rows of FinalLuckySettings are not in order, and the limit of 3 occurs only in the last
    // of them. With a single move left there are no automatches.
    EXPECT_EQ(inputs(50, 90, 4).Automatches->Limit, 3);
    EXPECT_FALSE(inputs(50, 90, 1).Automatches);
    // At an assist value of 1 the maximum table holds in full, 9, 0 and 9, so a limit of 1 cannot
    // be drawn.
    EXPECT_EQ(inputs(20, 50, 9).Automatches->Limit, 2);
    // A value of 0 gives no automatches, although the default table has all its weight on 1.
    EXPECT_FALSE(inputs(50, 50, 9).Automatches);
}

TEST(AssistInputs, TheAutomatchesTakeTheirMovesWeightsIntoKeptMemory) {
    auto config = EagerAssist(false);
    config.InternalAssistContants->DefaultTacticalCascadeNumberWeights = {{"0", 0}, {"1", 9}, {"2", 0}};
    config.InternalAssistContants->MaxTacticalCascadeNumberWeights = {{"0", 9}, {"1", 0}, {"2", 9}};
    Steered level(&config);
    const AssistParams params = level.At(20, 50);
    ASSERT_TRUE(params.GoalValueWeights);
    // The memory that another move's weights left, of other goals and more of them.
    std::optional<GoalWeights> room = GoalWeights{{Blue, 1}, {Green, 2}, {Yellow, 3}, {Red, 4}};
    const AssistInputs inputs = AssistInputFactory::CalculateAssist(params, level.Goals, 9, level.Random, room);
    ASSERT_TRUE(inputs.Automatches);
    // Equal weights show that the entries for other goals were cleared out, and the empty room
    // below that its memory went into the input.
    EXPECT_EQ(inputs.Automatches->GoalValueWeights, params.GoalValueWeights);
    EXPECT_FALSE(room);

    // An input without automatches leaves the memory where it is.
    room = GoalWeights{{Blue, 1}};
    EXPECT_FALSE(AssistInputFactory::CalculateAssist(level.At(50, 50), level.Goals, 9, level.Random, room).Automatches);
    EXPECT_EQ(room, (GoalWeights{{Blue, 1}}));
}

TEST(AssistInputs, TheWeightsMoveTowardsTheMostAsTheAssistValueGrows) {
    PBConfig::InternalAssistContants constants;
    constants.CascadeNumberWeights = {{"0", 1}};
    constants.DefaultTacticalCascadeNumberWeights = {{"0", 5}, {"1", 3}, {"2", 2}};
    constants.MaxTacticalCascadeNumberWeights = {{"0", 5}, {"1", 6}, {"2", 9}};
    RandomSystem random(77);
    int drawn[3] = {};
    for (int draw = 0; draw < 15000; ++draw)
        ++drawn[AssistInputFactory::GetRandomLimit(constants, 0.5f, AssistMode::Balancing, random)];
    // The weights 5, 4.5 and 5.5 of 15.
    EXPECT_NEAR(drawn[0], 5000, 300);
    // Halfway between the tables: 3 + 0.5 * (6 - 3) = 4.5 for a limit of 1, and 2 + 0.5 * (9 - 2)
    // = 5.5 for 2. CascadeNumberWeights, which knows only 0, plays no part in this mode.
    EXPECT_NEAR(drawn[1], 4500, 300);
    EXPECT_NEAR(drawn[2], 5500, 300);

    // The same keys in another order already count as a mismatch, since the tables are paired by
    // position. The draw then falls back to 0.
    constants.MaxTacticalCascadeNumberWeights = {{"1", 6}, {"0", 5}, {"2", 9}};
    const Log::Capture log;
    EXPECT_EQ(AssistInputFactory::GetRandomLimit(constants, 0.5f, AssistMode::Balancing, random), 0);
    EXPECT_EQ(log.Count("Max and default cascade number weights do not match"), 1);
}

TEST(AssistInputs, ADensityDrawPrefersTheRareColours) {
    using enum TileKinds;
    const TileKindsBag bag(std::array{Red, Blue, Green});
    TileKindCounts density;
    // With counts of 4, 1 and 0, each weight here is 5 minus the colour's count.
    density.Add(Red, 4);
    density.Add(Blue);
    RandomSystem random(5);
    int drawn[8] = {};
    for (int draw = 0; draw < 10000; ++draw) ++drawn[int(bag.GetRandomKindByDensity(density, random))];
    // The weights 1, 4 and 5 of 10: a colour that the window lacks weighs the most.
    EXPECT_NEAR(drawn[int(Red)], 1000, 150);
    EXPECT_NEAR(drawn[int(Blue)], 4000, 200);
    EXPECT_NEAR(drawn[int(Green)], 5000, 200);
    // Weights that sum to 0 leave nothing to draw by, and the bag's first colour is given.
    EXPECT_EQ(bag.WeightedRandomKind(std::array{0.0f, 0.0f, 0.0f}, random), Red);
}

}  // namespace
}  // namespace QFN::Match3::AssistParamsTests
