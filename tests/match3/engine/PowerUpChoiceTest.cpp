/*
 * Checks which power-ups matches make, what setting them off hits, and which cell a propeller
 * flies to. Boards are parsed from small pictures, and a SimulationContext or a target selector is
 * then run on them directly, without playing a whole move. Many tests compare a quick way with a
 * plain one: kept survey with fresh survey, weights of the whole board with those of single cells,
 * late weighing with early weighing. Where chance takes part, two generators start from the same
 * state, so both the choice and the number of draws must agree. The selector learns of hits
 * through the board it was made with, so the order of making it, changing tiles and reporting hits
 * matters.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/Log.h"
#include "config_records/AssistRecords.h"
#include "match3/engine/CellSelectionTools.h"
#include "match3/engine/SearchMatchesSystem.h"
#include "match3/engine/SimulationContext.h"
#include "match3/support/TestGame.h"

namespace QFN::Match3 {
namespace {

// Letters of one cell add up: "x3" is a sticker with an AdjacentHp of 3, and "Gg" is a tile on
// BackOne. Some tests below bring their own legend, in which `x` has an AdjacentHp of 2.
const BoardLegend Legend = {{'x', "Sticker"}, {'3', "AdjacentHp=3"}, {'l', "Litter"}, {'g', "BackOne"}, {'h', "Hive"}};

TEST(Supermatch, HelpTurnsLinesOfFourIntoColorBombsAtItsFrequencyAndUpToItsCap) {
    TestGame game(ParseBoardPicture("R R R R"), {});
    GameSimulation log;
    SimulationContext context(game.Board, game.Params, game.Goals, game.Spawner, game.Attempt, log);
    // With a frequency of 2, batches 0, 2 and 4 are due a colour bomb. Two have been made by batch
    // 4, so the cap of 2 turns it back into a line breaker, which gives "@|@||".
    context.PowerUpMaker.Init({.FinalLuckyBoltCap = 2, .FinalLuckyPowerupCap = 5, .FrequencyOfSuperMatches = 2});
    const MatchList matches = SearchMatchesSystem::FindAllMatches(game.Board);
    std::string made;
    // The same matches are passed each time and the board stays as it is, so only what the maker
    // remembers between calls can change the result.
    for (int batch = 0; batch < 5; ++batch) {
        const auto result = context.PowerUpMaker.CalculateSpecialTiles(matches, {}, true);
        made += result.TilesToSpawn()[0].Tile.Speciality == TileSpeciality::ColorBomb ? '@' : '|';
    }
    EXPECT_EQ(made, "@|@||");
}

/// What the matches on the board make: speciality, cell and the number of tiles that form it; a `+` for a corner.
std::string PowerUpsOf(const std::string& picture) {
    TestGame game(ParseBoardPicture(picture), {});
    GameSimulation log;
    SimulationContext context(game.Board, game.Params, game.Goals, game.Spawner, game.Attempt, log);
    const MatchList matches = SearchMatchesSystem::FindAllMatches(game.Board);
    const auto result = context.PowerUpMaker.CalculateSpecialTiles(matches, {}, false);
    std::string made;
    for (const auto& [tile, formation] : result.TilesToSpawn()) {
        made += fmt::format("{} {} {} ", tile.Speciality, tile.Origin.Cell.ToString(), formation.size());
    }
    // The pluses come after all the tiles, one for each match that the result counts as part of a
    // corner.
    for (const Match& match : matches) made += result.ContainsCornerMatch(match) ? "+" : "";
    return made;
}

TEST(PowerUps, EachShapeMakesOneOnItsCell) {
    // Rows are written from the top, so the last one is y = 0. A lying line of four makes a column
    // breaker on its third cell, [2,0], and in "R R R B B B B" the third blue is [5,0]. The number
    // counts the tiles that form the piece, not all that touch: the last case has six reds, but
    // [1,1] lies on neither line of the corner, so the bomb counts 3 + 3 - 1 = 5. The same board
    // also holds a square, and the bomb wins over the propeller.
    const std::pair<std::string, std::string> cases[] = {
        {"R R R", ""},
        {"R R R R", "ColumnBreaker [2,0] 4 "},
        {"R / R / R / R", "RowBreaker [0,2] 4 "},
        {"R R R / # R # / # R #", "Bomb [1,2] 5 +"},
        {"R R R R / R # # # / R # # #", "Bomb [0,2] 6 +"},
        {"# # R # # / # # R # # / R R R R R", "ColorBomb [2,0] 5 "},
        {"R R R / R R #", "Propeller [0,0] 5 "},
        {"R R R B B B B", "ColumnBreaker [5,0] 4 "},
        {"R # # / R R # / R R R", "Bomb [0,0] 5 +"},
    };
    for (const auto& [picture, made] : cases) EXPECT_EQ(PowerUpsOf(picture), made) << picture;
}

TEST(PowerUps, AMatchThatMakesNoneStillDrawsItsCellAmongSeveralPreferredOnesInItsTurn) {
    TestGame game(ParseBoardPicture("R R R"), {});
    GameSimulation log;
    SimulationContext context(game.Board, game.Params, game.Goals, game.Spawner, game.Attempt, log);
    const MatchList matches = SearchMatchesSystem::FindAllMatches(game.Board);
    const std::array<Coords, 2> preferred{Coords{0, 0}, Coords{1, 0}};
    // Copied before the call, this generator makes the one draw that the maker should make, from
    // the same two cells in the same order.
    RandomSystem expected = context.Random;
    (void)expected.DeterministicRandomInSelf(Match::CoordsList{preferred[0], preferred[1]});
    EXPECT_TRUE(context.PowerUpMaker.CalculateSpecialTiles(matches, preferred, false).TilesToSpawn().empty());
    // Equal next numbers show that both generators have moved on equally far. The wide range makes
    // a chance match very unlikely, and a skipped draw would shift every later random choice of
    // the move.
    EXPECT_EQ(context.Random.Next(1 << 30), expected.Next(1 << 30));
}

TEST(PowerUps, ABatchServesItselfWithTheMemoryOfTheLastFromMoveToMoveButNeverWithAListThatAHitStillHolds) {
    TestGame game(ParseBoardPicture("R R R R / B B B B"), {});
    const MatchList matches = SearchMatchesSystem::FindAllMatches(game.Board);
    ASSERT_EQ(matches.size(), 2u);
    // Lists the tiles made and then, for each match, the size of its immune list. The closing "1
    // 1" thus means one immune tile for either match.
    const auto made = [&](const SpecialTileCalculationResult& result) {
        std::string text;
        for (const auto& [tile, formation] : result.TilesToSpawn()) {
            text += fmt::format("{} {} {} ", tile.Speciality, tile.Origin.Cell.ToString(), formation.size());
        }
        for (const Match& match : matches) text += fmt::format("{} ", result.GetImmuneTilesForMatch(match)->size());
        return text;
    };
    // Declared outside the block so that it outlives the first context, as a hit still waiting
    // would keep its list. `heldIds` copies the content, to show later that nobody has written
    // over it.
    ImmuneTiles held;
    std::vector<int> heldIds;
    // A bare pointer that keeps nothing alive. It is only compared by address below and must not
    // be read through.
    const std::vector<int>* freed = nullptr;
    {
        GameSimulation log;
        SimulationContext context(game.Board, game.Params, game.Goals, game.Spawner, game.Attempt, log);
        const SpecialTileCalculationResult& first = context.PowerUpMaker.CalculateSpecialTiles(matches, {}, false);
        EXPECT_EQ(made(first), "ColumnBreaker [2,1] 4 ColumnBreaker [2,0] 4 1 1 ");
        held = first.GetImmuneTilesForMatch(matches[0]);
        heldIds = *held;
        freed = first.GetImmuneTilesForMatch(matches[1]).get();
    }
    // A second context on the same game stands for the next move. The first one is gone by now, so
    // the list of matches[1] has no holder left in the test, while that of matches[0] still has
    // one.
    GameSimulation log;
    SimulationContext context(game.Board, game.Params, game.Goals, game.Spawner, game.Attempt, log);
    const SpecialTileCalculationResult& next = context.PowerUpMaker.CalculateSpecialTiles(matches, {}, false);
    EXPECT_EQ(made(next), "ColumnBreaker [2,1] 4 ColumnBreaker [2,0] 4 1 1 ");
    EXPECT_EQ(*held, heldIds);
    const std::array lists{next.GetImmuneTilesForMatch(matches[0]).get(),
                           next.GetImmuneTilesForMatch(matches[1]).get()};
    // The two addresses tell the cases apart: the held list must not be handed out again, while
    // the freed one must come back. Equal text alone would not show either.
    EXPECT_THAT(lists, testing::Not(testing::Contains(held.get())));
    EXPECT_THAT(lists, testing::Contains(freed));
}

TEST(PowerUps, ALineBreakerNeedsAStraightLine) {
    TestGame game(ParseBoardPicture("R"), {});
    GameSimulation log;
    SimulationContext context(game.Board, game.Params, game.Goals, game.Spawner, game.Attempt, log);
    // Built by hand: a line of four running north-east. There is no breaker for that direction,
    // and the maker must throw instead of choosing one.
    const Match diagonal{{0, 0}, 4, CardinalDirections::NE, TileKinds::Red, MatchType::Normal};
    EXPECT_THROW((void)context.PowerUpMaker.CalculateSpecialTiles(std::array{diagonal}, {}, false), std::out_of_range);
}

TEST(PowerUps, TwoSwappedTilesMayCombineOnlyWhereAColourBombOrTwoPowerUpsMeet) {
    // The swap reads the tiles that a combination spares only where the test passes, so a pair that it turns away
    // must set nothing off.
    const std::pair<const char*, bool> cases[] = {
        {"R G", false}, {"- R", false}, {"R *", false}, {"% !", false}, {"R .", false}, {"@ .", false},
        {"@ R", true},  {"R @", true},  {"- |", true},  {"* %", true},  {"% -", true},  {"@ @", true},
    };
    for (const auto& [picture, combines] : cases) {
        TestGame game(ParseBoardPicture(picture), {});
        GameSimulation log;
        SimulationContext context(game.Board, game.Params, game.Goals, game.Spawner, game.Attempt, log);
        Cell& some = *game.Board.GetCell({0, 0});
        Cell& other = *game.Board.GetCell({1, 0});
        EXPECT_EQ(SpecialTileSystem::MayCombine(some, other), combines) << picture;
        // Run for the refused pairs too, so the calculation itself must come back empty for them
        // and not rely on the caller having asked MayCombine first.
        EXPECT_EQ(context.PowerUps.CalculateSpecialMatch({}, some, other).HasSomething(), combines) << picture;
    }
}

TEST(PowerUps, ARocketHitsItsLineOutwardsToTheEdge) {
    std::string picture;
    // Builds nine rows from y = 8 down, because the picture starts at the top. The rocket stands
    // at the left end of row 4, and the last row gets no separator.
    for (int y = 8; y >= 0; --y) picture += std::string(y == 4 ? "-" : "x") + " x x x x x x x x" + (y ? " / " : "");
    TestGame game(ParseBoardPicture(picture, Legend), {});
    GameSimulation log;
    SimulationContext context(game.Board, game.Params, game.Goals, game.Spawner, game.Attempt, log);
    Queue queue = context.PowerUps.PopRowBreaker({}, *game.Board.GetCell({0, 4}), {});
    std::string hits;
    for (const Hit& hit : queue.GetCurrentHits())
        hits += fmt::format("{}:{} ", hit.Target->Coords.ToString(), hit.Params.HitDistance);
    // The rocket's own cell comes first, at distance 0, and the distance grows by one with each
    // cell.
    EXPECT_EQ(hits, "[0,4]:0 [1,4]:1 [2,4]:2 [3,4]:3 [4,4]:4 [5,4]:5 [6,4]:6 [7,4]:7 [8,4]:8 ");
    const auto rockets = log.All<Actions::ActionLinebreakers>();
    ASSERT_EQ(rockets.size(), 1u);
    // Distances count the steps that leave the board, not the cells hit: from x = 0 one step west
    // reaches -1, and nine steps east reach 9.
    EXPECT_EQ(rockets[0]->Distances,
              (decltype(rockets[0]->Distances){{CardinalDirections::W, 1}, {CardinalDirections::E, 9}}));
}

TEST(PowerUps, APropellerSetOffAmidBlastsTakesOffLater) {
    using enum DamageSource;
    // With no cause, or one from a line breaker or a bomb, the first hit comes after two shifts of
    // the queue; after a match or a hit on a neighbour it comes after one.
    const std::pair<OptionalHit, int> cases[] = {
        {std::nullopt, 2},
        {HitWaitParams{.DamageSource = LineBreakerArrowHor}, 2},
        {HitWaitParams{.DamageSource = Bomb}, 2},
        {HitWaitParams{.DamageSource = InputMatch}, 1},
        {HitWaitParams{.DamageSource = Adjacent}, 1},
    };
    for (const auto& [cause, delay] : cases) {
        TestGame game(ParseBoardPicture("% R"), {});
        GameSimulation log;
        SimulationContext context(game.Board, game.Params, game.Goals, game.Spawner, game.Attempt, log);
        Queue queue = context.PowerUps.RemoveWithPropellerAttack({}, 0, {0, 0}, cause, 0);
        int shifts = 0;
        // The limit of 5 ends the loop if no hit ever comes due, and the count then fails the
        // check below instead of hanging the test.
        while (queue.GetCurrentHits().empty() && shifts < 5) {
            queue.Shift(game.Board);
            ++shifts;
        }
        EXPECT_EQ(shifts, delay) << (cause ? ToString(cause->DamageSource) : "no cause");
    }
}

TEST(PowerUps, ABombInACornerHitsItsCellsRingByRingAndShowsItsWholeSquare) {
    TestGame game(ParseBoardPicture("x x x / x # x / * x x", Legend), {});
    GameSimulation log;
    SimulationContext context(game.Board, game.Params, game.Goals, game.Spawner, game.Attempt, log);
    Queue queue = context.PowerUps.PopSquareClearer(*game.Board.GetCell({0, 0}), nullptr, 2, {});
    std::string hits;
    for (const Hit& hit : queue.GetCurrentHits()) hits += hit.Target->Coords.ToString();
    // Ring 0 is the bomb's own cell, ring 1 is [0,1] and [1,0], and ring 2 is the rest. Within a
    // ring the cells go by x and then by y. The hole at [1,1] takes no hit but does not shield the
    // cells behind it.
    EXPECT_EQ(hits, "[0,0][0,1][1,0][0,2][1,2][2,0][2,1][2,2]");
    const auto bombs = log.All<Actions::ActionBomb>();
    ASSERT_EQ(bombs.size(), 1u);
    const auto& area = bombs[0]->DamageArea;
    // The bomb stands at [0,0], so these offsets are also coordinates, and many of them lie off
    // the board. The shown area keeps those too, and names the centre twice.
    for (int x = -2; x <= 2; ++x) {
        for (int y = -2; y <= 2; ++y)
            EXPECT_EQ(std::ranges::count(area, Coords{x, y}), x || y ? 1 : 2) << x << ',' << y;
    }
}

// Small weights that keep the cases easy to add up. Layers not named here have no weight at all,
// which is not the same as a weight of 0.
PBConfig::PropellerTargetingConfig TargetingConfig() {
    PBConfig::PropellerTargetingConfig config;
    config.WeightTable = {{"Simple", 1},  {"CrateOne", 4},  {"CrateTwo", 4},
                          {"Balloon", 5}, {"DropItem", 90}, {"Hive", 50}};
    config.GoalWeightTable = {{"Stickers", 10}, {"TileKindTypes", 7}};
    config.WeightUnderDropItem = 20;
    config.DropItemWeightDiminishStep = 1;
    return config;
}

TEST(PropellerTargets, LayersOfPlainAndLayeredCells) {
    using enum GeneralizedLayer;
    const BoardLegend legend = {
        {'g', "BackDouble"}, {'i', "IceLayerCount=2"}, {'v', "Ivy"}, {'x', "Sticker AdjacentHp=2"}};
    const Grid board = ParseBoardPicture("R ? . Rg Ri Rv x ?g", legend);
    // The order inside each list is part of the check: grass comes before the plain tile, ice and
    // ivy after it. Cells without a tile list only their floor, if they have one.
    const std::vector<std::vector<GeneralizedLayer>> expected = {{Simple},
                                                                 {},
                                                                 {},
                                                                 {GrassOne, GrassTwo, Simple},
                                                                 {Simple, IceOne, IceTwo},
                                                                 {Simple, Ivy},
                                                                 {CrateOne, CrateTwo},
                                                                 {GrassOne, GrassTwo}};
    for (int x = 0; x < int(expected.size()); ++x) {
        const auto layers = CellLayerAnalyzer::GetGeneralizedLayers(board, *board.GetCell({x, 0}));
        EXPECT_EQ(std::vector(layers.begin(), layers.end()), expected[std::size_t(x)]) << x;
    }
}

/// Without goals a cell weighs the sum of its layers' weights, added in the order that they are listed, plain cells
/// included.
TEST(PropellerTargets, ACellWeighsItsListedLayersInTheirOrder) {
    PBConfig::PropellerTargetingConfig config = TargetingConfig();
    // Weights far apart, so that another order of adding gives another sum.
    config.WeightTable = {{"Simple", 1},    {"GrassOne", 1e8f}, {"GrassTwo", -1e8f}, {"Petal", 0.7f},
                          {"IceOne", 0.4f}, {"IceTwo", 0.9f},   {"Ivy", 0.6f},       {"CrateOne", 0.3f}};
    const PropellerSettings settings(&config);
    const BoardLegend legend = {{'g', "BackDouble"},      {'o', "BackOne"}, {'p', "Petal"},
                                {'i', "IceLayerCount=2"}, {'v', "Ivy"},     {'x', "Sticker AdjacentHp=2"}};
    const TestGame game(ParseBoardPicture("R ? . Rg Ro Rp / Ri Rv x ?g Bp Rgv", legend), {});
    const StandardLayerWeightDeterminer determiner(game.Board, game.Goals, settings);
    for (const Cell& cell : game.Board.Cells()) {
        // Order shows on "Rg": GrassOne, GrassTwo, Simple add up to 1e8 - 1e8 + 1 = 1. With Simple
        // first, the 1 would be lost in float rounding beside 1e8 and the sum would be 0.
        PropellerTargetInfo expected;
        for (const GeneralizedLayer layer : CellLayerAnalyzer::GetGeneralizedLayers(game.Board, cell)) {
            // A layer without a weight is passed over and leaves the flag as it is, so a cell with
            // no weighted layer differs from one whose weights add up to 0.
            if (const auto weight = settings.PropellerWeightTable[std::size_t(layer)])
                expected = {expected.Weight + *weight, true};
        }
        const PropellerTargetInfo found = determiner.DetermineWeights(cell);
        EXPECT_EQ(std::pair(found.Weight, found.HasWeightedLayer),
                  std::pair(expected.Weight, expected.HasWeightedLayer))
            << cell.Coords.ToString();
    }
}

TEST(PropellerTargets, FollowLayersGoalsAndDropItems) {
    const PBConfig::PropellerTargetingConfig config = TargetingConfig();
    const PropellerSettings settings(&config);

    // White stands for a goal that none of these cells serves, so the layers decide: litter beats
    // a crate. A Stickers goal brings in 10 for the crate and a Red goal 7 for the red tile, each
    // more than the litter has. Under a drop item the nearest cell, [2,1], beats the one below it,
    // and the drop item is not picked for its 90. The hive's 50 count only while the Bee goal is
    // open; otherwise the plain tile wins.
    const std::tuple<std::string, GoalType, Coords> cases[] = {
        {"% x l x3", GoalType::White, {3, 0}},
        {"% x l R", GoalType::White, {2, 0}},
        {"% x l R", GoalType::Stickers, {1, 0}},
        {"% x l R", GoalType::Red, {3, 0}},
        {"# # ! / # # R / % l R", GoalType::White, {2, 1}},
        {"% h R", GoalType::Bee, {1, 0}},
        {"% h R", GoalType::White, {2, 0}},
    };
    for (const auto& [picture, goal, target] : cases) {
        TestGame game(ParseBoardPicture(picture, Legend), {{goal, 1}});
        PropellerTargetSelector selector(game.Board, game.Goals, settings);
        EXPECT_EQ(selector.SelectTarget({0, 0}, TileSpeciality::None, game.Attempt.Random)->Coords, target) << picture;
    }
}

/// A cell keeps the weight that it had when the selector was made, whatever comes into it, until it is hit.
TEST(PropellerTargets, CellsKeepTheirWeightUntilHit) {
    const PBConfig::PropellerTargetingConfig config = TargetingConfig();
    const PropellerSettings settings(&config);
    const TestGame game(ParseBoardPicture("% x l R", Legend), {{GoalType::Stickers, 1}});
    const auto target = [&](bool isCrateHit) {
        // Each call works on its own copy, so the second case does not start with the crate
        // already replaced.
        Grid board = game.Board;
        PropellerTargetSelector selector(board, game.Goals, settings);
        // Must come after the selector is made: the crate has been weighed by then, and the red
        // tile put in its place takes over that weight.
        board.SetTile(*board.GetCell({1, 0}), board.GetCell({3, 0})->Tile);
        // The hit is told to the board, not to the selector, which must therefore have been made
        // with this very copy. The cell is then weighed as the plain tile it now is and loses its
        // lead.
        if (isCrateHit) board.ReportHitToCell(*board.GetCell({1, 0}));
        RandomSystem random;
        return selector.SelectTarget({0, 0}, TileSpeciality::None, random)->Coords;
    };
    EXPECT_EQ(target(false), Coords(1, 0));
    EXPECT_NE(target(true), Coords(1, 0));
}

/// A survey kept from move to move reads again only the cells that the board noted, and finds what a fresh one does:
/// colours, bare and other cells, drop items, collectors, bars, cracks and tornadoes.
TEST(PropellerTargets, AKeptSurveyFindsWhatAFreshOneDoes) {
    const Log::Capture log;
    Grid board = ParseBoardPicture("R B x / Y g ! / R R B", Legend);
    // A second board to take a drop item from, since the one on the tested board is removed in the
    // first step.
    const Grid pieces = ParseBoardPicture("!");
    using Survey = PropellerTargetSelector::Survey;
    PropellerTargetSelector::KeptSurvey kept;
    const auto at = [&](Coords coords) -> Cell& { return *board.GetCell(coords); };
    // Brings the kept survey up to date and compares it with one read from scratch. It runs after
    // each change, so a failure points to the step that was missed; the checks on single fields
    // make sure that the change showed in the survey at all.
    const auto follows = [&] { return kept.Follow(board) == Survey(board); };
    EXPECT_TRUE(follows()) << "read whole at first";
    EXPECT_TRUE(kept.Follow(board).HasDropItems);

    board.SetTile(at({2, 1}), std::nullopt);
    EXPECT_TRUE(follows()) << "the drop item gone";
    EXPECT_FALSE(kept.Follow(board).HasDropItems);
    board.MoveTile(at({0, 2}), at({2, 1}));
    EXPECT_TRUE(follows()) << "a tile moved";
    EXPECT_EQ(kept.Follow(board).Kinds[BoardIndex({2, 1})], TileKinds::Red);
    board.MutableTile(at({1, 2})).Add(TileState::IceCubeMod);
    EXPECT_TRUE(follows()) << "ice on a tile";
    EXPECT_TRUE(kept.Follow(board).OtherCells.Contains({1, 2}));
    board.AddState(at({0, 0}), CellState::Petal);
    EXPECT_TRUE(follows()) << "a petal laid";
    board.RemoveState(at({1, 1}), CellState::BackOne);
    EXPECT_TRUE(follows()) << "the grass cut";
    EXPECT_TRUE(kept.Follow(board).BareCells.Contains({1, 1}));
    board.AddState(at({2, 0}), CellState::IceBar);
    EXPECT_TRUE(follows()) << "a bar's flag";
    EXPECT_TRUE(kept.Follow(board).HasBars);
    EXPECT_FALSE(kept.Follow(board).HasCracksOrTornadoes);
    board.AddState(at({1, 0}), CellState::IsCracked);
    EXPECT_TRUE(follows()) << "a crack";
    EXPECT_TRUE(kept.Follow(board).HasCracksOrTornadoes);
    board.RemoveState(at({2, 0}), CellState::IceBar);
    EXPECT_TRUE(follows()) << "the bar gone";
    board.AddState(at({0, 0}), CellState::Tnt);
    EXPECT_TRUE(follows() && kept.Follow(board).HasCollectors) << "a TNT overlay";
    board.RemoveState(at({0, 0}), CellState::Tnt);
    EXPECT_TRUE(follows()) << "the TNT gone";
    // [0,2] has been bare since its tile moved to [2,1], so the drop item comes into an empty
    // cell.
    board.SetTile(at({0, 2}), pieces.GetCell({0, 0})->Tile);
    EXPECT_TRUE(follows()) << "a drop item come";
    EXPECT_TRUE(kept.Follow(board).HasDropItems);

    // The new board is smaller as well, so cells remembered from the old one would show up as a
    // difference.
    board = ParseBoardPicture("R x / ! B", Legend);
    EXPECT_TRUE(follows()) << "another board is read whole";
    EXPECT_THAT(log.errors, testing::IsEmpty());
}

/// Weighing the whole board gives each cell what weighing it alone gives, plain tiles of one colour in other states
/// and on other floors included.
TEST(PropellerTargets, AllWeightsAsEachCellAlone) {
    PBConfig::PropellerTargetingConfig config = TargetingConfig();
    config.WeightTable["GrassOne"] = 2;
    config.WeightTable["GrassTwo"] = 3;
    config.GoalWeightTable["Backgrounds"] = 6;
    const PropellerSettings settings(&config);
    TestGame game(ParseBoardPicture("R R B ? . / Rg R x R h / R B Rl ? Bg / Rg Rg Rg g Bg", Legend),
                  {{GoalType::Red, 3}, {GoalType::Backgrounds, 2}});
    // These three edits set cells apart from others that look the same in the picture: a floor
    // with no layers left, a tile in transition and an iced tile. Weights reused by colour alone
    // would come out different for them. They must be made before the weighing.
    game.Board.GetCell({2, 0})->BackgroundCount = 0;
    game.Board.MutableTile({1, 1})->Add(TileState::InTransition);
    game.Board.MutableTile({0, 0})->Add(TileState::IceCubeMod);
    const StandardLayerWeightDeterminer determiner(game.Board, game.Goals, settings);
    std::array<PropellerTargetInfo, MaxBoardCells> all{};
    determiner.DetermineAllWeights(all);
    for (const Cell& cell : game.Board.Cells()) {
        const PropellerTargetInfo alone = determiner.DetermineWeights(cell);
        const PropellerTargetInfo& found = all[BoardIndex(cell.Coords)];
        // The sums are compared exactly, so both ways have to add the same weights in the same
        // order.
        EXPECT_EQ(std::pair(found.Weight, found.HasWeightedLayer), std::pair(alone.Weight, alone.HasWeightedLayer))
            << cell.Coords.ToString();
    }
}

/// Of the cells of the highest weight, the first in the board's random order wins, with the draws of the shuffle; a hit
/// weighs its cell again at once.
TEST(PropellerTargets, TiesGoToTheRandomOrderUntilAHit) {
    const PBConfig::PropellerTargetingConfig config = TargetingConfig();
    const PropellerSettings settings(&config);
    TestGame game(ParseBoardPicture("% x R x / x R x R", Legend), {{GoalType::Stickers, 4}});
    Grid& board = game.Board;
    PropellerTargetSelector selector(board, game.Goals, settings);
    std::set<Coords> chosen;
    RandomSystem seeds(99);
    for (int round = 0; round < 20; ++round) {
        const auto seed = std::uint32_t(seeds.Next(1, 1 << 30));
        // One generator goes to the selector, its twin to the plain shuffle that tells which crate
        // should win.
        RandomSystem random(seed), expected(seed);
        const Cell* target = selector.SelectTarget({0, 1}, TileSpeciality::None, random);
        const Cell* first = nullptr;
        for (const Cell& cell : board.GetCellsInRandomOrder(expected)) {
            if (!first && cell.HasSpeciality(TileSpeciality::Sticker)) first = &cell;
        }
        EXPECT_EQ(target, first) << seed;
        // Equal states mean that the selector drew exactly as often as the shuffle, so later
        // random choices of the move are not displaced.
        EXPECT_EQ(random.GetRandomGenerationValues(), expected.GetRandomGenerationValues()) << seed;
        chosen.insert(target->Coords);
    }
    // Over the twenty seeds each of the four crates wins at least once, so the tie is really left
    // to chance.
    EXPECT_EQ(chosen.size(), 4u);

    // Three crates gone, the last one alone is the heaviest.
    for (const Coords coords : {Coords{1, 1}, Coords{3, 1}, Coords{0, 0}}) {
        board.SetTile(*board.GetCell(coords), board.GetCell({2, 1})->Tile);
        // Without this report the cell would keep the weight of the crate that is gone and stay in
        // the tie.
        board.ReportHitToCell(*board.GetCell(coords));
    }
    RandomSystem random(5), expected(5);
    EXPECT_EQ(selector.SelectTarget({0, 1}, TileSpeciality::None, random)->Coords, Coords(2, 0));
    // Even with a single heaviest cell the selector uses up the draws of a shuffle of all eight
    // cells. The state of the generator thus does not depend on how many cells tie.
    expected.SkipDeterministicShuffle(int(board.Cells().size()));
    EXPECT_EQ(random.GetRandomGenerationValues(), expected.GetRandomGenerationValues());
}

/// A hit weighs a plain tile by the goals open at the hit: a colour met since an earlier hit no longer draws.
TEST(PropellerTargets, AHitWeighsAPlainTileByTheGoalsOpenThen) {
    const PBConfig::PropellerTargetingConfig config = TargetingConfig();
    const PropellerSettings settings(&config);
    RandomSystem seeds(99);
    // If the second hit were ignored, red and blue would tie and blue could still win by luck.
    // Twelve seeds make that unlikely to pass unseen.
    for (int round = 0; round < 12; ++round) {
        const auto seed = std::uint32_t(seeds.Next(1, 1 << 30));
        TestGame game(ParseBoardPicture("% R B", Legend), {{GoalType::Red, 1}, {GoalType::Blue, 1}});
        Grid& board = game.Board;
        PropellerTargetSelector selector(board, game.Goals, settings);
        board.ReportHitToCell(*board.GetCell({1, 0}));
        game.Goals.GoalProgressLeft.SetGoalValue(GoalType::Red, 0);
        // Red is met now, so its tile falls back to the weight of a plain one, while blue still
        // draws through its open goal. The first hit, with both goals open, must leave no weight
        // behind that this one reuses.
        board.ReportHitToCell(*board.GetCell({1, 0}));
        RandomSystem random(seed);
        EXPECT_EQ(selector.SelectTarget({0, 0}, TileSpeciality::None, random)->Coords, Coords(2, 0)) << seed;
    }
}

/// On a board of plain tiles under colour goals the weights wait for the first target, and are then those of the
/// colours that the cells held and of the goals that were open when the selector was made, as if weighed then.
TEST(PropellerTargets, PlainCellsWeighedLaterWeighAsWhenTheSelectorWasMade) {
    const PBConfig::PropellerTargetingConfig config = TargetingConfig();
    const PropellerSettings settings(&config);
    RandomSystem seeds(7);
    for (int round = 0; round < 12; ++round) {
        const auto seed = std::uint32_t(seeds.Next(1, 1 << 30));
        TestGame game(ParseBoardPicture("R B . G / B R G R / ? B R B", Legend), {{GoalType::Red, 2}});
        Grid later = game.Board;
        Grid weighedAtOnce = game.Board;
        std::array<PropellerTargetInfo, MaxBoardCells> atStart{};
        StandardLayerWeightDeterminer(weighedAtOnce, game.Goals, settings).DetermineAllWeights(atStart);
        PropellerTargetSelector deferred(later, game.Goals, settings);
        // Gets the weights taken above and so has nothing to put off. It is the measure for
        // `deferred`, which is made at the same moment but without them.
        PropellerTargetSelector eager(weighedAtOnce, game.Goals, settings, atStart);
        // Both boards go through the same swap, move and hit, so the selectors can differ only in
        // when they weighed. The swap and the move put other colours into cells whose weights
        // belong to the old ones.
        for (Grid* board : {&later, &weighedAtOnce}) {
            board->SwapTiles(*board->GetCell({0, 2}), *board->GetCell({1, 2}));
            board->MoveTile(*board->GetCell({1, 1}), *board->GetCell({2, 2}));
            board->ReportHitToCell(*board->GetCell({3, 1}));
        }
        // Closed after the hit but before the first target is asked for. Weighing with the goals
        // as they are now would take the pull of red away from the cells that had it at the start.
        game.Goals.GoalProgressLeft.SetGoalValue(GoalType::Red, 0);
        RandomSystem random(seed), expected(seed);
        EXPECT_EQ(deferred.SelectTarget({0, 0}, TileSpeciality::None, random)->Coords,
                  eager.SelectTarget({0, 0}, TileSpeciality::None, expected)->Coords)
            << seed;
        EXPECT_EQ(random.GetRandomGenerationValues(), expected.GetRandomGenerationValues()) << seed;
    }
}

/// Boards that differ in the cells named share the weights of the others, and weigh those cells each.
TEST(PropellerTargets, SharedWeightsFollowTheChangingCells) {
    const PBConfig::PropellerTargetingConfig config = TargetingConfig();
    const PropellerSettings settings(&config);
    const TestGame red(ParseBoardPicture("% x l R / R x R R", Legend), {{GoalType::Red, 5}});
    Grid blue = ParseBoardPicture("% x l B / R x R R", Legend);
    // Weighs the board with the goals of the red game in every case, through the shared weights if
    // given and directly if null, so the cells alone make the difference.
    const auto weights = [&](const Grid& board, SharedPropellerWeights* shared) {
        const StandardLayerWeightDeterminer determiner(board, red.Goals, settings);
        std::array<PropellerTargetInfo, MaxBoardCells> all{};
        shared ? shared->DetermineAllWeights(board, determiner, all) : determiner.DetermineAllWeights(all);
        std::vector<float> list;
        for (const Cell& cell : board.Cells()) list.push_back(all[BoardIndex(cell.Coords)].Weight);
        return list;
    };
    // Makes sure that the two boards do weigh differently; otherwise the checks below would hold
    // even if the changing cell were shared.
    ASSERT_NE(weights(red.Board, nullptr), weights(blue, nullptr));
    BoardMask changing;
    // [3,1] is the top right cell, the only one in which the two pictures differ. A differing cell
    // left out of this mask could get the weight of the other board.
    changing.Add({3, 1});
    SharedPropellerWeights shared(changing);
    EXPECT_EQ(weights(red.Board, &shared), weights(red.Board, nullptr));
    EXPECT_EQ(weights(blue, &shared), weights(blue, nullptr));
    // Going back to the first board shows that the weight of the blue tile has not stayed behind
    // in the shared ones.
    EXPECT_EQ(weights(red.Board, &shared), weights(red.Board, nullptr));
}

TEST(ClassicTarget, PrefersBlockersToPlainTiles) {
    RandomSystem random;
    const auto target = [&](std::string_view picture) {
        Grid board = ParseBoardPicture(picture, Legend);
        const Cell* cell = CellSelectionTools::GetClassicTargetCell(board, TileState::None, random);
        // -1 stands for no target, as in the last case: a power-up, `.` and a drop item are all
        // passed over. In the first case the tile on grass at x = 2 is taken before the plain one
        // at x = 0.
        return cell ? cell->Coords.X : -1;
    };
    EXPECT_EQ(target("R ! Gg"), 2);
    EXPECT_EQ(target("* R !"), 1);
    EXPECT_EQ(target("* . !"), -1);
}

}  // namespace
}  // namespace QFN::Match3
