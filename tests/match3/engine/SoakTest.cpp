// Random inputs on random boards that mix every mechanic. SOAK_GAMES sets how many games; each has up to 40 inputs.
// They take turns between coloured spawners, the classic assist and the new one.
#include <gtest/gtest.h>

#include <future>

#include "base/Log.h"
#include "match3/support/RandomGames.h"
#include "match3/support/TestGame.h"

namespace QFN::Match3 {
namespace {

struct Played {
    std::string FinalBoard;
    int Inputs = 0;
};

Played PlayGame(int number) {
    const std::uint32_t seed = std::uint32_t(number + 1) * 2654435761u;
    RandomSystem random(seed);
    TestGame game(MakeRandomBoard(random), SoakGoals(number), seed);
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

/// The games are dealt round to four quarters, each a test of its own, so that ctest plays them side by side.
constexpr int Quarters = 4;

class SoakQuarter : public testing::TestWithParam<int> {};

TEST_P(SoakQuarter, BoardsComeToRestAndTheLogReproducesThem) {
    const char* wanted = std::getenv("SOAK_GAMES");
    const int games = wanted ? std::atoi(wanted) : 40;
    const Log::Capture log;
    int inputs = 0;
    for (int number = GetParam(); number < games && !HasFailure(); number += Quarters) {
        SCOPED_TRACE(number);
        EXPECT_NO_THROW(inputs += PlayGame(number).Inputs);
    }
    std::cout << inputs << " inputs\n";
    // A dev build checks what the searches and the fall keep of the board against the board after each use.
    EXPECT_EQ(log.Count("The kept colours of the board differ"), 0);
    EXPECT_EQ(log.Count("The fall's rows of the board differ"), 0);
}

INSTANTIATE_TEST_SUITE_P(Soak, SoakQuarter, testing::Range(0, Quarters));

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

/// The rules keep the memory of their lists for the thread's next game, whose pieces, goals and assist differ: a game
/// played after others on one thread ends as it does on a thread of its own.
TEST(Soak, AGameEndsAsAloneAfterOthersOnItsThread) {
    constexpr int Games = 8;
    std::vector<std::future<Played>> alone;
    for (int number = 0; number < Games; ++number) alone.push_back(std::async(std::launch::async, PlayGame, number));
    const std::vector<Played> inTurn = std::async(std::launch::async, [] {
                                           std::vector<Played> played;
                                           for (int number = Games; number-- > 0;) played.push_back(PlayGame(number));
                                           return played;
                                       }).get();
    for (int number = 0; number < Games; ++number) {
        SCOPED_TRACE(number);
        const Played played = alone[std::size_t(number)].get();
        EXPECT_EQ(inTurn[std::size_t(Games - 1 - number)].Inputs, played.Inputs);
        EXPECT_EQ(inTurn[std::size_t(Games - 1 - number)].FinalBoard, played.FinalBoard);
    }
}

}  // namespace
}  // namespace QFN::Match3
