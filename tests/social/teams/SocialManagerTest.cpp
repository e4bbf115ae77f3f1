#include <gmock/gmock.h>

#include "account/login/IAccountManager.h"
#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "core/GameSettings.h"
#include "core/context/ScopedContext.h"
#include "core/device/MultiDevice.h"
#include "currency/Currencies.h"
#include "economy/wallet/WalletManager.h"
#include "engine/scene/Node.h"
#include "hud/Notifiers.h"
#include "net/TimeManager.h"
#include "platform/chat/ChatClient.h"
#include "server/StandInServer.h"
#include "social/teams/ActivityRewardsManager.h"
#include "social/teams/IceBreakerManager.h"
#include "social/teams/SocialManager.h"
#include "social/teams/StreamChatClientManager.h"
#include "social/teams/TeamChatSupport.h"
#include "social/teams/TeamInfo.h"
#include "support/FormChannel.h"
#include "support/GameFixture.h"
#include "support/TestConfig.h"

namespace QFN {
namespace {

using testing::ElementsAre;

/// The team service of the running game, against the built-in server and its chat. Team mates are other players of
/// that server, written into its tables and speaking to its chat with their own tokens.
class SocialManagerTest : public GameFixture {
protected:
    void SetUp() override { Start(); }

    [[nodiscard]] ISocialManager& Social() { return Resolve<ISocialManager>(); }
    [[nodiscard]] StreamChatClientManager& Chat() { return Social().StreamChatClientManager(); }
    [[nodiscard]] PBGame::PBPlayer& Saved() { return Resolve<IPlayerManager>().Player().PlayerDO(); }

    /// Waits for the operation's callback, and answers its error; empty on success.
    std::string Run(const std::function<void(ISocialManager::TeamCallback)>& operation) {
        std::optional<std::string> error;
        operation([&error](bool success, const std::string& text) {
            EXPECT_EQ(success, text.empty()) << text;
            error = text;
        });
        Await("the team operation", [&] { return error.has_value(); });
        return *error;
    }

    std::string CreateTeam(const std::string& name) {
        return Run([&](auto done) { Social().CreateTeam({.Name = name, .Description = "We play daily"}, done); });
    }

    /// A player of the server in a team, with the chat's token.
    std::string AddPlayer(const std::string& uid, const std::string& team, bool owner) {
        Backend().Query("INSERT OR IGNORE INTO players (uid, first_seen, profile) VALUES (?1, 0, ?2)",
                        {uid, fmt::format(R"({{"display_name": "{}", "new_trophies": "12"}})", uid)});
        if (!team.empty()) {
            Backend().Query("INSERT OR IGNORE INTO teams VALUES (?1, ?1, '', 'logo1', 0, 0, 0)", {team});
            Backend().Query("INSERT INTO team_members VALUES (?1, ?2, ?3, ?3, 0)", {uid, team, owner ? 1 : 0});
            Backend().Query("INSERT OR IGNORE INTO chat_channels VALUES (?1, 'team_chat', 0)", {team});
            Backend().Query("INSERT INTO chat_members VALUES (?1, ?2, 0)", {team, uid});
        }
        const std::string token = uid + "-token";
        Backend().Query("INSERT OR REPLACE INTO chat_tokens VALUES (?1, ?2)", {uid, token});
        BindKeyOf(Backend(), uid);
        return token;
    }

    /// What another player does in the chat.
    Data ChatAs(const std::string& uid, const std::string& operation, Data::Map arguments) {
        return QFN::ChatAs(Backend(), uid, operation, std::move(arguments));
    }

    void AwaitChannel() {
        Await("the team channel", [&] { return Chat().TeamChannel() != nullptr; });
    }

    [[nodiscard]] int Badge() { return Resolve<NotifierAggregator>().GetChatNotifier().GetStatus(); }
};

TEST_F(SocialManagerTest, CreatingATeamJoinsItsChatAndAnnouncesItThere) {
    int changes = 0;
    Social().TeamChanged.Add(Owner::Forever(), [&changes] { ++changes; });

    EXPECT_EQ(CreateTeam("Night Owls"), "");

    ASSERT_TRUE(Social().IsInTeam());
    EXPECT_EQ(Social().CurrentTeam()->Name, "Night Owls");
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(std::string(Saved().GetStreamAuthToken).empty());
    ASSERT_TRUE(Chat().TeamChannel());
    EXPECT_EQ(Chat().TeamChannel()->Channel.Id, Social().CurrentTeam()->TeamUid);
    EXPECT_TRUE(Chat().TeamJoiningTime().has_value());
    const auto& messages = Chat().TeamChannel()->Messages;
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(StreamExtensions::GetMessageType(messages[0]), MessageType::CreatedTeam);

    // A second create sends nothing and only finds the channel again.
    EXPECT_EQ(CreateTeam("Early Birds"), "");
    EXPECT_EQ(Backend().Query("SELECT count(*) AS n FROM teams")[0]["n"].AsInt(), 1);
    EXPECT_EQ(changes, 1);
}

// A team's record from a server that holds its texts to no bound, as a browse or as the player's own team, is shown
// within the bounds, and kept so.
TEST_F(SocialManagerTest, ATeamFromAServerWithoutBoundsIsShownAndKeptWithinThem) {
    const auto team = std::make_shared<RPC::Teams::TeamData>();
    team->TeamUid = "owls";
    team->Name = std::string(2 << 20, 'n');
    team->Description = std::string(2 << 20, 'd');
    team->Members.push_back({.Uid = "mate", .Name = std::string(2 << 20, 'm')});
    TeamPublicInfo shown;
    shown.SetupTeamData(std::make_shared<RPC::Teams::TeamData>(*team));
    EXPECT_EQ(shown.Name, std::string(30, 'n'));
    EXPECT_EQ(shown.Description, std::string(140, 'd'));
    EXPECT_EQ(std::string(shown.Members->at(0).Name), std::string(40, 'm'));

    Resolve<IAccountManager>().SetTeamData(team);
    EXPECT_EQ(std::string(Social().CurrentTeam()->Name), std::string(30, 'n'));
    EXPECT_EQ(std::string(Social().CurrentTeam()->Members.at(0).Name), std::string(40, 'm'));
}

TEST_F(SocialManagerTest, AnEditOfTheTeamIsAnnouncedInTheChatOnce) {
    EXPECT_EQ(CreateTeam("Night Owls"), "");
    AwaitChannel();
    int heard = 0;
    Chat().TeamChannelMessageAdded.Add(Owner::Forever(), [&heard](const Chat::Message& message) {
        heard += StreamExtensions::GetMessageType(message) == MessageType::TeamInfoEdited;
    });
    EXPECT_EQ(Run([&](auto done) { Social().EditTeam({.Name = "Larks", .Description = "We play daily"}, done); }), "");
    Pass(3);
    const auto edits = std::ranges::count_if(Chat().TeamChannel()->Messages, [](const Chat::Message& message) {
        return StreamExtensions::GetMessageType(message) == MessageType::TeamInfoEdited;
    });
    EXPECT_EQ(edits, 1);
    EXPECT_LE(heard, 1);
}

TEST_F(SocialManagerTest, TeamMatesMessagesReachTheChatAndTheBadgeUntilRead) {
    AddPlayer("mate", "owls", true);
    EXPECT_EQ(Run([&](auto done) { Social().JoinTeam("owls", done); }), "");
    AwaitChannel();
    EXPECT_TRUE(Social().IsTeamMate("mate"));
    EXPECT_FALSE(Social().IsTeamMate(MultiDevice::GetUserId()));
    ASSERT_EQ(Social().TeamMates().size(), 1u);

    std::vector<std::string> heard;
    Chat().TeamChannelMessageAdded.Add(Owner::Forever(),
                                       [&heard](const Chat::Message& message) { heard.push_back(message.Text); });
    const int before = Badge();
    ChatAs("mate", "messages/send",
           {{"type", "team_chat"},
            {"id", "owls"},
            {"text", "Hello!"},
            {"custom", Data::Map{{"message_type", "Regular"}}}});
    Await("the team mate's message", [&] { return !heard.empty(); });
    EXPECT_THAT(heard, ElementsAre("Hello!"));
    EXPECT_EQ(Badge(), before + 1);
    EXPECT_EQ(Chat().TeamChannel()->Messages.back().Text, "Hello!");

    Social().MarkAllAsRead();
    EXPECT_EQ(Badge(), 0);
    Frames(30);
    EXPECT_EQ(Backend()
                  .Query("SELECT count(*) AS n FROM chat_reads WHERE uid = ?1", {MultiDevice::GetUserId()})[0]["n"]
                  .AsInt(),
              1);
}

TEST_F(SocialManagerTest, AskingForLivesWaitsSixHoursAndAHelpCreditsTheHelper) {
    AddPlayer("mate", "owls", true);
    EXPECT_EQ(Run([&](auto done) { Social().JoinTeam("owls", done); }), "");
    AwaitChannel();

    ASSERT_TRUE(Social().CanAskForLives());
    EXPECT_EQ(Run([&](auto done) { Social().AskForLives(done); }), "");
    EXPECT_FALSE(Social().CanAskForLives());
    EXPECT_GT(Social().GeRemainingTimeToAskLives(), 21500);
    EXPECT_EQ(Run([&](auto done) { Social().AskForLives(done); }), "TEAMS_ASK_FOR_LIVES_COOLDOWN_ERROR");
    Saved().LastAskHelpTimestamp -= SocialManager::AskForLivesCooldownPeriod;
    EXPECT_TRUE(Social().CanAskForLives());

    // The team mate asks, and the player helps.
    ChatAs("mate", "messages/send",
           {{"type", "team_chat"},
            {"id", "owls"},
            {"text", "AskForLivesMessage from mate"},
            {"custom", Data::Map{{"message_type", "AskForLives"}}}});
    const auto asked = [&]() -> const Chat::Message* {
        for (const Chat::Message& message : Chat().TeamChannel()->Messages) {
            if (message.User.Id == "mate" && StreamExtensions::GetMessageType(message) == MessageType::AskForLives)
                return &message;
        }
        return nullptr;
    };
    Await("the request", [&] { return asked() != nullptr; });
    const auto coins = [&] {
        return Resolve<IWalletManager>().Balance().GetValueFor(WalletCurrencies::REGULAR_CURRENCY);
    };
    const int64_t before = coins();
    EXPECT_EQ(Run([&](auto done) { Social().SendHelp(*asked(), done); }), "");
    EXPECT_EQ(coins(), before + SocialManager::HelpReward);
    EXPECT_EQ(Saved().HelpCount, 1);
    EXPECT_EQ(Backend()
                  .Query("SELECT count(*) AS n FROM mail WHERE to_uid = 'mate' AND event_type = 'LifeReceived'")[0]["n"]
                  .AsInt(),
              1);
    Await("the reaction", [&] { return asked() && asked()->ReactionScores.GetOr("give_life") == 1; });
    EXPECT_TRUE(Chat().HasOwnReactionOnMessage(*asked(), "give_life"));
}

TEST_F(SocialManagerTest, LeavingClearsTheTeamAndTheChatButOnlyForTheCurrentTeam) {
    EXPECT_EQ(CreateTeam("Night Owls"), "");
    const std::string uid = Social().CurrentTeam()->TeamUid;

    EXPECT_EQ(Run([&](auto done) { Social().LeaveTeam("elsewhere", done); }), "LEAVE_TEAM_DIFFERENT_TEAM_ERROR");
    (void)TakeErrors();
    EXPECT_TRUE(Social().IsInTeam());

    Saved().HelpCount = 3;
    EXPECT_EQ(Run([&](auto done) { Social().LeaveTeam(uid, done); }), "");
    EXPECT_FALSE(Social().IsInTeam());
    EXPECT_EQ(Saved().HelpCount, 0);
    EXPECT_TRUE(std::string(Saved().GetStreamAuthToken).empty());
    EXPECT_FALSE(Chat().Client());
    EXPECT_EQ(Run([&](auto done) { Social().LeaveTeam(uid, done); }), "LEAVE_TEAM_NOT_IN_TEAM_ERROR");
    // The last member takes the team along.
    EXPECT_TRUE(Backend().Query("SELECT uid FROM teams").empty());
}

TEST_F(SocialManagerTest, AKickedPlayerLearnsItFromTheChatAndTheNextFetch) {
    AddPlayer("boss", "owls", true);
    EXPECT_EQ(Run([&](auto done) { Social().JoinTeam("owls", done); }), "");
    AwaitChannel();
    int fetched = 0;
    Social().CurrentTeamFetched.Add(Owner::Forever(), [&fetched] { ++fetched; });

    // The boss is the owner, and the player no admin.
    TeamMemberInfo boss;
    boss.Uid = "boss";
    EXPECT_EQ(Run([&](auto done) { Social().KickPlayer("owls", boss, done); }), "KICK_PLAYER_ERROR");

    Backend().Query("UPDATE team_members SET is_admin = 1 WHERE uid = 'boss'");
    const std::string own = MultiDevice::GetUserId();
    Backend().Query("DELETE FROM team_members WHERE uid = ?1", {own});
    Backend().Query("DELETE FROM chat_members WHERE uid = ?1", {own});
    Backend().Query(
        "INSERT INTO chat_events (channel, type, message, uid, created_at) VALUES "
        "('owls', 'member.removed', 0, ?1, 0)",
        {own});
    Await("the fetch after the removal", [&] { return !Social().IsInTeam(); });
    EXPECT_GT(fetched, 0);
    // The chat stays connected; a later join reuses it.
    EXPECT_TRUE(Chat().Client());
}

TEST_F(SocialManagerTest, ATeamKeptWithoutItsChatTokenIsLeftAtTheNextStart) {
    EXPECT_EQ(CreateTeam("Night Owls"), "");
    Restart();
    EXPECT_TRUE(Social().IsInTeam());
    EXPECT_TRUE(TakeErrors().empty());

    Saved().GetStreamAuthToken = "";
    Resolve<IPlayerManager>().Save(true);
    Restart();
    Await("the leave", [&] { return !Social().IsInTeam(); });
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("doesn't have saved AuthToken")));
    EXPECT_TRUE(Backend().Query("SELECT uid FROM team_members").empty());
}

TEST_F(SocialManagerTest, RefreshesAskedForWhileOneRunsWaitForItAndEndTogether) {
    EXPECT_EQ(CreateTeam("Night Owls"), "");
    const std::string uid = Social().CurrentTeam()->TeamUid;
    std::vector<int> order;
    int refreshed = 0;
    Chat().ChannelsRefreshed.Add(Owner::Forever(), [&refreshed] { ++refreshed; });
    Chat().RefreshCurrentTeamChannel([&order] { order.push_back(1); }, uid);
    // One that fails keeps none after it from its turn, and its line carries the stack that met it.
    Chat().RefreshCurrentTeamChannel([] { throw std::runtime_error("a lost row"); }, uid);
    Chat().RefreshCurrentTeamChannel([&order] { order.push_back(2); }, uid);
    Await("the refresh", [&] { return order.size() == 2; });
    EXPECT_THAT(order, ElementsAre(1, 2));
    EXPECT_EQ(refreshed, 1);
    const std::vector<std::string> errors = TakeErrors();
    ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(errors);
    EXPECT_THAT(errors[0], testing::HasSubstr("a lost row\n"));
    EXPECT_THAT(errors[0], testing::HasSubstr("EndRefresh")) << errors[0];

    // A refresh for another team finds no channel of it, and forgets the joining time.
    Chat().RefreshCurrentTeamChannel({}, "elsewhere");
    Await("the second refresh", [&] { return refreshed == 2; });
    EXPECT_FALSE(Chat().TeamChannel());
    EXPECT_FALSE(Chat().TeamJoiningTime().has_value());
}

// A refresh for another team that is asked for while a query runs holds over the query's own team, then and at the
// next connection, which refreshes the channel of the team asked for last.
TEST_F(SocialManagerTest, ARefreshAskedForDuringAQueryIsTheOneThatHoldsAfterAReconnection) {
    EXPECT_EQ(CreateTeam("Night Owls"), "");
    AwaitChannel();
    const std::string owls = Social().CurrentTeam()->TeamUid;
    // The player's chat still has a channel of an earlier team.
    Backend().Query("INSERT OR IGNORE INTO chat_channels VALUES ('harbour', 'team_chat', 0)");
    Backend().Query("INSERT INTO chat_members VALUES ('harbour', ?1, 0)", {Chat().Client()->UserId()});
    int refreshed = 0;
    Chat().ChannelsRefreshed.Add(Owner::Forever(), [&refreshed] { ++refreshed; });
    std::vector<std::string> found;
    const auto note = [&] { found.push_back(Chat().TeamChannel() ? Chat().TeamChannel()->Channel.Id : ""); };
    Chat().RefreshCurrentTeamChannel(note, owls);
    Chat().RefreshCurrentTeamChannel(note, "harbour");
    Await("the refreshes", [&] { return found.size() == 2; });
    EXPECT_THAT(found, ElementsAre("harbour", "harbour"));
    EXPECT_EQ(refreshed, 1);

    DropChatConnection(*Chat().Client());
    Await("the refresh of the connection regained", [&] { return refreshed == 2; }, 60 * 30);
    ASSERT_TRUE(Chat().TeamChannel());
    EXPECT_EQ(Chat().TeamChannel()->Channel.Id, "harbour");
}

TEST_F(SocialManagerTest, ATeamWhoseChatRefusesThePlayerStillAnswersWithoutAChannel) {
    StringSetting("Chat/ApiKey").SetValue("wrongkey0000");

    EXPECT_EQ(CreateTeam("Night Owls"), "CREATE_TEAM_NO_CHANNEL_ERROR");
    EXPECT_TRUE(Social().IsInTeam());
    EXPECT_FALSE(Chat().TeamChannel());
    // Asked again while refused, the channel's refresh ends at once.
    EXPECT_EQ(CreateTeam("Night Owls"), "CREATE_TEAM_NO_CHANNEL_ERROR");
}

TEST_F(SocialManagerTest, RefusedJoinsNameTheirReasonAndLeaveThePlayerWithoutATeam) {
    AddPlayer("p0", "private", true);
    Backend().Query("UPDATE teams SET type = 1 WHERE uid = 'private'");
    AddPlayer("f0", "full", true);
    for (int member = 1; member < TeamPublicInfo::TeamMembersLimit; ++member)
        AddPlayer(fmt::format("f{}", member), "full", false);
    AddPlayer("k0", "kicked", true);
    Backend().Query("INSERT INTO team_kicks VALUES ('kicked', ?1)", {MultiDevice::GetUserId()});

    const std::pair<std::string, std::string> cases[] = {
        {"nowhere", "JOIN_TEAM_ERROR_TEAM_NO_EXISTS"},
        {"private", "JOIN_TEAM_ERROR_PRIVATE_TEAM"},
        {"full", "JOIN_TEAM_ERROR_FULL_TEAM"},
        {"kicked", "JOIN_TEAM_ERROR_KICKED_OUT"},
    };
    for (const auto& [team, error] : cases) {
        EXPECT_EQ(Run([&](auto done) { Social().JoinTeam(team, done); }), error) << team;
        EXPECT_FALSE(Social().IsInTeam()) << team;
        EXPECT_TRUE(std::string(Saved().GetStreamAuthToken).empty()) << team;
    }
    EXPECT_FALSE(Chat().Client());
}

TEST_F(SocialManagerTest, AMemberWithoutAdminRightsChangesNothing) {
    AddPlayer("boss", "owls", true);
    AddPlayer("mate", "owls", false);
    Backend().Query("UPDATE team_members SET is_admin = 1 WHERE uid = 'boss'");
    EXPECT_EQ(Run([&](auto done) { Social().JoinTeam("owls", done); }), "");

    EXPECT_EQ(Run([&](auto done) { Social().EditTeam({.Name = "Larks"}, done); }), "EDIT_TEAM_ERROR");
    EXPECT_EQ(Social().CurrentTeam()->Name, "owls");
    TeamMemberInfo boss, mate;
    boss.Uid = "boss";
    boss.IsLeader = true;
    mate.Uid = "mate";
    EXPECT_EQ(Run([&](auto done) { Social().AdminPlayer("owls", boss, done); }), "REMOVE_PLAYER_ADMIN_ERROR");
    EXPECT_EQ(Run([&](auto done) { Social().AdminPlayer("owls", mate, done); }), "MAKE_PLAYER_ADMIN_ERROR");
    EXPECT_EQ(Run([&](auto done) { Social().KickPlayer("owls", mate, done); }), "KICK_PLAYER_ERROR");
    EXPECT_EQ(Backend().Query("SELECT count(*) AS n FROM team_members WHERE is_admin = 1")[0]["n"].AsInt(), 1);
    EXPECT_EQ(Backend().Query("SELECT count(*) AS n FROM team_members")[0]["n"].AsInt(), 3);
}

TEST_F(SocialManagerTest, TheTeamIsFetchedAgainEveryMinute) {
    EXPECT_EQ(CreateTeam("Night Owls"), "");
    int fetched = 0;
    Social().CurrentTeamFetched.Add(Owner::Forever(), [&fetched] { ++fetched; });
    Pass(55);
    EXPECT_EQ(fetched, 0);
    Pass(10);
    EXPECT_EQ(fetched, 1);
    Backend().Query("UPDATE teams SET name = 'Renamed'");
    Pass(61);
    EXPECT_EQ(fetched, 2);
    EXPECT_EQ(Social().CurrentTeam()->Name, "Renamed");
}

TEST_F(SocialManagerTest, BrowsingOffersOnlyTeamsWithRoomWhileSearchingFindsAll) {
    AddPlayer("a0", "full", true);
    for (int member = 1; member < TeamPublicInfo::TeamMembersLimit; ++member)
        AddPlayer(fmt::format("a{}", member), "full", false);
    AddPlayer("b0", "roomy", true);

    const auto names = [](const std::vector<TeamPublicInfo>& teams) {
        std::vector<std::string> found;
        for (const TeamPublicInfo& team : teams) found.push_back(team.Name);
        return found;
    };
    std::optional<std::vector<std::string>> browsed, searched;
    Social().BrowseTeams([&](const auto& teams, bool success, const std::string&) {
        EXPECT_TRUE(success);
        browsed = names(teams);
    });
    Social().SearchTeams("ul", [&](const auto& teams, bool success, const std::string&) {
        EXPECT_TRUE(success);
        searched = names(teams);
    });
    Await("both lists", [&] { return browsed && searched; });
    EXPECT_THAT(*browsed, ElementsAre("roomy"));
    EXPECT_THAT(*searched, ElementsAre("full"));

    std::optional<std::string> joined;
    Social().JoinTeam("full", [&](bool, const std::string& error) { joined = error; });
    Await("the join", [&] { return joined.has_value(); });
    EXPECT_EQ(*joined, "JOIN_TEAM_ERROR_FULL_TEAM");
}

TEST_F(SocialManagerTest, TypingShowsForFiveSecondsAtLeast) {
    EXPECT_EQ(CreateTeam("Night Owls"), "");
    const auto sent = [&] {
        std::vector<std::string> kinds;
        for (const Data& row : Backend().Query("SELECT type FROM chat_events WHERE type LIKE 'typing%' ORDER BY id"))
            kinds.push_back(row["type"].AsString());
        return kinds;
    };
    Social().SetTypingAnimation(true);
    Pass(2);
    Social().SetTypingAnimation(false);
    Pass(1);
    EXPECT_THAT(sent(), ElementsAre("typing.start"));
    // Typing again in the window cancels the stop and sends no new start.
    Social().SetTypingAnimation(true);
    Pass(4);
    EXPECT_THAT(sent(), ElementsAre("typing.start"));
    Social().SetTypingAnimation(false);
    Pass(1);
    EXPECT_THAT(sent(), ElementsAre("typing.start", "typing.stop"));
}

TEST_F(SocialManagerTest, ReactionsToggleAndADeletedMessageKeepsItsPlace) {
    bool refused = true;
    Chat().SendMessage({.Text = "Too early"}, [&refused](bool sent) { refused = !sent; });
    EXPECT_TRUE(refused);

    EXPECT_EQ(CreateTeam("Night Owls"), "");
    std::optional<bool> sent;
    Chat().SendMessage({.Text = "Hi team"}, [&sent](bool ok) { sent = ok; });
    Await("the send", [&] { return sent.has_value(); });
    EXPECT_TRUE(*sent);
    const auto mine = [&]() -> const Chat::Message* {
        for (const Chat::Message& message : Chat().TeamChannel()->Messages)
            if (message.Text == "Hi team" || message.Text == "Message was deleted") return &message;
        return nullptr;
    };
    Await("the message's event", [&] { return mine() != nullptr; });
    EXPECT_EQ(StreamExtensions::GetMessageType(*mine()), MessageType::Regular);

    const auto reactions = [&] { return Backend().Query("SELECT type FROM chat_reactions").size(); };
    Chat().SendReaction(*mine(), "heart");
    Await("the reaction", [&] { return mine()->ReactionScores.GetOr("heart") == 1; });
    EXPECT_EQ(reactions(), 1u);
    Chat().SendReaction(*mine(), "heart");
    Await("its removal", [&] { return mine()->ReactionScores.GetOr("heart") == 0; });
    EXPECT_EQ(reactions(), 0u);

    std::optional<std::string> deleted;
    Chat().TeamChannelMessageDeleted.Add(Owner::Forever(),
                                         [&deleted](const Chat::Message& message) { deleted = message.Text; });
    Chat().DeleteMessage(*mine());
    Await("the deletion", [&] { return deleted.has_value(); });
    EXPECT_EQ(*deleted, "Message was deleted");
}

TEST_F(SocialManagerTest, TheChatAdmitsOnlyItsMembersWithTheirTokens) {
    AddPlayer("mate", "owls", true);
    AddPlayer("stranger", "", false);
    const auto status = [&](const std::string& uid, const std::string& token, const std::string& operation,
                            Data::Map arguments) {
        arguments["api_key"] = StreamChatClientManager::DevelopmentApiKey;
        arguments["user_id"] = uid;
        arguments["token"] = token;
        return Backend()
            .Handle("POST", "/chat/" + operation, ToBytes(Data(std::move(arguments)).ToJson()), KeyHeaders(uid))
            .status;
    };
    const Data::Map send{{"type", "team_chat"}, {"id", "owls"}, {"text", "hi"}};
    EXPECT_EQ(status("mate", "mate-token", "messages/send", send), 200);
    EXPECT_EQ(status("mate", "guess", "messages/send", send), 401);
    EXPECT_EQ(status("stranger", "stranger-token", "messages/send", send), 400);
    EXPECT_EQ(status("stranger", "stranger-token", "channels",
                     {{"filter", Data::Map{{"members", Data::Map{{"$in", Data::List{"mate"}}}}}}}),
              400);
    EXPECT_EQ(status("stranger", "stranger-token", "users/upsert", {{"id", "mate"}, {"custom", Data::Map()}}), 400);
}

TEST(TeamRecords, ATeamShowsItsMembersTrophiesAndAlwaysAsPublic) {
    auto team = std::make_shared<RPC::Teams::TeamData>();
    team->TeamUid = "t";
    team->Score = 999;
    team->TeamType = RPC::Teams::TeamType::TeamTypePrivate;
    for (int trophies : {10, 0, 25}) team->Members.push_back({.Trophies = trophies});
    TeamPublicInfo info;
    info.SetupTeamData(team);
    EXPECT_EQ(info.Scores, 35);
    EXPECT_EQ(info.MembersNumber, 3);
    EXPECT_EQ(info.GetTeamTypeTextId(), "CREATE_TEAM_TEAM_TYPE_PUBLIC");
    EXPECT_EQ(info.GetActivityTextId(), "TEAM_ACTIVITY_HIGH");
    EXPECT_EQ(info.Members, &team->Members);
}

TEST(TeamRecords, AMemberRowTakesWhatItLacksFromTheChatProfile) {
    Chat::User user{.Name = "Chat name", .CustomData = {{"trophies", "40"}, {"country", "FR"}, {"helps", 3}}};
    for (const auto& [trophies, expected] : std::vector<std::pair<int, int>>{{0, 40}, {12, 12}}) {
        TeamMemberInfo member;
        member.SetupTeamMemberData({.Uid = "u", .Name = "Own", .Trophies = trophies, .IsAdmin = true});
        EXPECT_EQ(member.Helps, 0);
        member.Enrich(&user);
        EXPECT_EQ(member.Scores, expected);
        EXPECT_EQ(member.Name, "Own");
        EXPECT_EQ(member.Country, "FR");
        EXPECT_EQ(member.Helps, 3);
        EXPECT_TRUE(member.IsLeader);
    }
}

TEST(StreamProperties, CustomDataAndKindsReadAsTheChatWroteThem) {
    EXPECT_EQ(StreamProperties::StreamLanguageCodesFix("ua"), "uk");
    EXPECT_EQ(StreamProperties::StreamLanguageCodesFix("zhs"), "zh-TW");
    EXPECT_EQ(StreamProperties::StreamLanguageCodesFix("en"), "en");

    const Data::Map custom{{"n", "17"}, {"flag", "tRUE"}, {"word", "many"}};
    EXPECT_EQ(StreamChatClientManager::GetIntProperty(custom, "n"), 17);
    EXPECT_EQ(StreamChatClientManager::GetIntProperty(custom, "missing"), 0);
    EXPECT_TRUE(StreamChatClientManager::GetBoolProperty(custom, "flag"));
    EXPECT_EQ(StreamChatClientManager::GetStringProperty(custom, "missing"), "");

    Chat::Message message;
    for (const auto& [text, kind] :
         std::vector<std::pair<std::string, MessageType>>{{"AskForLives", MessageType::AskForLives},
                                                          {"askforlives", MessageType::Unknown},
                                                          {"", MessageType::Unknown}}) {
        message.CustomData["message_type"] = text;
        EXPECT_EQ(StreamExtensions::GetMessageType(message), kind) << text;
    }
    message.Attachments = {{.Type = "Image"}};
    EXPECT_EQ(StreamExtensions::GetAttachmentType(&message), AttachmentType::None);
    message.Attachments = {{.Type = "gif"}};
    EXPECT_EQ(StreamExtensions::GetAttachmentType(&message), AttachmentType::Gif);
}

}  // namespace
}  // namespace QFN

namespace QFN {
namespace {

/// The ice-breakers and the chat's rewards, over the running game's player and clock.
class TeamChatExtrasTest : public GameFixture {
protected:
    // The questions' configs hold no texts.
    TeamChatExtrasTest() { remindersEnabled = false; }
    void SetUp() override { Start(); }

    [[nodiscard]] std::string Day(int offset) const {
        const DateTime now = game->App().Context().Resolve<TimeManager>().GetCurrentLocalDateTime();
        return FormatDateTime(std::chrono::floor<std::chrono::days>(now) + std::chrono::days(offset), "%Y-%m-%d");
    }

    IceBreakerManager& IceBreakers(const std::string& yaml) {
        _config = TestConfig::Of(yaml);
        _context = std::make_unique<ScopedContext>();
        _context->AddServiceToRegister<IConfig>(_config);
        auto& manager = _context->Add<IceBreakerManager>();
        _context->RegisterContext(&App().Context());
        return manager;
    }

    std::shared_ptr<TestConfig> _config;
    std::unique_ptr<ScopedContext> _context;
};

TEST_F(TeamChatExtrasTest, TodaysQuestionIsTheOneDatedAtTodaysMidnight) {
    auto& manager = IceBreakers(fmt::format(
        "IceBreakerConfig: {{yesterday: {{Date: '{}'}}, today: {{Date: '{}', FixedReward: 'regular=50', Answers: [Yes, "
        "No]}}, tomorrow: {{Date: '{}', FixedReward: 'regular=0'}}, noon: {{Date: '{} 12:00'}}, broken: {{Date: "
        "soon}}}}",
        Day(-1), Day(0), Day(1), Day(0)));
    EXPECT_THAT(TakeErrors(),
                ElementsAre(testing::HasSubstr("Couldn't parse Date of ice breaker question soon of broken"),
                            testing::HasSubstr("Couldn't parse Reward of ice breaker question regular=0")));
    ASSERT_EQ(manager.Questions().size(), 5u);
    EXPECT_EQ(manager.Questions().front().Uid(), "broken");

    IceBreakerQuestion* today = manager.GetTodayQuestion();
    ASSERT_TRUE(today);
    EXPECT_EQ(today->Uid(), "today");
    EXPECT_THAT(today->Answers, ElementsAre("Yes", "No"));
    ASSERT_TRUE(today->Reward);
    EXPECT_EQ(today->Reward->GetOr("regular"), 50);

    EXPECT_FALSE(manager.IsTodayQuestionAnswered());
    manager.MarkAsAnswered(*today);
    EXPECT_TRUE(manager.IsTodayQuestionAnswered());
    EXPECT_EQ(Resolve<IPlayerManager>().Player().PlayerDO().LastClaimedIceBreaker, "today");

    // An update of other configs leaves the questions; one of theirs reloads them.
    _config->Add("LivesConfig: {default: {MaxLives: 5}}");
    _config->TriggerOnConfigUpdated();
    EXPECT_EQ(manager.Questions().size(), 5u);
    _config->Set(fmt::format("IceBreakerConfig: {{other: {{Date: '{}'}}}}", Day(0)));
    _config->TriggerOnConfigUpdated();
    ASSERT_TRUE(manager.GetTodayQuestion());
    EXPECT_EQ(manager.GetTodayQuestion()->Uid(), "other");
    EXPECT_FALSE(manager.IsTodayQuestionAnswered());
}

TEST_F(TeamChatExtrasTest, ChatRewardsStopAtFiveInAnyDay) {
    Node& node = Node::Create("rewards");
    auto& rewards = node.Add<ActivityRewardsManager>();
    auto& clock = Resolve<TimeManager>();
    const double start = clock.CurrentTimeStamp();
    const auto coins = [&] {
        return Resolve<IWalletManager>().Balance().GetValueFor(WalletCurrencies::REGULAR_CURRENCY);
    };
    const int64_t before = coins();
    for (int paid = 0; paid < 5; ++paid) {
        clock.SetLastServerTimeStamp(start + paid * 10);
        EXPECT_TRUE(rewards.TryToGiveReward(20, "regular"));
    }
    EXPECT_EQ(coins(), before + 100);
    clock.SetLastServerTimeStamp(start + 100);
    EXPECT_FALSE(rewards.TryToGiveReward(20, "regular"));
    // A payment still counts when exactly a day old, and leaves the window just after.
    clock.SetLastServerTimeStamp(start + 86400);
    EXPECT_FALSE(rewards.TryToGiveReward(20, "regular"));
    clock.SetLastServerTimeStamp(start + 86401);
    EXPECT_TRUE(rewards.TryToGiveReward(20, "regular"));
    EXPECT_EQ(Resolve<IPlayerManager>().Player().PlayerDO().LastRewardedMessageTimestamps.size(), 5u);
    node.Destroy();
}

}  // namespace
}  // namespace QFN
