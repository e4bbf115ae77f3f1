#include "StandIn.h"

#include "base/Log.h"
#include "codec/Reflection.h"
#include "codec/Table.h"
#include "rpc/SocialMessages.h"
#include "server/handlers/Handlers.h"

namespace QFN {
namespace {

using namespace testing;

// Of the three names asked for, LivesConfig alone comes back: its hash is out of date.
// BoosterConfig is left out although it is served, "../Unknown" names no served config, and
// AssistConfig is served but was not asked for.
TEST_F(StandIn, SendsOnlyTheConfigsThatDiffer) {
    Serve("LivesConfig", R"({"default": {"MaxLives": 3}})");
    Serve("BoosterConfig", "{}");
    Serve("AssistConfig", "{}");
    const ConfigHashes hashes{{"LivesConfig", "old"}, {"BoosterConfig", "new"}, {"../Unknown", ""}};
    const ConfigsAnswer answer = Ask<RPC::Core::Configs>(&RPC::Core::Configs::ClientConfigs, hashes).ConfigsResponse;
    ASSERT_THAT(answer, ElementsAre(Key("LivesConfig")));

    // The form route hands over the same config as Base64 text. A command it does not know gets an
    // error in its own entry and leaves the result beside it whole.
    const Data results = Form(R"({"config":{"client_configs":{"LivesConfig":""}},"no.such":null})");
    EXPECT_EQ(results["config"]["LivesConfig"]["data"].AsString(), ToBase64(answer.front().second.Data));
    EXPECT_TRUE(results["no.such"]["error"].IsString());
}

// Both routes read from Served, and the secret lies one directory above it, so a path that climbs
// a single step would reach it.
TEST_F(StandIn, ServesDownloadsAndNothingBesideThem) {
    files.Write(content.path / "Served/city/rome_1.bundle", AsBytes("bundle"));
    files.Write(content.path / "Served/images/a.png", AsBytes("picture"));
    files.Write(content.path / "secret", AsBytes("secret"));
    // The file has six bytes, so a range from byte 900 starts past its end. The whole file is
    // expected then, not a range error.
    EXPECT_EQ(Client().Get("/bundles/v3/Android/city/rome_1.bundle", {{"Range", "bytes=900-"}})->body, "bundle");
    EXPECT_EQ(Client().Get("/images/a.png")->body, "picture");
    // In turn: a path outside both routes, a plain climb, a climb with its dots percent-encoded,
    // the secret's full path after the prefix, and a directory instead of a file. An absolute path
    // matters because std::filesystem drops the base when one is joined to it.
    for (const std::string& path : std::vector<std::string>{
             "/secret", "/images/../../secret", "/bundles/v3/Android/%2e%2e/secret",
             "/bundles/v3/Android/" + (content.path / "secret").string(), "/bundles/v3/Android/city"}) {
        EXPECT_EQ(Client().Get(path)->status, 404) << path;
    }
}

TEST_F(StandIn, AnswersEveryCommandWhateverItsFieldsHold) {
    Ask<RPC::Core::Login>();
    // The commands come from the codec's own list of subtypes, so one added there is tried here
    // without a change to this test.
    for (const Codec::SubtypeField& subtype :
         Codec::TypeOf<RPC::Command::CommandBase>().subtypes | std::views::drop(1)) {
        // Create gives an untyped pointer, so the cast to CommandBase below is unchecked: it
        // relies on the listed types deriving from CommandBase.
        const std::shared_ptr<void> record = subtype.type().Create();
        Codec::FillEveryField({.kind = Codec::Kind::Record, .record = subtype.type}, record.get());
        const auto message = std::static_pointer_cast<RPC::Command::CommandBase>(record);
        const auto answer = Client().Put("/rpc/v2", BatchOf(message), "");
        ASSERT_EQ(answer->status, 200) << subtype.number << ": " << answer->body;
        const auto reply = RpcSerializer::Deserialize(AsBytes(answer->body)).Commands.at("Command");
        // typeid tells the real type of a polymorphic object only through a reference or a
        // dereferenced pointer; on the shared pointers it would compare the same pointer type
        // twice.
        const RPC::Command::CommandBase &replied = *reply, &asked = *message;
        EXPECT_EQ(typeid(replied), typeid(asked)) << subtype.number;
        // Made-up field values may well be refused. What counts is that the command is answered
        // with its own type and one of these two results.
        EXPECT_THAT(reply->ResponseStatus.Status,
                    AnyOf(RPC::Command::ResultType::Success, RPC::Command::ResultType::Failure))
            << subtype.number;
    }
}

TEST_F(StandIn, TakesAChatFileFarLargerThanAnyOtherRequest) {
    Backend().Query("INSERT INTO players (uid, first_seen, profile) VALUES ('ann', 0, '{}')");
    Backend().Query("INSERT INTO chat_channels VALUES ('owls', 'team_chat', 0)");
    Backend().Query("INSERT INTO chat_members VALUES ('owls', 'ann', 0)");
    Backend().Query("INSERT INTO chat_tokens VALUES ('ann', 'ann-token')");
    // As Ann's first login bound her phone's key.
    Backend().Query("INSERT INTO player_keys VALUES ('ann', ?1, 'phone', 0)", {Server::DigestOfKey(KeyOf("ann"))});
    // Four Base64 characters carry three bytes, so the size must be a multiple of three to come
    // back exact: 6291456 / 3 * 4 is 8388608 characters, which decode to 6291456 bytes. The device
    // key sent must be the one whose digest was stored above.
    const auto upload = [&](size_t size) {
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
        const httplib::Headers sender{{"Chat-Api-Key", "tsp7q2mk4x9r"},
                                      {"Chat-User-Id", "ann"},
                                      {"Chat-Token", "ann-token"},
                                      {"Device-Key", KeyOf("ann")}};
        return client.Post("/chat/files/upload", sender, request.ToJson(), "application/json");
    };
    // A phone's photo, larger than any other request may be.
    constexpr size_t PhotoSize = 6 << 20;
    const auto photo = upload(PhotoSize);
    ASSERT_TRUE(photo) << httplib::to_string(photo.error());
    ASSERT_EQ(photo->status, 200) << photo->body;
    const std::string address = Data::FromJson(photo->body).value_or(Data())["file"].AsString();
    const auto stored = Client().Get(fmt::format("/chat/{}", address));
    ASSERT_EQ(stored->status, 200);
    EXPECT_EQ(stored->body.size(), PhotoSize);

    // One byte over the limit, and nothing but blanks: the size has to be refused before the
    // content is looked at, or the status would be another.
    EXPECT_EQ(Client().Post("/chat/messages/send", std::string(Server::Backend::LargestRequest + 1, ' '), "")->status,
              413)
        << "the chat's other paths keep the common limit";
}

TEST_F(StandIn, ShortensALinkForEveryDeviceAndRefusesWhatIsNoLink) {
    const std::string request =
        R"({"link": "https://tamsprig.page.link/?link=https://example.org/?feature%3Dpoishare"})";
    const auto made = Client().Post("/links", request, "application/json");
    ASSERT_EQ(made->status, 200);
    const std::string key = (*Data::FromJson(made->body))["key"].AsString();
    ASSERT_FALSE(key.empty());
    // The same link gets the same answer again, so its key is the same too and no second row is
    // made.
    EXPECT_EQ(Client().Post("/links", request, "application/json")->body, made->body);
    EXPECT_EQ((*Data::FromJson(Client().Get("/links/" + key)->body))["link"], (*Data::FromJson(request))["link"]);
    EXPECT_EQ(Client().Get("/links/0123456789ab")->status, 404);
    EXPECT_EQ(Client().Get("/links")->status, 404);
    // No body at all, JSON that is no object, a link that is a number, an empty link, and one of
    // 9000 characters.
    for (const std::string& body :
         {std::string(), std::string("[]"), std::string(R"({"link": 7})"), std::string(R"({"link": ""})"),
          fmt::format(R"({{"link": "{}"}})", std::string(9000, 'a'))}) {
        EXPECT_EQ(Client().Post("/links", body, "application/json")->status, 400) << body.substr(0, 20);
    }
    // One row stands for both posts of the good link and shows that none of the refused bodies was
    // stored.
    EXPECT_THAT(Backend().Query("SELECT key FROM short_links"), SizeIs(1));
}

TEST_F(StandIn, TurnsAwayABadRequestAndChangesNothing) {
    const std::string login = BatchOf(std::make_shared<RPC::Core::Login>());
    // An empty body, a login cut one byte short, and a well-formed batch whose command is null.
    for (const std::string& body : {std::string(), login.substr(0, login.size() - 1), BatchOf(nullptr)}) {
        EXPECT_EQ(Client().Put("/rpc/v2", body, "")->status, 400);
    }
    // The login in front is complete, so the padding that takes the body past the limit is the
    // reason for the refusal.
    EXPECT_EQ(Client().Put("/rpc/v2", login + std::string(Server::Backend::LargestRequest, ' '), "")->status, 413);
    EXPECT_EQ(
        Client()
            .Post("/rpc", httplib::Params{{"data", R"({"rpc":{"config":{}},"payload":{"uid":"a"}})"}, {"cksum", "0"}})
            ->status,
        400);
    // Without a login before it, the command is still answered, with a failure in its status, and
    // the next check shows that it made no player.
    EXPECT_EQ(Ask<RPC::Social::JoinRace>().ResponseStatus.Status, RPC::Command::ResultType::Failure);
    EXPECT_THAT(Backend().Query("SELECT * FROM players"), IsEmpty());
    // The port is still held by the fixture's server, so a second one must throw as it is
    // constructed.
    EXPECT_THROW(StandInServer({.port = server->Port()}), std::runtime_error);
}

// The clock reads both of its sources through the lambdas, so changing date or running here moves
// its time at the next call of Now.
TEST(ServerClock, NeverRunsBackwardsAndGainsNothingFromADateMovedForwardAndBack) {
    double date = 1'800'000'000, running = 0;
    Server::ServerClock clock([&] { return date; }, [&] { return running; });
    EXPECT_EQ(clock.Now(), date);
    date -= 86400, running += 10;
    EXPECT_EQ(clock.Now(), 1'800'000'010) << "set back a day, it runs on from where it was";
    // The date is now 1'800'000'000 - 86400 + 604800 = 1'800'518'400, ahead of what the clock last
    // told, so the clock takes it over.
    date += 7 * 86400, running += 10;
    const double forward = clock.Now();
    EXPECT_EQ(forward, date) << "it follows the date forwards";
    date -= 7 * 86400, running += 60;
    EXPECT_EQ(clock.Now(), forward + 60) << "and, set back again, runs on from there";
    // Keep lifts the clock to a given time though neither source has moved: it now tells an hour
    // past forward.
    clock.Keep(forward + 3600);
    EXPECT_EQ(clock.Now(), forward + 3600);
}

TEST_F(StandIn, TellsNoTimeBeforeOneThatAnEarlierRunToldWhenTheDateIsSetBack) {
    const double start = 1'800'000'000;
    server->GetBackend().Clock().Follow(start, 0);
    EXPECT_EQ(Ask<RPC::Core::Login>().ResponseStatus.ServerTime, start);
    // The first run has to end before the second opens the same data directory, the one place
    // where the two runs share what was told.
    server.reset();
    server.emplace(StandInServer::Options{data.path, content.path});
    server->GetBackend().Clock().Follow(start - 86400, 0);
    EXPECT_GE(Ask<RPC::Core::Login>().ResponseStatus.ServerTime, start);
}

TEST_F(StandIn, AnswersAChatRequestWhoseCredentialsAreNoTextWith400) {
    // The stored row matches the numbers 7 and 8 once they are turned into text, so a server that
    // converted them would let the first request in instead of answering 400.
    Backend().Query("INSERT INTO chat_tokens VALUES ('7', '8')");
    for (const std::string_view body : {R"({"api_key": "tsp7q2mk4x9r", "user_id": 7, "token": 8})",
                                        R"({"api_key": "tsp7q2mk4x9r", "user_id": ["7"], "token": "8"})",
                                        R"({"api_key": 1, "user_id": "7", "token": "8"})"}) {
        EXPECT_EQ(Client().Post("/chat/channels", std::string(body), "application/json")->status, 400) << body;
    }
}

// A database that takes no writes fails every request alike: the log tells it once, not once a request.
TEST_F(StandIn, TellsAFailureThatEveryRequestMeetsOnceAMinute) {
    Save(3);
    // SQLite then refuses every write on this connection, while reads go on working.
    Backend().Query("PRAGMA query_only = 1");
    const Log::Capture log;
    for (int request = 0; request < 50; ++request)
        EXPECT_EQ(Client().Put("/rpc/v2", BatchOf(std::make_shared<RPC::Core::Login>()), "")->status, 500);
    // Each also holds for an empty list, so the count has to be checked as well.
    EXPECT_EQ(log.errors.size(), 1u);
    EXPECT_THAT(log.errors, Each(HasSubstr("readonly")));
}

}  // namespace
}  // namespace QFN
