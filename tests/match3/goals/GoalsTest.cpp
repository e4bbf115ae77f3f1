/*
 * Checks how goals are counted, scored and saved. The first group works on GoalState alone: the
 * order of its places, its arithmetic, its saved forms and the counts it takes from a level and a
 * board. The second drives GoalsSystem with removed tiles, matches and layers, which lower the
 * goals and gather points until they are pushed to a log. Those tests share the score tables of
 * the fixture, while the tests of the tables themselves build their own GoalScoreRules.
 */
#include "base/Log.h"
#include "match3/goals/GoalsSystemDto.h"
#include "match3/model/SpawnerSettings.h"
#include "match3/support/BoardPrinters.h"

namespace QFN::Match3 {
namespace {

TEST(GoalStateTest, ANewGoalTakesThePlaceFreedLast) {
    GoalState goals{{GoalType::Blue, 3}, {GoalType::Red, 1}, {GoalType::Sand, 2}, {GoalType::Ivy, 1}};
    // Returns what was really taken: only 3 were left of the 5 asked for. The goal is then gone
    // and its place is free.
    EXPECT_EQ(goals.Reduce(GoalType::Blue, 5), 3);
    EXPECT_EQ(goals.Reduce(GoalType::Sand, 2), 2);
    // A negative amount raises the goal, here from 1 to 2, and comes back negative.
    EXPECT_EQ(goals.Reduce(GoalType::Red, -1), -1);
    for (const GoalType goal : {GoalType::Petal, GoalType::DropItems, GoalType::Tnt}) goals.AddNewGoal(goal, 1);
    // Blue freed the first place and sand the third. Petal takes the third, freed last, drop items
    // take the first, and with no gap left Tnt goes to the end.
    EXPECT_EQ(goals.ToString(), "DI=1, Re=2, P=1, I=1, T=1");
}

TEST(GoalStateTest, AddsSubtractsAndScales) {
    GoalState goals{{GoalType::Blue, 1}, {GoalType::Red, 3}, {GoalType::Green, 5}};
    // Green would fall to 5 - 7 and is dropped, and ivy, which the left side lacks, is not added
    // as a negative goal. Both operators leave their operands alone, as the later lines rely on
    // the starting counts.
    EXPECT_EQ((goals - GoalState{{GoalType::Red, 1}, {GoalType::Green, 7}, {GoalType::Ivy, 2}}).ToString(),
              "Bl=1, Re=2");
    EXPECT_EQ((goals + GoalState{{GoalType::Ivy, 2}, {GoalType::Red, 1}}).ToString(), "Bl=1, Re=4, Gr=5, I=2");
    goals.Multiply(0.5f);
    // Half of 3 is 1.5 and becomes 2, half of 5 is 2.5 and becomes 2, and a goal of 1 stays at 1
    // and does not vanish.
    EXPECT_EQ(goals.ToString(), "Bl=1, Re=2, Gr=2");
    EXPECT_EQ(GoalState::FromJson(goals.ToJson()), goals);
}

TEST(GoalStateTest, RanksGoalsAndCountsTheStepsOfAPicture) {
    GoalState goals{{GoalType::DropItems, 4}, {GoalType::Bush, 3}, {GoalType::Backgrounds, 10}};
    // 4 drop items and 3 bushes; the backgrounds add nothing.
    EXPECT_EQ(goals.GetRevealStepsCount(), 7);
    goals.Put(GoalType::Petal, 2);
    // The sum is now 4 drop items, 2 petals and 1 for the bushes, so it is 7 again by another way.
    EXPECT_EQ(goals.GetRevealStepsCount(), 7) << "with petals and backgrounds a bush is one step";
    goals.Put(GoalType::Bush, 0);
    EXPECT_EQ(goals.GetRevealStepsCount(), 6);

    const GoalState original{{GoalType::Red, 10}, {GoalType::Blue, 20}, {GoalType::Ivy, 5}};
    // Goals are ranked by the share still left of their original count: red 5 of 10 and blue 10 of
    // 20 tie at a half, ivy has 1 of 5.
    EXPECT_EQ((GoalState{{GoalType::Red, 5}, {GoalType::Blue, 10}, {GoalType::Ivy, 1}}).GetHighestValueGoal(original),
              GoalType::Red)
        << "the first of a tie";
    // Blue has 15 of 20 left against 1 of 10 for red.
    EXPECT_EQ((GoalState{{GoalType::Red, 1}, {GoalType::Blue, 15}}).GetHighestValueGoal(original), GoalType::Blue);
    EXPECT_EQ((GoalState{{GoalType::Red, 0}}).GetHighestValueGoal(original), GoalType::None);
    EXPECT_EQ((GoalState{{GoalType::Red, 1}, {GoalType::Sand, 1}}).GetHighestValueGoal(original), GoalType::Sand)
        << "no original count is infinite";
}

TEST(GoalStateTest, EveryGoalSurvivesTheSavedGame) {
    GoalState goals;
    // Each count equals the number of its bit, so two goals that changed places would show. The
    // shift needs 1ull, since bits above 31 do not fit an int.
    for (int bit = 1; bit <= 52; ++bit) goals.Put(GoalType(1ull << bit), bit);
    const GoalState::GoalCountsMap saved = goals.ToGoalResultState();
    EXPECT_EQ(saved.GetOr(1 << 30), 30);
    EXPECT_EQ(GoalState::FromGoalResultState(saved), goals);
}

TEST(GoalStateTest, CountsWhatTheBoardHolds) {
    const std::tuple<const char*, GoalType, int> cases[] = {
        {"Monkey RestoresCount=4", GoalType::Banana, 4},
        {"Hen", GoalType::Chicken, 3},
        {"Hive", GoalType::Bee, 0},
        {"Squid", GoalType::Squid, 4},
        {"Squid AdjacentHp=4", GoalType::Squid, 1},
        {"Bowling", GoalType::BowlingPin, 6},
        {"DynamiteBox", GoalType::DynamiteStick, 8},
        {"Bird", GoalType::Egg, 1},
        {"ColorCrate Red", GoalType::Red, 0},
        {"Red ChainMod", GoalType::Chains, 1},
        {"BackDouble", GoalType::Backgrounds, 1},
        {"Petal", GoalType::Backgrounds, 0},
        {"GoldenScarab GoldenScarabCount=2", GoalType::GoldenScarab, 2},
        {"Toad", GoalType::Toad, 0}};
    for (const auto& [words, goal, count] : cases) {
        // One cell holds the described tile or layer, so the count comes from that single piece. A
        // squid counts 4 by default but 1 with AdjacentHp=4, and a colour crate adds nothing to
        // the goal of its colour.
        const Grid grid = ParseBoardPicture("x", {{'x', words}});
        EXPECT_EQ(CalculateGoalTargetCountFromCurrentGrid(grid, goal), count) << words;
        // The last argument is the answer for goals that the board cannot tell, here bees and
        // toads. For the others it changes nothing, not even a count of 0.
        EXPECT_EQ(CalculateGoalTargetCountFromCurrentGrid(grid, goal, 20),
                  goal == GoalType::Bee || goal == GoalType::Toad ? 20 : count)
            << words;
    }
    EXPECT_EQ(GoalTypeExtensions::GridBasedTypes().size(), 48u);
}

TEST(GoalStateTest, SetUpDropsWhatTheLevelCannotGive) {
    Log::Capture log;
    const Grid grid = ParseBoardPicture("R^ l g", {{'l', "Litter"}, {'g', "BackOne"}});
    const std::vector<SpawnerSettings> spawners{{.TilesSettings = {{.Asset = TileAsset::Pinata}}}};
    GoalState goals;
    // Red is a used colour and keeps its 9, while blue is not and goes. The bush goal of 0 finds
    // no bush on the board to count.
    goals.SetupRemoteData(
        grid, std::array{TileKinds::Red},
        {{GoalType::Red, 9}, {GoalType::Blue, 9}, {GoalType::Bush, 0}, {GoalType::Litters, 5}, {GoalType::Pinata, 2}},
        "one");
    // Backgrounds were not named by the level, so their goal is counted from the board, which has
    // one.
    goals.InitializeTargetGoalCountsIfNotManuallySpecified(grid, "one", GoalType::Backgrounds);
    // No spawner makes litter, so the goal of 5 falls to the single piece on the board. The pinata
    // goal stays at 2, although none is on the board, because a spawner lists it.
    goals.ResetGoalsWithMissingSpawnersIfNeeded(grid, "one", &spawners);
    goals.RemoveNonPositiveValues();
    EXPECT_EQ(goals.ToString(), "Re=9, B=1, L=1, P=2");
    EXPECT_EQ(log.errors.size(), 2u);
}

TEST(GoalStateTest, ALevelThatNamesMoreGoalsThanAStateHoldsKeepsTheFirst) {
    Log::Capture log;
    const Grid grid = ParseBoardPicture("R G B");
    // A level names a goal by its name, by names joined or by a number, so it can name any number of goals.
    OrderedMap<GoalType, int> named;
    for (int number = 1; number <= 70; ++number) named[ParseEnum<GoalType>(std::to_string(number)).value()] = 5;
    GoalState goals;
    goals.SetupRemoteData(grid, std::array{TileKinds::Red}, named, "many");
    EXPECT_EQ(std::distance(goals.begin(), goals.end()), GoalState::MaxGoals);
    // The goals are named in the order 1 to 70, so 64 is the last that found a place and 65 the
    // first left out. Each one left out logs an error.
    EXPECT_EQ(goals.GetGoalValue(GoalType(64)), 5);
    EXPECT_FALSE(goals.DoesGoalExist(GoalType(65)));
    EXPECT_EQ(log.errors.size(), 70u - GoalState::MaxGoals);
}

class GoalsSystemTest : public testing::Test {
protected:
    // The small tables keep the sums easy to follow: a plain tile gives 25 and a chain 5. The
    // third multiplier, 1.5, is the one that the stage test below meets.
    GoalsSystemTest() {
        PBConfig::GoalScoreConfig config;
        config.ScoreMultipliers = {1, 1, 1.5f, 0.5f};
        config.BaseScores = {.NormalTileScore = 25, .CometBaseScore = 100};
        config.TileStateDestroyScores = {{"ChainMod", 5}};
        config.DamageSourceBonusScores = {{"Bomb", 40}, {"PowerUp", 60}, {"InputMatch", 7}};
        goals.Rules.SetupGoalScoreConfig(config);
    }

    std::string FlushTexts() {
        GameSimulation log;
        IRootSimulationHandler handler(log);
        // Pushing also empties what was gathered, so a second call in a row returns an empty
        // string.
        goals.PushGeneratedVisualActions(handler);
        std::string texts;
        for (const auto* text : log.All<Actions::ActionScoreText>())
            texts += fmt::format("{}{} ", text->Coords.ToString(), text->Score);
        for (const auto* mascot : log.All<Actions::ActionVaduScore>()) texts += fmt::format("total {}", mascot->Score);
        return texts;
    }

    GoalsSystem goals;
};

TEST_F(GoalsSystemTest, CombosGrowAndTextsGather) {
    goals.RefreshForLevel({{GoalType::Score, 1000}});
    goals.StartNewTurn();
    // The chain gives 5 and the bomb 60, the larger of its two bonuses. These 65 points join the
    // text of the match in the same row, 65 + 75 = 140.
    goals.OnGoalsReceived(GoalActionRemovedTile({0, 3}, *ParseBoardPicture("c", {{'c', "Red ChainMod"}}).GetTile({}),
                                                DamageSource::Bomb));
    for (const int y : {3, 2, 1, 0}) goals.OnGoalsReceived(GoalActionMatch({}, {{0, y}, 3, CardinalDirections::E}));
    // Three tiles of 25 make 75. The first two matches count once, the third 1.5 times (112.5,
    // shown as 112) and the fourth twice. The texts stand on the middle tile, and their sum of 477
    // leaves 523 of the goal.
    EXPECT_EQ(FlushTexts(), "[1,0]150 [1,1]112 [1,2]75 [1,3]140 total 477");
    EXPECT_EQ(FlushTexts(), "");
    EXPECT_EQ(goals.GetLeftGoalCount(GoalType::Score), 523);
    // Logged by column, then by row.
    for (const Coords start : {Coords{4, 0}, Coords{0, 5}, Coords{2, 2}, Coords{2, 0}}) {
        // No new turn was started, so the combo goes on: 2.5 and 3 times 75 make 188 and 225, and
        // the last two matches both stay at 3.5 times, 262.
        goals.OnGoalsReceived(GoalActionMatch({}, {start, 3, CardinalDirections::E}));
    }
    EXPECT_EQ(FlushTexts(), "[1,5]225 [3,0]262 [3,2]262 [5,0]188 total 937");

    goals.RefreshForLevel({}, Stage(9));
    // A stage beyond the table uses the multiplier 1.5, and 37.5 is cut to 37.
    EXPECT_EQ(goals.Rules.NormalTile(), 37);
    goals.OnGoalsReceived(GoalActionComet(2, {}));
    // The comet's base of 100 becomes 150 at this stage, and the argument 2 makes it three times
    // that.
    EXPECT_EQ(goals.AccumulativeNonLimitedScore, 450);
}

TEST_F(GoalsSystemTest, ADamageTakesTheLargestBonusOfTheRulesThatNameOneOfItsSources) {
    PBConfig::GoalScoreConfig config;
    config.ScoreMultipliers = {1, 1, 1, 1};
    // PowerUp covers the bombs and TukTuk, so its 60 beats both 40 and -5. The rule that joins two
    // sources by a bar gives its 99 to neither of them alone.
    config.DamageSourceBonusScores = {
        {"Bomb", 40}, {"PowerUp", 60}, {"InputMatch", 7}, {"Skunk | Whirlpool", 99}, {"TukTuk", -5}};
    GoalScoreRules rules;
    rules.SetupGoalScoreConfig(config);
    const std::pair<DamageSource, int> cases[] = {
        {DamageSource::Bomb, 60},      {DamageSource::MultiBomb, 60},
        {DamageSource::InputMatch, 7}, {DamageSource::Match, 7},
        {DamageSource::AutoMatch, 0},  {DamageSource::None, 0},
        {DamageSource::Skunk, 0},      {DamageSource::Whirlpool, 0},
        {DamageSource::TukTuk, 60},    {DamageSource::InputMatch | DamageSource::Bomb, 60}};
    for (const auto& [source, bonus] : cases)
        EXPECT_EQ(rules.GetMaxDamageSourceBonusScore(source), bonus) << ToString(source);
    EXPECT_EQ(GoalScoreRules(rules.Tables()).GetMaxDamageSourceBonusScore(DamageSource::Bomb), 60);
}

TEST_F(GoalsSystemTest, ARemovedTileScoresItsSpecialityAndTheRulesThatShareABitWithItsStateAtTheStagesFactor) {
    PBConfig::GoalScoreConfig config;
    config.ScoreMultipliers = {1, 1.5f, 2, 1};
    config.TileSpecDestroyScores = {{"Bomb", 100}, {"TukTuk", 30}};
    config.TileStateDestroyScores = {{"ChainMod", 5}, {"IceCubeMod | SandMod", 7}, {"ChainMod", 2}};
    GoalScoreRules rules;
    rules.SetupGoalScoreConfig(config);
    const auto scores = [&](TileSpeciality speciality, TileState state) {
        return std::pair(rules.GetTileSpecDestroyScore(speciality), rules.GetTileStateDestroyScore(state));
    };
    using enum TileState;
    // Rules for a state add up, and a name listed twice counts twice: a chain gives 5 + 2 = 7.
    // Sharing one bit with the ice and sand rule is enough for its 7, so chain and ice give 14.
    // Unknown specialities give 0.
    const std::tuple<TileSpeciality, TileState, std::pair<int, int>> cases[] = {
        {TileSpeciality::None, None, {0, 0}},
        {TileSpeciality::Bomb, ChainMod, {100, 7}},
        {TileSpeciality::TukTuk, SandMod | InTransition, {30, 7}},
        {TileSpeciality::Propeller, ChainMod | IceCubeMod, {0, 14}},
        {TileSpeciality::Sticker, InTransition | AutomatchProduct, {0, 0}},
        {TileSpeciality(200), ChainMod, {0, 7}}};
    for (const auto& [speciality, state, expected] : cases) {
        EXPECT_EQ(scores(speciality, state), expected) << ToString(speciality) << " " << ToString(state);
    }

    // The stage's factor follows the stage, and new tables keep the stage.
    rules.RefreshForLevel(Stage::Better);
    // The factor is 1.5 here: 100 becomes 150, and 10.5 comes out as 10.
    EXPECT_EQ(scores(TileSpeciality::Bomb, ChainMod), std::pair(150, 10));
    config.ScoreMultipliers = {1, 3, 2, 1};
    rules.SetupGoalScoreConfig(config);
    EXPECT_EQ(scores(TileSpeciality::Bomb, ChainMod), std::pair(300, 21));
    rules.RefreshForLevel(Stage(9));
    EXPECT_EQ(scores(TileSpeciality::TukTuk, None), std::pair(60, 0));
    // The tables carry no stage with them, so rules built from them start again at the factor 1.
    EXPECT_EQ(GoalScoreRules(rules.Tables()).GetTileSpecDestroyScore(TileSpeciality::Bomb), 100);
}

TEST_F(GoalsSystemTest, TilesLayersAndTheAssistFollowTheirOwnRules) {
    goals.RefreshForLevel({{GoalType::Red, 2},
                           {GoalType::IceCubes, 2},
                           {GoalType::Chains, 2},
                           {GoalType::Ivy, 1},
                           {GoalType::Backgrounds, 1}},
                          Stage::Good, GoalState{{GoalType::Red, 2}});
    goals.SetAssistGoalChangeEnabled(true);
    // One tile serves two goals, its colour and its chain, and the assist's own red count falls
    // with the first.
    EXPECT_THAT(goals.ReduceGoalsOnTileDestroyIfNeeded(TileSpeciality::None, TileState::Chained, TileKinds::Red),
                testing::ElementsAre(GoalType::Red, GoalType::Chains));
    goals.OnEndTurn();
    // After the end of the turn the same reduction lowers the level's goal only, so red is
    // finished there while the assist still has 1.
    goals.TryReduceGoalIfNeeded(GoalType::Red);
    // Two layers are named, yet one goal is taken: ice goes and the chain count stays at 1.
    EXPECT_EQ(goals.ReduceGoalOnModRemoveIfNeeded(TileState::Chained | TileState::IceCube), GoalType::IceCubes);
    // The cell has both ivy and a background; ivy is taken first, and the background goal keeps
    // its 1.
    EXPECT_EQ(goals.ReduceGoalOnCellBackgroundDamageIfNeeded(ParseBoardPicture("x", {{'x', "Ivy BackOne"}}).Cells()[0]),
              GoalType::Ivy);
    // Ivy has just reached 0, and a finished goal is not raised again.
    EXPECT_FALSE(goals.TryIncreaseGoalIfNeeded(GoalType::Ivy));
    EXPECT_EQ(goals.ToString(),
              " OriginalGoals: Re=2, IC=2, C=2, I=1, B=1 GoalsLeft: IC=1, C=1, B=1 AssistGoalsLeft: Re=1");

    GoalsSystem restored;
    const Data dto = GoalsSystemDto::ToDto(goals);
    // Goes through JSON text and back, so a value that the text cannot carry would show in the
    // comparison.
    GoalsSystemDto::FromDto(restored, *Data::FromJson(dto.ToJson()));
    EXPECT_EQ(GoalsSystemDto::ToDto(restored), dto);
    restored.TryAddGoalIfNeeded(GoalType::Ivy);
    EXPECT_TRUE(GoalsSystemDto::Equals(dto, dto));
    EXPECT_FALSE(GoalsSystemDto::Equals(dto, GoalsSystemDto::ToDto(restored)));
}

TEST_F(GoalsSystemTest, EachEventCountsItsOwnTilesAndAClonesCountsNone) {
    using Gameplay = PBConfig::GameEventGameplayType;
    const Grid grid = ParseBoardPicture("R R R R G G * % B");
    const std::pair<GameEventRules, int> cases[] = {
        {{}, 0},
        {{Gameplay::Competition}, 2},
        {{Gameplay::Completion}, 1},
        {{Gameplay::Completion, TileKinds::Red}, 4},
        {{.GameplayType = Gameplay::Collection, .CollectedKind = TileKinds::Green}, 2},
        {{.GameplayType = Gameplay::Collection, .CollectedPowerUps = {TileSpeciality::Bomb}}, 1}};
    for (const auto& [event, score] : cases) {
        // A new event starts with a score of 0, so the cases do not add up.
        goals.GameEvent = event;
        GoalsSystem clone = goals.Clone();
        for (const Cell& cell : grid.Cells()) {
            // Only the blue tile wears the event's label. Completion without a colour counts that
            // one, while completion with red counts the four red tiles.
            const TileState state = cell.IsTileKind(TileKinds::Blue) ? TileState::GameEventLabel : cell.Tile->State;
            for (GoalsSystem* system : {&goals, &clone})
                system->ReduceGoalsOnTileDestroyIfNeeded(cell.Tile->Speciality, state, cell.Tile->Kind);
        }
        EXPECT_EQ(goals.GameEvent.Score, score);
        // The clone saw the same tiles as the original, but its event score must not move.
        EXPECT_EQ(clone.GameEvent.Score, 0);
    }
}

TEST_F(GoalsSystemTest, KnowsWhereAHitHelps) {
    const Grid grid =
        ParseBoardPicture("k . . R / t b . G", {{'t', "TntCount=2 TntKind=Red"}, {'b', "Bush"}, {'k', "Skunk"}});
    goals.RefreshForLevel({{GoalType::Tnt, 1}});
    // The red tile at (3, 1) is listed because TntKind is red, while the green one is not. The
    // skunk at (0, 1) appears under both goals.
    EXPECT_EQ(Listed(goals.CalculateGoalRelatedCoords(grid)), "[0,0][0,1][3,1]");
    goals.RefreshForLevel({{GoalType::Bush, 1}});
    EXPECT_EQ(Listed(goals.CalculateGoalRelatedCoords(grid)), "[1,0][2,0][0,1][1,1][2,1]");
}

}  // namespace
}  // namespace QFN::Match3
