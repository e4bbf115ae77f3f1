/*
 * Plays the game's client against the server and checks what the boards, events and profiles show
 * to the players. Each test speaks as one player through `Ask` and `Form`, and becomes another by
 * setting `uid` or `country` before the next request. What one request stores the later ones read,
 * so the order of the calls within a test is part of what it checks. The tests of seasons also
 * move the server's clock with `SetTime`, forwards and backwards, and compare the tables read at
 * different times.
 */
#include "StandIn.h"

#include "rpc/SocialMessages.h"

namespace QFN::ServerBoardsTests {
namespace {

using namespace RPC::Core;
using namespace RPC::VIP;
using namespace testing;
using RPC::Command::ResultType;

TEST_F(StandIn, SharesBestScoresUnderThePlayersProfiles) {
    using namespace RPC::Levels;
    // The profile mixes kinds of value on purpose: the number 2 comes back as the text "2", the
    // null entry is dropped, and a text of 9000 characters keeps its entry. The entries return in
    // the order in which they were sent.
    Form(fmt::format(
        R"({{"user.updateProfile":{{"profile":{{"display_name":"Ann B","stage":2,"none":null,"long":"{}"}}}}}})",
        std::string(9000, 'x')));
    EXPECT_THAT(Ask<Login>().ProfileData, ElementsAre(Pair("display_name", "Ann B"), Pair("stage", "2"), Key("long")));
    // The best score stands in the middle, so that keeping the first score (30) or the latest (40)
    // would fail as well.
    for (const int score : {30, 50, 40})
        Ask<CompleteGameLevel>(&CompleteGameLevel::LevelUid, "l1", &CompleteGameLevel::Score, score);

    uid = "bob";
    // Nobody played l2, so it adds no pair to the answer: two levels are asked for and one score
    // comes back.
    const auto results =
        Ask<GetFriendLevelResults>(&GetFriendLevelResults::LevelIds, std::vector<std::string>{"l1", "l2"});
    EXPECT_THAT(results.UserScorePairs, ElementsAre(Field(&RPC::UserScorePair::Score, 50)));
    EXPECT_EQ(results.PublicUserProfiles.back()->Name, "Ann B");
}

TEST_F(StandIn, KeepsTheCountryThatThePlayersDeviceReportsForTheirRowsOnTheBoards) {
    using namespace RPC::Social;
    // The profile sent below names no country, so the CA in the reply can come from the device's
    // report alone.
    country = "CA";
    Form(R"({"user.updateProfile":{"profile":{"display_name":"Ann","new_trophies":30}}})");
    EXPECT_THAT(Ask<Login>().ProfileData, testing::Contains(Pair("country", "CA")));
    // A missing or malformed country leaves the stored CA in place, yet the rest of the same
    // request still counts: the name changes to Ann B.
    for (const std::string other : {"", "<b>", "Canada!"}) {
        country = other;
        Form(R"({"user.updateProfile":{"profile":{"display_name":"Ann B","new_trophies":30}}})");
        EXPECT_THAT(Ask<Login>().ProfileData, IsSupersetOf({Pair("country", "CA"), Pair("display_name", "Ann B")}))
            << "sent: " << other;
    }
    country = "FR";
    // A login is enough to move the player's country; no profile is sent after the change to FR.
    Ask<Login>();
    uid = "bob";
    country = "";
    const auto board = Ask<GetLeaderboards>(&GetLeaderboards::Categories, LeaderboardCategory::LeaderboardCategoryAll);
    const auto ann = std::ranges::find(board.Users, "Ann B", &SocialUserInfo::Name);
    // This one is an ASSERT because the next line dereferences the iterator.
    ASSERT_NE(ann, board.Users.end());
    EXPECT_EQ(ann->Country, "FR") << "where the device is now";
}

TEST_F(StandIn, HandsANewPlayerNoProfileOfTheCountryAloneThatTheirDeviceReported) {
    country = "CA";
    Ask<Login>();
    // The first login has already reported CA. If that made a profile, this reply would hold a
    // lone country entry.
    EXPECT_THAT(Ask<Login>().ProfileData, testing::IsEmpty()) << "the game keeps the profile it made, uid and all";
    Form(R"({"user.updateProfile":{"profile":{"uid":"ann","name":"Ann"}}})");
    EXPECT_THAT(Ask<Login>().ProfileData, IsSupersetOf({Pair("uid", "ann"), Pair("country", "CA")}));
}

TEST_F(StandIn, RanksItsPlayersAmongTheGeneratedOnes) {
    using namespace RPC::Social;
    // A generated player's trophies follow from the highest level passed: paris40 gives 80 and
    // paris5 gives 10, so Ann's 30 falls between the two.
    Serve("FakeUsersConfig",
          R"({"npc_a": {"NameLoc": "NL_Ada", "AvatarUrl": "avatar_a", "HighestPassedLevelId": "paris40"},
                                 "npc_b": {"NameLoc": "NL_Bo", "AvatarUrl": "avatar_b", "HighestPassedLevelId": "paris5"}})");
    Form(R"({"user.updateProfile":{"profile":{"display_name":"Ann","new_trophies":30,"country":"France"}}})");
    const auto board = [this](int weeklyScore) {
        return Ask<GetLeaderboards>(&GetLeaderboards::Categories, LeaderboardCategory::LeaderboardCategoryAll,
                                    &GetLeaderboards::LastSubmittedWeeklyScore, weeklyScore);
    };
    // A board lists its rows as indexes into a pool of users, best first. The pool must be the one
    // that the board belongs to: `Users` for the world and country boards, `WeeklyUsers` for the
    // weekly one.
    const auto names = [](const std::vector<SocialUserInfo>& pool, const LeaderboardData& data) {
        std::vector<std::string> ordered;
        for (const int index : data.Indexes) ordered.push_back(pool.at(index).Name);
        return ordered;
    };
    const GetLeaderboards first = board(7);
    ASSERT_TRUE(first.LeaderboardWorldData);
    // 80, 30 and 10 trophies.
    EXPECT_THAT(names(first.Users, *first.LeaderboardWorldData), ElementsAre("Ada", "Ann", "Bo"));
    // Positions count from 1: Ann is at index 1 of the ranking, behind Ada.
    EXPECT_EQ(first.LeaderboardWorldData->UserPosition, 2);
    EXPECT_EQ(first.LeaderboardWorldData->UserTrophies, 30);
    ASSERT_TRUE(first.LeaderboardWeeklyWorldData);
    EXPECT_EQ(first.LeaderboardWeeklyWorldData->UserTrophies, 7);

    uid = "bob";
    Form(R"({"user.updateProfile":{"profile":{"display_name":"Bob","new_trophies":50,"country":"Peru"}}})");
    const GetLeaderboards second = board(0);
    EXPECT_THAT(names(second.Users, *second.LeaderboardWorldData), ElementsAre("Ada", "Bob", "Ann", "Bo"));
    // Ann has drifted out of this board because she is from France and Bob from Peru.
    EXPECT_THAT(names(second.Users, *second.LeaderboardCountryData), ElementsAre("Ada", "Bob", "Bo"))
        << "the generated players are of every country";
    // Bob's request reports 0 for himself, so Ann's row must come from the 7 sent with her own
    // earlier request.
    EXPECT_THAT(names(second.WeeklyUsers, *second.LeaderboardWeeklyWorldData), testing::Contains("Ann"))
        << "the week keeps the score that Ann reported";
}

TEST_F(StandIn, EntersAPlayerInTheDrawOfAnEventOnce) {
    using RPC::Social::GetLotteryParticipation;
    using RPC::Social::ParticipateInLottery;
    Serve("GameEventConfig", R"({"fair": {"GameplayType": "Completion"}})");
    const auto entered = [&] {
        return Ask<GetLotteryParticipation>(&GetLotteryParticipation::EventId, "fair").HasParticipated;
    };
    EXPECT_FALSE(entered());
    // Entering a second time also answers Success, so a client may safely repeat the request.
    for (int time = 0; time < 2; ++time)
        EXPECT_EQ(Ask<ParticipateInLottery>(&ParticipateInLottery::EventId, "fair").ResponseStatus.Status,
                  ResultType::Success);
    EXPECT_TRUE(entered());
    EXPECT_EQ(Ask<ParticipateInLottery>(&ParticipateInLottery::EventId, "nowhere").ResponseStatus.Status,
              ResultType::Failure);
    uid = "bob";
    EXPECT_FALSE(entered());
}

TEST_F(StandIn, LetsTheGeneratedPlayersOfACompetitionOnlyGainPointsUntilTheSeasonEnds) {
    using namespace RPC::Social;
    Serve("FakeUsersConfig", R"({"npc_a": {"NameLoc": "NL_Ada"}, "npc_b": {"NameLoc": "NL_Bo"},
                                 "npc_c": {"NameLoc": "NL_Cy"}})");
    // This is the midnight UTC that closes 15 January, so `end - 3600` is 23:00 on that day.
    const int64_t end = 1'800'057'600;  // 2027-01-15, the day on which the season ends
    // Keyed by uid, two tables can be compared player by player, whatever their ranks.
    const auto scores = [](const std::vector<PlayerEventLeaderboardDto>& rows) {
        std::map<std::string, int> byUid;
        for (const auto& row : rows) byUid[row.Uid] = row.Score;
        return byUid;
    };
    const auto table = [&](int64_t time) {
        Backend().SetTime(static_cast<double>(time));
        return scores(Ask<GameEventGetLeaderboard>(&GameEventGetLeaderboard::EventId, "pastrycup",
                                                   &GameEventGetLeaderboard::CurrentLeague, "Silver",
                                                   &GameEventGetLeaderboard::LocalEndDateOfLastStarted, "2027-01-15")
                          .Dtos);
    };
    std::map<std::string, int> before = table(end - 8 * 86400);
    // The caller has submitted no score yet, so the three rows are the generated players.
    ASSERT_EQ(before.size(), 3u);
    // Reads every six hours from eight days before the end to three days after it, 45 tables in
    // all, so a drop at the end itself would show too.
    for (int64_t time = end - 8 * 86400; time <= end + 3 * 86400; time += 6 * 3600) {
        const auto now = table(time);
        for (const auto& [player, score] : now)
            EXPECT_GE(score, before[player]) << player << " lost points " << (end - time) / 3600 << " h before the end";
        before = now;
    }
    const auto total = [](const std::map<std::string, int>& byUid) {
        int sum = 0;
        for (const auto& [player, score] : byUid) sum += score;
        return sum;
    };
    // The loop would also pass if no score ever moved; this comparison rules that out.
    EXPECT_GT(total(before), total(table(end - 8 * 86400))) << "they played through the week";

    // The line above left the clock eight days before the end, so it is set again to put the
    // submission in the season's last hour.
    Backend().SetTime(static_cast<double>(end - 3600));
    Ask<GameEventSubmitScore>(&GameEventSubmitScore::EventId, "pastrycup", &GameEventSubmitScore::CurrentLeague,
                              "Silver", &GameEventSubmitScore::LocalEndDateOfLastStarted, "2027-01-15",
                              &GameEventSubmitScore::UnsubmittedScore, 30);
    // This request carries no end date, unlike `table`; the test picks the moment through the
    // clock.
    const auto last = [&](int64_t time) {
        Backend().SetTime(static_cast<double>(time));
        return scores(
            Ask<GetLastLeaderboard>(&GetLastLeaderboard::EventUid, "pastrycup", &GetLastLeaderboard::League, "Silver")
                .Users);
    };
    const auto ended = last(end + 86400);
    EXPECT_EQ(ended.at(uid), 30);
    // The whole map is compared, so a generated player who still gained points three days later
    // would fail here.
    EXPECT_EQ(last(end + 4 * 86400), ended) << "an ended season's table stays as it ended";
}

TEST_F(StandIn, RanksTheWeeklyTournamentsSubmissionsOfTheSeasonAndNeverLowersAGeneratedPlayer) {
    using namespace RPC::Social;
    Serve("FakeUsersConfig", R"({"npc_a": {"NameLoc": "NL_Ada", "AvatarUrl": "avatar_a"},
                                 "npc_b": {"NameLoc": "NL_Bo", "AvatarUrl": "avatar_b"}})");
    Form(R"({"user.updateProfile":{"profile":{"display_name":"Ann","new_trophies":30}}})");
    const int64_t end = 1'800'057'600;  // 2027-01-15, the end of the tournament's run
    const auto board = [&](int64_t time, int reported) {
        Backend().SetTime(static_cast<double>(time));
        const auto reply =
            Ask<GetLeaderboards>(&GetLeaderboards::Categories, LeaderboardCategory::LeaderboardCategoryWeekly,
                                 &GetLeaderboards::LastSubmittedWeeklyScore, reported,
                                 &GetLeaderboards::LocalEndDateOfLastWeeklyStarted, std::string("2027-01-15"));
        std::map<std::string, int> byName;
        // In the weekly pool `Trophies` holds the score of the week: Ann's profile has 30, yet her
        // row below shows 5 and then 9.
        for (const int index : reply.LeaderboardWeeklyWorldData.value().Indexes)
            byName[reply.WeeklyUsers.at(index).Name] = reply.WeeklyUsers.at(index).Trophies;
        return byName;
    };
    std::map<std::string, int> before = board(end - 7 * 86400, 0);
    for (int64_t time = end - 7 * 86400; time <= end + 2 * 86400; time += 6 * 3600) {
        const auto now = board(time, 0);
        // Ann is left out, since her row depends on what she reports and submits.
        for (const std::string name : {"Ada", "Bo"})
            EXPECT_GE(now.at(name), before.at(name)) << name << " lost trophies " << (end - time) / 3600 << " h before";
        before = now;
    }

    Backend().SetTime(static_cast<double>(end - 86400));
    Ask<GameEventSubmitScore>(&GameEventSubmitScore::EventId, "weeklyleaderboard", &GameEventSubmitScore::CurrentLeague,
                              "Fire", &GameEventSubmitScore::LocalEndDateOfLastStarted, "2027-01-15",
                              &GameEventSubmitScore::UnsubmittedScore, 5);
    // The better of the two scores ranks: 5 submitted against 4 reported gives 5, and against 9
    // reported gives 9.
    EXPECT_EQ(board(end - 86400, 4).at("Ann"), 5) << "a board asked for before the submission's reply came ranks it";
    EXPECT_EQ(board(end - 86400, 9).at("Ann"), 9) << "the reported score counts when it is better";
}

}  // namespace
}  // namespace QFN::ServerBoardsTests
