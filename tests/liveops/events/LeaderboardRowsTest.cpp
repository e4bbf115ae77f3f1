/*
 * Checks how the rows of an event leaderboard are searched for the player's own entries, and what
 * taking over a submitted table does to the score of the unsubmitted row.
 */
#include <gtest/gtest.h>

#include "liveops/events/ui/popups/EventLeaderboardRows.h"

namespace QFN {
namespace {

std::shared_ptr<PlayerEventLeaderboardItem> Player(PlayerItemType type, int score, int place) {
    auto player = std::make_shared<PlayerEventLeaderboardItem>();
    player->Type = type;
    player->Score = score;
    player->Place = place;
    return player;
}

TEST(LeaderboardRowsTest, ASubmittedTableFindsThePlayersFirstRowsAndStartsTheUnsubmittedOneFromNothing) {
    using enum PlayerItemType;
    // Rows 2 and 5 are both submitted ones of the player, and the lower index wins. Borders and
    // dots take up an index too, so the unsubmitted row is 4.
    EventLeaderboardRows rows{
        std::make_shared<FireLeagueTopBorderItem>(),  Player(Stranger, 90, 1),       Player(OwnSubmitted, 70, 2),
        std::make_shared<DotsEventLeaderboardItem>(), Player(OwnUnsubmitted, 50, 3), Player(OwnSubmitted, 10, 4)};
    const OwnRowIndices own = TakeSubmittedTable(nullptr, "cup", rows);
    EXPECT_EQ(own.submitted, 2);
    EXPECT_EQ(own.unsubmitted, 4);
    EXPECT_EQ(PlayerRowAt(rows, 4)->Score, 0);
    EXPECT_EQ(PlayerRowAt(rows, 2)->Score, 70) << "the submitted score stands";
    EXPECT_EQ(PlayerRowAt(rows, 0), nullptr) << "a border is no player";
    EXPECT_EQ(PlayerRowAt(rows, 6), nullptr);
    // A missing own row is reported as -1, so that index can be looked up directly and yields
    // null.
    EXPECT_EQ(PlayerRowAt(rows, -1), nullptr);

    EventLeaderboardRows strangers{Player(Stranger, 5, 1)};
    const OwnRowIndices none = GetIndicies(strangers);
    EXPECT_EQ(none.submitted, -1);
    EXPECT_EQ(none.unsubmitted, -1);
}

}  // namespace
}  // namespace QFN
