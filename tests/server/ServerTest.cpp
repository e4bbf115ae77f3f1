/*
 * Runs a game server inside the test process and talks to it over HTTP on the loopback address, as
 * a game client would. Command messages go to /rpc/v2 as serialized batches through Ask, and named
 * methods go to /rpc as checksummed JSON forms through Call and Form. Some tests also send raw
 * requests, or reach the backend directly to set its clock, query its tables or act as its
 * operator. The speaker is fixture state: uid, device and country are read when a request is
 * built, so a test changes player by assigning them before the next call. Message ids, stored data
 * and the clock carry over between the steps of a test, so their order matters.
 */
#include <httplib.h>

#include "account/records/GameSerializer.h"
#include "codec/Reflection.h"
#include "codec/Table.h"
#include "config/catalog/ConfigList.h"
#include "config/fb/ManifestTables.h"
#include "net/rpc/CoreMessages.h"
#include "net/rpc/FormChecksum.h"
#include "net/rpc/RpcSerializer.h"
#include "net/rpc/SocialMessages.h"
#include "server/StandInServer.h"

namespace QFN {
namespace {

using namespace RPC::Core;
using namespace RPC::VIP;
using namespace testing;
using RPC::Command::ResultType;

// GoogleTest builds a new fixture for each test, so folders, server, identity and message ids
// start afresh and nothing stored by one test reaches another.
class StandIn : public Test {
protected:
    // The port is read anew at each call, so a client made after the server was replaced reaches
    // the new one.
    httplib::Client Client() { return httplib::Client("127.0.0.1", server->Port()); }
    Server::Backend& Backend() { return server->GetBackend(); }

    // Packs one message under the key "Command", the same key under which Ask looks up the reply.
    // The payload takes uid, device and country as they stand now. A null message is accepted
    // here, which the test of bad requests uses.
    std::string BatchOf(std::shared_ptr<RPC::Command::CommandBase> message) {
        RPC::Batch::CommandBatch batch;
        batch.Payload = {.Country = country, .Uid = uid, .DeviceUid = device};
        batch.Commands["Command"] = std::move(message);
        return std::string(AsText(RpcSerializer::Serialize(batch)));
    }

    /// The reply to a message whose members are given in pairs: `Ask<Login>(&Login::FbId, "id")`.
    template <class Message>
    Message Ask(const auto&... membersAndValues) {
        // Each message gets the next id, whoever sends it. The server weighs ids when it orders
        // saves, so a test that sets lastId chooses how old its next message looks.
        const auto message = std::make_shared<Message>();
        message->Id = ++lastId;
        Fill(*message, membersAndValues...);
        const auto reply = RpcSerializer::Deserialize(AsBytes(Client().Put("/rpc/v2", BatchOf(message), "")->body));
        EXPECT_GT(reply.Commands.at("Command")->ResponseStatus.ServerTime, 0);
        // The cast to a reference throws std::bad_cast if the server answers with another type of
        // message, which fails the test. The result is returned by value because the batch that
        // owns the reply ends with this function.
        return dynamic_cast<Message&>(*reply.Commands.at("Command"));
    }
    // Ends the recursion of the other overload once no pairs are left.
    static void Fill(auto&) {}
    // Takes one pair off the front and recurses on the rest: Fill(m, &Login::FbId, "id") sets
    // m.FbId and then calls Fill(m). A member without a value matches neither overload and does
    // not compile.
    static void Fill(auto& message, auto member, const auto& value, const auto&... rest) {
        message.*member = value;
        Fill(message, rest...);
    }

    // Uploads a small save whose progress is the Stage of a single level in "paris", so a higher
    // number of stars means a player who got further. Callers read ServerData in the reply: it is
    // empty when the save raised no conflict, and set when the server holds a save that it
    // prefers.
    SaveGame Save(int stars, bool isForced = false, int vipSpent = 0) {
        PBGame::PBPlayer player;
        player.Wallet.emplace().WalletCurrency["vip"].Spent = vipSpent;
        // The map and the local variable share one location, so the level added through city ends
        // up in the player that is serialized below.
        const auto city = player.Locations["paris"] = std::make_shared<PBGame::PBLocation>();
        city->LevelStates.emplace_back(std::make_shared<PBGame::LevelState>())->Stage = stars;
        return Ask<SaveGame>(&SaveGame::Data, GameSerializer::Serialize(player), &SaveGame::IntentionalForceSave,
                             isForced);
    }
    // Reads the progress back through a login of the current uid and device, not from the
    // database, so it also uses up a message id. The checked accesses throw when there is no save,
    // no "paris" or no level, so a missing save cannot pass for zero stars.
    int StoredStars() { return Ask<Login>().SavedGame.value().Locations.at("paris")->LevelStates.at(0)->Stage; }
    int VIPCoins() { return Ask<Login>().VIPCoinsValidation.value().VIPCoins; }

    /// The answer of one method.
    Data Call(std::string_view method, const Data::Map& params) {
        // Wraps the parameters as {"method": params}, the shape that Form expects, and picks that
        // method's entry out of the answers.
        return Form(Data(Data::Map{{std::string(method), params}}).ToJson())[method];
    }
    Data SignIn(std::string_view provider, std::string_view account) {
        return Call("identity.signIn", {{"provider", provider}, {"account", account}});
    }

    // Sends several methods in one request; the argument must already be a JSON object of method
    // names and parameters, since it is pasted in as it is. The result is the object of answers,
    // keyed by method.
    Data Form(std::string_view methods) {
        // The doubled braces are fmt's escape for literal ones. The identity goes through ToJson
        // so that quotes or other special characters in it stay inside their JSON strings.
        const std::string data =
            fmt::format(R"({{"rpc":{},"payload":{{"uid":{},"device_uid":{},"country":{}}}}})", methods,
                        Data(uid).ToJson(), Data(device).ToJson(), Data(country).ToJson());
        // The answer is parsed twice: the outer object holds "data" as a string of JSON beside its
        // checksum, and the last line of this method parses that string.
        const Data answer = *Data::FromJson(
            Client().Post("/rpc", httplib::Params{{"data", data}, {"cksum", FormChecksum::Of(data)}})->body);
        // The checksum covers the text of "data" exactly as it was sent, so it has to be compared
        // before parsing; writing the parsed value out again could give different text.
        EXPECT_EQ(answer["cksum"].AsString(), FormChecksum::Of(answer["data"].AsString()));
        return *Data::FromJson(answer["data"].AsString());
    }

    // Publishes a config to the running server: the records, given as JSON, are written in the
    // listing's own format under the hash "new", and then the manifest that names them. Calls add
    // up, because the manifest member keeps the earlier entries and is written out whole each
    // time. Tests that compare hashes rely on the value "new".
    void Serve(std::string_view recordName, std::string_view records) {
        const ConfigListing listing = *ConfigListing::Find(recordName);
        files.Write(content.path / "Configs" / ConfigUtils::FileName(listing.Key(), "new"),
                    listing.Write(*Data::FromJson(records)));
        manifest.Metadata.push_back({.Uid = listing.Key(), .Hash = "new"});
        files.Write(content.path / "Configs" / ConfigUtils::ManifestFileName, manifest.SerializeToBinary());
    }

    // The folders are declared before the server because its options use their paths. Members are
    // destroyed in reverse order, so the server is gone before its folders are.
    TemporaryFolder data, content;
    FileSystem files{{}, {}};
    FBConfig::ConfigsManifestT manifest;
    // An optional, so that a test can restart the server in place: emplace destroys the old server
    // before it builds the next, and the two never hold the data folder at once.
    std::optional<StandInServer> server{StandInServer::Options{data.path, content.path}};
    // The default uid holds a quote, a semicolon and a double dash, which would end an SQL string
    // and start a comment if the uid were pasted into a statement. Tests that keep the default
    // thus also check that such a name is stored and compared as plain text.
    std::string uid = "ann'; --", device = "phone", country;
    int lastId = 0;
};

TEST_F(StandIn, KeepsASaveThroughARestartAndLeadsASignInToItsPlayer) {
    // The sign-in belongs to the device "phone", and the login after it ties the account to the
    // current player by id and token.
    const Data google = SignIn("google", "ann");
    const std::string id = google["user_id"].AsString();
    const Login first = Ask<Login>(&Login::GoogleId, id, &Login::GoogleToken, google["token"].AsString());
    EXPECT_FALSE(first.SavedGame);
    EXPECT_THAT(first.Wallet, IsEmpty());
    EXPECT_FALSE(Save(2).ServerData);
    // The new server gets the same two folders, so the two stars read next can come only from what
    // the old one left on disk.
    server.emplace(StandInServer::Options{data.path, content.path});
    EXPECT_EQ(StoredStars(), 2);

    // Both uid and device change, so nothing but the account can lead back to the first player.
    uid = "another device";
    device = "tablet";
    EXPECT_FALSE(Ask<Login>().SavedGame);
    EXPECT_EQ(Ask<Login>(&Login::GoogleId, id, &Login::GoogleToken, google["token"].AsString()).CurrentUid, uid)
        << "the account's id and token lead nowhere from a device that did not sign in";
    // The same id offered as a Facebook id, without a token, leads nowhere either: the login stays
    // with the uid that was sent.
    EXPECT_EQ(Ask<Login>(&Login::FbId, id).CurrentUid, uid);
    // Signing in to the same account on the tablet yields the same user id with a token for this
    // device. With that pair the login answers with the first player's uid and save.
    const Data again = SignIn("google", "ann");
    EXPECT_EQ(again["user_id"], google["user_id"]);
    const Login linked = Ask<Login>(&Login::GoogleId, id, &Login::GoogleToken, again["token"].AsString());
    EXPECT_EQ(linked.CurrentUid, first.CurrentUid);
    EXPECT_TRUE(linked.SavedGame);
}

TEST_F(StandIn, SignsADeviceInAndOutAndKeepsNoToken) {
    const Data first = SignIn("facebook", "ann");
    EXPECT_EQ(first["email"], "ann@example.com");
    EXPECT_TRUE(first["first"].AsBool());
    // Asking for the session renews it: the account stays the same, "first" is no longer true, and
    // a new token replaces the one from the sign-in.
    const Data session = Call("identity.session", {{"provider", "facebook"}});
    EXPECT_EQ(session["user_id"], first["user_id"]);
    EXPECT_FALSE(session["first"].AsBool());
    EXPECT_NE(session["token"], first["token"]);
    EXPECT_TRUE(Call("identity.verify", {{"provider", "facebook"}, {"token", first["token"]}}).Find("error"))
        << "a refresh ends the token before";
    EXPECT_EQ(Call("identity.verify", {{"provider", "facebook"}, {"token", session["token"]}})["name"], "ann");
    // Looks through the stored rows directly, since no answer of the server could show whether the
    // token's text is kept in the table.
    for (const Data& row : Backend().Query("SELECT * FROM identity_sessions"))
        EXPECT_THAT(row.ToJson(), Not(HasSubstr(session["token"].AsString())));

    // The session belongs to the device: from the tablet the phone's valid token is refused, and
    // there is no session to renew.
    device = "tablet";
    EXPECT_TRUE(Call("identity.verify", {{"provider", "facebook"}, {"token", session["token"]}}).Find("error"));
    EXPECT_FALSE(Call("identity.session", {{"provider", "facebook"}}).Find("user_id"));
    // The sign-out has to come from the phone again, because that is the device whose session
    // should end.
    device = "phone";
    Call("identity.signOut", {{"provider", "facebook"}});
    EXPECT_FALSE(Call("identity.session", {{"provider", "facebook"}}).Find("user_id"));
    // A provider that the server does not know and an account name of blanks are answered with an
    // error instead of a session.
    EXPECT_TRUE(Call("identity.signIn", {{"provider", "myspace"}, {"account", "ann"}}).Find("error"));
    EXPECT_TRUE(SignIn("line", " ").Find("error"));
}

TEST_F(StandIn, AnswersTheGraphOfFacebookUsersAndTheirRequests) {
    // Bob signs in on the phone and Ann on the tablet, so the two sessions exist side by side
    // although the player's uid is the same for both.
    const std::string bob = SignIn("facebook", "bob")["user_id"].AsString();
    device = "tablet";
    const std::string token = SignIn("facebook", "ann")["token"].AsString();
    // The graph's own answer comes as text in "raw" and is parsed here. Where that text is no
    // JSON, as with a refusal, the whole answer is returned so that a check can still look into
    // it.
    const auto graph = [&](std::string_view path, std::string_view method = "GET") {
        const Data answer = Call("identity.graph", {{"path", path}, {"method", method}, {"token", token}});
        return Data::FromJson(answer["raw"].ToText()).value_or(answer);
    };
    EXPECT_EQ(graph("me")["email"], "ann@example.com");
    // Neither asked the other for friendship; having both signed in is enough to be listed here.
    EXPECT_EQ(graph("me/friends")["data"].AsList().at(0)["id"], bob);
    // Recipients who are no users are dropped without failing the request, so "to" names Bob
    // alone.
    EXPECT_EQ(Call("identity.appRequest", {{"token", token}, {"to", Data::List{bob, "nobody"}}, {"data", "{}"}})["to"],
              Data(Data::List{bob}));

    device = "phone";
    // Bob's first token was not kept, so his session is renewed from his own device to get a valid
    // one.
    const std::string bobs = Call("identity.session", {{"provider", "facebook"}})["token"].AsString();
    const Data requests = *Data::FromJson(
        Call("identity.graph", {{"path", "me/apprequests"}, {"method", "GET"}, {"token", bobs}})["raw"].AsString());
    ASSERT_EQ(requests["data"].AsList().size(), 1u);
    const Data& request = requests["data"].AsList()[0];
    EXPECT_EQ(request["data"], "{}");
    // A request is deleted through the graph by using its id as the path, after which Bob's list
    // is empty.
    Call("identity.graph", {{"path", request["id"]}, {"method", "DELETE"}, {"token", bobs}});
    EXPECT_EQ(Call("identity.graph", {{"path", "me/apprequests"}, {"method", "GET"}, {"token", bobs}})["raw"],
              R"({"data":[]})");
    EXPECT_TRUE(Call("identity.graph", {{"path", "me"}, {"method", "GET"}, {"token", token}}).Find("error"))
        << "Ann's token is the tablet's";
}

TEST_F(StandIn, DeliversEventsToEachMailboxUntilTheyExpireOrGo) {
    // The sender's profile is set first because the delivered event carries the sender's name and
    // avatar.
    Call("user.updateProfile", {{"profile", Data::Map{{"name", "Ann"}, {"avatar", "fox"}, {"country", "FR"}}}});
    const Data record = Data::Map{{"data", R"({"gift_type":"Life"})"}, {"title", "t"}, {"message", "m"}};
    // One call fills several mailboxes, one record for each recipient, and "sent" counts them: Bob
    // and Cat make 2.
    EXPECT_EQ(Call("social.sendEvents", {{"event_type", "LifeReceived"},
                                         {"data", Data::Map{{"bob", record}, {"cat", record}}},
                                         {"time_to_live", 100},
                                         {"mailbox", "INBOX"}})["sent"],
              2);
    // The second event lives ten times as long as the first, 1000 against 100, so the clock has to
    // pass both before Bob's mailbox is empty by itself.
    Call("social.sendEvents", {{"event_type", "Invite"},
                               {"data", Data::Map{{"bob", Data::Map{{"data", R"({"recruited":true})"}}}}},
                               {"time_to_live", 1000},
                               {"mailbox", "INBOX"}});
    uid = "bob";
    // Reading leaves the events in place: the later reads, which leave "delete" out, still find
    // both of them.
    const Data inbox = Call("social.getInbox", {{"event_type", "INBOX"}, {"delete", false}});
    ASSERT_EQ(inbox.AsList().size(), 2u);
    const Data& life = inbox.AsList()[0];
    EXPECT_EQ(std::tuple(life["type"], life["from_uid"], life["from_name"], life["from_avatar"], life["data"]),
              std::tuple(Data("LifeReceived"), Data("ann'; --"), Data("Ann"), Data("fox"), record["data"]));
    // A mailbox name may be followed by a type to narrow the answer. This one matches one of Bob's
    // two events although neither was sent under that name; a type that is not known gives an
    // error, not an empty list.
    EXPECT_EQ(Call("social.getInbox", {{"event_type", "INBOX.GiftReceivedEvent"}}).AsList().size(), 1u);
    EXPECT_TRUE(Call("social.getInbox", {{"event_type", "INBOX.Nothing"}}).Find("error"));

    // An event's uid is made of recipient, mailbox, type and sender, so the recipient can be told
    // from the uid itself.
    EXPECT_EQ(life["uid"], "bob:INBOX.LifeReceived.ann'; --");
    // Bob names an event in Cat's mailbox and a text that is no event uid. Both are passed over,
    // and his own two events remain.
    Call("social.removeEvents", {{"message_uids", Data::List{"cat:INBOX.LifeReceived.ann'; --", "nonsense"}}});
    EXPECT_EQ(Call("social.getInbox", {{"event_type", "INBOX"}}).AsList().size(), 2u) << "only one's own events go";
    Call("social.removeEvents", {{"message_uids", Data::List{life["uid"]}}});
    EXPECT_EQ(Call("social.getInbox", {{"event_type", "INBOX"}}).AsList().size(), 1u);
    // Moves the backend's clock 2000 seconds past the present, beyond both lifetimes, so the
    // mailboxes empty without any removal.
    Backend().SetTime(static_cast<double>(std::time(nullptr) + 2000));
    EXPECT_THAT(Call("social.getInbox", {{"event_type", "INBOX"}}).AsList(), IsEmpty());
    uid = "cat";
    EXPECT_THAT(Call("social.getInbox", {{"event_type", "INBOX"}}).AsList(), IsEmpty()) << "Cat's life expired";
}

TEST_F(StandIn, MakesFriendsOfTwoPlayersOnceTheOtherTakesTheRequest) {
    // Speaks as another player and leaves uid set to that player, so the helpers below change the
    // speaker too.
    const auto as = [&](const char* who, std::string_view method, const Data::Map& params) {
        uid = who;
        return Call(method, params);
    };
    const auto inbox = [&](const char* who) {
        std::vector<std::string> types;
        const Data events = as(who, "social.getInbox", {{"event_type", "INBOX"}});
        for (const Data& event : events.AsList())
            types.push_back(fmt::format("{} from {}", event["type"].AsString(), event["from_uid"].AsString()));
        return types;
    };
    const auto friendsOf = [&](const char* who) {
        std::vector<std::string> uids;
        const Data friends = as(who, "social.getFriends", {});
        for (const Data& other : friends.AsList()) uids.push_back(other["uid"].AsString());
        return uids;
    };
    // Bob and Cat get profiles, which makes them players who can be found. Asking "nobody" or
    // oneself is an error.
    as("bob", "user.updateProfile", {{"profile", Data::Map{{"name", "Bob"}}}});
    as("cat", "user.updateProfile", {{"profile", Data::Map{{"name", "Cat"}}}});
    EXPECT_TRUE(as("ann", "social.addFriendRequest", {{"friend_id", "nobody"}}).Find("error"));
    EXPECT_TRUE(as("ann", "social.addFriendRequest", {{"friend_id", "ann"}}).Find("error"));

    // False means that the request is waiting for an answer, not that it failed.
    EXPECT_EQ(as("ann", "social.addFriendRequest", {{"friend_id", "bob"}})["friends"], false);
    as("ann", "social.addFriendRequest", {{"friend_id", "bob"}});
    EXPECT_THAT(inbox("bob"), ElementsAre("Invite from ann")) << "asking twice leaves one request";
    // Cat got no request from Ann, so accepting one adds nobody; the answer lists the friends
    // really added.
    EXPECT_THAT(as("cat", "social.addFriends", {{"friend_ids", Data::List{"ann"}}})["added"].AsList(), IsEmpty())
        << "nobody is made a friend without asking";
    EXPECT_EQ(as("bob", "social.addFriends", {{"friend_ids", Data::List{"ann"}}})["added"], Data(Data::List{"ann"}));
    // Accepting takes the invitation out of Bob's mailbox and puts a notice into Ann's. The
    // friendship then shows in both lists.
    EXPECT_THAT(inbox("bob"), IsEmpty());
    EXPECT_THAT(inbox("ann"), ElementsAre("FriendshipAccepted from bob"));
    EXPECT_THAT(friendsOf("ann"), ElementsAre("bob"));
    EXPECT_THAT(friendsOf("bob"), ElementsAre("ann"));
    EXPECT_EQ(as("bob", "social.getRecentlyActiveFriends", {{"amount", 5}}).AsList().at(0)["name"], Data(""))
        << "Ann never named herself";

    // A rejected request leaves Ann's mailbox as it was before, and it does not bar Cat from
    // asking again.
    as("cat", "social.addFriendRequest", {{"friend_id", "ann"}});
    as("ann", "social.rejectFriendRequest", {{"friend_id", "cat"}});
    EXPECT_THAT(inbox("ann"), ElementsAre("FriendshipAccepted from bob"));
    EXPECT_EQ(as("cat", "social.addFriendRequest", {{"friend_id", "ann"}})["friends"], false);
    // Cat's second request is still open when Ann asks, so hers counts as the acceptance and the
    // answer is true at once.
    EXPECT_EQ(as("ann", "social.addFriendRequest", {{"friend_id", "cat"}})["friends"], true)
        << "two who ask each other are friends";
    EXPECT_THAT(friendsOf("cat"), ElementsAre("ann"));

    // Ending a friendship works on both sides: Bob deletes Ann, and Ann's list loses him while it
    // keeps Cat.
    as("bob", "social.deleteFriends", {{"friend_ids", Data::List{"ann"}}});
    EXPECT_THAT(friendsOf("ann"), ElementsAre("cat"));
    EXPECT_THAT(friendsOf("bob"), IsEmpty());
}

TEST_F(StandIn, LetsOnlyTheSignedInDeviceDescribeAnAppleAccount) {
    const Data apple = SignIn("apple", "ann");
    const std::string id = apple["user_id"].AsString();
    // Nothing has been saved for this account yet, so there is nothing to load, even for the
    // device that signed in.
    EXPECT_EQ(Ask<LoadAppleData>(&LoadAppleData::AppleId, id).ResponseStatus.Status, ResultType::Failure);
    const auto save = [&](const std::string& token) {
        return Ask<SaveAppleData>(&SaveAppleData::AppleId, id, &SaveAppleData::AppleIdToken, token,
                                  &SaveAppleData::AppleGivenName, "Ann", &SaveAppleData::AppleEmail, "a@b.c")
            .ResponseStatus.Status;
    };
    // The token decides who may write: a made-up one is refused, and the one from this device's
    // sign-in is accepted.
    EXPECT_EQ(save("forged"), ResultType::Failure);
    EXPECT_EQ(save(apple["token"].AsString()), ResultType::Success);
    // Loading needs just the account's id and works from another device, but the token comes back
    // empty, so a reader learns the name and email without gaining the right to change them.
    device = "tablet";
    const LoadAppleData loaded = Ask<LoadAppleData>(&LoadAppleData::AppleId, id);
    EXPECT_EQ(std::tuple(std::string(loaded.AppleGivenName), std::string(loaded.AppleEmail),
                         std::string(loaded.AppleIdToken)),
              std::tuple("Ann", "a@b.c", ""));
}

TEST_F(StandIn, NeverGoesBackToLessProgress) {
    // Save raises lastId first, so the two stars are sent as message 101.
    lastId = 100;
    Save(2);
    // This save is message 51, older than the stored 101 and from the same device. It arrives
    // late, so it is dropped without a conflict.
    lastId = 50;
    EXPECT_FALSE(Save(1).ServerData) << "An older save that was overtaken is no conflict";
    // From another device the lesser save is a conflict, and the server sends its own save back.
    device = "tablet";
    EXPECT_TRUE(Save(1).ServerData);
    // An empty save and one of a single byte, 0xff, are refused, and the stored two stars stay.
    for (const Bytes& bytes : {Bytes(), Bytes{0xff}})
        EXPECT_EQ(Ask<SaveGame>(&SaveGame::Data, bytes).ResponseStatus.Status, ResultType::Failure);
    EXPECT_EQ(StoredStars(), 2);
    // More progress wins across devices whatever the ids say: this is message 56, still below 101,
    // yet the save is taken.
    EXPECT_FALSE(Save(3).ServerData);
    EXPECT_EQ(StoredStars(), 3);
}

TEST_F(StandIn, DoesWhatItsOperatorAsksOnce) {
    // The operator's call is refused by an exception; here neither the player exists yet nor is
    // "bomb" a gift that another test or step grants.
    EXPECT_THROW(Backend().GrantGift(uid, "bomb", 1), Server::Refusal);
    Ask<Login>();
    // A login alone creates the player but no save, and there is nothing to force on the device
    // until one is stored.
    EXPECT_THROW(Backend().ForceSync(uid), Server::Refusal);
    Save(1);
    Backend().ForceSync(uid);
    // While a sync is demanded, an ordinary save is refused even with more progress, so the one
    // star stays. The forced save below meets the demand and clears it.
    EXPECT_EQ(Save(3).ResponseStatus.ErrorCode, RPC::Command::ServerError::ServerErrorForceSync);
    EXPECT_EQ(StoredStars(), 1);
    EXPECT_TRUE(Ask<Login>().ShouldForceSyncUp);
    Save(1, true);
    EXPECT_FALSE(Ask<Login>().ShouldForceSyncUp);

    // Gifts of one kind add up until they are fetched: 2 and 3 arrive as a single entry of 5.
    Backend().GrantGift(uid, "vip", 2);
    Backend().GrantGift(uid, "vip", 3);
    Backend().DemandRestart(uid);
    EXPECT_THAT(Ask<FetchAdminGifts>().AdminGifts, ElementsAre(Pair("vip", 5)));
    EXPECT_TRUE(Ask<CheckForRestart>().ForceRestart);
    // Fetching gifts and asking about the restart both use up what was pending, so the second
    // answer is empty and false.
    EXPECT_THAT(Ask<FetchAdminGifts>().AdminGifts, IsEmpty());
    EXPECT_FALSE(Ask<CheckForRestart>().ForceRestart);
    // The 5 coins were granted as gifts but count in the player's ledger as well.
    EXPECT_EQ(VIPCoins(), 5);
}

TEST_F(StandIn, KeepsTheLedgerOfVIPCoins) {
    // Only the vip part of a location's reward enters the ledger; the 5 regular coins leave no
    // trace in the total below.
    Serve("LocationConfig", R"({"paris": {"CompletionReward": "regular=5, vip=100"}})");
    Serve("VIPProductsMetaConfg", R"({"default": {"VipCoinsPerWonder": 7}})");
    Serve("VIPProductsConfg", R"({"hat": {"Price": 1000}})");
    // The second round claims the same location and wonders again and must add nothing.
    for (int repeat = 0; repeat < 2; ++repeat) {
        Ask<ClaimVIPCoinsForLocation>(&ClaimVIPCoinsForLocation::LocationUid, "paris");
        Ask<ClaimVIPCoinsForWonder>(&ClaimVIPCoinsForWonder::WondersUid, std::vector<std::string>{"tower", "arch"});
    }
    // Neither of these names earns anything; a single wonder more would show as 7 coins in the
    // total.
    Ask<ClaimVIPCoinsForWonder>(&ClaimVIPCoinsForWonder::WondersUid, std::vector<std::string>{"undone", ""});
    for (const char* item : {"hat", "bomb"}) Ask<ExchangeItemForVIPCoins>(&ExchangeItemForVIPCoins::ItemUid, item);
    // 100 for paris, 2 x 7 for the tower and the arch, and 1000 for the hat make 1114. The bomb is
    // no listed product and is worth nothing.
    EXPECT_EQ(VIPCoins(), 1114);
    EXPECT_THAT(Ask<Login>().VIPCoinsValidation->ClaimedLocations, ElementsAre("paris"));

    // Saves report a running total of coins spent, and the ledger takes off the increase: 10, 0
    // and 4 for the first three. The drop to 0 takes nothing but restarts the count, so the last
    // save costs the full 100. Together that is 114, and 1114 - 114 = 1000.
    for (const int spent : {10, 10, 14, 0, 100}) Save(1, false, spent);
    EXPECT_EQ(VIPCoins(), 1000);
}

TEST_F(StandIn, SharesBestScoresUnderThePlayersProfiles) {
    using namespace RPC::Levels;
    Form(fmt::format(
        R"({{"user.updateProfile":{{"profile":{{"display_name":"Ann B","stage":2,"none":null,"long":"{}"}}}}}})",
        std::string(9000, 'x')));
    // Profile values come back as text, so the number 2 is "2", and a null member is left out. For
    // the long value just the key is checked, not how much of its 9000 characters is kept.
    EXPECT_THAT(Ask<Login>().ProfileData, ElementsAre(Pair("display_name", "Ann B"), Pair("stage", "2"), Key("long")));
    // The best score comes in the middle, so keeping either the first or the last one would fail
    // the check.
    for (const int score : {30, 50, 40})
        Ask<CompleteGameLevel>(&CompleteGameLevel::LevelUid, "l1", &CompleteGameLevel::Score, score);

    uid = "bob";
    const auto results =
        Ask<GetFriendLevelResults>(&GetFriendLevelResults::LevelIds, std::vector<std::string>{"l1", "l2"});
    // Nobody has played "l2", so it yields no entry, and the one for "l1" is Ann's 50.
    EXPECT_THAT(results.UserScorePairs, ElementsAre(Field(&RPC::UserScorePair::Score, 50)));
    EXPECT_EQ(results.PublicUserProfiles.back()->Name, "Ann B");
}

TEST_F(StandIn, KeepsTheCountryThatThePlayersDeviceReportsForTheirRowsOnTheBoards) {
    using namespace RPC::Social;
    country = "CA";
    // The profile sent here names no country; it gets "CA" from the payload that Form wraps around
    // it.
    Form(R"({"user.updateProfile":{"profile":{"display_name":"Ann","new_trophies":30}}})");
    EXPECT_THAT(Ask<Login>().ProfileData, testing::Contains(Pair("country", "CA")));
    // A country that is missing or malformed does not overwrite the known one, yet the rest of the
    // update still counts: the new name is stored.
    for (const std::string other : {"", "<b>", "Canada!"}) {
        country = other;
        Form(R"({"user.updateProfile":{"profile":{"display_name":"Ann B","new_trophies":30}}})");
        EXPECT_THAT(Ask<Login>().ProfileData, IsSupersetOf({Pair("country", "CA"), Pair("display_name", "Ann B")}))
            << "sent: " << other;
    }
    // A login carries the country too, so no profile update is needed to move Ann to France.
    country = "FR";
    Ask<Login>();
    uid = "bob";
    // Bob reports no country, so the one on Ann's row must come from what was stored for her.
    country = "";
    const auto board = Ask<GetLeaderboards>(&GetLeaderboards::Categories, LeaderboardCategory::LeaderboardCategoryAll);
    const auto ann = std::ranges::find(board.Users, "Ann B", &SocialUserInfo::Name);
    ASSERT_NE(ann, board.Users.end());
    EXPECT_EQ(ann->Country, "FR") << "where the device is now";
}

TEST_F(StandIn, HandsANewPlayerNoProfileOfTheCountryAloneThatTheirDeviceReported) {
    country = "CA";
    // The first login stores the country. The second shows that a profile made of nothing else is
    // withheld, and the country appears once the player has sent a real profile.
    Ask<Login>();
    EXPECT_THAT(Ask<Login>().ProfileData, testing::IsEmpty()) << "the game keeps the profile it made, uid and all";
    Form(R"({"user.updateProfile":{"profile":{"uid":"ann","name":"Ann"}}})");
    EXPECT_THAT(Ask<Login>().ProfileData, IsSupersetOf({Pair("uid", "ann"), Pair("country", "CA")}));
}

TEST_F(StandIn, RanksItsPlayersAmongTheGeneratedOnes) {
    using namespace RPC::Social;
    // The generated players' trophies follow from the level they passed: level 40 gives 80 and
    // level 5 gives 10, so Ann's 30 falls between them.
    Serve("FakeUsersConfig",
          R"({"npc_a": {"NameLoc": "NL_Ada", "AvatarUrl": "avatar_a", "HighestPassedLevelId": "paris40"},
                                 "npc_b": {"NameLoc": "NL_Bo", "AvatarUrl": "avatar_b", "HighestPassedLevelId": "paris5"}})");
    Form(R"({"user.updateProfile":{"profile":{"display_name":"Ann","new_trophies":30,"country":"France"}}})");
    const auto board = [this](int weeklyScore) {
        return Ask<GetLeaderboards>(&GetLeaderboards::Categories, LeaderboardCategory::LeaderboardCategoryAll,
                                    &GetLeaderboards::LastSubmittedWeeklyScore, weeklyScore);
    };
    // A board holds positions in a pool of users shared by several boards, so its order has to be
    // read through Indexes, not from the pool.
    const auto names = [](const std::vector<SocialUserInfo>& pool, const LeaderboardData& data) {
        std::vector<std::string> ordered;
        for (const int index : data.Indexes) ordered.push_back(pool.at(index).Name);
        return ordered;
    };
    const GetLeaderboards first = board(7);
    ASSERT_TRUE(first.LeaderboardWorldData);
    // 80, 30 and 10 trophies.
    EXPECT_THAT(names(first.Users, *first.LeaderboardWorldData), ElementsAre("Ada", "Ann", "Bo"));
    // Positions count from 1, so Ann behind Ada is second.
    EXPECT_EQ(first.LeaderboardWorldData->UserPosition, 2);
    EXPECT_EQ(first.LeaderboardWorldData->UserTrophies, 30);
    ASSERT_TRUE(first.LeaderboardWeeklyWorldData);
    // The weekly board ranks the score reported with the request, 7, and not the 30 trophies of
    // the profile.
    EXPECT_EQ(first.LeaderboardWeeklyWorldData->UserTrophies, 7);

    // Bob's 50 trophies put him between Ada and Ann on the world board. Peru against France keeps
    // Ann off his country board.
    uid = "bob";
    Form(R"({"user.updateProfile":{"profile":{"display_name":"Bob","new_trophies":50,"country":"Peru"}}})");
    const GetLeaderboards second = board(0);
    EXPECT_THAT(names(second.Users, *second.LeaderboardWorldData), ElementsAre("Ada", "Bob", "Ann", "Bo"));
    EXPECT_THAT(names(second.Users, *second.LeaderboardCountryData), ElementsAre("Ada", "Bob", "Bo"))
        << "the generated players are of every country";
    EXPECT_THAT(names(second.WeeklyUsers, *second.LeaderboardWeeklyWorldData), testing::Contains("Ann"))
        << "the week keeps the score that Ann reported";
}

TEST_F(StandIn, GrantsEachLinkOnceWhoeverUsesIt) {
    using enum RPC::Social::SocialUseLinkStatus;
    using RPC::Social::SocialUseLink;
    // A link is spent for all players at its first use, so Bob finds Ann's already used while a
    // new key still works for him.
    const auto use = [&](const std::string& key) { return Ask<SocialUseLink>(&SocialUseLink::LinkUrl, key); };
    EXPECT_EQ(use("gift_ann").Status, SocialUseLinkStatusSuccess);
    EXPECT_EQ(use("gift_ann").Status, SocialUseLinkStatusAlreadyUsed);
    uid = "bob";
    EXPECT_EQ(use("gift_ann").Status, SocialUseLinkStatusAlreadyUsed);
    EXPECT_EQ(use("gift_bob").Status, SocialUseLinkStatusSuccess);
    // An empty key and one of 600 characters fail as commands, which shows in ResponseStatus and
    // not in the link's own Status.
    for (const std::string& key : {std::string(), std::string(600, 'k')})
        EXPECT_EQ(use(key).ResponseStatus.Status, ResultType::Failure);
}

TEST_F(StandIn, EntersAPlayerInTheDrawOfAnEventOnce) {
    using RPC::Social::GetLotteryParticipation;
    using RPC::Social::ParticipateInLottery;
    Serve("GameEventConfig", R"({"fair": {"GameplayType": "Completion"}})");
    const auto entered = [&] {
        return Ask<GetLotteryParticipation>(&GetLotteryParticipation::EventId, "fair").HasParticipated;
    };
    EXPECT_FALSE(entered());
    // Entering a second time is answered with success as well, so a client that repeats its
    // request sees no error.
    for (int time = 0; time < 2; ++time)
        EXPECT_EQ(Ask<ParticipateInLottery>(&ParticipateInLottery::EventId, "fair").ResponseStatus.Status,
                  ResultType::Success);
    EXPECT_TRUE(entered());
    // An event that no config names cannot be entered.
    EXPECT_EQ(Ask<ParticipateInLottery>(&ParticipateInLottery::EventId, "nowhere").ResponseStatus.Status,
              ResultType::Failure);
    uid = "bob";
    EXPECT_FALSE(entered());
}

TEST_F(StandIn, LetsTheGeneratedPlayersOfACompetitionOnlyGainPointsUntilTheSeasonEnds) {
    using namespace RPC::Social;
    Serve("FakeUsersConfig", R"({"npc_a": {"NameLoc": "NL_Ada"}, "npc_b": {"NameLoc": "NL_Bo"},
                                 "npc_c": {"NameLoc": "NL_Cy"}})");
    // This is 20834 x 86400, the midnight in UTC that closes January 15, so times below it still
    // belong to the season's last day.
    const int64_t end = 1'800'057'600;  // 2027-01-15, the day on which the season ends
    // Rows are keyed by uid so that two tables can be compared player by player even when their
    // ranks have changed.
    const auto scores = [](const std::vector<PlayerEventLeaderboardDto>& rows) {
        std::map<std::string, int> byUid;
        for (const auto& row : rows) byUid[row.Uid] = row.Score;
        return byUid;
    };
    // Sets the backend's clock and leaves it there, so any request made afterwards happens at that
    // time too.
    const auto table = [&](int64_t time) {
        Backend().SetTime(static_cast<double>(time));
        return scores(Ask<GameEventGetLeaderboard>(&GameEventGetLeaderboard::EventId, "pastrycup",
                                                   &GameEventGetLeaderboard::CurrentLeague, "Silver",
                                                   &GameEventGetLeaderboard::LocalEndDateOfLastStarted, "2027-01-15")
                          .Dtos);
    };
    // Three rows are the three generated players: the one who asks has no points yet and is not
    // listed.
    std::map<std::string, int> before = table(end - 8 * 86400);
    ASSERT_EQ(before.size(), 3u);
    // Goes from 8 days before the end to 3 days after it in steps of 6 hours, 45 tables in all, so
    // that a score falling at a change of day or at the season's end is caught.
    for (int64_t time = end - 8 * 86400; time <= end + 3 * 86400; time += 6 * 3600) {
        const auto now = table(time);
        // A player missing from the previous table is inserted there with 0, so newcomers pass
        // with any score that is not negative.
        for (const auto& [player, score] : now)
            EXPECT_GE(score, before[player]) << player << " lost points " << (end - time) / 3600 << " h before the end";
        before = now;
    }
    const auto total = [](const std::map<std::string, int>& byUid) {
        int sum = 0;
        for (const auto& [player, score] : byUid) sum += score;
        return sum;
    };
    // The clock is turned back to the start for the second table, which shows that the scores grew
    // in between and did not merely stay level.
    EXPECT_GT(total(before), total(table(end - 8 * 86400))) << "they played through the week";

    // The player's own 30 points are sent an hour before the end, the last moment that this test
    // needs them to count.
    Backend().SetTime(static_cast<double>(end - 3600));
    Ask<GameEventSubmitScore>(&GameEventSubmitScore::EventId, "pastrycup", &GameEventSubmitScore::CurrentLeague,
                              "Silver", &GameEventSubmitScore::LocalEndDateOfLastStarted, "2027-01-15",
                              &GameEventSubmitScore::UnsubmittedScore, 30);
    // Asks for the finished table by event and league alone; the server has to work out from its
    // clock which season ended last.
    const auto last = [&](int64_t time) {
        Backend().SetTime(static_cast<double>(time));
        return scores(
            Ask<GetLastLeaderboard>(&GetLastLeaderboard::EventUid, "pastrycup", &GetLastLeaderboard::League, "Silver")
                .Users);
    };
    // The table is read one day after the end and again four days after it. Both the player's
    // points and the generated ones must be the same.
    const auto ended = last(end + 86400);
    EXPECT_EQ(ended.at(uid), 30);
    EXPECT_EQ(last(end + 4 * 86400), ended) << "an ended season's table stays as it ended";
}

TEST_F(StandIn, RanksTheWeeklyTournamentsSubmissionsOfTheSeasonAndNeverLowersAGeneratedPlayer) {
    using namespace RPC::Social;
    Serve("FakeUsersConfig", R"({"npc_a": {"NameLoc": "NL_Ada", "AvatarUrl": "avatar_a"},
                                 "npc_b": {"NameLoc": "NL_Bo", "AvatarUrl": "avatar_b"}})");
    Form(R"({"user.updateProfile":{"profile":{"display_name":"Ann","new_trophies":30}}})");
    const int64_t end = 1'800'057'600;  // 2027-01-15, the end of the tournament's run
    // Returns the weekly trophies by name. The names come from the pool of weekly users, through
    // the board's indexes as in the ranking test above.
    const auto board = [&](int64_t time, int reported) {
        Backend().SetTime(static_cast<double>(time));
        const auto reply =
            Ask<GetLeaderboards>(&GetLeaderboards::Categories, LeaderboardCategory::LeaderboardCategoryWeekly,
                                 &GetLeaderboards::LastSubmittedWeeklyScore, reported,
                                 &GetLeaderboards::LocalEndDateOfLastWeeklyStarted, std::string("2027-01-15"));
        std::map<std::string, int> byName;
        for (const int index : reply.LeaderboardWeeklyWorldData.value().Indexes)
            byName[reply.WeeklyUsers.at(index).Name] = reply.WeeklyUsers.at(index).Trophies;
        return byName;
    };
    std::map<std::string, int> before = board(end - 7 * 86400, 0);
    // Covers 7 days before the end to 2 days after it in steps of 6 hours, 37 boards. The lookups
    // by name throw if Ada or Bo is missing from one of them, so both must appear throughout.
    for (int64_t time = end - 7 * 86400; time <= end + 2 * 86400; time += 6 * 3600) {
        const auto now = board(time, 0);
        for (const std::string name : {"Ada", "Bo"})
            EXPECT_GE(now.at(name), before.at(name)) << name << " lost trophies " << (end - time) / 3600 << " h before";
        before = now;
    }

    // The loop left the clock two days past the end, so it is turned back into the run before Ann
    // submits her 5 points.
    Backend().SetTime(static_cast<double>(end - 86400));
    Ask<GameEventSubmitScore>(&GameEventSubmitScore::EventId, "weeklyleaderboard", &GameEventSubmitScore::CurrentLeague,
                              "Fire", &GameEventSubmitScore::LocalEndDateOfLastStarted, "2027-01-15",
                              &GameEventSubmitScore::UnsubmittedScore, 5);
    // The better of the submitted and the reported score is ranked: 5 against 4 gives 5, and below
    // 5 against 9 gives 9.
    EXPECT_EQ(board(end - 86400, 4).at("Ann"), 5) << "a board asked for before the submission's reply came ranks it";
    EXPECT_EQ(board(end - 86400, 9).at("Ann"), 9) << "the reported score counts when it is better";
}

TEST_F(StandIn, SendsOnlyTheConfigsThatDiffer) {
    Serve("LivesConfig", R"({"default": {"MaxLives": 3}})");
    Serve("BoosterConfig", "{}");
    Serve("AssistConfig", "{}");
    // The client says which version it holds. "old" differs from the served "new" and is answered,
    // while "new" matches and is not. AssistConfig is served but not asked for, and the last name
    // is no config; both are left out.
    const ConfigHashes hashes{{"LivesConfig", "old"}, {"BoosterConfig", "new"}, {"../Unknown", ""}};
    const ConfigsAnswer answer = Ask<Configs>(&Configs::ClientConfigs, hashes).ConfigsResponse;
    ASSERT_THAT(answer, ElementsAre(Key("LivesConfig")));

    // The JSON route delivers the same bytes as Base64. An unknown method gets an error in its own
    // entry and does not spoil the answers beside it.
    const Data results = Form(R"({"config":{"client_configs":{"LivesConfig":""}},"no.such":null})");
    EXPECT_EQ(results["config"]["LivesConfig"]["data"].AsString(), ToBase64(answer.front().second.Data));
    EXPECT_TRUE(results["no.such"]["error"].IsString());
}

TEST_F(StandIn, ServesDownloadsAndNothingBesideThem) {
    // Downloads come from the Served folder: a bundle's path follows the platform in the URL, and
    // images keep their own folder. The file "secret" lies one level above.
    files.Write(content.path / "Served/city/rome_1.bundle", AsBytes("bundle"));
    files.Write(content.path / "Served/images/a.png", AsBytes("picture"));
    files.Write(content.path / "secret", AsBytes("secret"));
    // The range starts at byte 900 of a file of 6 bytes, and the whole file is sent instead of an
    // error or an empty part.
    EXPECT_EQ(Client().Get("/bundles/v3/Android/city/rome_1.bundle", {{"Range", "bytes=900-"}})->body, "bundle");
    EXPECT_EQ(Client().Get("/images/a.png")->body, "picture");
    // Tries the file outside by its plain name, by dots, by encoded dots and by an absolute path,
    // which would replace the base folder if the two were joined as filesystem paths. The last
    // entry is a folder and not a file. All of them give 404.
    for (const std::string& path : std::vector<std::string>{
             "/secret", "/images/../../secret", "/bundles/v3/Android/%2e%2e/secret",
             "/bundles/v3/Android/" + (content.path / "secret").string(), "/bundles/v3/Android/city"}) {
        EXPECT_EQ(Client().Get(path)->status, 404) << path;
    }
}

TEST_F(StandIn, NamesADayOfTriviaUntilItHandsTheChoiceToTheDevice) {
    // The records are listed in reverse to show that Day decides the order, not the place in the
    // config.
    Serve("DailyTriviaConfig", R"({"second": {"Day": 2}, "first": {"Day": 1}})");
    Backend().SetTime(1'800'000'000);
    EXPECT_EQ(Ask<Login>().CurrentTrivia, "first");
    Backend().SetTime(1'800'000'000 + 86400);
    const Resume resumed = Ask<Resume>();
    EXPECT_EQ(resumed.CurrentTrivia, "second");
    EXPECT_FALSE(resumed.ResetTrivia);

    // Two days after the first login there is no record left, so the server names no trivia and
    // tells the device to choose by itself.
    Backend().SetTime(1'800'000'000 + 2 * 86400);
    const Login past = Ask<Login>();
    EXPECT_TRUE(past.ResetTrivia);
    EXPECT_EQ(past.CurrentTrivia, "");
    // Handed over once, for good.
    EXPECT_FALSE(Ask<Login>().ResetTrivia);
    EXPECT_FALSE(Ask<Resume>().ResetTrivia);
}

TEST_F(StandIn, LetsPlayersRobEachOtherOfWhatTheirSavesHold) {
    using namespace RPC::Stealing;
    // Ann's save holds 100 regular coins for Bob to take. Sending it is enough to make her a
    // player; she never logs in before she is robbed.
    PBGame::PBPlayer rich;
    rich.Wallet.emplace().WalletCurrency["regular"].Earned = 100;
    uid = "ann";
    Ask<SaveGame>(&SaveGame::Data, GameSerializer::Serialize(rich));
    uid = "bob";
    Ask<Login>();
    Save(1);

    EXPECT_EQ(Ask<Steal>(&Steal::TargetUid, "ann", &Steal::Amount, 70).FactualStolenAmount, 70);
    EXPECT_EQ(Ask<Steal>(&Steal::TargetUid, "ann", &Steal::Amount, 70).ResponseStatus.Status, ResultType::Failure)
        << "a player who was just robbed is safe for a while";
    // Robbing oneself, an unknown player or for an amount of nothing fails, whatever the state of
    // the target.
    for (const auto& [target, amount] : {std::pair("bob", 5), {"nobody", 5}, {"ann", 0}})
        EXPECT_EQ(Ask<Steal>(&Steal::TargetUid, target, &Steal::Amount, amount).ResponseStatus.Status,
                  ResultType::Failure);

    uid = "ann";
    // Ann sees one theft, so the refused attempts left no record.
    const auto news = Ask<FetchRecentSteals>().StealEvents;
    ASSERT_THAT(news, SizeIs(1));
    EXPECT_EQ(news[0].ThiefUid, "bob");
    EXPECT_EQ(news[0].AmountStolen, 70);
    const auto data = Ask<FetchStealData>();
    ASSERT_THAT(data.RevengeCandidates, SizeIs(1));
    EXPECT_EQ(data.RevengeCandidates[0].ThiefUid, "bob");
    EXPECT_THAT(data.RevengeCandidateTrophies, SizeIs(1));
    EXPECT_THAT(data.RandomTargets, IsEmpty()) << "the only other player is a revenge already";
    EXPECT_THAT(data.LockedFriends, IsEmpty()) << "the two are in no team";

    // Taking from the thief settles the matter: Bob becomes the last one attacked and drops out of
    // the candidates for revenge.
    EXPECT_EQ(Ask<Steal>(&Steal::TargetUid, "bob", &Steal::Amount, 40).ResponseStatus.Status, ResultType::Success);
    EXPECT_EQ(Ask<FetchStealData>().LastAttackedUid, "bob");
    EXPECT_THAT(Ask<FetchStealData>().RevengeCandidates, IsEmpty()) << "robbed back";
}

// Walks through the registered subtypes of a command, past the first, so a newly registered
// command is covered without a change here. Ask cannot be used because the type is known only at
// run time.
TEST_F(StandIn, AnswersEveryCommandWhateverItsFieldsHold) {
    Ask<Login>();
    for (const Codec::SubtypeField& subtype :
         Codec::TypeOf<RPC::Command::CommandBase>().subtypes | std::views::drop(1)) {
        // The record is created and filled through reflection as untyped memory. The cast back
        // from void is valid only while CommandBase lies at the very start of the record.
        const std::shared_ptr<void> record = subtype.type().create();
        Codec::FillEveryField({.kind = Codec::Kind::Record, .record = subtype.type}, record.get());
        const auto message = std::static_pointer_cast<RPC::Command::CommandBase>(record);
        const auto answer = Client().Put("/rpc/v2", BatchOf(message), "");
        // Stops the test on a failure, since the body of an error would not deserialize as a
        // batch.
        ASSERT_EQ(answer->status, 200) << subtype.number << ": " << answer->body;
        const auto reply = RpcSerializer::Deserialize(AsBytes(answer->body)).Commands.at("Command");
        // Bound to references so that typeid gives the dynamic type of the two messages. Success
        // and failure are both fine; what counts is a proper reply of the type that was asked.
        const RPC::Command::CommandBase &replied = *reply, &asked = *message;
        EXPECT_EQ(typeid(replied), typeid(asked)) << subtype.number;
        EXPECT_THAT(reply->ResponseStatus.Status, AnyOf(ResultType::Success, ResultType::Failure)) << subtype.number;
    }
}

TEST_F(StandIn, TakesAChatFileFarLargerThanAnyOtherRequest) {
    // Writes the player, the channel, the membership and the token straight into the tables, so
    // the upload needs no other chat request to go first.
    Backend().Query("INSERT INTO players (uid, first_seen, profile) VALUES ('ann', 0, '{}')");
    Backend().Query("INSERT INTO chat_channels VALUES ('owls', 'team_chat', 0)");
    Backend().Query("INSERT INTO chat_members VALUES ('owls', 'ann', 0)");
    Backend().Query("INSERT INTO chat_tokens VALUES ('ann', 'ann-token')");
    const auto upload = [&](size_t size) {
        // Four Base64 characters stand for three bytes, so size / 3 * 4 of them decode to exactly
        // size bytes when size is a multiple of 3. For 6 << 20, or 6291456, that makes 8388608
        // characters.
        const Data request = Data::Map{{"api_key", "tsp7q2mk4x9r"},
                                       {"user_id", "ann"},
                                       {"token", "ann-token"},
                                       {"type", "team_chat"},
                                       {"id", "owls"},
                                       {"name", "photo.jpg"},
                                       {"kind", "image"},
                                       {"data", std::string(size / 3 * 4, 'A')}};
        // A sanitizer build on a busy machine takes longer than the client's usual five seconds over so many bytes.
        httplib::Client client = Client();
        client.set_write_timeout(60);
        client.set_read_timeout(60);
        const httplib::Headers sender{
            {"Chat-Api-Key", "tsp7q2mk4x9r"}, {"Chat-User-Id", "ann"}, {"Chat-Token", "ann-token"}};
        return client.Post("/chat/files/upload", sender, request.ToJson(), "application/json");
    };
    // A phone's photo, larger than any other request may be.
    constexpr size_t PhotoSize = 6 << 20;
    const auto photo = upload(PhotoSize);
    ASSERT_TRUE(photo) << httplib::to_string(photo.error());
    ASSERT_EQ(photo->status, 200) << photo->body;
    // The reply names the file by an address relative to /chat/. Fetching it shows that the
    // decoded bytes were stored, not the Base64 text.
    const std::string address = Data::FromJson(photo->body).value_or(Data())["file"].AsString();
    const auto stored = Client().Get(fmt::format("/chat/{}", address));
    ASSERT_EQ(stored->status, 200);
    EXPECT_EQ(stored->body.size(), PhotoSize);

    // One byte over the common limit is enough for 413, so the larger allowance belongs to uploads
    // and not to the chat as a whole.
    EXPECT_EQ(Client().Post("/chat/messages/send", std::string(Server::Backend::LargestRequest + 1, ' '), "")->status,
              413)
        << "the chat's other paths keep the common limit";
}

TEST_F(StandIn, TurnsAwayABadRequestAndChangesNothing) {
    const std::string login = BatchOf(std::make_shared<Login>());
    // An empty body, a batch that lacks its last byte and a batch whose command is null are all
    // answered with 400.
    for (const std::string& body : {std::string(), login.substr(0, login.size() - 1), BatchOf(nullptr)}) {
        EXPECT_EQ(Client().Put("/rpc/v2", body, "")->status, 400);
    }
    // Begins with a valid login, so the size alone is the reason to refuse it; the check on the
    // table below shows that the login was not carried out.
    EXPECT_EQ(Client().Put("/rpc/v2", login + std::string(Server::Backend::LargestRequest, ' '), "")->status, 413);
    EXPECT_EQ(
        Client()
            .Post("/rpc", httplib::Params{{"data", R"({"rpc":{"config":{}},"payload":{"uid":"a"}})"}, {"cksum", "0"}})
            ->status,
        400);
    // A well-formed command from a uid that never logged in fails, and it does not create the
    // player in passing.
    EXPECT_EQ(Ask<RPC::Social::JoinRace>().ResponseStatus.Status, ResultType::Failure);
    EXPECT_THAT(Backend().Query("SELECT * FROM players"), IsEmpty());
    // The port is already held by the fixture's server, and a second one reports that by throwing
    // from its constructor.
    EXPECT_THROW(StandInServer({.port = server->Port()}), std::runtime_error);
}

}  // namespace
}  // namespace QFN
