// Each rule on a small board. Positions count from the bottom left.
#include <gtest/gtest.h>

#include "match3/support/TestGame.h"

namespace QFN::Match3::RulesTests {
namespace {

using namespace Actions;
using enum GoalType;
using enum SimulationResult;

// Plays the game's rules on boards written as text and compares the board and the goals afterwards
// with what the rule promises. Most tests are tables of Rule entries given to Check, which adds a
// spare move to the picture, plays the inputs one after the other on the same game and then draws
// the board again. Pictures list their rows from the top, so the last row is y = 0. Tests that
// need settings, the log of actions or a particular result build a TestGame themselves. Letters of
// this legend stand alone or follow a tile, as in Rc for a red tile under a chain.
const BoardLegend Legend = {
    {'x', "Sticker"}, {'2', "AdjacentHp=2"},    {'1', "AdjacentHp=1"}, {'c', "ChainMod"}, {'i', "IceCubeMod"},
    {'s', "SandMod"}, {'g', "BackOne"},         {'d', "BackDouble"},   {'p', "Petal"},    {'v', "Ivy"},
    {'f', "FlagEnd"}, {'m', "ShelfMugCount=1"}, {'_', "Despawner"},    {'o', "Tornado"},  {'w', "DestructibleWalls=N"},
};

IPlayerInput Swap(int x0, int y0, int x1, int y1) { return PlayerInputSwap{{{x0, y0}, {x1, y1}}}; }
IPlayerInput Tap(int x, int y) { return PlayerInputDoubleTap{{x, y}}; }
// The shovel hits one cell without needing a match, so the tables use it as the plainest single
// hit.
IPlayerInput Shovel(int x, int y) { return PlayerInputItemShovel{{x, y}}; }

// One line of a table. The inputs share one game, so a later input finds the board as the earlier
// ones left it, with its tiles already fallen.
struct Rule {
    std::string Name;
    std::string Before;
    std::vector<IPlayerInput> Inputs;
    /// Empty where chance decides.
    std::string After;
    /// What the inputs must take off these goals.
    std::vector<GoalState::Entry> Collected{};
    /// The meaning of 'X'.
    std::string Piece{};
};

/// Adds a walled-off power-up below the picture, so that no board under test is reshuffled for want of a move.
Grid WithSpareMove(const std::string& picture, const std::string& piece) {
    BoardLegend legend = Legend;
    legend['X'] = piece;
    Grid board = ParseBoardPicture(picture, legend);
    // The picture's own size would leave no place for a cell at column 10, row 10. The widest
    // picture played this way has columns 0 to 9, so the extra cell touches none of its cells.
    board.Width = board.Height = MaxBoardSide;
    // A bomb can be set off where it stands, so it counts as a move even when the picture has
    // none.
    board.AddTile(board.CreateCell({10, 10}), Tile(board.NextTileId(), TileAsset::Bomb, {}, TileKinds::None));
    return board;
}

std::string Draw(Grid board, const std::string& like) {
    // The expected picture is read only for its width and height, so its letters need no real
    // meaning here. Cutting the board to that size leaves the spare bomb out of the drawing. The
    // board is passed by value, so the game keeps its full size.
    const Grid shape = ParseBoardPicture(like, {{'x', ""}, {'X', ""}, {'o', ""}});
    board.Width = shape.Width;
    board.Height = shape.Height;
    return DrawBoardPicture(board, {{'x', "Sticker"}, {'o', "Tornado"}});
}

void Check(const std::vector<Rule>& rules) {
    constexpr int Plenty = 99;
    for (const Rule& rule : rules) {
        SCOPED_TRACE(rule.Name);
        // No picture holds a white tile, so this goal stays open and the game cannot be won before
        // the checks.
        GoalState goals{{White, Plenty}};
        // The collected goals are set far above what a rule can take off them, so none is reached
        // and the count is exact. A goal that must stay untouched is listed with 0. A negative
        // count means that the move added to the goal, as when sand grows.
        for (const auto& [goal, count] : rule.Collected) goals.Put(goal, Plenty);
        TestGame game(WithSpareMove(rule.Before, rule.Piece), goals);
        // Only a refused input fails here; a rule may end in any other result.
        for (const IPlayerInput& input : rule.Inputs) EXPECT_NE(game.PlayChecked(input).Result, Fail);
        if (!rule.After.empty()) EXPECT_EQ(Draw(game.Board, rule.After), rule.After);
        for (const auto& [goal, count] : rule.Collected)
            EXPECT_EQ(game.Goals.GetAchievedGoalCount(goal), count) << ToString(goal);
    }
}

std::vector<IPlayerInput> Times(int count, IPlayerInput input) { return std::vector(count, input); }

// In "three" the swap completes the red middle row. Both stickers beside it go too, then B and the
// right G fall to the bottom row and Y lands on the swapped G. The shape chooses the power-up:
// four in a row make a column breaker, four in a column a row breaker, a corner a bomb, a square a
// propeller and five a colour bomb. It appears where the swapped tile landed and then falls, which
// is why the row breaker ends one row lower. In "five absorbs a crossing line" five reds of the
// row and two above it make the 7.
TEST(Rules, MatchesMakePowerUps) {
    Check({
        {"three", "B Y G / R G R / x R x", {Swap(1, 0, 1, 1)}, ". . . / . Y . / B G G", {}},
        {"four in a row", "R R G R / # # R #", {Swap(2, 0, 2, 1)}, ". . | . / # # G #", {{Red, 4}}},
        {"four in a column", "R # / R # / G R / R #", {Swap(1, 1, 0, 1)}, ". # / . # / . G / - #", {{Red, 4}}},
        {"corner", "# R # # / # R # # / R G R R", {Swap(0, 0, 1, 0)}, "# . # # / # . # # / G * . .", {{Red, 5}}},
        {"square", "R R # / R G R", {Swap(2, 0, 1, 0)}, ". . # / . % G", {{Red, 4}}},
        {"five", "R R G R R / # # R # #", {Swap(2, 0, 2, 1)}, ". . @ . . / # # G # #", {{Red, 5}}},
        {"five absorbs a crossing line",
         "# # R # # / # # R # # / R R G R R / # # R # #",
         {Swap(2, 0, 2, 1)},
         "# # . # # / # # . # # / . . @ . . / # # G # #",
         {{Red, 7}}},
        {"cascade",
         "G # # / R # # / R # # / G R G",
         {Swap(0, 0, 1, 0)},
         ". # # / . # # / . # # / . . .",
         {{Red, 3}, {Green, 3}}},
        {"into an empty cell", "R R . R", {Swap(3, 0, 2, 0)}, ". . . .", {{Red, 3}}},
    });
}

// A bomb reaches two cells each way: from the corner it clears columns and rows 0 to 2, and
// swapped to column 1 it stops at column 3. The row breaker passes the hole and still hits the
// sticker behind it. The propeller's picture is left out because its target is not fixed, but the
// tiles on both sides of it always go and the blue one two cells off does not.
TEST(Rules, SinglePowerUps) {
    Check({
        {"row breaker flies over holes", "x x x x / x - # x", {Tap(1, 0)}, "x x x x / . . # .", {{Stickers, 2}}},
        {"column breaker", "x x / x x / | x", {Tap(0, 0)}, ". x / . x / . x"},
        {"bomb", "x x x x / x x x x / x x x x / * x x x", {Tap(0, 0)}, "x x x x / . . . x / . . . x / . . . x"},
        {"swapped bomb goes off where it lands", "* R x x x", {Swap(0, 0, 1, 0)}, ". . . . x", {{Red, 1}}},
        {"colour bomb takes the commonest colour", "@ G R B R", {Tap(0, 0)}, ". G . B .", {{Red, 2}}},
        {"colour bomb takes its partner's colour", "@ G R B R G x", {Swap(0, 0, 1, 0)}, ". . R B R . .", {{Green, 2}}},
        {"propeller", "R % G B x2", {Tap(1, 0)}, "", {{Red, 1}, {Green, 1}, {Blue, 0}}},
        {"chain reaction", "x x x / - x |", {Tap(0, 0)}, "x x . / . . ."},
        {"blasts pass a colour bomb", "- @g R", {Tap(0, 0)}, ". @ .", {{Backgrounds, 1}}},
    });
}

// The blast is centred on the second cell of the swap. Two bombs meeting at column 1 reach four
// cells each way, so column 5 goes and column 6 stays. A line breaker with a bomb at the corner
// clears rows and columns 0 and 1, the part of a cross three wide that lies on the board. The
// propeller with the bomb has to find its drop: the stickers fill columns 5 to 9, and only a drop
// on column 7 reaches them all.
TEST(Rules, Combinations) {
    Check({
        {"two line breakers", "x x x / - | x / x x x", {Swap(0, 1, 1, 1)}, "x . x / . . . / x . x"},
        {"line breaker and bomb",
         "x x x x / x x x x / x x x x / * - x x",
         {Swap(1, 0, 0, 0)},
         ". . x x / . . x x / . . . . / . . . ."},
        {"two bombs", "* * x x x x x", {Swap(0, 0, 1, 0)}, ". . . . . . x"},
        {"two colour bombs", "@ @ R x2 .g", {Swap(0, 0, 1, 0)}, ". . . x .", {{Red, 1}, {Backgrounds, 1}}},
        {"colour bomb and bomb", "@ * x x x x x x R x", {Swap(0, 0, 1, 0)}, ". . . x x x . . . .", {{Red, 1}}},
        {"colour bomb and line breaker", "@ - R G R", {Swap(0, 0, 1, 0)}, ". . . . .", {{Red, 2}}},
        {"colour bomb and propeller", "@ % R G R x2 x2", {Swap(0, 0, 1, 0)}, "", {{Red, 2}}},
        {"two propellers", "% % R G B X", {Swap(0, 0, 1, 0)}, ". . . G B .", {{Stickers, 1}}, "Sticker AdjacentHp=3"},
        {"propeller carries a row breaker",
         "x x x x / # # # # / % - # #",
         {Swap(0, 0, 1, 0)},
         ". . . . / # # # # / . . # #"},
        {"propeller carries a bomb", "% * # # # x x x x x", {Swap(0, 0, 1, 0)}, ". . # # # . . . . ."},
    });
}

TEST(Rules, AColourBombsLightningKeepsTheTuningOfItsBolts) {
    TestGame game(WithSpareMove("@ * R x R", ""), {{White, 99}});
    // A reference into the game's own parameters, so the changes below are what the simulation
    // reads.
    BoltBoosterComboAnimSettings& tuning = game.Params.Settings.BoltBoosterCombine;
    // The default curve is checked first, so that the changed one, with its third key, cannot
    // match by being the default.
    EXPECT_EQ(tuning.lightningsSpawnRatioOverTime, (CurveKeys{{0, 0}, {1, 1}}));
    tuning.lightningsSpawnRatioOverTime = {{0, 0}, {0.25f, 0.8f}, {1, 1}};
    tuning.lightningsWidth = 0.7f;
    const GameSimulation log = game.PlayChecked(Swap(0, 0, 1, 0));
    const auto bolts = log.All<ActionSpawnLightningBoltsFromPoint>();
    // This stops the test when there is no bolt action, since the next lines read the first one.
    ASSERT_EQ(bolts.size(), 1u);
    EXPECT_EQ(bolts[0]->SpawnCurve, tuning.lightningsSpawnRatioOverTime);
    EXPECT_FLOAT_EQ(bolts[0]->WidthMlt, 0.7f);
}

// The shared match swaps R and G, so that reds fill columns 1 to 3 and the green stays at column
// 0. A chained red counts for the match but only loses its chain, which gives two reds and one
// chain. A chain beside the match is not touched, while ice and sand are. In the corner case the
// lower sticker touches two of the cleared reds: with two hit points it would be gone if both
// counted, and it is still drawn.
TEST(Rules, Covers) {
    const IPlayerInput match = Swap(0, 0, 1, 0);
    Check({
        {"a chain takes the match", "R G R Rc", {match}, "G . . R", {{Chains, 1}, {Red, 2}}},
        {"a chain ignores a match beside it", "R G R R Bc", {match}, "G . . . B", {{Chains, 0}}},
        {"ice breaks beside a match", "R G R R Bi", {match}, "G . . . B", {{IceCubes, 1}}},
        {"sand goes, and then does not grow", "R G R R Bs Ys", {match}, "G . . . B Y", {{Sand, 1}}},
        {"sand grows", "R G R R # Bs Y", {match}, "", {{Sand, -1}}},
        {"a vase frees its bag", "X", Times(2, Shovel(0, 0)), ".", {{Vase, 1}, {MoneyBag, 1}}, "MoneyBag VaseMod"},
        {"a sticker beside two tiles of a corner takes one hit",
         "# R x2 # / # R x2 # / R G R R",
         {match},
         "# . x # / # . x # / G * . ."},
    });
}

// Cell layers take hits in an order, and a layer on top spares what is below: the chain keeps the
// grass, ivy its tile and TNT the tile it covers. Goals count a layer when its last step goes, so
// double grass under one match adds nothing, and two walls of one cell that go together count
// once. Whether a wall still holds shows in the red above it, which falls as soon as the wall is
// gone. A red TNT of count 3 is used up by one match of three, after which the shovel can reach
// the blue tile.
TEST(Rules, CellLayers) {
    const IPlayerInput match = Swap(0, 0, 1, 0);
    Check({
        {"grass and petals under a match", "Rg Gg Rd Rp .g", {match}, "", {{Backgrounds, 1}, {Petal, 1}}},
        {"double grass", ".d", Times(2, Shovel(0, 0)), "", {{Backgrounds, 1}}},
        {"grass is safe under a chain", "Rcg", {Shovel(0, 0)}, "R", {{Backgrounds, 0}}},
        {"a matched tile passes its hit on to its cell's wall", "R G Rw R", {match}, "", {{DestructibleWall, 1}}},
        {"ivy shields its tile", "R G R R Bv", {match}, "G . . . B", {{Ivy, 1}, {Blue, 0}}},
        {"thick ivy goes at once and counts", "BX", {Shovel(0, 0)}, "B", {{Ivy, 1}}, "IvyCount=2"},
        {"a thick wall holds", "R / .X", {Shovel(0, 0)}, "R / .", {{DestructibleWall, 0}}, "DestructibleWalls=N:2"},
        {"two last walls count once",
         "R / .X",
         {Shovel(0, 0)},
         ". / R",
         {{DestructibleWall, 1}},
         "DestructibleWalls=N,E"},
        {"a wall's last step",
         "R / .X",
         Times(2, Shovel(0, 0)),
         ". / R",
         {{DestructibleWall, 1}},
         "DestructibleWalls=N:2"},
        {"TNT counts its colour and goes off",
         "R G R R # BX",
         {match, Shovel(5, 0)},
         "G . . . # .",
         {{Tnt, 1}},
         "TntCount=3 TntKind=Red"},
        {"TNT shields what it covers", "- BX", {Tap(0, 0)}, ". B", {{Tnt, 0}}, "TntCount=3 TntKind=Red"},
        {"TNT counts grass", ".g # .X", {Shovel(0, 0)}, "", {{Tnt, 1}}, "TntCount=1 TntTarget=Grass"},
    });
}

// PlayerInputNone plays a turn without a move, so only falling changes the board. An empty cell is
// filled from straight above first and by a slide from the side only when nothing can come from
// there. In "slides alternate" the red goes right and the green after it goes left. A drop item
// over a blocker is the exception and slides in before the tile above the gap falls. When a wall
// under that tile holds it, the neighbour slides in at once.
TEST(Rules, Gravity) {
    Check({
        {"over a hole", "R / # / x", {Shovel(0, 0)}, ". / # / R"},
        {"over water", "R / .~ / x", {Shovel(0, 0)}, ". / . / R"},
        {"slides round a blocker", "R x / x x", {Shovel(1, 0)}, ". x / x R"},
        {"the column above comes first", "R G / x x", {Shovel(1, 0)}, "R . / x G"},
        {"slides alternate", "# G # / # R # / . x .", {PlayerInputNone{}}, "# . # / # . # / G x R"},
        {"a wall holds", "RX / x", {Shovel(0, 0)}, "R / .", {}, "Walls=S"},
        {"a corner of walls stops a slide", "RX x / x x", {Shovel(1, 0)}, "R x / x .", {}, "Walls=S,E"},
        {"a drop item leaves at the bottom", "! / x_", {Shovel(0, 0)}, ". / .", {{DropItems, 1}}},
        {"one wall of a corner lets a tile slide", "RX x / x x", {Shovel(1, 0)}, ". x / x R", {}, "Walls=S"},
        {"a drop item at a dead end slides first", "! R / x .", {PlayerInputNone{}}, ". R / x !"},
        {"a plain tile at a dead end waits for the column", "G R / x .", {PlayerInputNone{}}, "G . / x R"},
        // A tile gives way only to a tile beside it that can fall.
        {"no way given to a walled tile", "R GX / x .", {PlayerInputNone{}}, ". G / x R", {}, "Walls=S"},
        {"nor to one an unseen wall holds", "R GX / x .", {PlayerInputNone{}}, ". G / x R", {}, "InvisibleWalls=S"},
        {"nor to one on a wall that breaks", "R GX / x .", {PlayerInputNone{}}, ". G / x R", {}, "DestructibleWalls=S"},
    });
}

// The same piece is tried with a match, a shovel or a blast to show which hits it takes. Pieces
// that never die are drawn again after their hits while the goal goes on counting. The mole falls
// to two hits in a row, but a match behind the hole, out of its reach, lets it recover, so the
// third input finds it whole and the goal stays at 0. The flower pot counts itself and puts three
// petals on the board, hence the -3.
TEST(Rules, SmallBlockers) {
    const IPlayerInput match = Swap(0, 0, 1, 0);
    const IPlayerInput hit = Shovel(0, 0);
    Check({
        {"sticker", "x2", Times(2, hit), ".", {{Stickers, 1}}},
        {"litter", "R G R R X", {match}, "G . . . .", {{Litters, 1}}, "Litter"},
        {"a pinata ignores matches", "R G R R X", {match}, "G . . . X", {{Pinata, 0}}, "Pinata"},
        {"a pinata bursts in a blast", "- X", {Tap(0, 0)}, ". .", {{Pinata, 1}}, "Pinata"},
        {"a crate of the match's colour", "R G R R XR", {match}, "G . . . .", {{ColorCrate, 1}}, "ColorCrate"},
        {"a crate of another colour", "R G R R XB", {match}, "G . . . X", {{ColorCrate, 0}}, "ColorCrate"},
        {"watermelon", "X2", Times(2, hit), ".", {{Watermelon, 1}}, "Watermelon"},
        {"penguin", "R G R R X", {match}, "G . . . .", {{Penguin, 1}}, "Penguin"},
        {"a blinking tile takes only blasts", "- X", {Shovel(1, 0), Tap(0, 0)}, ". .", {}, "BlinkingTile"},
        {"an egg hatches onto a plain tile", "X R", {hit, Shovel(1, 0)}, "", {{Egg, 2}}, "Egg"},
        {"a hen gives three chickens, counted when they cannot land", "X1c", Times(3, hit), ".", {{Chicken, 3}}, "Hen"},
        {"a monkey throws a banana a hit", "X", Times(2, hit), "X", {{Banana, 2}}, "Monkey"},
        {"a hive never dies", "X", Times(4, hit), "X", {{Bee, 4}}, "Hive"},
        {"a sheep gives wool for each hit", "X", Times(3, hit), ".", {{Sheep, 3}}, "Sheep"},
        {"a skunk sprays the best target", "X R x", {hit}, "X R .", {{Skunk, 0}}, "Skunk"},
        {"magic hat", "X", Times(2, hit), "X", {{MagicHat, 2}}, "MagicHat"},
        {"a mole takes two hits", "X", Times(2, hit), ".", {{Mole, 1}}, "Mole"},
        {"a mole heals after a move that spares it",
         "R G R R # X",
         {Shovel(5, 0), match, Shovel(5, 0)},
         "G . . . # X",
         {{Mole, 0}},
         "Mole"},
        {"a flower pot scatters petals",
         ". X . .",
         Times(2, Shovel(1, 0)),
         ". . . .",
         {{FlowerPot, 1}, {Petal, -3}},
         "FlowerPot"},
        {"scarab", "X", Times(2, hit), "X", {{GoldenScarab, 1}}, "GoldenScarab"},
        {"an animal with no frame left is free", "X", {hit}, ".", {{Animal, 1}}, "Frame AnimalMod"},
        {"an animal slips back into a frame that held", "X2", {hit}, "X", {{Animal, 0}}, "Frame AnimalMod"},
    });
}

TEST(Rules, LargeBlockers) {
    // A large piece is drawn only at its lower left cell, so the other cells it covers look empty
    // in both pictures.
    const std::string block = ". . / X .";
    const std::string gone = ". . / . .";
    // The holes keep the match in the lower row, and the red at column 3 lies right beside the
    // piece at column 4.
    const std::string besideRed = "# # # # . . / R G R R X .";
    // Aims at the corner opposite the main cell, so a hit on any covered cell has to find the
    // whole piece.
    const IPlayerInput hit = Shovel(1, 1);
    const IPlayerInput match = Swap(0, 0, 1, 0);
    // The number of hits tells what the first one does: six hits on the pins count 5, because the
    // first only opens the curtain. Grass that a bush spreads counts against the goal: six new
    // cells give -6, and with one cell already grass and one water it is -4. A bomb that covers
    // several cells of a safe with two hit points hits it once, so it stays. After its first hit
    // the jellyfish is no longer red, so the red match beside it adds nothing and the count is 1.
    Check({
        {"squids", block, Times(4, hit), gone, {{Squid, 4}}, "Squid"},
        {"one big squid", block, Times(4, hit), gone, {{Squid, 1}}, "Squid SquidsCount=1 AdjacentHp=4"},
        {"a toad stays", block, Times(3, hit), block, {{Toad, 3}}, "Toad"},
        {"the first hit opens the pins' curtain", block, Times(6, hit), block, {{BowlingPin, 5}}, "Bowling"},
        {"bowling", block, Times(7, hit), gone, {{BowlingPin, 6}}, "Bowling"},
        {"a bush spreads grass",
         ". . . . / X . . .",
         Times(5, hit),
         ". . . . / . . . .",
         {{Bush, 1}, {Backgrounds, -6}},
         "Bush"},
        {"a bush grows no grass on grass or water",
         ". . . . / X .g .~ .",
         Times(5, hit),
         "",
         {{Bush, 1}, {Backgrounds, -4}},
         "Bush"},
        {"soda of the match's colour", besideRed, {match}, "", {{SodaBottle, 1}}, "Soda SodaColors=Blue,Red,Blue,Blue"},
        {"soda of other colours", besideRed, {match}, "", {{SodaBottle, 0}}, "Soda Blue"},
        {"soda", block, Times(4, hit), gone, {{SodaBottle, 4}}, "Soda"},
        {"a safe ignores matches", "# # # # . . / R G R R X1 .", {match}, "", {{Safe, 0}}, "Safe"},
        {"safe", block, Times(5, hit), gone, {{Safe, 1}}, "Safe"},
        {"a bomb hits a piece once", "# . . / * X2 .", {Tap(0, 0)}, "# . . / . X .", {{Safe, 0}}, "Safe"},
        {"dynamite sweeps the board",
         ". . # # / X . # x",
         Times(8, hit),
         ". . # # / . . # .",
         {{DynamiteStick, 8}, {Stickers, 1}},
         "DynamiteBox"},
        {"a giant pinata drops four", block, Times(3, hit), "X X / X X", {{GiantPinata, 1}}, "GiantPinata"},
        {"jellyfish", block, Times(7, hit), gone, {{JellyFish, 7}}, "JellyFish"},
        {"a jellyfish changes colour", besideRed, {Shovel(4, 0), match}, "", {{JellyFish, 1}}, "JellyFish Red"},
        {"an ice bar shrinks", "# # R / X . .", Times(2, Shovel(0, 0)), "# # . / X . R", {{IceBar, 0}}, "IceBar"},
        {"metal bar", "X . .", Times(3, Shovel(0, 0)), ". . .", {{MetalBar, 1}}, "MetalBar"},
        {"a shelf gives each mug once", "Xm .m .m", {Shovel(1, 0), Shovel(1, 0)}, "X . .", {{ShelfMug, 1}}, "Shelf"},
        {"a rocket clears a shelf", "- Xm .m .m", {Tap(0, 0)}, ". . . .", {{ShelfMug, 3}}, "Shelf"},
        {"a gondola sails", "X~ .~ .~ .~ .~f", {Shovel(0, 0)}, ". X . . .", {{Gondola, 0}}, "Gondola"},
        {"a gondola arrives", "X~ .~ .~ .~f", {Shovel(0, 0), Shovel(1, 0)}, ". . . .", {{Gondola, 1}}, "Gondola"},
        {"a gondola waits for a blocker", "X~ .~ x~ .~f", {Shovel(0, 0)}, "X . x .", {}, "Gondola"},
        {"a tuk-tuk fills up and clears its row",
         "X . x2 Bcg / R G R R",
         {Swap(0, 0, 1, 0)},
         ". . . . / G . . .",
         {{TukTuk, 1}, {Stickers, 1}, {Blue, 1}},
         "TukTuk Red TukTukCount=3"},
        {"a tuk-tuk breaks a wall where no tile stands",
         "R G R R x / X . .w . .",
         {Swap(0, 1, 1, 1)},
         ". . . . . / G . . . .",
         {{DestructibleWall, 1}},
         "TukTuk Red TukTukCount=3"},
    });
}

TEST(Rules, ATileStopsGoingRoundARingOfTeleports) {
    const BoardLegend ring = {{'a', "TeleportStart=1 TeleportEnd=2"}, {'b', "TeleportStart=2 TeleportEnd=1"}};
    TestGame game(ParseBoardPicture("Ra .b", ring), {{White, 1}});
    const GameSimulation log = game.PlayChecked(PlayerInputNone{});
    // Each end of the ring leads to the other, so the tile would travel for ever without a limit.
    // Eight is even, which brings the tile back to the cell it started from.
    EXPECT_EQ(log.All<ActionTeleport>().size(), 8u);
    EXPECT_EQ(DrawBoardPicture(game.Board), "R .");
}

// Items act without a match: the three creators turn a plain tile into a power-up that stays, and
// the wind swaps tiles that are not neighbours. The balloon and the rain leave the colour bomb and
// the sticker alone. Light rain takes two of the four reds, though 0.3 of four is only 1.2; which
// two is left to chance, so no picture is given.
TEST(Rules, BoosterItems) {
    Check({
        {"shovel", "R G", {Shovel(0, 0)}, ". G", {{Red, 1}}},
        {"row breaker", "R G", {PlayerInputItemCreateLineBreaker{{0, 0}, SimplifiedDirections::Horizontal}}, "- G"},
        {"column breaker", "R G", {PlayerInputItemCreateLineBreaker{{0, 0}, SimplifiedDirections::Vertical}}, "| G"},
        {"bomb", "R G", {PlayerInputItemCreateBomb{{1, 0}}}, "R *"},
        {"colour bomb", "R G", {PlayerInputItemCreateColorBomb{{1, 0}}}, "R @"},
        {"wind", "R G B", {PlayerInputItemWind{{0, 0}, {2, 0}}}, "B G R"},
        {"a balloon hits the few cells there are", "R @ G", {PlayerInputItemBallon{{0, 0}}}, ". @ ."},
        {"rain", "R R G R R x", {PlayerInputItemRain{1.0f}}, ". . . . . x", {{Red, 4}}},
        {"light rain", "R # R # R # R", {PlayerInputItemRain{0.3f}}, "", {{Red, 2}}},
    });
}

TEST(Rules, RefusedInputsChangeNothing) {
    // Check demands that inputs are accepted, so these are played directly. In order, the swaps
    // fail for want of a match, for a chain, for a wall between the cells, for distance, for
    // naming one cell twice, for leaving the board and for an empty partner. The taps fail on a
    // plain tile, under ice, under ivy and for a colour bomb with no colour to take. The items
    // fail outside the board, on a sticker, with nothing to hit, on a drop item and where no
    // shuffle could give a move.
    const std::pair<std::string, IPlayerInput> refused[] = {
        {"R G B", Swap(0, 0, 1, 0)},
        {"Rc G R R", Swap(0, 0, 1, 0)},
        {"RX G R R", Swap(0, 0, 1, 0)},
        {"R B G R R", Swap(0, 0, 2, 0)},
        {"* R", Swap(0, 0, 0, 0)},
        {"R", Swap(0, 0, -1, 0)},
        {"@ .", Swap(0, 0, 1, 0)},
        {"R", Tap(0, 0)},
        {"*i", Tap(0, 0)},
        {"*v", Tap(0, 0)},
        {"@ x", Tap(0, 0)},
        {"R", Shovel(5, 5)},
        {"x", PlayerInputItemCreateBomb{{0, 0}}},
        {".", PlayerInputItemBallon{{0, 0}}},
        {"! R", PlayerInputItemWind{{0, 0}, {1, 0}}},
        {"R G", PlayerInputItemReshuffle{}},
    };
    for (const auto& [picture, input] : refused) {
        BoardLegend legend = Legend;
        // Here X is a wall on the right side of the cell, between the two tiles of the swap.
        legend['X'] = "Walls=E";
        TestGame game(ParseBoardPicture(picture, legend), {{White, 1}});
        EXPECT_EQ(game.PlayChecked(input).Result, Fail) << picture;
    }
}

TEST(Rules, Outcomes) {
    struct Case {
        std::string Picture;
        int RedWanted;
        SimulationResult Result;
    };
    // The swap takes three reds, so a goal of 3 is won and a goal of 9 stays open. What is left
    // then decides: a bomb or colour bomb is still a move, while a lone green tile cannot even be
    // shuffled into one. A win comes before a ticking tile that runs out, and so does the loss for
    // want of a move: the ticking loss shows only where the bomb leaves a move.
    const Case cases[] = {
        {"R G R R # *", 9, Success},
        {"R G R R", 9, SuccessShuffleLose},
        {"R G R R", 3, SuccessWin},
        {"R G R R Bt *", 9, SuccessTickingBombLose},
        {"R G R R Bt", 9, SuccessShuffleLose},
        {"R G R R xt", 3, SuccessWin},
        {"R G R R # xt", 3, SuccessWin},
        {"R G R R # @", 9, Success},
    };
    for (const auto& [picture, wanted, result] : cases) {
        TestGame game(ParseBoardPicture(picture, {{'t', "TickingCount=1"}, {'x', "Sticker"}}), {{Red, wanted}});
        // No moves are left, yet the first case still ends in Success: the result does not report
        // that the moves are used up.
        game.MovesLeft = 0;
        EXPECT_EQ(game.PlayChecked(Swap(0, 0, 1, 0)).Result, result) << picture;
    }
}

TEST(Rules, AStuckBoardIsShuffledBeforeItsCompleteGoalsWin) {
    // The tiles that fall after the reds leave three greens and no move, which a shuffle can give.
    TestGame game(ParseBoardPicture("G Y G P / R G R R"), {{Red, 3}});
    game.MovesLeft = 0;
    const GameSimulation log = game.PlayChecked(Swap(0, 0, 1, 0));
    EXPECT_EQ(log.Result, SuccessWin);
    EXPECT_EQ(log.ShuffleCount, 1);
    const auto steps = log.GetAllSimulationSteps();
    // The record type is passed as an argument, since a template parameter of a lambda cannot be
    // named in a plain call. Both calls return positions in the same list of steps, so they can be
    // compared for order.
    const auto first = [&]<class Record>(std::type_identity<Record>) {
        return std::ranges::find_if(steps, [](const LoggedAction& action) { return action.Is<Record>(); });
    };
    const auto shuffle = first(std::type_identity<ActionShuffle>{});
    // The position must be a real one before the comparison means anything; that the game was won
    // is checked by the result above.
    ASSERT_NE(shuffle, steps.end());
    EXPECT_LT(shuffle, first(std::type_identity<ActionVictory>{}));
}

TEST(Rules, TheEndGameSpendsEveryMoveAndPowerUp) {
    // The swap takes three reds of the bottom row, which meets the goal in one move and starts the
    // end game with a bomb and a colour bomb still on the board.
    TestGame game(ParseBoardPicture("B^ Y^ B^ Y^ P^ / Y B Y B @ / * P B Y P / R G R R B"), {{Red, 3}});
    game.Params.SuperBoostAllowed = game.Goals.RaceEvent.IsCollectEvent = true;
    const GameSimulation log = game.PlayChecked(Swap(0, 0, 1, 0));
    EXPECT_EQ(log.Result, SuccessWin);
    EXPECT_EQ(log.All<ActionVictory>().at(0)->RemainingMoves, 3);
    EXPECT_EQ(log.All<ActionUseSuperBoost>().size(), 1);
    // One comet for each of the three moves that the victory reports as remaining.
    EXPECT_EQ(log.All<ActionComet>().size(), 3);
    EXPECT_GE(game.Goals.RaceEvent.Score, 15);
    EXPECT_FALSE(game.Board.IsAnyTile([](const Tile& tile) { return tile.IsBoost(); }));
}

TEST(Rules, GoalsThatAreReachedClearOrEmptyTheirSources) {
    // Puts two pieces of a kind on the board, hits the left one once to reach the goal of 1 and
    // returns the tile at the right one, which was never hit. The white goal stays open, so the
    // change comes from the one goal reached and not from a win. The tile is returned by value
    // because the game ends with the call.
    const auto afterOneHit = [](const std::string& piece, GoalType goal) {
        TestGame game(WithSpareMove(". . . . / X . X .", piece), {{White, 1}, {goal, 1}});
        game.PlayChecked(Shovel(0, 0));
        return game.Board.GetCell({2, 0})->Tile;
    };
    EXPECT_FALSE(afterOneHit("Toad", Toad));
    EXPECT_FALSE(afterOneHit("GoldenScarab AdjacentHp=1", GoldenScarab));
    // Hats and hives stay on the board but are empty, while the toad and the scarab above are
    // removed.
    EXPECT_TRUE(afterOneHit("MagicHat", MagicHat).value().IsMagicHatEmpty());
    EXPECT_TRUE(afterOneHit("Hive", Bee).value().IsBeehiveEmpty());
}

TEST(Rules, AJellyFishKeepsTheLevelsOnlyColour) {
    TestGame game(WithSpareMove(". . / X .", "JellyFish Red"), {{JellyFish, 7}});
    // A hit makes the jellyfish choose another colour, and with red as the only kind in the level
    // it has to stay red.
    game.Params.UsedKinds = {TileKinds::Red};
    game.PlayChecked(Shovel(0, 0));
    EXPECT_EQ(game.Board.GetTile({0, 0})->GetParam(TileParamEnum::JellyFishColor), int(TileKinds::Red));
}

TEST(Rules, ATornadoJumpsWithMovesButNotWithItems) {
    TestGame game(WithSpareMove("- # # # / # # # # / o # B Y", ""), {{White, 1}});
    // A shovel is an item, so the tornado must stay where it is.
    game.PlayChecked(Shovel(3, 0));
    EXPECT_TRUE(game.Board.HasSpecAt({0, 0}, TileSpeciality::Tornado));
    // The row breaker clears row 2, out of reach of the tornado in row 0. That the tornado is gone
    // from its cell is therefore its own jump, which leaves the cell cracked.
    game.PlayChecked(Tap(0, 2));
    EXPECT_FALSE(game.Board.GetTile({0, 0}));
    EXPECT_TRUE(game.Board.GetCell({0, 0})->Is(CellState::IsCracked));
}

TEST(Rules, ADropItemsWayLeadsRoundBlockersAndThroughTeleports) {
    const BoardLegend legend{{'a', "TeleportStart=0"}, {'b', "TeleportEnd=0"}, {'x', "Sticker"}};
    const TestGame game(ParseBoardPicture("! G # Bb / x Ra # Y", legend), {{DropItems, 1}});
    std::string way;
    for (const Coords coords : game.Goals.CalculateGoalRelatedCoords(game.Board)) way += coords.ToString();
    // The sticker blocks the fall from [0,1], so the item slides to [1,0], goes through the
    // teleport to [3,1] and drops to [3,0]. The cells are listed row by row from the bottom and
    // not in the order of travel; [1,1] is not on the way.
    EXPECT_EQ(way, "[1,0][3,0][0,1][3,1]");
}

TEST(Rules, ATileStopsAfterEightTeleports) {
    const BoardLegend legend{{'a', "TeleportStart=0"}, {'b', "TeleportEnd=0"}};
    // The exit lies right above the entrance, so the tile falls back in after each teleport, and
    // only the limit ends it. The bomb leaves the board a move.
    TestGame game(ParseBoardPicture(".b # / Ra *", legend), {{White, 1}});
    EXPECT_EQ(game.PlayChecked(PlayerInputNone{}).All<ActionTeleport>().size(), 8);
}

TEST(Rules, PendingBoostersWaitForTheirMoveAndTakeTheCellsThereAre) {
    TestGame game(ParseBoardPicture("R G R R # | # |"), {{White, 1}});
    // With the limit equal to the moves left, no move counts as made yet.
    game.Params.TurnsLimit = game.MovesLeft;
    game.Params.PendingBoosters = {{"bomb", "lightningstrike"}, 2};
    EXPECT_TRUE(game.PlayChecked(Tap(5, 0)).PlacedBoosters.empty());
    // The move is counted off by hand between the two plays, so the second play sees that one has
    // been made.
    --game.MovesLeft;
    const GameSimulation log = game.PlayChecked(Swap(0, 0, 1, 0));
    ASSERT_EQ(log.PlacedBoosters.size(), 1);
    EXPECT_EQ(log.PlacedBoosters[0].Name, "lightningstrike");
    // The match leaves the green as the only plain tile, so just one of the two boosters finds a
    // cell. The column breaker at column 7 is not replaced.
    EXPECT_EQ(DrawBoardPicture(game.Board), "@ . . . # . # |");
}

}  // namespace
}  // namespace QFN::Match3::RulesTests
