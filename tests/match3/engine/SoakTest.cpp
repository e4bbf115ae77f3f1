// Random inputs on random boards that mix every mechanic. SOAK_GAMES sets how many games; each has up to 40 inputs.
// They take turns between coloured spawners, the classic assist and the new one.
#include <gtest/gtest.h>

#include <future>

#include "match3/engine/SearchMatchesSystem.h"
#include "match3/support/TestGame.h"

namespace QFN::Match3 {
namespace {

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
const std::vector<std::string> Blocks = {"Squid",       "Squid SquidsCount=1 AdjacentHp=4",
                                         "Toad",        "Bowling",
                                         "Bush",        "Soda",
                                         "Safe",        "DynamiteBox",
                                         "GiantPinata", "JellyFish"};
const std::vector<std::string> Bars = {"IceBar", "MetalBar", "Shelf", "TukTuk Red SizeX=3 TukTukCount=4"};
const std::vector<std::string> Floors = {
    "BackOne", "AssistMarker", "BackDouble", "Petal", "Walls=S", "InvisibleWalls=E", "DestructibleWalls=N:2,W:1"};

/// Draws a board cell by cell, giving each cell a symbol of its own.
class RandomBoard {
public:
    explicit RandomBoard(RandomSystem& random) : _random(random) {
        if (random.Next(4) == 0) AddCanal();
        if (random.Next(3) == 0) {
            Place({random.Next(Side), 0}, {1, 1}, "TeleportStart=0");
            Place({random.Next(Side), 1 + random.Next(Side - 2)}, {1, 1}, "TeleportEnd=0");
            if (_cells.size() % (Side - 2) != 2)
                std::erase_if(_cells, [](const auto& cell) { return cell.second.starts_with("Teleport"); });
        }
        for (int n = random.Next(3); n > 0; --n) Place(Anywhere(), {2, 2}, Pick(Blocks), Pick({"", "BackOne", "Ivy"}));
        for (int n = random.Next(3); n > 0; --n) Place(Anywhere(), {3, 1}, Pick(Bars), "ShelfMugCount=1");
        for (int n = random.Next(16); n > 0; --n) Place(Anywhere(), {1, 1}, Pick(SmallPieces));
        for (int n = random.Next(5); n > 0; --n) Place(Anywhere(), {1, 1}, "#");
    }

    Grid Build() {
        BoardLegend legend;
        std::string picture;
        char symbol = std::numeric_limits<signed char>::min();
        for (int y = Side - 1; y >= 0; --y, picture += '/') {
            for (int x = 0; x < Side; ++x) {
                const auto placed = _cells.find({x, y});
                std::string words =
                    placed != _cells.end() ? placed->second : Pick({"Red", "Green", "Blue", "Yellow", "Purple"});
                if (placed == _cells.end() && _random.Next(5) == 0) words += ' ' + Pick(Floors);
                picture += words == "#" ? "# " : std::string{++symbol, ' '};
                if (words != "#") legend[symbol] = words + (y == Side - 1 ? " Spawner" : y == 0 ? " Despawner" : "");
            }
        }
        return ParseBoardPicture(picture, legend);
    }

private:
    std::string Pick(const std::vector<std::string>& choices) { return _random.DeterministicRandomInSelf(choices); }
    Coords Anywhere() { return {_random.Next(Side), _random.Next(Side - 1)}; }

    void AddCanal() {
        const int y = 1 + _random.Next(Side - 3);
        for (int x = 1; x < Side - 1; ++x) {
            _cells[{x, y}] = x == 1          ? "Water Gondola"
                             : x == 6        ? "Water Sticker"
                             : x == Side - 2 ? "Water FlagEnd"
                                             : "Water";
        }
    }

    void Place(Coords corner, Coords size, const std::string& piece, const std::string& floor = "") {
        std::map<Coords, std::string> covered;
        for (int x = corner.X; x < corner.X + size.X; ++x) {
            for (int y = corner.Y; y < corner.Y + size.Y; ++y) {
                if (x >= Side || y >= Side - 1 || _cells.contains({x, y})) return;
                covered[{x, y}] = floor;
            }
        }
        covered[corner] = floor.empty() ? piece : piece + ' ' + floor;
        _cells.merge(covered);
    }

    RandomSystem& _random;
    std::map<Coords, std::string> _cells;
};

/// Also answers whether it is one of the moves that the search lists, which the rules must accept.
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
    if (moves.empty() || random.Next(4) == 0) return {others[random.Next(int(std::size(others)))], false};
    return {SearchMatchesSystem::ToPlayerInput(moves[random.Next(int(moves.size()))]), true};
}

struct Played {
    std::string FinalBoard;
    int Inputs = 0;
};

Played PlayGame(int number) {
    using enum GoalType;
    const std::uint32_t seed = std::uint32_t(number + 1) * 2654435761u;
    RandomSystem random(seed);
    const GoalState goals =
        number % 2 == 0 ? GoalState{{Red, 60}}
                        : GoalState{{White, 1}, {Bee, 4}, {Toad, 3}, {MagicHat, 2}, {Animal, 2}, {GoldenScarab, 1}};
    TestGame game(RandomBoard(random).Build(), goals, seed);
    game.Params.SuperBoostAllowed = true;
    game.MovesLeft = 40;
    if (number % 3 != 0) {
        const bool isStrategic = number % 5 == 0;
        game.UseAssist(EagerAssist(number % 3 == 2),
                       {.TargetWinRate = 50, .ReadyForStrategicAssist = isStrategic, .AverageResult = GoalState{}});
    }
    int inputs = 0;
    for (SimulationResult result = game.Play({}).Result;
         game.MovesLeft > 0 && result <= SimulationResult::Success && !testing::Test::HasFailure(); --game.MovesLeft) {
        const auto [input, isListed] = RandomInput(game.Board, random);
        result = game.PlayChecked(input).Result;
        EXPECT_FALSE(isListed && result == SimulationResult::Fail) << input.ToString() << '\n'
                                                                   << DescribeBoard(game.Board);
        ++inputs;
    }
    return {DescribeBoard(game.Board), inputs};
}

TEST(Soak, BoardsComeToRestAndTheLogReproducesThem) {
    const char* wanted = std::getenv("SOAK_GAMES");
    int inputs = 0;
    for (int number = 0; number < (wanted ? std::atoi(wanted) : 40) && !HasFailure(); ++number) {
        SCOPED_TRACE(number);
        EXPECT_NO_THROW(inputs += PlayGame(number).Inputs);
    }
    std::cout << inputs << " inputs\n";
}

/// The digest pins the rules and the order of their draws in every build. A change of rule moves it on purpose.
TEST(Soak, GamesEndAlikeInEveryBuildAndSideBySide) {
    std::vector<std::future<Played>> games;
    for (int number = 0; number < 8; ++number) games.push_back(std::async(std::launch::async, PlayGame, number));
    std::uint32_t digest = 0;
    for (auto& game : games) {
        for (const char letter : game.get().FinalBoard) digest = digest * 31 + std::uint32_t(letter);
    }
    EXPECT_EQ(digest, 2591042649u);
}

}  // namespace
}  // namespace QFN::Match3
