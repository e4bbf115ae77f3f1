/*
 * Checks how undefined tiles get their colours. TileDefiner finds the undefined tiles of a grid
 * when it is built and then draws kinds for them, by plain chance or by one of the kinds of luck,
 * while Automatches fills chosen cells so that matches follow. SelectGridByAssistParams picks
 * among finished candidates by the player's lead. Many tests run two ways from the same seed and
 * also compare the next random number, so a shortcut must use up exactly as many draws as the long
 * way.
 */
#include "base/Log.h"
#include "match3/assist/AssistSystem.h"
#include "match3/assist/TileDefiner.h"
#include "match3/engine/SearchMatchesSystem.h"
#include "match3/support/TestGame.h"

namespace QFN::Match3 {
namespace {

constexpr std::array Colors = {TileKinds::Green, TileKinds::Yellow, TileKinds::Blue, TileKinds::Red, TileKinds::Purple};
// Six rows of six cells, all undefined, so what the board offers depends on the draws alone.
constexpr std::string_view OpenBoard =
    "?^ ?^ ?^ ?^ ?^ ?^ / ? ? ? ? ? ? / ? ? ? ? ? ? / ? ? ? ? ? ? / ? ? ? ? ? ? / ? ? ? ? ? ?";

TEST(TileDefinition, TheSetUpGivesABoardWithAMoveAndNoMatch) {
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        // The two reds beside an undefined tile would match if it became red, so a plain draw can
        // fail here and has to be put right.
        TestGame game(ParseBoardPicture("?^ ?^ ?^ .^ / ? R R . / ?t ? ? ?", {{'t', "TntCount=2"}}),
                      {{GoalType::Red, 9}}, seed * 7919);
        ASSERT_EQ(game.Play({}).Result, SimulationResult::Success);
        EXPECT_FALSE(game.Board.HasAnyUndefinedTile());
        EXPECT_TRUE(SearchMatchesSystem::AreNoMatches(game.Board) &&
                    SearchMatchesSystem::SearchForAnyPossibleMove(game.Board, false));
        EXPECT_TRUE(IsColored(game.Board.GetCell({0, 0})->TntKind));
        // A match during the set-up would have taken tiles off the goal before the player's first
        // move.
        EXPECT_EQ(game.Goals.GetLeftGoalCount(GoalType::Red), 9);
    }
}

TEST(TileDefinition, AnAttemptThatCannotPassDrawsWhatEveryAttemptWould) {
    const BoardLegend legend = {{'v', "Ivy"}, {'t', "TntCount=2"}, {'s', "BlinkingTile"}, {'c', "Red"}};
    struct Case {
        std::string_view Board;
        std::vector<TileKinds> Colors;
        /// Its colour bombs are falling.
        bool BombsFall = false;
    };
    // With TNT colours to draw; with new tiles apart, whose draws are sure; with new tiles in lines beside each other,
    // whose draws may leave a single colour, most often with three colours; with a falling colour bomb of a colour,
    // which the line rule sees where a match would not.
    const Case cases[] = {
        {"? ? R R R ? ? / ?v ? # ? ?t ? s / ? ? ? . ? ? ? / ? ?t ? ? ? ?v ?", {Colors.begin(), Colors.end()}},
        {"R R R ? B / G B ? Y G / Y ? B R ? / B Y G ? R", {Colors.begin(), Colors.end()}},
        {"? ? R R R ? ? / ?v ? ? . ? ? s / ? ? ? ? ? ? ?", {Colors.begin(), Colors.end()}},
        {"? ? R R R ? ? / ?v ? ? . ? ? s / ? ? ? ? ? ? ?", {TileKinds::Green, TileKinds::Yellow, TileKinds::Blue}},
        {"G ? G ? / ? R R R / G ? G ?", {TileKinds::Green, TileKinds::Yellow, TileKinds::Red}},
        {"B B B ? ? / @c R ? ? ? / ? R ? ? ? / R @c ? ? ?", {TileKinds::Green, TileKinds::Red}, true},
    };
    for (const Case& each : cases) {
        const auto define = [&](std::uint32_t seed, auto how) {
            RandomSystem random(seed);
            Grid grid = ParseBoardPicture(each.Board, legend);
            // The state is set before the definer is built, so that it sees the bombs as falling
            // from the start.
            for (Cell& cell : grid.Cells()) {
                if (each.BombsFall && cell.HasSpeciality(TileSpeciality::ColorBomb))
                    grid.MutableTile(cell).Add(TileState::InTransition);
            }
            TileDefiner definer(grid, each.Colors, random);
            how(definer);
            // The next random number tells whether both ways took the same number of draws, which
            // equal boards alone would not prove. The TNT colour is read from {1, 0}, where the
            // first board has its TNT.
            return std::tuple(DrawBoardPicture(grid), grid.GetCell({1, 0})->TntKind, random.Next(1'000'000));
        };
        for (std::uint32_t seed = 1; seed <= 30; ++seed) {
            EXPECT_EQ(define(seed * 7919, [](TileDefiner& definer) { definer.BruteDefine(false); }),
                      define(seed * 7919,
                             [](TileDefiner& definer) {
                                 // The bounds make 101 rounds. Each one draws all the new tiles
                                 // again, so the last round decides the board.
                                 for (int attempt = 0; attempt <= 100; ++attempt) definer.StandardDefine();
                             }))
                << each.Board << " with " << each.Colors.size() << " colours, seed " << seed * 7919;
        }
    }
}

TEST(TileDefinition, TheKeptColoursFindTheNewTilesThatAReadOfTheWholeBoardFinds) {
    const Log::Capture log;
    const BoardLegend legend = {
        {'v', "Ivy"}, {'i', "IceCubeMod"}, {'c', "ChainMod"}, {'s', "BlinkingTile"}, {'t', "TntCount=2"}};
    // New tiles in the top row and the last column of the widest board, under ivy, ice and chains, in water, beside
    // holes and empty cells, one of them falling; a small board with a single one; and one whose level gave a cell a
    // count of TNT without its overlay, which the TNT's colour is drawn for all the same.
    const std::string_view boards[] = {
        "?^ ?^ R ?^ G ?^ B ?^ Y ?^ ? / ?v ? # ? ?i ? . ?c ? ? ? / G R ?~ B ? Y s R ? G ?",
        "R G B / G ? Y / B Y R",
        "R G B / G ?t Y / B Y R",
    };
    for (const std::string_view picture : boards) {
        for (std::uint32_t seed = 1; seed <= 10; ++seed) {
            const auto define = [&](bool keepsColors) {
                RandomSystem random(seed * 7919);
                Grid grid = ParseBoardPicture(picture, legend);
                // Only the first board is wide enough to have this cell; the other two are three
                // cells wide.
                if (grid.Width > 9) grid.MutableTile({9, 1})->Add(TileState::InTransition);
                // The overlay state goes but TntCount stays, which gives the cell with a count and
                // no overlay. The caches are refreshed afterwards, as the cells' states have
                // changed.
                for (Cell& cell : grid.Cells()) grid.RemoveState(cell, CellState::Tnt);
                grid.RefrehsAllCellsMultisizeCaches();
                SearchMatchesSystem::KeptColors kept;
                // The colours are kept from before the tiles became undefined, as a move keeps them from its sub-steps.
                BoardMask undefined;
                for (const Cell& cell : grid.Cells()) {
                    if (cell.IsTileKind(TileKinds::Undefined)) undefined.Add(cell.Coords);
                }
                // The cells are remembered in the mask before they are painted red, since nothing
                // else would tell them from real red tiles. The painting is done in both runs, so
                // that only the kept colours differ between them.
                for (const Coords coords : undefined) grid.MutableTile(coords)->Kind = TileKinds::Red;
                if (keepsColors) std::ignore = kept.Read(grid);
                for (const Coords coords : undefined) grid.MutableTile(coords)->Kind = TileKinds::Undefined;
                TileDefiner definer(grid, Colors, random, keepsColors ? &kept : nullptr);
                // What is kept was read while these tiles were red, so the definer must notice
                // that they have changed since. The mask comes from a look at each cell and serves
                // as the measure.
                EXPECT_EQ(definer.Undefined(), undefined);
                definer.BruteDefine(true);
                std::string tntColors;
                for (const Cell& cell : grid.Cells()) tntColors += QFN::ToString(cell.TntKind);
                return std::tuple(DrawBoardPicture(grid), tntColors, random.Next(1'000'000));
            };
            EXPECT_EQ(define(true), define(false)) << picture << ", seed " << seed * 7919;
        }
    }
    EXPECT_EQ(log.errors, std::vector<std::string>{}) << "the board knows where its TNT is";
}

TEST(TileDefinition, ATileUnderTntOfNoColourKeepsItsOwn) {
    const auto brute = [](TileDefiner& definer) { definer.BruteDefine(false); };
    const auto standard = [](TileDefiner& definer) { definer.StandardDefine(); };
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        // The two lambdas have different types, so std::function gives them a common one to loop
        // over. Each gets a grid of its own, as the first would leave nothing undefined for the
        // second.
        for (const auto& define : std::initializer_list<std::function<void(TileDefiner&)>>{brute, standard}) {
            Grid grid = ParseBoardPicture("? ? ? / Rt ? ? / G Y B", {{'t', "TntCount=2"}});
            RandomSystem random(seed * 7919);
            TileDefiner definer(grid, Colors, random);
            define(definer);
            EXPECT_EQ(grid.GetTile({0, 1})->Kind, TileKinds::Red) << seed;
            // The TNT has no colour yet and is given one, while the tile under it, which has a
            // kind already, must not be drawn again.
            EXPECT_TRUE(IsColored(grid.GetCell({0, 1})->TntKind)) << seed;
            EXPECT_FALSE(grid.HasAnyUndefinedTile()) << seed;
        }
    }
}

TEST(TileDefinition, LuckOrdersWhatTheBoardPromises) {
    RandomSystem random(12345);
    Grid grid = ParseBoardPicture(OpenBoard);
    // One definer serves all the rounds below: it goes on redrawing the tiles that were undefined
    // when it was built, although they have kinds after the first round.
    TileDefiner definer(grid, Colors, random);
    const auto total = [&](auto define) {
        float sum = 0;
        for (int round = 0; round < 20; ++round) {
            define();
            // The cap keeps one very rich board from outweighing the others; a sum of 20 rounds is
            // 600 at the most.
            sum += std::min(ScoreGrid(grid), 30.0f);
        }
        return sum;
    };
    const float least = total([&] { definer.MinimumDefine(); });
    const float hard = total([&] { definer.HardLuckDefine(); });
    const float plain = total([&] { definer.BruteDefine(true); });
    EXPECT_LT(least, plain);
    EXPECT_LT(hard, plain);
    // The sum is not used here. The call only repeats the check 20 times, as each lucky board must
    // offer a move that matches more than three.
    total([&] {
        definer.GoodLuckDefine(true);
        EXPECT_TRUE(std::ranges::any_of(SearchMatchesSystem::SearchForAllPossibleMoves(grid),
                                        [](const PossibleMove& move) { return move.GetLongestMatchLength() > 3; }));
    });
}

TEST(TileDefinition, AutomatchesServeTheGoalsWithinTheirBudget) {
    const GoalWeights red = {{GoalType::Red, 5}};
    const GoalWeights blueFirst = {{GoalType::Red, 5}, {GoalType::Blue, 6}};
    const GoalWeights dropItemsFirst = {{GoalType::Red, 5}, {GoalType::DropItems, 6}};
    const GoalWeights stickersFirst = {{GoalType::Red, 5}, {GoalType::Stickers, 6}};
    const GoalWeights iceFirst = {{GoalType::Red, 5}, {GoalType::IceCubes, 6}};
    // A weight for several goals together is for what serves them all at once, as a square serves the board's.
    const GoalWeights blueIceFirst = {{GoalType::Red, 5}, {GoalType::Blue | GoalType::IceCubes, 6}};
    const GoalWeights iceAndIvyFirst = {{GoalType::Red, 5}, {GoalType::IceCubes | GoalType::Ivy, 6}};
    const char* dropItemAbove = "# # # # # ! / ? G Y G Y ? / R Y G Y G B / R G Y G Y B";
    // An input gives the budget, the goal weights and whether only marked cells may be used. In
    // the first row a budget of 2 still fills one cell, because blue is no goal; in the second a
    // budget of 1 goes to blue, whose 6 beats red's 5. Ice and markers are not drawn in the
    // expected pictures.
    const std::tuple<const char*, const char*, AssistInputAutomatches, const char*> cases[] = {
        {"only for a goal", "? G ? / R Y B / R G B", {2, red}, "R G ? / R Y B / R G B"},
        {"the weightier first", "? G ? / R Y B / R G B", {1, blueFirst}, "? G B / R Y B / R G B"},
        {"no row on top", "R R ? / G Y B", {1, red}, "R R ? / G Y B"},
        {"a square for any board", "B ? / B B", {1, red}, "B B / B B"},
        {"power-ups stay apart", "? ? / R B / R B / R B", {2, blueFirst}, "? B / R B / R B / R B"},
        {"markers alone", "? G ? / R Y Bm / R G B", {2, red, true}, "? G B / R Y B / R G B"},
        {"beside a sticker", "? G ? Y / R Y B x / R G B Y", {1, stickersFirst}, "? G B Y / R Y B X / R G B Y"},
        {"through ice", "? G ? / R Y Bi / R G B", {1, iceFirst}, "? G B / R Y B / R G B"},
        {"two goals served apart", "? G ? / R Y Bi / R G B", {1, blueIceFirst}, "R G ? / R Y B / R G B"},
        {"two goals by a square", "B ? G R / B B Y R / G Y G ?", {1, iceAndIvyFirst}, "B B G R / B B Y R / G Y G ?"},
        {"on a drop item's way down",
         dropItemAbove,
         {1, dropItemsFirst},
         "# # # # # ! / ? G Y G Y B / R Y G Y G B / R G Y G Y B"},
        {"a drop item unweighed", dropItemAbove, {1, red}, "# # # # # ! / R G Y G Y ? / R Y G Y G B / R G Y G Y B"},
    };
    for (auto [name, picture, input, expected] : cases) {
        Grid grid = ParseBoardPicture(picture, {{'m', "AssistMarker"}, {'x', "Sticker"}, {'i', "IceCubeMod"}});
        RandomSystem random;
        Automatches automatches;
        automatches.PrepareAutomatches(grid, Colors, input, random);
        // Only the planned cells are filled. The rest stay undefined, which is why question marks
        // remain in the expected pictures.
        automatches.TryApplyAutomatches(grid, nullptr);
        EXPECT_EQ(DrawBoardPicture(grid), expected) << name;
    }
}

TEST(TileDefinition, TheCandidateSuitsThePlayersLead) {
    // The candidates are added from 5 down to 0, so an index is not the same as a place in the
    // list. Candidate 5 promises the most bombs, and candidate 0 is the only one without a useful
    // move.
    std::vector<GenerateGridInfo> grids;
    for (int index = 5; index >= 0; --index)
        grids.push_back({.CandidateIndex = index, .PossibleBombCount = index, .UsefulMoves = index > 0});
    const auto constants = std::make_shared<const AssistConstants>(EagerAssist(true));
    // The further behind a player who is meant to win is, the higher the candidate, from 1 at a
    // lead of 0.4 to 5 at -0.8. Without that aim the choice is 0 however bad the lead. With the
    // cool-down at 2, a lead of -0.95 gets only candidate 1.
    const std::tuple<float, bool, int, int> cases[] = {
        // The lead, the aim and the cool-down, then the choice.
        {0.4f, false, 0, 0}, {0.4f, true, 0, 1},  {-0.1f, true, 0, 2},  {-0.3f, true, 0, 3},  {-0.5f, true, 0, 4},
        {-0.8f, true, 0, 5}, {-0.8f, true, 2, 5}, {-0.95f, true, 2, 1}, {-0.8f, false, 2, 0},
    };
    for (const auto& [lead, aimsToWin, coolDown, expected] : cases) {
        AssistCounters counters{coolDown};
        // The loss value is left unset, so the win value alone is the lead.
        const AssistParams params{.WinValue = lead, .Aim = {aimsToWin}, .Constants = constants};
        EXPECT_EQ(SelectGridByAssistParams(grids, params, false, counters).CandidateIndex, expected) << lead;
        // The first choice leaves the cool-down at 1, whether it began at 0 or at 2.
        EXPECT_EQ(counters.GridHelpCoolDown, 1) << lead;
        EXPECT_EQ(SelectGridByAssistParams(grids, params, true, counters).CandidateIndex, 0);
    }
}

TEST(TileDefinition, AimingAtAWinHelps) {
    const auto tilesCleared = [](int targetWinRate) {
        int sum = 0;
        for (std::uint32_t seed = 1; seed <= 6; ++seed) {
            TestGame game(ParseBoardPicture(OpenBoard), {{GoalType::Red, 500}}, seed * 2654435761u);
            game.MovesLeft = 10;
            // The assist has to be in place before the first Play, which already draws the whole
            // board.
            game.UseAssist(EagerAssist(true), {.TargetWinRate = targetWinRate});
            // The empty Play sets the board up and costs no move. After that the test itself
            // counts down the ten moves, taking the first move found each time, so both targets
            // are played by the same simple rule.
            for (game.Play({}); game.MovesLeft > 0; --game.MovesLeft)
                game.PlayChecked(SearchMatchesSystem::ToPlayerInput(
                    SearchMatchesSystem::SearchForAllPossibleMoves(game.Board).at(0)));
            sum += game.Board.TilesSpawnedCount;
        }
        return sum;
    };
    // More tiles spawned means more tiles cleared. Six seeds are summed, so that one lucky board
    // does not settle the comparison.
    EXPECT_GT(tilesCleared(100), tilesCleared(0));
}

}  // namespace
}  // namespace QFN::Match3
