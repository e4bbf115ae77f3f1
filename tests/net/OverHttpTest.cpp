// The running game against real servers, sound and faulty.
#include <httplib.h>

#include "account/player/PlayerManager.h"
#include "config/ConfigsLoader.h"
#include "config_catalog/ConfigList.h"
#include "config_records/AllRecords.h"
#include "config_tables/ManifestTables.h"
#include "engine/system/Http.h"
#include "net/NetworkStatusManager.h"
#include "net/RpcComm.h"
#include "net/RpcCommandManager.h"
#include "net/TimeManager.h"
#include "net/commands/SocialCommands.h"
#include "net/tester/RpcCommandsTester.h"
#include "net/tester/TesterScript.h"
#include "saved_game/GameSerializer.h"
#include "server/StandInServer.h"
#include "support/GameFixture.h"

namespace QFN {
namespace {

using namespace testing;

class OverHttp : public GameFixture {
protected:
    // Sends one completed level and waits for its reply. The status may be read only once the
    // promise is no longer pending.
    ResultType Exchange() {
        const auto sent = RpcCommands::Send<CompleteGameLevelCommand>("level", 1);
        Await("the reply", [&] { return !sent.IsPending(); });
        return sent.Value()->Status();
    }

    bool IsReachable() { return Resolve<INetworkStatusObserver>().IsNetworkReachable(); }
    std::vector<Data> Scores(Server::Backend& backend) {
        return backend.Query("SELECT uid, score FROM level_scores ORDER BY uid");
    }

    // Serves as the data folder of the servers the tests start, and holds the configs and scripts
    // they write.
    TemporaryFolder scratch;
};

// Three of these have no branch in FaultyServer. Empty is its plain answer without a body, Absent
// comes from destroying the server, and Offline is an option of the game.
QFN_ENUM(Fault, int, Offline, Absent, Slow, Status404, Status500, CutShort, Noise, Empty);

/// Answers every request wrongly, for as long as it lives.
class FaultyServer {
public:
    explicit FaultyServer(Fault fault) {
        const auto answer = [this, fault](const httplib::Request&, httplib::Response& response) {
            // Holds the request open until the destructor raises the flag, so the game's own
            // timeout has to end it.
            if (fault == Fault::Slow) _isEnding.wait(false);
            if (fault == Fault::Status404) response.status = 404;
            if (fault == Fault::Status500) response.status = 500;
            if (fault == Fault::Noise) response.set_content("\xa2\x06\xff\xff noise", "text/plain");
            if (fault != Fault::CutShort) return;
            // Announces 100 bytes, writes 2 and then gives up, so the connection ends in the
            // middle of the body.
            response.set_content_provider(100, "text/plain", [](size_t, size_t, httplib::DataSink& sink) {
                sink.write("\xa2\x06", 2);
                return false;
            });
        };
        // One request per connection, so that the game holds no open connection to this server
        // when another one takes over the port.
        _http.Put(".*", answer).Post(".*", answer).set_keep_alive_max_count(1);
        // SO_REUSEADDR lets the next server bind the port while old connections to it are still
        // winding down.
        _http.set_socket_options([](socket_t socket) {
            const int yes = 1;
            setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        });
        // Binding before the thread starts means that the port is known by the time the
        // constructor returns. The wait that follows makes sure stop() finds a server that is
        // already running.
        port = _http.bind_to_any_port("127.0.0.1");
        _thread = std::jthread([this] { _http.listen_after_bind(); });
        while (!_http.is_running()) std::this_thread::yield();
    }

    ~FaultyServer() {
        // The flag must be raised before stop: a handler still waiting on it would never return,
        // and the thread could not be joined.
        _isEnding = true;
        _isEnding.notify_all();
        _http.stop();
    }

    int port;

private:
    std::atomic<bool> _isEnding = false;
    httplib::Server _http;
    // Declared last so that it is destroyed, and thereby joined, before the server and the flag
    // that it uses.
    std::jthread _thread;
};

class WithAFaultyServer : public OverHttp, public WithParamInterface<Fault> {};

TEST_P(WithAFaultyServer, TheGameStartsAndGoesOnWhenTheServerIsBack) {
    const Fault fault = GetParam();
    // Optional, so that the server can be taken down in the middle of the test while its port
    // number is kept.
    std::optional<FaultyServer> faulty(fault);
    const int port = faulty->port;
    // Leaves an address at which nothing listens.
    if (fault == Fault::Absent) faulty.reset();
    options.server = fmt::format("http://127.0.0.1:{}", port);
    options.offline = fault == Fault::Offline;

    Launch();
    if (fault == Fault::Slow) System<Http>().lockstepPatienceSeconds = 0;
    Start();
    auto& transport = dynamic_cast<RpcComm&>(Resolve<IRpcComm>());
    // The loop below advances by 0.01 a turn, so this timeout is reached after a few turns.
    if (fault == Fault::Slow) transport.TimeoutSeconds = 0.05;
    const auto sent = RpcCommands::Send<CompleteGameLevelCommand>("level", 1);
    Resolve<RpcCommandManager>().SendAll();
    Await("the reply", [&] {
        System<Http>().Advance(0.01);
        return !sent.IsPending();
    });
    EXPECT_EQ(sent.Value()->Status(), ResultType::NoInternet);
    // With Noise and Empty the server did answer with an HTTP success, so the network counts as
    // reachable although the command itself failed.
    EXPECT_EQ(IsReachable(), fault == Fault::Noise || fault == Fault::Empty);
    if (fault == Fault::Offline) return;
    // A number to recognise this save by when it reaches the sound server.
    Resolve<PlayerManager>().Player().PlayerDO().SaveNumber = 42;
    Resolve<PlayerManager>().Save(true);
    // Lets the game run on for 100 frames with the save unsent, while the server is still faulty.
    for (int frame = 0; frame < 100; ++frame) {
        System<Http>().Advance(0.01);
        Frames();
    }

    // The faulty server must give up the port first, since the sound one binds the same number and
    // the game keeps its address.
    faulty.reset();
    StandInServer server({.dataDir = scratch.path, .port = port});
    // Undoes the short limits of the Slow case, which could also cut off sound replies.
    System<Http>().lockstepPatienceSeconds = transport.TimeoutSeconds = 60;
    Await("the save to arrive", [&] {
        const auto rows = server.GetBackend().Query("SELECT data FROM saves");
        // Looks for the marked save, as an earlier one may be stored first.
        return !rows.empty() && GameSerializer::Deserialize(AsBytes(rows[0]["data"].AsString())).SaveNumber == 42;
    });
    const auto errors = TakeErrors();
    if (fault == Fault::Status500) EXPECT_THAT(errors, testing::Contains(HasSubstr("RpcComm error HTTP status 500")));
    if (fault == Fault::Status404) EXPECT_THAT(errors, Not(testing::Contains(HasSubstr("RpcComm error"))));
    // Each also accepts an empty list, so a fault that logs nothing passes.
    EXPECT_THAT(errors, Each(StartsWith("[Rpc]")));
    EXPECT_EQ(Exchange(), ResultType::Success);
    EXPECT_TRUE(IsReachable());
    Quit();
}

// Takes its values from the enum, so a new Fault gets a run of its own.
INSTANTIATE_TEST_SUITE_P(Faults, WithAFaultyServer, ValuesIn(EnumValues<Fault>()),
                         [](const auto& info) { return ToString(info.param); });

TEST_F(OverHttp, AChangedConfigArrivesAndIsKept) {
    const Bytes changed =
        ConfigListing::Find("LivesConfig")->Write(*Data::FromJson(R"({"default": {"MaxLives": 77}})"));
    // The hash of the content goes into both the file name and the manifest, so the two must come
    // from the same bytes.
    const std::string hash = ConfigUtils::ContentHash(changed);
    FileSystem files({}, {});
    files.Write(scratch.path / "Configs" / ConfigUtils::FileName("LivesConfig", hash), changed);
    files.Write(scratch.path / "Configs" / ConfigUtils::ManifestFileName,
                FBConfig::ConfigsManifestT{.Metadata = {{.Uid = "LivesConfig", .Hash = hash}}}.SerializeToBinary());
    StandInServer server({scratch.path, scratch.path});
    options.server = server.Url();

    const auto maxLives = [&] {
        return Resolve<IConfig>().TryGetDefaultFromDictionary<PBConfig::LivesConfig>()->MaxLives;
    };
    Start();
    EXPECT_EQ(maxLives(), 77);
    EXPECT_FALSE(ConfigsLoader::WaitForRPCCall());
    Quit();
    // The second start has no server to ask, so the 77 can only come from what the first run kept.
    options.offline = true;
    Start();
    EXPECT_EQ(maxLives(), 77);
}

TEST_F(OverHttp, TheBuiltInServerFollowsTheGamesDateAndHearsItsLastWords) {
    Start();
    Runtime::Current().ShiftDate(86400);
    EXPECT_EQ(Exchange(), ResultType::Success);
    EXPECT_NEAR(Resolve<TimeManager>().CurrentTimeStamp(), Time::UnixNow(), 1.5);

    // Nothing waits for these three replies before Quit, so quitting itself must deliver them.
    // With the one from Exchange that makes the 4 rows counted below.
    for (const char* level : {"a", "b", "c"}) RpcCommands::Send<CompleteGameLevelCommand>(level, 5);
    Quit();
    Launch();
    EXPECT_THAT(Scores(game->BuiltInServer()->GetBackend()), SizeIs(4));
}

TEST_F(OverHttp, TheTesterRunsAScriptForSeveralUsers) {
    Start();
    System<FileSystem>().Write(scratch.path / "race.v2.rpcs", AsBytes(R"(user_ids:["ann", "bob"]
initial_sequence:{"PauseBetweenCommands": 0.1}
LoginCommand:[uid:default_uid,a:,b:,c:,d:,e:,f:,g:]
NoSuchCommand:[]
loop_sequence:{"PauseBetweenLoopSteps": 0.1, "NumberOfSteps": 2}
CompleteGameLevelCommand:[level:paris:1,score:900]
)"));
    System<FileSystem>().Write(scratch.path / "broken.rpcs", AsBytes("user_ids:[]"));
    RpcCommandsTester::SetContext(App().Context());
    RpcCommandsTester tester;
    tester.Load(scratch.path);
    // The name ends at the first dot: race.v2.rpcs is listed as race.
    EXPECT_THAT(tester.AllScriptNames(), ElementsAre("broken", "race"));

    std::vector<float> portions;
    int completions = 0, failures = 0;
    RpcCommands::Send<CompleteGameLevelCommand>("mine", 7);
    for (const char* name : {"race", "broken", "missing"}) {
        tester.RunScript(
            name, [&](float portion) { portions.push_back(portion); }, [&] { ++completions; }, [&] { ++failures; });
    }
    Pass(1);
    EXPECT_THAT(portions, AllOf(SizeIs(6), testing::Contains(1.0f)));
    // Three scripts give one completion and one failure, so one of them calls neither and shows
    // only in the log.
    EXPECT_EQ(std::pair(completions, failures), std::pair(1, 1));
    EXPECT_THAT(TakeErrors(),
                ElementsAre("Command NoSuchCommand not found", "Exception: Script is not valid: user ids list is empty",
                            "Script missing not found"));
    const auto scores = game->BuiltInServer()->GetBackend().Query(
        "SELECT uid, level, score FROM level_scores WHERE uid IN ('ann', 'bob') ORDER BY uid");
    // The value starts after the first colon, so level:paris:1 gives paris:1. Two loop steps still
    // leave one row per user, and the unknown command didn't stop the script.
    EXPECT_EQ(Data(scores).ToJson(),
              R"([{"uid":"ann","level":"paris:1","score":900},{"uid":"bob","level":"paris:1","score":900}])");
}

TEST(TesterScript, ConvertsValuesAndRefusesBadLines) {
    const std::string head = "user_ids:[\"a\"]\ninitial_sequence:{}\n";
    const auto values = TesterScript::Parse(head + "StealCommand:[a:5,b:-5,c: 5,d:1.5,e:true,f:True,g:]")
                            .InitialSequence.commands[0]
                            .parameters;
    // Only the plain forms are converted: 5, 1.5 and true. A minus sign, a leading space or a
    // capital letter leaves the value as text, and a missing value becomes an empty string.
    EXPECT_EQ(values, (std::vector<RpcArgument>{5, "-5", " 5", 1.5f, true, "True", ""}));
    EXPECT_THROW(StealCommand().Init(values), std::invalid_argument);
    // The last value alone is the empty string, which is refused just as the full list of seven
    // is.
    EXPECT_THROW(StealCommand().Init(std::span(values).last(1)), std::invalid_argument);

    // Among the refused texts are a number too large for a 32-bit int, a brace left open, a
    // command ahead of the head and a script without user ids.
    for (const std::string& text :
         {head + "StealCommand:[ ]", head + "\nStealCommand:[]", head + "StealCommand:a:1",
          head + "StealCommand:[a:99999999999]", head + "StealCommand:[a:x.y]", head + "loop_sequence:{",
          "StealCommand:[]\n" + head, std::string("initial_sequence:{}")}) {
        EXPECT_THROW((void)TesterScript::Parse(text), SyntaxErrorException) << text;
    }
}

}  // namespace
}  // namespace QFN
