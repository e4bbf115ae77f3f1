#include "StandIn.h"

#include "codec/ValueTypeOf.h"
#include "rpc/LedgerMessages.h"
#include "rpc/TeamMessages.h"
#include "server/handlers/Handlers.h"

namespace QFN {
namespace {

using namespace testing;
using RPC::Teams::CreateTeam, RPC::Teams::EditTeam, RPC::Teams::KickTeamMember, RPC::Teams::JoinTeam;

/// Two players of one server: Vic, who plays on their phone, and Eve, who knows Vic's uid from a team's list or a
/// friend's link and sends what her own device can with it.
class Impostor : public StandIn {
protected:
    void AsVic() { uid = "vic", device = "vic-phone", key.clear(); }
    /// Eve's device, with her own key, naming `who`.
    void AsEve(const std::string& who = "vic") { uid = who, device = "eve-phone", key = KeyOf("eve"); }

    /// The HTTP status of a batch of the one message.
    template <class Message>
    int StatusOf(Message message) {
        message.Id = ++lastId;
        return Client().Put("/rpc/v2", BatchOf(std::make_shared<Message>(std::move(message))), "")->status;
    }
    int FormStatusOf(std::string_view method, const Data::Map& params) {
        const std::string data = fmt::format(R"({{"rpc":{},"payload":{{"uid":{},"device_uid":{},"device_key":{}}}}})",
                                             Data(Data::Map{{std::string(method), params}}).ToJson(),
                                             Data(uid).ToJson(), Data(device).ToJson(), Data(DeviceKey()).ToJson());
        return Client().Post("/rpc", httplib::Params{{"data", data}, {"cksum", FormChecksum::Of(data)}})->status;
    }
    int ChatStatusOf(const std::string& operation, Data::Map arguments, const std::string& chatToken) {
        arguments["api_key"] = "tsp7q2mk4x9r";
        arguments["user_id"] = uid;
        arguments["token"] = chatToken;
        const httplib::Headers headers{{"Device-Key", DeviceKey()}};
        return Client()
            .Post("/chat/" + operation, headers, Data(std::move(arguments)).ToJson(), "application/json")
            ->status;
    }

    /// Every row of every table of the server's database and of its keys, as text, by table.
    std::map<std::string, std::vector<std::string>> Everything() {
        std::map<std::string, std::vector<std::string>> tables;
        for (const char* schema : {"main", "keys"}) {
            const std::string names = fmt::format("SELECT name FROM {}.sqlite_master WHERE type = 'table'", schema);
            for (const Data& table : Backend().Query(names.c_str())) {
                const std::string name = fmt::format("{}.{}", schema, table["name"].AsString());
                auto& rows = tables[name];
                for (const Data& row : Backend().Query(fmt::format("SELECT * FROM {}", name).c_str()))
                    rows.push_back(row.ToJson());
            }
        }
        return tables;
    }

    /// A game of one install, saved at one time.
    static PBGame::PBPlayer PlayerOf(int levels) {
        PBGame::PBPlayer player{.SaveTime = 1'800'000'000.25, .InstallDate = 1'700'000'000};
        auto& city = player.Locations["paris"] = std::make_shared<PBGame::PBLocation>();
        for (int level = 0; level < levels; ++level)
            city->LevelStates.emplace_back(std::make_shared<PBGame::LevelState>())->Stage = 3;
        return player;
    }
    static Bytes GameOf(int levels) { return GameSerializer::Serialize(PlayerOf(levels)); }
    /// The levels of the game that the server keeps for the caller.
    size_t StoredLevels() {
        const auto game = Ask<RPC::Core::Login>().SavedGame;
        return game ? game->Locations.at("paris")->LevelStates.size() : 0;
    }
};

TEST_F(Impostor, AStrangerWhoNamesAPlayersUidReadsChangesAndSpendsNothingOfTheirs) {
    AsVic();
    Ask<RPC::Core::Login>(&RPC::Core::Login::Uid, std::string("vic"));
    Ask<RPC::Core::SaveGame>(&RPC::Core::SaveGame::Data, GameOf(16));
    Call("user.updateProfile", {{"profile", Data::Map{{"name", "Vic"}}}});
    const auto team = Ask<CreateTeam>(&CreateTeam::Name, std::string("Owls"));
    const std::string owls = team.TeamData.value().TeamUid, chatToken = team.AuthToken;
    uid = "mo", device = "mo-phone";
    Ask<JoinTeam>(&JoinTeam::TeamUid, owls);

    const auto login = [](std::string named) {
        RPC::Core::Login message;
        message.Uid = std::move(named);
        return message;
    };
    const auto save = [] {
        RPC::Core::SaveGame message;
        message.Data = GameOf(143);
        return message;
    };
    const auto edit = [&] {
        EditTeam message;
        message.TeamUid = owls, message.Name = "Eve's";
        return message;
    };
    const auto kick = [&] {
        KickTeamMember message;
        message.TeamUid = owls, message.UserId = "mo";
        return message;
    };
    const auto create = [] {
        CreateTeam message;
        message.Name = "Decoy";
        return message;
    };
    // Each request of Eve's as the issue tells them, on every route; each is refused whole.
    AsEve();
    EXPECT_EQ(StatusOf(login("vic")), 401) << "the login that handed over Vic's game";
    EXPECT_EQ(StatusOf(create()), 401) << "the team command that handed over Vic's chat token";
    EXPECT_EQ(StatusOf(edit()), 401);
    EXPECT_EQ(StatusOf(kick()), 401);
    EXPECT_EQ(StatusOf(save()), 401);
    EXPECT_EQ(FormStatusOf("user.updateProfile", {{"profile", Data::Map{{"name", "Eve"}}}}), 401);
    EXPECT_EQ(ChatStatusOf("messages/send", {{"type", "team_chat"}, {"id", owls}, {"text", "I am Vic"}}, chatToken),
              401)
        << "even with Vic's chat token";
    const httplib::Headers uploader{{"Chat-Api-Key", "tsp7q2mk4x9r"},
                                    {"Chat-User-Id", "vic"},
                                    {"Chat-Token", chatToken},
                                    {"Device-Key", KeyOf("eve")}};
    EXPECT_EQ(Client().Post("/chat/files/upload", uploader, std::string(8 << 20, ' '), "application/json")->status, 401)
        << "an upload, turned away before its body is read";
    AsEve("eve");
    EXPECT_EQ(StatusOf(login("vic")), 401) << "a login that names Vic in a batch of Eve's own";
    EXPECT_EQ(StoredLevels(), 0u) << "Eve is herself";

    AsVic();
    EXPECT_EQ(StoredLevels(), 16u);
    const auto kept = Ask<RPC::Teams::FetchTeamInfo>(&RPC::Teams::FetchTeamInfo::TeamUid, owls).TeamData.value();
    EXPECT_EQ(std::string(kept.Name), "Owls");
    EXPECT_THAT(kept.Members, SizeIs(2)) << "Mo is still in the team";
    const Data profile = Backend().Query("SELECT profile FROM players WHERE uid = 'vic'").at(0)["profile"];
    EXPECT_EQ(Data::FromJson(profile.AsString()).value()["name"], "Vic");
    EXPECT_THAT(Backend().Query("SELECT * FROM chat_messages WHERE text = 'I am Vic'"), IsEmpty());
    EXPECT_THAT(Backend().Query("SELECT * FROM teams WHERE name = 'Decoy'"), IsEmpty());
    EXPECT_EQ(ChatStatusOf("messages/send", {{"type", "team_chat"}, {"id", owls}, {"text", "hi"}}, chatToken), 200);
}

// Eve holds Vic's uid and the id of Vic's phone, and walks every route that the server serves: each command that a
// batch may carry, each method of the forms, each operation of the chat, the chat's upload, the pushes' poll and the
// faces service. Each answers 401 and changes nothing, and each serves Vic's phone. The rest of the router is public
// by its nature, for it holds nothing of a player's: the served content and the ad films, the same for everyone; the
// short links, which any device that was handed one looks up; the faces' portraits, drawn from the served persons;
// and the chat's files, each at an address with a random key of its own that only its channel's members are told.
TEST_F(Impostor, EveryRouteThatTheServerServesRefusesAStrangerWhoNamesAPlayerAndChangesNothing) {
    AsVic();
    Ask<RPC::Core::Login>(&RPC::Core::Login::Uid, std::string("vic"));
    Ask<RPC::Core::SaveGame>(&RPC::Core::SaveGame::Data, GameOf(16));
    Call("user.updateProfile", {{"profile", Data::Map{{"name", "Vic"}}}});
    Call("saveNotificationToken", {{"token", "vic's push token"}});
    const std::string chatToken = Ask<CreateTeam>(&CreateTeam::Name, std::string("Owls")).AuthToken;
    const Server::Handlers& served = Backend().Served();
    ASSERT_THAT(served.commands, Not(IsEmpty()));

    // Each route with what its request answers.
    std::vector<std::pair<std::string, std::function<int()>>> routes;
    const auto post = [&](std::string path, httplib::Headers headers, std::string body) {
        return Client().Post(path, headers, body, "application/json")->status;
    };
    for (const char* operation : {"recognize", "detect", "gallery/view", "gallery/list_all"}) {
        routes.emplace_back(fmt::format("faces {}", operation), [=, this] {
            return post(fmt::format("/faces/{}", operation),
                        {{"app_id", "tamsprig"},
                         {"app_key", "tamsprig-local-faces"},
                         {"User-Id", uid},
                         {"Device-Key", DeviceKey()}},
                        "{}");
        });
    }
    routes.emplace_back("the pushes' poll", [=, this] {
        return post("/push/due", {{"Device-Key", DeviceKey()}}, R"({"token":"vic's push token"})");
    });
    for (const auto& [operation, handler] : served.chat) {
        routes.emplace_back(fmt::format("chat {}", operation),
                            [=, this, operation = operation] { return ChatStatusOf(operation, {}, chatToken); });
    }
    routes.emplace_back("the chat's upload", [=, this] {
        const std::string body = Data(Data::Map{{"api_key", "tsp7q2mk4x9r"},
                                                {"user_id", uid},
                                                {"token", chatToken},
                                                {"type", "team_chat"},
                                                {"name", "a.gif"},
                                                {"data", "R0lG"}})
                                     .ToJson();
        return post("/chat/files/upload",
                    {{"Chat-Api-Key", "tsp7q2mk4x9r"},
                     {"Chat-User-Id", uid},
                     {"Chat-Token", chatToken},
                     {"Device-Key", DeviceKey()}},
                    body);
    });
    for (const auto& [method, handler] : served.methods) {
        routes.emplace_back(fmt::format("the form's {}", method),
                            [=, this, method = method] { return FormStatusOf(method, {}); });
    }
    size_t commands = 0;
    for (const Codec::RecordType* type : Codec::TypeOf<RPC::Command::CommandBase>().Family()) {
        if (!type->IsConcrete() || !served.commands.contains(std::type_index(*type->cppClass))) continue;
        ++commands;
        routes.emplace_back(fmt::format("the command {}", type->name), [=, this] {
            const auto message = std::static_pointer_cast<RPC::Command::CommandBase>(type->Create());
            message->Id = ++lastId;
            return Client().Put("/rpc/v2", BatchOf(message), "")->status;
        });
    }
    EXPECT_EQ(commands, served.commands.size()) << "every command that the server serves is walked";

    const auto before = Everything();
    AsEve();
    device = "vic-phone";
    for (const auto& [route, send] : routes) EXPECT_EQ(send(), 401) << route;
    key = KeyOf("a key that the server never saw");
    for (const auto& [route, send] : routes) EXPECT_EQ(send(), 401) << route << ", with a key that no one holds";
    EXPECT_EQ(Everything(), before);

    AsVic();
    for (const auto& [route, send] : routes) EXPECT_NE(send(), 401) << route << " serves Vic's phone";
}

// The chat and the pushes' poll name no device, so they prove only a player whom a key binds already: a stranger's key
// that comes with one of them never becomes the first key of a player whom no key binds, such as one whose chat and
// push tokens the server kept from before it asked for keys. That player's own phone is bound at its first login.
TEST_F(Impostor, ARequestThatNamesNoDeviceBindsNoKeyToAPlayerWhomNoneBindsYet) {
    Backend().Query("INSERT INTO chat_tokens VALUES ('zed', 'zed''s chat token')");
    Backend().Query("INSERT INTO push_tokens VALUES ('zed', 'zed''s push token', 'zed''s push token')");
    AsEve("zed");
    EXPECT_EQ(ChatStatusOf("channels", {}, "zed's chat token"), 401);
    EXPECT_EQ(
        Client()
            .Post("/push/due", {{"Device-Key", DeviceKey()}}, R"({"token":"zed's push token"})", "application/json")
            ->status,
        401);
    EXPECT_THAT(Backend().Query("SELECT * FROM player_keys WHERE uid = 'zed'"), IsEmpty());

    uid = "zed", device = "zed-phone", key.clear();
    EXPECT_EQ(StatusOf(RPC::Core::Login{}), 200);
    EXPECT_NE(ChatStatusOf("channels", {}, "zed's chat token"), 401) << "the chat serves the phone that is bound";
}

TEST_F(Impostor, ASecondDeviceOfAnAccountPlaysAsItsPlayerOnlyOnceItsSignInProvedTheAccount) {
    AsVic();
    const Data google = SignIn("google", "vic");
    Ask<RPC::Core::Login>(&RPC::Core::Login::GoogleId, google["user_id"].AsString(), &RPC::Core::Login::GoogleToken,
                          google["token"].AsString());
    Ask<RPC::Core::SaveGame>(&RPC::Core::SaveGame::Data, GameOf(16));

    // The tablet starts as a player of its own, with a key of its own.
    uid = "tablet's own", device = "vic-tablet", key = KeyOf("tablet");
    Ask<RPC::Core::Login>();
    uid = "vic";
    EXPECT_EQ(StatusOf(RPC::Core::Login()), 401) << "before it signed in";
    uid = "tablet's own";
    const Data again = SignIn("google", "vic");
    EXPECT_EQ(Ask<RPC::Core::Login>(&RPC::Core::Login::GoogleId, again["user_id"].AsString(),
                                    &RPC::Core::Login::GoogleToken, again["token"].AsString())
                  .CurrentUid,
              "vic");
    uid = "vic";
    EXPECT_EQ(StoredLevels(), 16u);
    Ask<RPC::Core::SaveGame>(&RPC::Core::SaveGame::Data, GameOf(17));

    // Vic's phone is signed in to Facebook too, whose logins carry no token. Eve names the phone's id, which is often
    // its player's first uid, and Vic's Facebook id, which the service's friends lists show.
    AsVic();
    const std::string facebook = SignIn("facebook", "vic")["user_id"].AsString();
    Ask<RPC::Core::Login>(&RPC::Core::Login::FbId, facebook);
    uid = "eve", device = "vic-phone", key = KeyOf("eve");
    EXPECT_EQ(std::string(Ask<RPC::Core::Login>(&RPC::Core::Login::FbId, facebook).CurrentUid), "eve");
    uid = "vic";
    EXPECT_EQ(StatusOf(RPC::Core::Login()), 401);
    AsVic();
    EXPECT_EQ(StoredLevels(), 17u) << "both devices play one game";
    for (const Data& row : Backend().Query("SELECT * FROM player_keys"))
        EXPECT_THAT(row.ToJson(), AllOf(Not(HasSubstr(KeyOf("vic"))), Not(HasSubstr(KeyOf("tablet")))))
            << "the server keeps the keys' digests alone";
}

// A player whose save the server kept before it asked for keys is bound to the key of the device that brought that
// save, which shows the game that it holds: a stranger who knows the player's uid and the id of their device, both of
// which others see, and who acts first, binds nothing.
TEST_F(Impostor, APlayerWhomTheServerKnewBeforeItsKeysIsBoundOnlyToTheDeviceThatHoldsTheirGame) {
    AsVic();
    Ask<RPC::Core::Login>();
    Backend().GrantGift("vic", "bomb", 1);
    // Vic's game holds the gift's signed record.
    PBGame::PBPlayer vic = PlayerOf(16);
    vic.Ledger.emplace().Records = Ask<RPC::Ledger::FetchGrants>().Grants;
    ASSERT_THAT(vic.Ledger->Records, SizeIs(1));
    const Bytes game = GameSerializer::Serialize(vic);
    Ask<RPC::Core::SaveGame>(&RPC::Core::SaveGame::Data, game);
    // The database of a server before it asked for keys.
    const auto beforeTheKeys = [&] {
        for (const char* table : {"player_keys", "device_keys", "refused_proofs"})
            Backend().Query(fmt::format("DELETE FROM {}", table).c_str());
    };
    beforeTheKeys();
    const auto login = [](Bytes proof) {
        RPC::Core::Login message;
        message.SaveProof = std::move(proof);
        return message;
    };

    AsEve();
    device = "vic-phone";
    PBGame::PBPlayer forged = PlayerOf(143);
    forged.InstallDate += 1;
    EXPECT_EQ(StatusOf(login({})), 401) << "the phone's id alone";
    EXPECT_EQ(StatusOf(login(GameSerializer::Serialize(forged))), 401) << "a game further on, of another install";
    EXPECT_EQ(StatusOf(login(ToBytes("no game"))), 401);
    EXPECT_EQ(StatusOf(login(GameOf(143))), 401) << "a game further on, of Vic's install, without the signed record";
    EXPECT_EQ(FormStatusOf("user.updateProfile", {{"profile", Data::Map{{"name", "Eve"}}}}), 401);
    EXPECT_THAT(Backend().Query("SELECT * FROM player_keys"), IsEmpty()) << "Eve bound nothing";

    // Vic's phone, upgraded, makes a key of its own and shows its game, the one that the server holds.
    AsVic();
    key = KeyOf("vic's phone after the upgrade");
    EXPECT_EQ(StatusOf(login(game)), 200);
    EXPECT_EQ(StoredLevels(), 16u);
    AsVic();
    EXPECT_EQ(StatusOf(login(game)), 401) << "the phone's key binds Vic, and no other key proves them";

    // A phone whose latest save never reached the server shows that game played on.
    beforeTheKeys();
    PBGame::PBPlayer later = PlayerOf(17);
    later.SaveTime += 60;
    later.Ledger = vic.Ledger;
    key = KeyOf("vic's phone, played on offline");
    EXPECT_EQ(StatusOf(login(GameSerializer::Serialize(later))), 200);
    EXPECT_EQ(StoredLevels(), 16u);

    // A device that never brought Vic's save is refused without its proofs being weighed, and uses up none of the
    // phone's tries.
    beforeTheKeys();
    AsEve();
    for (int attempt = 0; attempt < 10; ++attempt) EXPECT_EQ(StatusOf(login(GameSerializer::Serialize(later))), 401);
    AsVic();
    key = KeyOf("vic's phone, played on offline");
    EXPECT_EQ(StatusOf(login(GameSerializer::Serialize(later))), 200);

    // Once ten proofs have failed, as a stranger's who tries one install after another, only the very save proves.
    beforeTheKeys();
    AsEve();
    device = "vic-phone";
    for (int attempt = 0; attempt < 10; ++attempt) {
        forged.InstallDate += 1;
        EXPECT_EQ(StatusOf(login(GameSerializer::Serialize(forged))), 401);
    }
    AsVic();
    key = KeyOf("vic's phone, played on offline");
    EXPECT_EQ(StatusOf(login(GameSerializer::Serialize(later))), 401);
    EXPECT_EQ(StatusOf(login(game)), 200);

    // A player whom the server never heard of is bound to the first device that names them.
    AsEve("eve");
    EXPECT_EQ(StoredLevels(), 0u);
    key = KeyOf("another of eve's");
    EXPECT_EQ(StatusOf(RPC::Core::Login()), 401);
    key = "short";
    uid = "newcomer";
    EXPECT_EQ(StatusOf(RPC::Core::Login()), 401) << "a key too short to be one proves no one";
}

}  // namespace
}  // namespace QFN
