/*
 * Feeds hand-made leaderboard rows to the filters used after and before a level and compares what
 * comes back. A test builds its list with Rows, passes it to Setup with the uids of friends, then
 * calls GetLeaderboardItems with the new score. Shape turns the answer into short strings, so
 * order, score and rank are checked together. Where the player's row is missing, the logged errors
 * are taken and checked as well.
 */
#include "account/login/IAccountManager.h"
#include "account/profile/TamSprigProfile.h"
#include "liveops/leaderboards/LeaderboardResultFilters.h"
#include "support/LevelFixture.h"
#include "ui/framework/locks/LockManager.h"

namespace QFN {
namespace {

class LeaderboardResultFiltersTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        ownUid = Resolve<IAccountManager>().Profile().Uid();
    }

    /// Rows "p1".. with these scores, each ranked as it comes, and the player's own row with `ownScore` after them.
    LeaderboardItems Rows(const std::vector<int>& scores, int ownScore) const {
        LeaderboardItems rows;
        for (size_t index = 0; index < scores.size(); ++index)
            rows.push_back({.Uid = fmt::format("p{}", index + 1),
                            .Name = "someone",
                            .Score = scores[index],
                            .Rank = static_cast<int>(index) + 1});
        // Rank is left out here, so this row keeps its default until a filter ranks it; Shape
        // prints that default as 0.
        rows.push_back({.Uid = ownUid, .Name = "old name", .Score = ownScore});
        return rows;
    }

    /// "uid:score:rank" of each row, the player's as "me".
    std::vector<std::string> Shape(const LeaderboardItems& rows) const {
        // The name is not part of the string, so tests that care about it check it separately.
        std::vector<std::string> shape;
        for (const LeaderboardItem& row : rows)
            shape.push_back(fmt::format("{}:{}:{}", row.Uid == ownUid ? "me" : row.Uid, row.Score, row.Rank));
        return shape;
    }

    // The answer depends on progress: it is true for a fresh player and false after the five
    // levels the first test passes.
    [[nodiscard]] bool StrangersLocked() { return Resolve<LockManager>().IsLocked("strangers", LockItemType::Social); }

    std::string ownUid;
};

TEST_F(LeaderboardResultFiltersTest, AfterALevelThePlayerStandsWithHisNewScoreAmongTheTenBestOthers) {
    PassLevels(5);
    ASSERT_FALSE(StrangersLocked());
    AfterM3LeaderboardResultFilter filter(App().Context());
    // Fifteen others; p3 and p4 tie at 300 and keep their order.
    LeaderboardItems rows = Rows({500, 400, 300, 300, 280, 260, 240, 220, 200, 180, 160, 140, 120, 100, 80}, 100);
    const LeaderboardItems given = rows;
    filter.Setup(rows, {});
    const LeaderboardItems shown = filter.GetLeaderboardItems(250);
    EXPECT_THAT(Shape(shown),
                testing::ElementsAre("p1:500:1", "p2:400:2", "p3:300:3", "p4:300:4", "p5:280:5", "p6:260:6", "me:250:7",
                                     "p7:240:8", "p8:220:9", "p9:200:10", "p10:180:11"));
    EXPECT_EQ(shown[6].Name, "You");
    EXPECT_EQ(Shape(rows), Shape(given)) << "the caller's list stays as it was";
    EXPECT_TRUE(filter.GetLeaderboardItems(250).empty()) << "the player's row was taken by the first call";
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Local player index was not found")));
}

TEST_F(LeaderboardResultFiltersTest, WhileStrangersAreLockedOnlyFriendsBeatThePlayer) {
    ASSERT_TRUE(StrangersLocked());
    AfterM3LeaderboardResultFilter filter(App().Context());
    // Only p2 is a friend. The stranger p1 at 900 would stand above 120 and is dropped, while the
    // stranger p3 at 50 stays below; ranks are then counted anew from 1.
    filter.Setup(Rows({900, 800, 50}, 0), {"p2"});
    EXPECT_THAT(Shape(filter.GetLeaderboardItems(120)), testing::ElementsAre("p2:800:1", "me:120:2", "p3:50:3"));
}

TEST_F(LeaderboardResultFiltersTest, WithoutThePlayersRowTheFiltersShowNothingNew) {
    LeaderboardItems others = Rows({300, 200}, 0);
    // Rows puts the player's row last, so this removes exactly that one.
    others.pop_back();
    AfterM3LeaderboardResultFilter after(App().Context());
    after.Setup(others, {});
    EXPECT_TRUE(after.GetLeaderboardItems(100).empty());
    BeforeM3LeaderboardResultFilter before(App().Context());
    before.Setup(others, {});
    EXPECT_THAT(Shape(before.GetLeaderboardItems(100)), testing::ElementsAre("p1:300:1", "p2:200:2"));
    EXPECT_EQ(TakeErrors().size(), 2u);
}

TEST_F(LeaderboardResultFiltersTest, BeforeALevelThePlayerComesFirstAndTheOthersAsTheyCame) {
    BeforeM3LeaderboardResultFilter filter(App().Context());
    // Twelve others come in and ten stay, which with the player makes eleven. The cut follows the
    // incoming order, so p11 and p12 go despite having the highest scores.
    filter.Setup(Rows({10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120}, 5), {});
    const LeaderboardItems shown = filter.GetLeaderboardItems(999);
    ASSERT_EQ(shown.size(), 11u);
    EXPECT_EQ(Shape(shown).front(), "me:5:0") << "neither the new score nor a rank";
    EXPECT_EQ(shown.front().Name, "You");
    EXPECT_EQ(Shape(shown).back(), "p10:100:10");
}

}  // namespace
}  // namespace QFN
