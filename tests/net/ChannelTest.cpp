// The queue and the handling of replies, over a transport that the test answers by hand.
#include "base/TypeName.h"
#include "config/ConfigsLoader.h"
#include "core/Util.h"
#include "core/context/ScopedContext.h"
#include "core/device/MultiDevice.h"
#include "core/events/GameMessenger.h"
#include "engine/runtime/Runtime.h"
#include "engine/system/Device.h"
#include "net/IRpcComm.h"
#include "net/NetworkStatusManager.h"
#include "net/RpcComm.h"
#include "net/RpcCommandManager.h"
#include "net/ServerFailureHandler.h"
#include "net/TimeManager.h"
#include "net/commands/CoreCommands.h"
#include "net/commands/SocialCommands.h"
#include "net/commands/TeamCommands.h"
#include "rpc/RpcSerializer.h"

namespace QFN {
namespace {

using testing::ElementsAre;

// Keeps each request in decoded form, with its unanswered promise at the same index in answers.
// Nothing completes until a test resolves that promise.
struct HandTransport : IRpcComm {
    Promise<RpcCommResponse> ExecuteRequest(Bytes bytes) override {
        requests.push_back(RpcSerializer::Deserialize(bytes));
        // The caller gets a copy of the stored promise. Both share one state, so resolving the
        // stored one completes the caller's.
        return answers.emplace_back();
    }
    RPC::Batch::Payload GetPayload() override { return {}; }
    PBString GetSessionId() const override { return {}; }

    std::vector<RPC::Batch::CommandBatch> requests;
    std::vector<Promise<RpcCommResponse>> answers;
};

// Throws from the hook that runs on success, to show whether the commands queued behind it still
// complete.
class FaultyCommand : public RpcCommand<RPC::Core::Logout> {
    void OnSuccess() override { throw std::runtime_error("The hook broke"); }
};

// Joins a real messenger, clock and command manager to the hand-answered transport. A test sends
// commands, calls Flush to turn them into a request, and then answers it or looks at what was
// sent.
class Channel : public testing::Test, public Object, public IGameMessageListener {
protected:
    static constexpr int64_t ServerTime = 1'000'000;

    Channel() {
        context.RegisterContext();
        bus.Subscribe<TimeManagerMessage>(&clock);
        // The fixture subscribes to these two kinds of message, so they are what heard can record.
        // TimeManagerMessage goes to the clock.
        bus.Subscribe<ServerErrorMessage>(this);
        bus.Subscribe<ConfigMessage>(this);
        RpcCommands::Initialize(&manager);
    }

    void OnMessage(const IGameMessage& message) override { heard.push_back(TypeName(typeid(message))); }

    // A batch holds one command per name, so later ones of the same name are stashed. Taking up
    // the stash after sending lets the next Flush carry them.
    void Flush() {
        manager.SendAll();
        manager.HandleStashedCommands();
    }

    /// Answers the last request with Success throughout, less what `change` makes of the reply.
    void Answer(const std::function<void(RPC::Batch::CommandBatch&)>& change = [](auto&) {}) {
        // The recorded request itself becomes the reply, so each command comes back under the name
        // it was sent with. Requests before the last one have to be answered by index.
        RPC::Batch::CommandBatch& reply = transport.requests.back();
        reply.ResponseStatus = {.Status = ResultType::Success};
        for (const auto& entry : reply.Commands)
            entry.second->ResponseStatus = {.Status = ResultType::Success, .ServerTime = ServerTime};
        // Runs after the defaults are set and before the reply is encoded, so that its edits win
        // and reach the manager.
        change(reply);
        transport.answers.back().Resolve({ResultType::Success, RpcSerializer::Serialize(reply)});
    }

    /// One field of a command, from each request that carried it.
    template <class Command>
    auto Sent(auto member) {
        using Message = decltype(Command::Dto);
        // The member access stands inside decltype and is never evaluated; it only yields the
        // field's type.
        std::vector<std::remove_cvref_t<decltype(Message().*member)>> values;
        for (const RPC::Batch::CommandBatch& request : transport.requests) {
            // A request without this command adds no value, so the result can be shorter than the
            // list of requests.
            if (const auto message = request.Commands.GetOr(Command().GetName()))
                values.push_back(dynamic_cast<Message&>(*message).*member);
        }
        return values;
    }

    // Members are built from top to bottom and destroyed in reverse. The context must precede the
    // references taken from its Add calls, and it is gone before the log and the runtime are.
    Runtime runtime;
    Log::Capture log;
    IncrementalContext context;
    IGameMessenger& bus = context.Add<GameMessenger, IGameMessenger>();
    TimeManager& clock = context.Add<TimeManager, ITimeController>();
    HandTransport& transport = context.Add<HandTransport, IRpcComm>();
    RpcCommandManager& manager = context.Add<RpcCommandManager>();
    std::vector<std::string> heard;
};

TEST_F(Channel, SendsCommandsOfOneNameInOrderAndTheRestOnRelease) {
    RpcCommands::Send<StealCommand>("x", 1);
    RpcCommands::Send<ClientIssueCommand>("1");
    RpcCommands::Send<ClientIssueCommand>("2");
    RpcCommands::Send<StealCommand>("x", 2);
    Flush();
    RpcCommands::Send<StealCommand>("x", 3);
    RpcCommands::Send<ClientIssueCommand>("3");
    Flush();
    // Of the four commands sent so far, the first of each name went out: StealCommand with 1 and
    // ClientIssueCommand with "1". The other two wait for the second Flush.
    EXPECT_EQ(transport.requests[0].Commands.size(), 2u);
    // The batch has a higher id than the last command in it.
    EXPECT_GT(transport.requests[0].Id, transport.requests[0].Commands.back().second->Id);

    // The third command of each name is still waiting here, and release alone must send it,
    // without another Flush.
    manager.ReleaseByContext(context);
    EXPECT_THAT(Sent<StealCommand>(&RPC::Stealing::Steal::Amount), ElementsAre(1, 2, 3));
    EXPECT_THAT(Sent<ClientIssueCommand>(&RPC::Stealing::ClientIssue::Message), ElementsAre("1", "2", "3"));
    // With nothing left to send, SendAll returns no promise.
    EXPECT_FALSE(manager.SendAll());
}

TEST_F(Channel, BatchesInFlightTogetherEachCompleteTheirOwnCommands) {
    const auto first = RpcCommands::Send<ClientIssueCommand>("first");
    Flush();
    const auto second = RpcCommands::Send<ClientIssueCommand>("second");
    Flush();
    ASSERT_EQ(transport.requests.size(), 2u);
    // Answer replies to the latest request only, so the replies are built by index here in order
    // to resolve the second batch before the first.
    const auto answer = [&](size_t index, int64_t time) {
        RPC::Batch::CommandBatch& reply = transport.requests[index];
        reply.ResponseStatus = {.Status = ResultType::Success};
        reply.Commands.front().second->ResponseStatus = {.Status = ResultType::Success, .ServerTime = time};
        transport.answers[index].Resolve({ResultType::Success, RpcSerializer::Serialize(reply)});
    };
    answer(1, ServerTime + 10);
    EXPECT_TRUE(first.IsPending());
    EXPECT_EQ(second.Value()->Dto.Message, "second");
    // This reply carries a time 10 lower than the one before it, so the clock has to go back
    // rather than keep the larger value.
    answer(0, ServerTime);
    EXPECT_EQ(first.Value()->Dto.Message, "first");
    EXPECT_EQ(first.Value()->ResponseStatus().ServerTime, ServerTime);
    EXPECT_EQ(clock.CurrentTimeStamp(), ServerTime) << "The clock takes the reply that came last";
}

TEST_F(Channel, TwoClassesOfOneNameShareTheirPlaceInTheQueue) {
    RpcCommands::Send<CreateTeamCommand>("t1", "first", "", RPC::Teams::TeamType::TeamTypePublic, 0);
    RpcCommands::Send<TeamService::CreateTeamCommand>("second", "", RPC::Teams::TeamType::TeamTypePublic, 0, "icon");
    Flush();
    // Both classes report the name CreateTeamCommand, so the second one can't join the first batch
    // and needs a Flush of its own.
    Flush();
    EXPECT_EQ(TeamService::CreateTeamCommand().GetName(), "CreateTeamCommand");
    // Sent casts each message to the Dto type of CreateTeamCommand and would throw std::bad_cast
    // if the other class had sent a different type.
    EXPECT_THAT(Sent<CreateTeamCommand>(&RPC::Teams::CreateTeam::Name), ElementsAre("first", "second"));
}

TEST_F(Channel, NeverSendsASupersededSave) {
    std::vector<RpcPromise<SaveGameCommandV2>> saves;
    for (const uint8_t version : {1, 2, 3})
        saves.push_back(RpcCommands::Send<SaveGameCommandV2>(Bytes{version}, 0, 0, false));
    manager.SendEverything();
    // Of the saves 1, 2 and 3, only the last goes out.
    EXPECT_THAT(Sent<SaveGameCommandV2>(&RPC::Core::SaveGame::Data), ElementsAre(Bytes{3}));
    // A replaced save mustn't report an end when it is dropped from the queue. It stays pending
    // until the reply to the save that took its place, which then confirms all three.
    EXPECT_TRUE(saves[0].IsPending());
    Answer();
    for (const auto& save : saves) EXPECT_TRUE(save.Value()->IsConfirmed());
}

// Success sets the clock to the server's time, Failure leaves it at 5, and RpcException reaches
// the sender as NoInternet with the clock at the device's time. A ServerErrorMessage comes only
// from the RpcException with ServerErrorForceSync; the same code with Failure raises none, nor
// does the banned user.
TEST_F(Channel, EachStatusRunsItsHooksAndSetsTheClockBeforeTheSenderHears) {
    const int64_t untouched = 5, device = Util::UnixUTCTimestamp();
    const struct {
        ResultType replied;
        ServerError code;
        ResultType seen;
        int64_t time;
        std::vector<std::string> messages;
    } cases[] = {
        {ResultType::Success, {}, ResultType::Success, ServerTime, {"ConfigMessage"}},
        {ResultType::Failure, ServerError::ServerErrorForceSync, ResultType::Failure, untouched, {"ConfigMessage"}},
        {ResultType::RpcException,
         ServerError::ServerErrorUserBanned,
         ResultType::NoInternet,
         device,
         {"ConfigMessage"}},
        {ResultType::RpcException,
         ServerError::ServerErrorForceSync,
         ResultType::NoInternet,
         device,
         {"ServerErrorMessage", "ConfigMessage"}},
    };
    for (const auto& expected : cases) {
        // Messages and clock are reset for each case, or the results of the case before would
        // count in this one.
        heard.clear();
        clock.SetLastServerTimeStamp(untouched);
        // The checks run inside the callback because they are about the moment the sender hears:
        // the status, clock and messages must already be final by then.
        const auto checked = RpcCommands::Send<LoadConfigsCommand>(ConfigHashes()).Then(this, [&](const auto& command) {
            EXPECT_EQ(command->Status(), expected.seen);
            EXPECT_EQ(command->ResponseStatus().ErrorCode, expected.code);
            EXPECT_EQ(clock.CurrentTimeStamp(), expected.time);
            EXPECT_EQ(heard, expected.messages);
        });
        Flush();
        Answer([&](RPC::Batch::CommandBatch& reply) {
            reply.Commands.front().second->ResponseStatus = {expected.replied, "", expected.code, ServerTime};
        });
        // Shows that the callback ran at all; had it not, its checks would have been skipped in
        // silence.
        EXPECT_TRUE(checked.IsResolved());
    }
    EXPECT_EQ(log.Count("status:NoInternet"), 2);

    // Where no server answers, a device whose date was set back leaves the clock where it was.
    const double ahead = static_cast<double>(device + 3600);
    // In the cases above the clock stood at 5, below the device's time, and moved up to it. Here
    // it stands 3600 seconds above that time and must not fall back.
    clock.SetLastServerTimeStamp(ahead);
    RpcCommands::Send<LoadConfigsCommand>(ConfigHashes());
    Flush();
    Answer([&](RPC::Batch::CommandBatch& reply) { reply.ResponseStatus.Status = ResultType::Failure; });
    EXPECT_EQ(clock.CurrentTimeStamp(), ahead);
}

// The first four cases spoil only the link command's entry, so the two commands behind it still
// succeed. The last three spoil the status of the whole batch, so all three commands end as
// NoInternet.
TEST_F(Channel, CompletesEveryCommandWhateverTheReplyLacks) {
    const std::string link = "SocialUseLinkCommand";
    // What is wrong with the reply, and how the command behind the spoilt one then ends.
    const std::pair<std::function<void(RPC::Batch::CommandBatch&)>, ResultType> cases[] = {
        {[&](auto& reply) { reply.Commands.erase(link); }, ResultType::Success},
        {[&](auto& reply) { reply.Commands[link] = nullptr; }, ResultType::Success},
        {[&](auto& reply) { reply.Commands[link] = reply.Commands.back().second; }, ResultType::Success},
        {[&](auto& reply) { reply.Commands[link]->ResponseStatus.Status = ResultType(7); }, ResultType::Success},
        {[](auto& reply) { reply.ResponseStatus.Status = ResultType::Failure; }, ResultType::NoInternet},
        {[](auto& reply) { reply.ResponseStatus.Status = ResultType::RpcException; }, ResultType::NoInternet},
        {[](auto& reply) { reply.ResponseStatus = {}; }, ResultType::NoInternet},
    };
    for (const auto& [spoil, othersStatus] : cases) {
        const auto use = RpcCommands::Send<SocialUseLinkCommand>("gift");
        const auto other = RpcCommands::Send<FaultyCommand>();
        const auto last = RpcCommands::Send<LeavingAppCommand>();
        // The three names differ, so a single SendAll carries them all and leaves no stash for the
        // next case.
        const Promise<> flushed = manager.SendAll().value();
        Answer(spoil);
        ASSERT_TRUE(flushed.IsResolved());
        EXPECT_EQ(use.Value()->Status(), ResultType::NoInternet);
        // A use that got no proper reply still counts as a success, but not as a first use.
        EXPECT_TRUE(use.Value()->IsSuccess());
        EXPECT_FALSE(use.Value()->IsFirstUse());
        EXPECT_EQ(other.Value()->Status(), othersStatus);
        EXPECT_EQ(last.Value()->Status(), othersStatus);
    }
    // The hook runs only where FaultyCommand succeeds, in four of the seven cases. Its exception
    // is logged, yet the command keeps the status Success and LeavingAppCommand behind it
    // completes.
    EXPECT_EQ(log.Count("The hook broke"), 4);
    // Each failure tells where it was caught, and in which batch.
    EXPECT_EQ(log.Count("Exception in RPCComm callback: The hook broke   at "), 4);
    EXPECT_EQ(log.Count(" for keys FaultyCommand "), 4);
}

TEST_F(Channel, ABatchThatCannotBeEncodedStillCompletes) {
    // A type local to this test, which the serializer can't encode.
    struct Stray : RPC::Command::CommandBase {};
    const auto sent = RpcCommands::Send<RpcCommand<Stray>>();
    // The failure comes back through the promise of SendAll instead of being thrown, and the
    // transport is never reached.
    EXPECT_NE(manager.SendAll()->Error(), "");
    EXPECT_EQ(sent.Value()->Status(), ResultType::NoInternet);
    EXPECT_TRUE(transport.requests.empty());
}

TEST_F(Channel, TheClockRunsOnFromTheLastReplyAndCountsCalendarDays) {
    clock.InstallDate = Util::SECONDS_IN_A_DAY - 60;
    clock.SetLastServerTimeStamp(Util::SECONDS_IN_A_DAY + 60);
    // The clock adds this to the server's time: 86460 + 86402.5 = 172862.5. The shift of the
    // device's date on the next line must leave that sum alone.
    clock.Update(Util::SECONDS_IN_A_DAY + 2.5);
    runtime.ShiftDate(1e6);
    EXPECT_EQ(clock.CurrentTimeStampString(), "172862.50");
    EXPECT_EQ(clock.DaysSinceInstall(), 1);
    System<Device>().utcOffsetSeconds = 7200;
    EXPECT_EQ(TotalSeconds(clock.GetCurrentLocalDateTime() - clock.GetCurrentDateTime()), 7200);
}

TEST_F(Channel, ThePayloadTellsTheLocalTimeAndTakesAnOverrideOnce) {
    System<Device>().utcOffsetSeconds = 7200;
    RpcComm transport;
    // Set on the class rather than on an object, and used up by the first payload.
    RpcComm::SetUserIdOverride("tester");
    // The declarators are evaluated from left to right, so first takes the override and second
    // falls back to the device's own user id.
    const RPC::Batch::Payload first = transport.GetPayload(), second = transport.GetPayload();
    EXPECT_EQ(first.Uid, "tester");
    EXPECT_EQ(second.Uid, MultiDevice::GetUserId());
    // Time is local: UTC plus the offset of 7200 seconds, with 2 seconds of slack for the time
    // between the two readings.
    EXPECT_NEAR(std::stod(second.Time) - Util::UnixUTCTimestamp(), 7200, 2);
    EXPECT_EQ(second.TzOffset, 7200);
    EXPECT_EQ(second.GMem, std::to_string(System<Device>().graphicsMemoryMegabytes));
    EXPECT_EQ(second.Session, MultiDevice::GetDeviceKey()) << "the server knows the device by its key";
    EXPECT_EQ(second.Session, first.Session);
    EXPECT_FALSE(transport.GetSessionId().HasValue()) << "the key stays out of the commands";
}

TEST_F(Channel, ThePayloadNamesTheInstallAndTheDriverOnceTheyAreKnown) {
    System<Device>().graphicsDeviceName = "";
    RpcComm transport;
    EXPECT_FALSE(transport.GetPayload().AdvertisingId.HasValue()) << "The platform answers in a later frame";
    EXPECT_EQ(transport.GetPayload().GName, "");
    System<Device>().graphicsDeviceName = "Mesa Tile Renderer";
    System<Device>().graphicsDeviceVendor = "Mesa";
    System<Device>().graphicsDeviceVersion = "OpenGL ES 3.2 Mesa";
    runtime.Step(0.02f);

    const RPC::Batch::Payload payload = transport.GetPayload();
    EXPECT_EQ(payload.GName, "Mesa Tile Renderer");
    EXPECT_EQ(payload.GVendor, "Mesa");
    EXPECT_EQ(payload.GDeviceVersion, "OpenGL ES 3.2 Mesa");
    // 36 characters is the length of a UUID written with its hyphens.
    ASSERT_EQ(payload.AdvertisingId.size(), 36u);
    // A second transport has to come to the same id by itself, which shows that the id isn't made
    // anew for each object.
    RpcComm again;
    runtime.Step(0.02f);
    EXPECT_EQ(again.GetPayload().AdvertisingId, payload.AdvertisingId) << "One id for the install";
    EXPECT_NE(payload.AdvertisingId, payload.DeviceUid);
}

TEST_F(Channel, WithoutAServerNothingIsSentAndTheRequestFailsSo) {
    // This context holds a real RpcComm in place of the fixture's transport, together with the
    // status manager whose state is checked at the end.
    IncrementalContext own;
    NetworkStatusManager& status = own.Add<NetworkStatusManager, INetworkStatusSwitch>();
    RpcComm& transport = own.Add<RpcComm>();
    own.RegisterContext();
    RpcComm::SetServerUrl("");
    std::string failure;
    const Promise<RpcCommResponse> answer =
        transport.ExecuteRequest({}).Catch(this, [&](const std::exception& error) { failure = error.what(); });
    runtime.Step(0.02f);
    // The promise returned by Catch is rejected too, so the handler sees the error without turning
    // the failure into a success.
    EXPECT_TRUE(answer.IsRejected());
    EXPECT_EQ(failure, "Server URL Is Missing");
    EXPECT_FALSE(status.IsNetworkReachable());
}

TEST_F(Channel, TheNetworkStatusTellsOfChangesOnly) {
    NetworkStatusManager status;
    status.OnConnectionRestored.Add(this, [&] { heard.push_back("restored"); });
    status.ConnectionStatusChanged.Add(this, [&] { heard.push_back(status.IsNetworkReachable() ? "up" : "down"); });
    // The status starts as reachable, so the first true is silent. The first false gives "down",
    // the next true gives "restored" and then "up", and the repeated values give nothing.
    for (const bool outcome : {true, false, false, true, true}) status.SwitchTo(outcome);
    EXPECT_THAT(heard, ElementsAre("down", "restored", "up"));
    // While the network is reachable the wait resolves at once, without a step.
    EXPECT_TRUE(status.WaitReachability(1000).IsResolved());

    System<Device>().isNetworkReachable = false;
    // The last SwitchTo reported success, yet this wait stays pending: it also depends on the
    // device's own network state, and a step resolves it only after that state is back.
    const Promise<> reached = status.WaitReachability(100);
    runtime.Step(0.2f);
    EXPECT_TRUE(reached.IsPending());
    System<Device>().isNetworkReachable = true;
    runtime.Step(0.2f);
    EXPECT_TRUE(reached.IsResolved());
}

}  // namespace
}  // namespace QFN
