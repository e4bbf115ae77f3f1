/*
 * Checks the arithmetic and the row choice behind the mayor's short table, without a scene or an
 * event. Hand-made rows go into MayorRowsPlan::Make with the number of top rows, and the plan that
 * comes back tells which entries to draw and what score to measure each against. BarValue then
 * turns a score and that reference into the length of a bar.
 */
#include <gmock/gmock.h>

#include "world/map/sidemap/MayorLeaderboard.h"

namespace QFN {
namespace {

EventLeaderboardItemPtr LeaderboardRow(int score, PlayerItemType type = PlayerItemType::Stranger) {
    auto item = std::make_shared<PlayerEventLeaderboardItem>();
    item->Score = score;
    item->Type = type;
    return item;
}

std::vector<int> Entries(const MayorRowsPlan& plan) {
    std::vector<int> entries;
    for (const auto& row : plan.top) entries.push_back(row.entry);
    return entries;
}

TEST(MayorLeaderboardTest, BarsMeasureEachScoreAgainstTheLeadersFromAFloor) {
    EXPECT_FLOAT_EQ(MayorEventLeaderboardItemView::BarValue(0.3f, 120, 120), 1);
    // The score fills its share of what the floor leaves: 0.3 + 0.7 * 60 / 120 = 0.65.
    EXPECT_FLOAT_EQ(MayorEventLeaderboardItemView::BarValue(0.3f, 60, 120), 0.65f);
    EXPECT_FLOAT_EQ(MayorEventLeaderboardItemView::BarValue(0.3f, 0, 120), 0.3f);
    EXPECT_FLOAT_EQ(MayorEventLeaderboardItemView::BarValue(0.3f, 0, 0), 0.3f) << "nobody has scored yet";
    EXPECT_FLOAT_EQ(MayorEventLeaderboardItemView::BarValue(0.3f, 150, 120), 1) << "a count-up past the leader";
}

TEST(MayorLeaderboardTest, TheTopRowsSkipBordersAndTakeTheFirstScoreAsTheReference) {
    // Entries are indexes into this list with the border counted, so the rows with 0, 120 and 60
    // are entries 1, 2 and 3.
    const EventLeaderboardRows items{
        std::make_shared<PromotionZoneBorderItem>(),  LeaderboardRow(0), LeaderboardRow(120), LeaderboardRow(60),
        std::make_shared<DotsEventLeaderboardItem>(), LeaderboardRow(40)};
    const MayorRowsPlan plan = MayorRowsPlan::Make(items, 3);
    EXPECT_THAT(Entries(plan), testing::ElementsAre(1, 2, 3));
    ASSERT_EQ(plan.top.size(), 3u);
    EXPECT_EQ(plan.top[0].maxScore, 0) << "a leader without score leaves the reference open";
    EXPECT_EQ(plan.top[1].maxScore, 120);
    EXPECT_EQ(plan.top[2].maxScore, 120);
    EXPECT_FALSE(plan.last) << "no own row below them";
}

TEST(MayorLeaderboardTest, TheExtraRowShowsTheFirstFriendBelowWhenThePlayerLeadsElseThePlayer) {
    struct Case {
        const char* name;
        EventLeaderboardRows items;
        int last;
    };
    // The last number is the index of the extra row, or -1 for none. With seven rows the friend at
    // 3 is met before the second to last at 5; with five rows and no friend, the second to last is
    // itself 3.
    const std::vector<Case> cases{
        {"own in the top, a friend below",
         {LeaderboardRow(90), LeaderboardRow(80, PlayerItemType::OwnSubmitted), LeaderboardRow(70),
          LeaderboardRow(60, PlayerItemType::Friend), LeaderboardRow(50), LeaderboardRow(40), LeaderboardRow(30)},
         3},
        {"own below the top",
         {LeaderboardRow(90), LeaderboardRow(80), LeaderboardRow(70), LeaderboardRow(60, PlayerItemType::Friend),
          LeaderboardRow(50, PlayerItemType::OwnUnsubmitted)},
         4},
        {"own in the top, the second to last taken when met before a friend",
         {LeaderboardRow(90, PlayerItemType::OwnSubmitted), LeaderboardRow(80), LeaderboardRow(70), LeaderboardRow(60),
          LeaderboardRow(50)},
         3},
        {"own in the top, nobody qualifies",
         {LeaderboardRow(90, PlayerItemType::OwnSubmitted), LeaderboardRow(80), LeaderboardRow(70)},
         -1},
    };
    for (const Case& test : cases) {
        const MayorRowsPlan plan = MayorRowsPlan::Make(test.items, 3);
        EXPECT_EQ(plan.last ? plan.last->entry : -1, test.last) << test.name;
        if (plan.last) EXPECT_EQ(plan.last->maxScore, 90) << test.name;
    }
}

}  // namespace
}  // namespace QFN
