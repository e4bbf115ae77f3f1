// Random inputs on random boards that mix every mechanic, played back on the real views. After every move the board
// on screen is the simulated one, and after every game each effect and tile view has gone back to its pool.
// PLAYBACK_SOAK_GAMES sets how many games; each has up to 30 inputs.
#include "match3/support/RandomGames.h"
#include "match3/support/TestGame.h"
#include "support/PlaybackFixture.h"

namespace QFN::Match3 {
namespace {

class PlaybackSoak : public PlaybackFixture {
protected:
    /// Answers how many moves were played back.
    int PlayGame(int number) {
        const std::uint32_t seed = std::uint32_t(number + 7) * 2246822519u;
        RandomSystem random(seed);
        Start(MakeRandomBoard(random), SoakGoals(number), seed);
        int played = 0;
        for (int input = 0; input < 30 && !HasFailure() && attempt->RemainingMoves() > 0; ++input) {
            const auto [move, isListed] = RandomInput(Board(), random);
            SCOPED_TRACE(move.ToString());
            const SimulationResult result = Give(move);
            if (result == SimulationResult::Fail) {
                EXPECT_FALSE(isListed) << DescribeBoard(Board());
                continue;
            }
            attempt->SetRemainingMoves(attempt->RemainingMoves() - 1);
            FinishMove();
            ++played;
            if (result > SimulationResult::Success) break;
        }
        ExpectPoolsComplete();
        return played;
    }
};

TEST_F(PlaybackSoak, TheBoardOnScreenFollowsTheRulesAndEveryViewComesBack) {
    const char* wanted = std::getenv("PLAYBACK_SOAK_GAMES");
    int moves = 0;
    for (int number = 0; number < (wanted ? std::atoi(wanted) : 4) && !HasFailure(); ++number) {
        SCOPED_TRACE(fmt::format("game {}", number));
        moves += PlayGame(number);
    }
    std::cout << moves << " moves played back\n";
    EXPECT_GT(moves, 0);
}

/// The soak found it: a power-up put in place of a bar left the bar's other cells closed to the tiles above.
TEST_F(PlaybackSoak, APowerUpInPlaceOfABarFreesItsCells) {
    Start(R"(R^ G^ B^ Y^
             B  Y  P  R
             P  R  G  B
             m  .  .  Y)",
          {{'m', "MetalBar SizeX=3 AdjacentHp=3"}});
    ASSERT_EQ(Give(PlayerInputItemCreateLineBreaker{{0, 0}}), SimulationResult::Success);
    FinishMove();
    EXPECT_TRUE(Board().GetCell({1, 0})->Tile && Board().GetCell({2, 0})->Tile);
    ExpectPoolsComplete();
}

}  // namespace
}  // namespace QFN::Match3
