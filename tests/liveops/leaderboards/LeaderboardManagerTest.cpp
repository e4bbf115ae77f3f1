/*
 * Feeds the leaderboard manager replies built by hand and compares the rows it makes of them,
 * after a first test on what the server itself generates. A reply carries pools of users and
 * teams, and each board is a list of indexes into a pool plus the player's own place and trophies.
 * Receive hands such a reply straight to the manager's handler, which fills the data of each
 * category, and Places turns that data into short strings to compare. The later tests go on to
 * climbs, badges and the end of the weekly tournament, where the order of calls matters.
 */
#include "account/login/IAccountManager.h"
#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "account/profile/TamSprigProfile.h"
#include "core/device/MultiDevice.h"
#include "core/events/IEventDispatcher.h"
#include "engine/runtime/Runtime.h"
#include "hud/Notifiers.h"
#include "liveops/events/GameEventManager.h"
#include "liveops/events/competition/CompetitionGameEvent.h"
#include "liveops/leaderboards/LeaderboardManager.h"
#include "liveops/leaderboards/LeaderboardNotifier.h"
#include "liveops/leaderboards/WeeklyTournamentEndModalPriorityHandler.h"
#include "net/TimeManager.h"
#include "net/commands/SocialCommands.h"
#include "rpc/TeamMessages.h"
#include "support/GameFixture.h"
#include "world/WinParis.h"

namespace QFN {
namespace {

class LeaderboardManagerTest : public GameFixture {
protected:
    void SetUp() override {
        Start();
        // The server's own first reply has to be in before a test sends one by hand, or it could
        // arrive later and replace the rows under test.
        Await("the leaderboards", [this] { return Manager().GotAtLeastOneResponse(); });
        ownUid = MultiDevice::GetUserId();
    }

    [[nodiscard]] LeaderboardManager& Manager() {
        return dynamic_cast<LeaderboardManager&>(Resolve<ILeaderboardManager>());
    }
    [[nodiscard]] FilteredScoresData& Data(LeaderboardFilter category) {
        return *Manager().GetFilteredScoresData(category);
    }

    /// A successful reply, read while every category is loading.
    void Receive(const RPC::Social::GetLeaderboards& dto, bool confirmed = true) {
        // No request is sent here, so the flag is set by hand. Without it, the check that a failed
        // reply ends the loading would prove nothing.
        for (LeaderboardFilter category : LeaderboardManager::ActiveCategories) Data(category).Loading = true;
        GetLeaderboardsCommand command;
        command.Dto = dto;
        // The status goes on the command's copy, so a test can send the same dto several times.
        command.Dto.ResponseStatus.Status =
            confirmed ? RPC::Command::ResultType::Success : RPC::Command::ResultType::Failure;
        Manager().GetLeaderboardsCommandHandler(command, true);
    }

    static RPC::Social::SocialUserInfo User(const std::string& uid, int trophies) {
        RPC::Social::SocialUserInfo user;
        user.Uid = uid;
        user.Name = uid;
        user.Trophies = trophies;
        return user;
    }

    /// Places in order, as "uid:place".
    std::vector<std::string> Places(LeaderboardFilter category) {
        std::vector<std::string> places;
        // The player's uid is known only at run time, hence "me". The place is the row's own field
        // and not its index, so the third row can read "me:250".
        for (const auto& row : Data(category).GetScores())
            places.push_back(fmt::format("{}:{}", row.IsOwnPlayer ? "me" : row.Uid, row.Position));
        return places;
    }

    // Giving a user in a pool this uid makes that user's row the player's own.
    std::string ownUid;
};

TEST_F(LeaderboardManagerTest, FetchesTheGeneratedPlayersAndThePlayerFromTheServer) {
    const FilteredScoresData& world = Data(LeaderboardFilter::PlayersWorld);
    ASSERT_GT(world.ScoresCount(), 5);
    EXPECT_FALSE(world.Loading);
    int index = -1;
    const LeaderboardScore* own = world.FindPlayerInScoresWithIndex(ownUid, index);
    ASSERT_TRUE(own);
    EXPECT_TRUE(own->IsOwnPlayer);
    EXPECT_EQ(world.UserPosition, own->Position);
    EXPECT_EQ(world.GetTrophies("npc_captain").Name, "Captain");
    // Rows may tie on trophies but do not share a place: the row at index 1 is second even if it
    // equals the first.
    for (int at = 1; at < world.ScoresCount(); ++at) {
        EXPECT_GE(world.At(at - 1).Trophies, world.At(at).Trophies);
        EXPECT_EQ(world.At(at).Position, at + 1);
    }
    EXPECT_TRUE(Manager().HasValidDataInAnyCategory());
    EXPECT_EQ(Data(LeaderboardFilter::TeamsWorld).ScoresCount(), 0) << "without a team";
}

TEST_F(LeaderboardManagerTest, PlacesThePlayerAsTheRepliesSay) {
    RPC::Social::GetLeaderboards dto;
    // Indexes count from 0 in this order: a is 0, the player 1, b 2 and c 3.
    dto.Users = {User("a", 30), User(ownUid, 5), User("b", 50), User("c", 1)};
    dto.WeeklyUsers = {User("a", 9), User(ownUid, 1), User("b", 7)};
    // Picks a with 30, b with 50 and the player with 5. Sorted by trophies the player comes last,
    // so the server's 250 is kept.
    dto.LeaderboardWorldData =
        RPC::Social::LeaderboardData{.Indexes = {0, 2, 1}, .UserPosition = 250, .UserTrophies = 5};
    // Picks the player with 5, c with 1 and a with 30. The player lands between a and c, so the
    // place is 2 and the server's 1 is dropped.
    dto.LeaderboardCountryData =
        RPC::Social::LeaderboardData{.Indexes = {1, 3, 0}, .UserPosition = 1, .UserTrophies = 5};
    // The place 3 sent here does not reach the row, which stands first as the only one.
    dto.LeaderboardWeeklyWorldData = RPC::Social::LeaderboardData{.Indexes = {}, .UserPosition = 3, .UserTrophies = 1};
    Receive(dto);

    // Last in the list: the server's place. Earlier: the place in the list, whatever the server said.
    EXPECT_EQ(Places(LeaderboardFilter::PlayersWorld), (std::vector<std::string>{"b:1", "a:2", "me:250"}));
    EXPECT_EQ(Data(LeaderboardFilter::PlayersWorld).UserPosition, 250);
    EXPECT_EQ(Places(LeaderboardFilter::PlayersCountry), (std::vector<std::string>{"a:1", "me:2", "c:3"}));
    EXPECT_EQ(Data(LeaderboardFilter::PlayersCountry).UserPosition, 2);
    // A pool without indexes: only the player's own record, first.
    EXPECT_EQ(Places(LeaderboardFilter::PlayersWeekly), (std::vector<std::string>{"me:1"}));
    EXPECT_EQ(Data(LeaderboardFilter::PlayersWeekly).At(0).Trophies, 1);
    EXPECT_TRUE(Data(LeaderboardFilter::PlayersWeekly).IsOnlyOwn());
}

TEST_F(LeaderboardManagerTest, MakesTheOwnRowFromTheProfileWithoutData) {
    // An empty reply that succeeds replaces the rows loaded at the start, whereas a failed one
    // leaves them.
    Receive({});
    const FilteredScoresData& world = Data(LeaderboardFilter::PlayersWorld);
    EXPECT_EQ(world.UserTrophies, 0);
    EXPECT_EQ(world.UserPosition, 1);
    EXPECT_EQ(Places(LeaderboardFilter::PlayersWorld), (std::vector<std::string>{"me:1"}));
    EXPECT_EQ(world.At(0).Trophies, 0);
    EXPECT_EQ(world.At(0).Name, Resolve<IAccountManager>().Profile().Name());
}

TEST_F(LeaderboardManagerTest, AddsThePlayersTeamOnceToTheTeamsOfTheWorld) {
    auto& profile = Resolve<IAccountManager>().Profile();
    profile.CurrentTeam = std::make_shared<RPC::Teams::TeamData>(
        RPC::Teams::TeamData{.TeamUid = "mine", .Name = "Mine", .Icon = "logo", .Score = 25});
    const auto team = [](std::string uid, int trophies) {
        return RPC::Social::SocialTeamInfo{.Uid = uid, .Name = uid, .Country = "France", .Trophies = trophies};
    };
    RPC::Social::GetLeaderboards dto;
    dto.Teams = {team("a", 40), team("b", 10), team("c", 30)};
    // The team's 25 falls between a's 40 and b's 10, which makes it second and overrides the 77.
    dto.LeaderboardTeamWorldData =
        RPC::Social::LeaderboardData{.Indexes = {0, 1}, .UserPosition = 77, .UserTrophies = 25};
    dto.LeaderboardTeamCountryData =
        RPC::Social::LeaderboardData{.Indexes = {2}, .UserPosition = 12, .UserTrophies = 25};
    Receive(dto);
    // The team is missing from the pool: the world's board takes it in by its score, the country's does not.
    EXPECT_EQ(Places(LeaderboardFilter::TeamsWorld), (std::vector<std::string>{"a:1", "me:2", "b:3"}));
    EXPECT_EQ(Data(LeaderboardFilter::TeamsWorld).UserPosition, 2) << "not last by score, so its place in the list";
    EXPECT_EQ(Data(LeaderboardFilter::TeamsWorld).GetTrophies("mine").Avatar, "logo");
    EXPECT_EQ(Places(LeaderboardFilter::TeamsCountry), (std::vector<std::string>{"c:1"}));
    // With no row of the team's own to count from, the server's place stands.
    EXPECT_EQ(Data(LeaderboardFilter::TeamsCountry).UserPosition, 12);

    Receive({});
    EXPECT_EQ(Places(LeaderboardFilter::TeamsWorld), (std::vector<std::string>{"me:1"}))
        << "without a board, the team alone";
    // The row came from the profile's team, so once that is gone an empty reply leaves no row at
    // all.
    profile.CurrentTeam.reset();
    Receive({});
    EXPECT_EQ(Data(LeaderboardFilter::TeamsCountry).ScoresCount(), 0);
}

TEST_F(LeaderboardManagerTest, KeepsItsRowsThroughAFailedOrBrokenReply) {
    const std::vector<std::string> before = Places(LeaderboardFilter::PlayersWorld);
    // The same empty reply would cut the board down to the player's row if it had succeeded, so
    // unchanged rows show that the status is heeded.
    Receive({}, false);
    EXPECT_EQ(Places(LeaderboardFilter::PlayersWorld), before);
    // A failure has to clear the flag too, because LoadScores asks for nothing while a category is
    // loading.
    EXPECT_FALSE(Data(LeaderboardFilter::PlayersWorld).Loading);

    RPC::Social::GetLeaderboards broken;
    broken.WeeklyUsers = {User("a", 1)};
    // The weekly pool holds one user, so 0 is the only index it can answer.
    broken.LeaderboardWeeklyWorldData = RPC::Social::LeaderboardData{.Indexes = {4}};
    try {
        Receive(broken);
        ADD_FAILURE() << "an index outside its pool passed";
    } catch (const std::out_of_range&) {
    }
    EXPECT_EQ(Places(LeaderboardFilter::PlayersWorld), before) << "a category after the broken one keeps its rows";
}

TEST_F(LeaderboardManagerTest, MovesTheOwnRowByTheTrophiesOfALevel) {
    RPC::Social::GetLeaderboards dto;
    dto.Users = {User("a", 30), User("b", 20), User(ownUid, 10), User("c", 5)};
    dto.LeaderboardWorldData =
        RPC::Social::LeaderboardData{.Indexes = {0, 1, 2, 3}, .UserPosition = 3, .UserTrophies = 10};
    // The trophies are a new total and not an addition to the 10 in the reply: added, 15 would
    // make 25 and pass b's 20. As a total, 25 passes b but not a's 30, and 40 passes both. Zero is
    // not taken as a score, or the player would drop below c's 5.
    const struct {
        int trophies;
        std::vector<std::string> places;
        int position;
    } cases[] = {
        {0, {"a:1", "b:2", "me:3", "c:4"}, 3},   // nothing at all
        {15, {"a:1", "b:2", "me:3", "c:4"}, 3},  // passes nobody
        {25, {"a:1", "me:2", "b:3", "c:4"}, 2},
        {40, {"me:1", "a:2", "b:3", "c:4"}, 1},
    };
    for (const auto& [trophies, places, position] : cases) {
        // Sending the reply again puts the player back to 10 trophies and third place, so no case
        // builds on the one before.
        Receive(dto);
        Manager().UpdateLocalPlayerState({.LastLocation = "paris", .HighestLevel = "paris9", .Trophies = trophies},
                                         true);
        EXPECT_EQ(Places(LeaderboardFilter::PlayersWorld), places) << trophies;
        EXPECT_EQ(Data(LeaderboardFilter::PlayersWorld).UserPosition, position) << trophies;
        if (trophies > 0) EXPECT_EQ(Data(LeaderboardFilter::PlayersWorld).GetTrophies(ownUid).LastLevel, "paris9");
    }
}

// A climb is counted once the teams are open.
TEST_F(LeaderboardManagerTest, AnnouncesAClimbOnceOnAShownBadge) {
    WinUpToTheTeams(Resolve<LocationManager>(), Resolve<IPlayerManager>().Player());
    auto& social = Resolve<IPlayerManager>().Player().SocialInfo();
    // The reply below puts the player second, so the climb is 9 - 2 = 7 places.
    social.SetLastSeenRank(LeaderboardFilter::PlayersWorld, 9);
    social.AssignSeenToVisualized(LeaderboardFilter::PlayersWorld);
    INotifier& badge = Resolve<NotifierAggregator>().GetLeaderboardNotifier(LeaderboardNotifierType::PlayersWorld);
    // Starts the badge afresh, so that the count of 1 below comes from these replies alone.
    badge.ResetNotifier();

    RPC::Social::GetLeaderboards dto;
    dto.Users = {User("a", 30), User(ownUid, 20), User("b", 10)};
    dto.LeaderboardWorldData =
        RPC::Social::LeaderboardData{.Indexes = {0, 1, 2}, .UserPosition = 2, .UserTrophies = 20};
    // The first reply moves the last seen rank from 9 to 2. The second finds the player still
    // second, and must neither raise the badge to 2 nor overwrite the climb of 7 with 0. Receive
    // is not used because it passes true as the handler's second argument.
    for (int reply = 0; reply < 2; ++reply) {
        for (LeaderboardFilter category : LeaderboardManager::ActiveCategories) Data(category).Loading = true;
        GetLeaderboardsCommand command;
        command.Dto = dto;
        command.Dto.ResponseStatus.Status = RPC::Command::ResultType::Success;
        Manager().GetLeaderboardsCommandHandler(command, false);
    }
    EXPECT_EQ(social.GetLastSeenRank(LeaderboardFilter::PlayersWorld), 2);
    EXPECT_EQ(Manager().GetLastDeltas().GetDelta(LeaderboardFilter::PlayersWorld), 7);
    EXPECT_EQ(badge.GetStatus(), 1);

    Manager().ClearLastSeenRanks(LeaderboardFilter::PlayersWorld);
    EXPECT_EQ(Manager().GetLastDeltas().GetDelta(LeaderboardFilter::PlayersWorld), 0);
    EXPECT_EQ(social.GetVisualizedSeenRankDif(LeaderboardFilter::PlayersWorld), 0);
}

TEST_F(LeaderboardManagerTest, AsksNothingWhileLoadingOrAfterTheMap) {
    // One loading category holds back the request for all of them, which is why another category
    // is checked below.
    Data(LeaderboardFilter::TeamsCountry).Loading = true;
    Manager().LoadScores();
    EXPECT_FALSE(Data(LeaderboardFilter::PlayersWorld).Loading) << "nothing was asked while a category was loading";
}

// The week's final board is offered on the first arrival at the map after the week, though the events' own round has
// not settled the tournament yet.
TEST_F(LeaderboardManagerTest, AWeekThatRanOutIsAnnouncedBeforeTheEventsRoundSettlesIt) {
    WinUpToTheTeams(Resolve<LocationManager>(), Resolve<IPlayerManager>().Player());
    // This round starts the weekly tournament. No other round is run in this test, so the change
    // of status at the end cannot come from one.
    Resolve<GameEventManager>().Process();
    CompetitionGameEvent* weekly = Manager().GetEventLeaderBoard();
    ASSERT_TRUE(weekly && weekly->Status() == GameEventStatus::Active);
    ASSERT_GT(Manager().TryAddWeeklyTrophy(3), 0);
    WeeklyTournamentEndModalPriorityHandler handler(App().Context());
    ASSERT_TRUE(Manager().IsWeeklyTournamentUnlocked());
    EXPECT_FALSE(handler.ShouldShowAnnouncement()) << "the week runs";

    constexpr double Week = 7 * 24 * 3600.0;
    auto& clock = Resolve<TimeManager>();
    // The device's date and the server's time move by the same span, so the two stay in step. A
    // whole week is enough to pass the end from any day of the tournament.
    Runtime::Current().ShiftDate(Week);
    clock.SetLastServerTimeStamp(clock.LastServerTimeStamp() + Week);
    ASSERT_EQ(weekly->Status(), GameEventStatus::Active) << "no round of the events has come";
    // This question has an effect: the tournament is still active just before it and ended just
    // after. The three checks therefore have to stay in this order.
    EXPECT_TRUE(handler.ShouldShowAnnouncement());
    EXPECT_EQ(weekly->Status(), GameEventStatus::Ended);
}

}  // namespace
}  // namespace QFN
