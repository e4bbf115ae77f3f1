/*
 * Runs RPCService against an HTTP peer on the loopback address, to check what it posts, which
 * callback hears which answer, and when it stops sending. A test scripts `answers`, queues
 * requests and calls Exchange, which sends them and steps the runtime until the callbacks have
 * run. The peer notes what arrived in `posted`, and the callbacks note what they were told in
 * `heard`. The answers have to be set before the send, as each post takes the next one. The last
 * test uses a ServerProxy instead, which can lose a reply on demand.
 */
#include <httplib.h>

#include "core/context/ScopedContext.h"
#include "core/device/PlatformUtil.h"
#include "core/events/CoreEvents.h"
#include "core/events/EventDispatcher.h"
#include "engine/Engine.h"
#include "engine/runtime/Runtime.h"
#include "engine/system/Device.h"
#include "net/NetworkStatusManager.h"
#include "net/json/RPCFactory.h"
#include "net/json/RPCService.h"
#include "rpc/FormChecksum.h"
#include "support/ServerProxy.h"

namespace QFN {
namespace {

using testing::ElementsAre;

/// The channel against a peer that gives scripted answers.
class FormChannel : public testing::Test {
protected:
    FormChannel() {
        peer.Post("/rpc", [this](const httplib::Request& request, httplib::Response& response) {
            const std::string data = request.get_param_value("data");
            // The checksum covers the exact text of the `data` field, so it is taken before that
            // text is parsed.
            EXPECT_EQ(request.get_param_value("cksum"), FormChecksum::Of(data));
            posted.push_back((*Data::FromJson(data))["rpc"].ToJson());
            advertisingIds.push_back((*Data::FromJson(data))["payload"]["advertising_id"].ToJson());
            driverNames.push_back((*Data::FromJson(data))["payload"]["gname"].AsString());
            // The post has just been noted, so the first one takes answers[0]. With too few
            // answers scripted, at() throws instead of reading past the end.
            response.body = answers.at(posted.size() - 1);
        });
        // Binding before the thread starts yields the free port that the URL needs.
        peerUrl = fmt::format("http://127.0.0.1:{}/", peer.bind_to_any_port("127.0.0.1"));
        channel.SetServerUrl(peerUrl);
        // The loop after this waits for the peer, so that neither the first post nor the
        // destructor's stop() can come before it runs.
        listener = std::thread([this] { peer.listen_after_bind(); });
        while (!peer.is_running()) std::this_thread::yield();
        context.RegisterContext();
    }
    ~FormChannel() override {
        // Declared first, the runtime would otherwise be destroyed last; it goes here while the
        // channel and the peer still exist. After that, stop() makes the listening thread return,
        // without which join() would wait forever.
        runtime.reset();
        peer.stop();
        listener.join();
    }

    // Wraps an answer as the channel expects it: `data` is the JSON as a string inside the outer
    // object, and the checksum is of that string alone, in upper case.
    static std::string Signed(std::string_view data) {
        return Data(Data::Map{{"data", data}, {"cksum", ToUpper(FormChecksum::Of(data))}}).ToJson();
    }
    // Notes the result as JSON, so 2 is heard as "2", and notes "offline" for whatever was not
    // delivered.
    RPCRequest::ResponseCallback Note() {
        return [this](const RPCResponse& answer) {
            heard.push_back(answer.IsDelivered() ? answer.Result.ToJson() : "offline");
        };
    }
    // The tests count on five frames being enough even for two posts and their callbacks, as in
    // the batching test.
    void Exchange() {
        channel.ExecuteRequests();
        for (int frame = 0; frame < 5; ++frame) runtime->Step();
    }

    std::optional<Runtime> runtime{std::in_place};
    IncrementalContext context;
    EventDispatcher& events = context.Add<EventDispatcher, IEventDispatcher>();
    NetworkStatusManager& network = context.Add<NetworkStatusManager, INetworkStatusSwitch>();
    RPCService& channel = context.Add<RPCService>();
    httplib::Server peer;
    std::thread listener;
    std::string peerUrl;
    std::vector<std::string> answers, posted, heard, advertisingIds, driverNames;
};

// A post holds one entry per method, so the second GetStrangers opens a second post. Of the two
// profile updates only the later is sent, and its "&" must survive the form encoding. The first
// answer leaves out getFriends, which hears "offline", and the unasked entry reaches nobody.
TEST_F(FormChannel, BatchesByMethodAndAnswersInOrder) {
    answers = {Signed(R"({"user.getStrangers": 1, "unasked": 0})"), Signed(R"({"user.getStrangers": 2})")};
    channel.AddRequest(RPCFactory::GetStrangers(1, Note()));
    channel.AddRequest(RPCFactory::GetFriends(Note()));
    channel.AddRequest(RPCFactory::GetStrangers(2, Note()));
    channel.AddRequest(RPCFactory::UpdateProfile({{"name", "old"}}));
    channel.AddRequest(RPCFactory::UpdateProfile({{"name", "a&b"}}));
    Exchange();
    EXPECT_THAT(posted,
                ElementsAre(R"({"user.getStrangers":{"amount":1},"social.getFriends":null})",
                            R"({"user.getStrangers":{"amount":2},"user.updateProfile":{"profile":{"name":"a&b"}}})"));
    EXPECT_THAT(heard, ElementsAre("1", "offline", "2"));
}

// The platform names the device for advertising a frame after the channel is set up: a send before that says null, and
// every send after it carries the id that the platform gives, the same as the command channel's.
TEST_F(FormChannel, SendsThePlatformsAdvertisingIdOnceThePlatformHasAnswered) {
    answers = {Signed(R"({"social.getFriends": 1})"), Signed(R"({"social.getFriends": 2})")};
    std::string platformId;
    PlatformUtil::RequestAdvertisingIdentifier(&channel,
                                               [&](const AdvertisingIdentifier& answer) { platformId = answer.id; });
    channel.AddRequest(RPCFactory::GetFriends(Note()));
    Exchange();
    // Without this check, an id that never came would be compared as an empty string below.
    ASSERT_FALSE(platformId.empty());
    channel.AddRequest(RPCFactory::GetFriends(Note()));
    Exchange();
    EXPECT_THAT(advertisingIds, ElementsAre("null", Data(platformId).ToJson()));
}

// The window, and with it the driver's name, may come after the first send.
TEST_F(FormChannel, NamesTheGraphicsDriverOnceItIsKnown) {
    answers = {Signed(R"({"social.getFriends": 1})"), Signed(R"({"social.getFriends": 2})")};
    Device& device = System<Device>();
    // The device is reached through System and is not the fixture's own, so its name is kept here
    // and put back at the end.
    const std::string before = std::exchange(device.graphicsDeviceName, "");
    channel.AddRequest(RPCFactory::GetFriends(Note()));
    Exchange();
    device.graphicsDeviceName = "Mesa Tile Renderer";
    channel.AddRequest(RPCFactory::GetFriends(Note()));
    Exchange();
    device.graphicsDeviceName = before;
    EXPECT_THAT(driverNames, ElementsAre("", "Mesa Tile Renderer"));
}

TEST_F(FormChannel, LosesOnlyTheSendWhoseAnswerNeverArrived) {
    // Not JSON, then `data` that is not a string, then the text "NoInternet": each fails its own
    // request, yet the next send still goes out, which makes four posts. The first two mark the
    // network as unreachable; the third leaves it reachable although its request hears "offline".
    answers = {"<html>", R"({"data": 5})", R"({"data": "NoInternet"})", Signed(R"({"social.getFriends": 2})")};
    for (const bool reachable : {false, false, true, true}) {
        channel.AddRequest(RPCFactory::GetFriends(Note()));
        Exchange();
        EXPECT_EQ(network.IsNetworkReachable(), reachable) << "after answer " << posted.size();
    }
    EXPECT_EQ(posted.size(), 4u);
    EXPECT_THAT(heard, ElementsAre("offline", "offline", "offline", "2"));
}

// An answer that is not the server's, or no answer object at all, stops the channel: it trusts nothing more that comes
// back, and every request from then on hears at once that it failed.
TEST_F(FormChannel, SendsNothingMoreOnceAnAnswerIsRejected) {
    // A wrong checksum, and JSON that is an array. Unlike the bad answers of the test before,
    // these end the channel for good.
    for (const std::string rejected : {R"({"data": "{\"social.getFriends\": 1}", "cksum": "0"})", "[]"}) {
        SCOPED_TRACE(rejected);
        // A stopped channel stays stopped, so each case needs its own.
        RPCService fresh;
        fresh.SetServerUrl(peerUrl);
        fresh.InitializeByContext(context);
        answers = {rejected, Signed(R"({"social.getFriends": 2})")};
        // The size of `posted` picks the answer, so clearing it makes the rejected one come first
        // again.
        posted.clear(), heard.clear();
        // Empty means never called, which a plain count could not tell from a call with no
        // responses.
        std::optional<size_t> called;
        for (int send = 0; send < 3; ++send) {
            fresh.AddRequest(RPCFactory::GetFriends(Note()));
            fresh.AddRequest(RPCFactory::GetStrangers(1, Note()));
            fresh.ExecuteRequests([&](const IRPCService::Responses& answered) { called = answered.size(); });
            for (int frame = 0; frame < 5; ++frame) runtime->Step();
        }
        // Three sends of two requests make one post and six failures: the later sends fail without
        // reaching the peer.
        EXPECT_EQ(posted.size(), 1u);
        EXPECT_THAT(heard, ElementsAre("offline", "offline", "offline", "offline", "offline", "offline"));
        EXPECT_FALSE(called) << "no send of the channel's ended well";
    }
}

TEST_F(FormChannel, StandsStillFromTheEndOfTheSessionUntilThePlayerHasHeard) {
    // Two session errors in one answer must raise a single event. They count although "a" and "b"
    // were never requested.
    answers = {Signed(R"({"a": {"error": "ERR_SESS_END"}, "b": {"error": "ERR_SESS_END"}})"),
               Signed(R"({"a": {"error": "ERR_FORCE_SYNC"}})")};
    std::vector<std::function<void()>> acknowledgements;
    int forcedSyncs = 0;
    events.AddListener<ServerSyncRequiredEvent>(&context,
                                                [&](auto& event) { acknowledgements.push_back(event.Callback); });
    events.AddListener<ForceSyncEvent>(&context, [&] { ++forcedSyncs; });
    for (int i = 0; i < 2; ++i) {
        channel.AddRequest(RPCFactory::GetFriends(Note()));
        Exchange();
    }
    // The second request is held back, not posted, and game time stands still meanwhile.
    EXPECT_EQ(posted.size(), 1u);
    EXPECT_EQ(Time::Scale(), 0);
    ASSERT_EQ(acknowledgements.size(), 1u);

    // No request is added after this, so the next post carries the one that was held, and its
    // answer asks for the forced sync.
    acknowledgements[0]();
    Exchange();
    EXPECT_EQ(forcedSyncs, 1);
}

TEST_F(FormChannel, CallsBackOnceWithAFailureARequestThatItsReplyLeftOutOrThatNeverArrived) {
    TemporaryFolder serverData;
    ServerProxy server(serverData.path, Engine::BuiltContentDir());
    std::vector<RPCResponse> friends, strangers;
    const auto send = [&](const std::string& url) {
        friends.clear(), strangers.clear();
        channel.SetServerUrl(url);
        channel.AddRequest(RPCFactory::GetFriends([&](const RPCResponse& answer) { friends.push_back(answer); }));
        channel.AddRequest(
            RPCFactory::GetStrangers(1, [&](const RPCResponse& answer) { strangers.push_back(answer); }));
        bool isOver = false;
        channel.ExecuteRequests([&](const IRPCService::Responses&) { isOver = true; });
        // Steps until the send is over rather than for a fixed number of frames. The 20 seconds
        // only keep a callback that never comes from hanging the test.
        for (const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
             !isOver && std::chrono::steady_clock::now() < end;)
            runtime->Step();
        ASSERT_TRUE(isOver);
    };

    // The two methods differ and so can share a post, but the fault is armed for getFriends alone:
    // it must fail once, with a message, while getStrangers is still delivered.
    server.Arm("social.getFriends", ServerProxy::Fault::LoseReply);
    send(server.Url());
    EXPECT_TRUE(server.HasStruck());
    ASSERT_EQ(friends.size(), 1u);
    EXPECT_FALSE(friends[0].Success);
    EXPECT_FALSE(friends[0].ErrorMessage.empty());
    ASSERT_EQ(strangers.size(), 1u);
    EXPECT_TRUE(strangers[0].IsDelivered());

    // Nothing listens on the first port.
    send("http://127.0.0.1:1/");
    // With no server at all, both requests fail, and each callback still runs exactly once.
    for (const auto* heard : {&friends, &strangers}) {
        ASSERT_EQ(heard->size(), 1u);
        EXPECT_FALSE(heard->front().Success);
        EXPECT_EQ(heard->front().Status, RPC::Command::ResultType::NoInternet);
    }
    EXPECT_FALSE(network.IsNetworkReachable());
}

}  // namespace
}  // namespace QFN
