#include <future>

#include "level_tools/BotGame.h"
#include "match3/model/BoardPicture.h"
#include "match3/support/RandomGames.h"
#include "match3/support/TestGame.h"

namespace QFN::Match3 {
namespace {

struct Played {
    std::string FinalBoard;
    int MovesLeft = 0;
    SimulationResult Result = SimulationResult::Success;
};

LevelStage MakeLevel(Grid board, int turns, std::vector<TileKinds> kinds) {
    LevelStage level;
    level.LevelUid = "test";
    level.Grid = std::move(board);
    level.UsedKinds = std::move(kinds);
    level.TurnsLimit = turns;
    level.Goals = {{GoalType::Red, 60}};
    return level;
}

/// A few moves that the bot picks by looking ahead, which plays simulations of its own within the game.
Played PlayBot(const LevelStage& level, std::uint32_t seed) {
    BotGame game(level, RulesTuning{}, seed);
    for (int move = 0; move < 4 && !game.IsOver(); ++move) {
        const std::optional<IPlayerInput> input = game.PickMove(PickLogic::Optimal);
        if (!input) break;
        game.Play(*input);
    }
    return {DescribeBoard(game.Board), game.RemainingMoves, game.Result};
}

// A bot's games keep the memory of their copies, tallies and spawner for the thread's next game: one played after a
// game of another board and size ends as it does on a thread of its own.
TEST(BotGame, EndsAsAloneAfterAGameOfAnotherBoardOnItsThread) {
    using enum TileKinds;
    RandomSystem random(7);
    const LevelStage large = MakeLevel(MakeRandomBoard(random), 20, {Green, Yellow, Blue, Red, Purple});
    const LevelStage small = MakeLevel(ParseBoardPicture("R^ G^ B^ Y^ R^ / G B Y R G / R R G B Y / Y G R R B"), 10,
                                       {Red, Green, Blue, Yellow});
    const auto alone = [](const LevelStage& level) {
        return std::async(std::launch::async, PlayBot, std::cref(level), 3u).get();
    };
    const Played largeAlone = alone(large);
    const Played smallAlone = alone(small);
    const auto [smallAfter, largeAfter] = std::async(std::launch::async, [&] {
                                              PlayBot(large, 5);
                                              const Played smallAfter = PlayBot(small, 3);
                                              return std::pair{smallAfter, PlayBot(large, 3)};
                                          }).get();
    EXPECT_EQ(smallAfter.FinalBoard, smallAlone.FinalBoard);
    EXPECT_EQ(smallAfter.MovesLeft, smallAlone.MovesLeft);
    EXPECT_EQ(smallAfter.Result, smallAlone.Result);
    EXPECT_EQ(largeAfter.FinalBoard, largeAlone.FinalBoard);
    EXPECT_EQ(largeAfter.MovesLeft, largeAlone.MovesLeft);
    EXPECT_EQ(largeAfter.Result, largeAlone.Result);
    EXPECT_LT(largeAlone.MovesLeft, 20) << "the bot played no move";
    EXPECT_LT(smallAlone.MovesLeft, 10) << "the bot played no move";
}

}  // namespace
}  // namespace QFN::Match3
