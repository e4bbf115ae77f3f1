/*
 * Makes random boards, goals and inputs for games that are played to shake out the rules. A board
 * is first a sparse map from coordinates to words; the cells left out become plain coloured tiles
 * when it is written as a picture and parsed. Placing comes before building, and what is placed
 * first keeps its cells. All chance is drawn from the generator passed in, which each call moves
 * on.
 */
#include "match3/support/RandomGames.h"

#include "match3/engine/SearchMatchesSystem.h"
#include "match3/model/BoardPicture.h"

namespace QFN::Match3 {
namespace {

// Both coordinates run from 0 to 8. Row 8 is the top one with the spawners, and row 0 the bottom
// one with the despawners.
constexpr int Side = 9;

const std::vector<std::string> SmallPieces = {"RowBreaker",
                                              "ColumnBreaker",
                                              "Bomb",
                                              "ColorBomb",
                                              "Propeller",
                                              "DropItem",
                                              "Sticker AdjacentHp=2",
                                              "Litter",
                                              "Pinata",
                                              "Tornado",
                                              "Sand",
                                              "Frame AnimalMod",
                                              "Frame AdjacentHp=2",
                                              "ColorCrate Blue",
                                              "Watermelon",
                                              "MoneyBag VaseMod",
                                              "Penguin",
                                              "Egg EggLayerCount=2",
                                              "Sheep",
                                              "Monkey",
                                              "Skunk RestoresCount=3",
                                              "Hen",
                                              "Hive",
                                              "Mole",
                                              "MagicHat",
                                              "FlowerPot",
                                              "GoldenScarab",
                                              "BlinkingTile",
                                              "Red ChainLayerCount=2",
                                              "Blue IceCubeMod",
                                              "Green SandMod",
                                              "Yellow TickingCount=60",
                                              "Bomb IceCubeMod",
                                              "Propeller ChainMod",
                                              "DropItem ChainMod",
                                              "Red Ivy",
                                              "Blue TntCount=4 TntKind=Red",
                                              "Undefined TntCount=3",
                                              "Green TntCount=2 TntTarget=Grass"};
// Placed on 2 by 2 cells, with the words at the lower left corner.
const std::vector<std::string> Blocks = {"Squid",       "Squid SquidsCount=1 AdjacentHp=4",
                                         "Toad",        "Bowling",
                                         "Bush",        "Soda",
                                         "Safe",        "DynamiteBox",
                                         "GiantPinata", "JellyFish"};
// Placed on 3 by 1 cells, with the words at the left end.
const std::vector<std::string> Bars = {"IceBar", "MetalBar", "Shelf", "TukTuk Red SizeX=3 TukTukCount=4"};
// Added only to the plain coloured tiles that fill the cells nothing was placed on.
const std::vector<std::string> Floors = {
    "BackOne", "AssistMarker", "BackDouble", "Petal", "Walls=S", "InvisibleWalls=E", "DestructibleWalls=N:2,W:1"};

/// Draws a board cell by cell, giving each cell a symbol of its own.
class RandomBoard {
public:
    explicit RandomBoard(RandomSystem& random) : _random(random) {
        // The canal goes first because it writes its cells without looking whether they are taken.
        if (random.Next(4) == 0) AddCanal();
        if (random.Next(3) == 0) {
            Place({random.Next(Side), 0}, {1, 1}, "TeleportStart=0");
            Place({random.Next(Side), 1 + random.Next(Side - 2)}, {1, 1}, "TeleportEnd=0");
            // Teleports work only as a pair, but the canal may refuse the end. The canal has Side
            // - 2 = 7 cells, so a full pair leaves 2 or 9 cells, both 2 modulo 7. A lone start
            // leaves 1 or 8, and is then removed. The start itself always fits, as the canal never
            // uses row 0.
            if (_cells.size() % (Side - 2) != 2)
                std::erase_if(_cells, [](const auto& cell) { return cell.second.starts_with("Teleport"); });
        }
        // The counts are attempts, not results: a piece that does not fit is dropped without
        // another try. Big pieces come before small ones, while there is still room for them.
        for (int n = random.Next(3); n > 0; --n) Place(Anywhere(), {2, 2}, Pick(Blocks), Pick({"", "BackOne", "Ivy"}));
        for (int n = random.Next(3); n > 0; --n) Place(Anywhere(), {3, 1}, Pick(Bars), "ShelfMugCount=1");
        for (int n = random.Next(16); n > 0; --n) Place(Anywhere(), {1, 1}, Pick(SmallPieces));
        for (int n = random.Next(5); n > 0; --n) Place(Anywhere(), {1, 1}, "#");
    }

    Grid Build() {
        BoardLegend legend;
        std::string picture;
        // Symbols are raised before use, so they start one above the lowest signed char. The 81
        // cells need at most 81 of them, which stays clear of ASCII and so of '#', '/' and the
        // space.
        char symbol = std::numeric_limits<signed char>::min();
        // The picture is written from the top row down, so y runs backwards.
        for (int y = Side - 1; y >= 0; --y, picture += '/') {
            for (int x = 0; x < Side; ++x) {
                const auto placed = _cells.find({x, y});
                std::string words =
                    placed != _cells.end() ? placed->second : Pick({"Red", "Green", "Blue", "Yellow", "Purple"});
                if (placed == _cells.end() && _random.Next(5) == 0) words += ' ' + Pick(Floors);
                // A hole uses no symbol. For other cells the symbol is raised here, and the legend
                // line below relies on that new value.
                picture += words == "#" ? "# " : std::string{++symbol, ' '};
                // Spawners and despawners are added to whatever the cell holds, so a teleport
                // start in row 0 becomes "TeleportStart=0 Despawner".
                if (words != "#") legend[symbol] = words + (y == Side - 1 ? " Spawner" : y == 0 ? " Despawner" : "");
            }
        }
        return ParseBoardPicture(picture, legend);
    }

private:
    std::string Pick(const std::vector<std::string>& choices) { return _random.DeterministicRandomInSelf(choices); }
    // Leaves out the top row, which Place would refuse anyway.
    Coords Anywhere() { return {_random.Next(Side), _random.Next(Side - 1)}; }

    void AddCanal() {
        // Gives rows 1 to 6, clear of the bottom row and of the two highest.
        const int y = 1 + _random.Next(Side - 3);
        for (int x = 1; x < Side - 1; ++x) {
            // The canal runs from x = 1 to 7, with the gondola at one end, the flag at the other
            // and a sticker in the way just before the flag.
            _cells[{x, y}] = x == 1          ? "Water Gondola"
                             : x == 6        ? "Water Sticker"
                             : x == Side - 2 ? "Water FlagEnd"
                                             : "Water";
        }
    }

    // Places a piece whole or not at all. Cells are collected apart and merged only when each one
    // is free, on the board and below the top row. A Squid at {3, 4} with BackOne puts "Squid
    // BackOne" there and "BackOne" alone on {4, 4}, {3, 5} and {4, 5}.
    void Place(Coords corner, Coords size, const std::string& piece, const std::string& floor = "") {
        std::map<Coords, std::string> covered;
        for (int x = corner.X; x < corner.X + size.X; ++x) {
            for (int y = corner.Y; y < corner.Y + size.Y; ++y) {
                if (x >= Side || y >= Side - 1 || _cells.contains({x, y})) return;
                covered[{x, y}] = floor;
            }
        }
        covered[corner] = floor.empty() ? piece : piece + ' ' + floor;
        // No key can clash, since taken cells have already made the method return.
        _cells.merge(covered);
    }

    // The caller's generator, held by reference: it must outlive the board, and every draw
    // advances it.
    RandomSystem& _random;
    std::map<Coords, std::string> _cells;
};

}  // namespace

Grid MakeRandomBoard(RandomSystem& random) { return RandomBoard(random).Build(); }

GoalState SoakGoals(int gameNumber) {
    using enum GoalType;
    // Even games ask for a colour only, odd ones for a mix of goals that pieces of the random
    // boards can serve.
    if (gameNumber % 2 == 0) return {{Red, 60}};
    return {{White, 1}, {Bee, 4}, {Toad, 3}, {MagicHat, 2}, {Animal, 2}, {GoldenScarab, 1}};
}

// The flag says whether the input is a move that the search found. With false it may make no
// sense: it can aim at a hole, or swap a cell of row 8 with one off the board.
std::pair<IPlayerInput, bool> RandomInput(const Grid& board, RandomSystem& random) {
    const Coords at{random.Next(Side), random.Next(Side)};
    const Coords other{random.Next(Side), random.Next(Side)};
    const IPlayerInput others[] = {
        PlayerInputItemShovel{at},
        PlayerInputItemBallon{at},
        PlayerInputItemCreateBomb{at},
        PlayerInputItemCreateColorBomb{at},
        PlayerInputItemCreateLineBreaker{at},
        PlayerInputItemWind{at, other},
        PlayerInputItemRain{0.2f},
        PlayerInputItemReshuffle{},
        PlayerInputSingleTap{at},
        PlayerInputSwap{{at, at + Coords{0, 1}}},
    };
    const PossibleMoves moves = SearchMatchesSystem::SearchForAllPossibleMoves(board);
    // Without moves the check stops before drawing, and the index below is never taken from an
    // empty list. With moves, about one input in four is still an arbitrary one.
    if (moves.empty() || random.Next(4) == 0) return {others[random.Next(int(std::size(others)))], false};
    return {SearchMatchesSystem::ToPlayerInput(moves[random.Next(int(moves.size()))]), true};
}

}  // namespace QFN::Match3
