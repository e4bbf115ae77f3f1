/*
 * Fetches level leaderboards and checks the generated rows that fill them and the player's own
 * row. Board waits for the promise and hands back the rows, and UidsOf reduces them to sorted ids,
 * so that two boards can be compared by who is on them.
 */
#include "level/leaderboard/LevelLeaderboardManager.h"

#include "support/PopupFixture.h"

namespace QFN {
namespace {

class LevelLeaderboardTest : public PopupFixture {
protected:
    // The value is read only once the promise is no longer pending.
    [[nodiscard]] LeaderboardItems Board(const std::string& levelUid, Stage stage = Stage::Good) {
        const Promise<GetLeaderboardData> board = Boards().GetLevelLeaderboard("paris", levelUid, stage);
        Await("the board", [&] { return !board.IsPending(); });
        return board.Value().Items;
    }
    [[nodiscard]] static std::vector<std::string> UidsOf(const LeaderboardItems& board) {
        std::vector<std::string> uids;
        for (const LeaderboardItem& row : board) uids.push_back(row.Uid);
        // Sorted by id, boards with the same players compare equal even where their scores rank
        // them differently.
        std::ranges::sort(uids);
        return uids;
    }
    [[nodiscard]] LevelLeaderboardManager& Boards() { return Resolve<LevelLeaderboardManager>(); }
};

TEST_F(LevelLeaderboardTest, GeneratedPlayersPadTheBoardAndStayTheSameForTheLevel) {
    const LeaderboardItems first = Board("paris1");
    // No one else has played it: the player's own row and ten generated players.
    ASSERT_EQ(first.size(), 11u);
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].Rank, static_cast<int>(i) + 1);
        if (i > 0) EXPECT_GE(first[i - 1].Score, first[i].Score);
    }

    // With the cache emptied, the next board has to be put together again, so equal ids show that
    // the choice of players is repeatable.
    Boards().ClearAllCache();
    EXPECT_EQ(UidsOf(Board("paris1")), UidsOf(first));
    EXPECT_EQ(UidsOf(Board("paris1", Stage::Best)), UidsOf(first));
    EXPECT_FALSE(Boards().IsOwnScoreFirstInCache("paris9", Stage::Good)) << "never shown";

    // Chosen by the player's uid, they are the same on every level, which keep one copy of them.
    EXPECT_EQ(UidsOf(Board("paris30")), UidsOf(first));
    // Addresses are compared, not contents: the levels must share one list.
    EXPECT_EQ(&Boards().GeneratedPlayersOf("paris30"), &Boards().GeneratedPlayersOf("paris1"));
    EXPECT_EQ(&Boards().GeneratedPlayersOf("paris2"), &Boards().GeneratedPlayersOf("paris1"));
}

TEST_F(LevelLeaderboardTest, AWinRaisesTheOwnRowOnEveryStageAndALowerOneLeavesIt) {
    std::ignore = Board("paris1");
    // The second score is lower and must not replace the first. Neither call names a stage, yet
    // the loop expects the million on the board of each one.
    Boards().TryUpdateOwnScore("paris1", 1'000'000);
    Boards().TryUpdateOwnScore("paris1", 500);
    for (const Stage stage : EnumValues<Stage>()) {
        const LeaderboardItems board = Board("paris1", stage);
        EXPECT_EQ(board.front().Score, 1'000'000);
        EXPECT_EQ(board.front().Rank, 1);
        EXPECT_TRUE(Boards().IsOwnScoreFirstInCache("paris1", stage));
    }
}

}  // namespace
}  // namespace QFN
