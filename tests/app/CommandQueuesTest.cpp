/*
 * Runs the game's command queues frame by frame and checks when commands start, what a failure
 * does to those behind it, and which commands are dropped. The first tests use a bare engine,
 * where steps write their start frames into one shared vector, so order and gaps show in a single
 * list. The background tests run inside a started game: one drives the game's own queue, while the
 * polling tests hand the generator a queue that only counts. The last test starts the game offline
 * after an interrupted run.
 */
#include "app/background/AsyncCommandGenerator.h"
#include "app/background/AsyncCommandManager.h"
#include "app/background/PollCommands.h"
#include "app/startup/StartupStep.h"
#include "config/ConfigsLoader.h"
#include "core/commands/CommandQueues.h"
#include "core/commands/CompositeCommands.h"
#include "core/events/IEventDispatcher.h"
#include "engine/system/Device.h"
#include "net/NetworkStatusManager.h"
#include "support/GameFixture.h"

namespace QFN {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

/// Lasts some frames, and notes the frame of its start; a length below zero throws.
class Step : public StartupStep {
public:
    Step(std::vector<int64_t>& starts, int frames) : _starts(starts), _frames(frames) {}

private:
    // Awaits one time fewer than its length, since the starting frame counts: a step of 3 begun in
    // frame 0 ends in frame 2. The start is noted before the throw, so a broken step still appears
    // in starts.
    Routine RunAsync(IIncrementalContext&) override {
        _starts.push_back(Time::Frame());
        if (_frames < 0) throw std::runtime_error("broken");
        for (int i = 1; i < _frames; ++i) co_await NextFrame();
    }

    std::vector<int64_t>& _starts;
    int _frames;
};

// Throws from a plain call, where a broken Step throws inside its coroutine; a queue has to
// survive both.
class Throwing : public CommandBase {
    void CommandExecutionStart(IContext&) override { throw std::runtime_error("thrown"); }
};

class CommandQueues : public testing::Test {
protected:
    CommandPtr MakeStep(int frames) { return std::make_shared<Step>(starts, frames); }

    Engine engine;
    IncrementalContext context;
    Node& node = Node::Create("Queues");
    std::vector<int64_t> starts;
    Log::Capture log;
};

TEST_F(CommandQueues, TheStartUpTakesOneStepAFrameAndOutlivesFailures) {
    auto& queue = node.Add<ProgressCommandsManager>();
    std::vector<float> progress;
    int64_t completedAt = 0;
    queue.OnProgressEvent.Add(&queue, [&](float value) { progress.push_back(value); });
    queue.OnCompletedEvent.Add(&queue, [&] { completedAt = Time::Frame(); });
    queue.Init(context);
    // Starting while the queue is still empty must not use it up: the commands added afterwards
    // still run. The repeated calls below must not run a step twice either.
    queue.Start();
    for (const CommandPtr& step : {MakeStep(3), MakeStep(-1), CommandPtr(std::make_shared<Throwing>()), MakeStep(1)})
        queue.AddCommand(step);
    queue.Start();
    queue.Start();
    engine.Step(10);
    // The step of 3 fills frames 0 to 2, the broken one takes 3, Throwing takes 4 and the last
    // takes 5, so completion comes in frame 6.
    EXPECT_THAT(starts, ElementsAre(0, 3, 5));
    // Each of the four commands is worth a quarter, failed ones included, and the full value is
    // reported twice.
    EXPECT_THAT(progress, ElementsAre(0.25, 0.5, 0.75, 1, 1));
    EXPECT_EQ(completedAt, 6);
    EXPECT_THAT(log.errors, ElementsAre(HasSubstr("broken"), HasSubstr("thrown")));
}

TEST_F(CommandQueues, AScreenCommandWaitsForTheOneBeforeIt) {
    auto& queue = node.Add<ScreenCommandManager>();
    queue.Init(context);
    queue.PushCmd(MakeStep(3));
    // Pushes from inside a running command. The action has its turn in frame 3, so the step it
    // adds starts in frame 4.
    queue.PushCmd(std::make_shared<CustomActionCommand>([&] { queue.PushCmd(MakeStep(1)); }));
    engine.Step(10);
    // The queue is idle by now, so this step starts within PushCmd, in frame 10, with no further
    // engine step.
    queue.PushCmd(MakeStep(1));
    EXPECT_THAT(starts, ElementsAre(0, 4, 10));
}

using Background = GameFixture;

TEST_F(Background, DropsRepeatedPollsAndWhatAPauseFindsWaiting) {
    struct Poll : PollCommand {
        void CommandExecutionStart(IContext&) override { Succeed(); }
    };
    Start();
    Pass(2);
    auto& queue = Resolve<IAsyncCommandManager>();
    std::string ran;
    const auto push = [&](char name, bool ignorePauseCheck = false) {
        // The name is captured by value because the command runs after push has returned.
        queue.PushCmd(std::make_shared<CustomActionCommand>([&ran, name] { ran += name; }), ignorePauseCheck);
    };
    push('a');
    // Pausing discards 'a', which is still waiting, and 'b' is refused during the pause. The flag
    // on 'c' gets it into the queue, but it runs only after Resume.
    queue.Pause();
    push('b');
    push('c', true);
    Frames(5);
    EXPECT_EQ(ran, "");

    queue.Resume();
    const auto first = std::make_shared<Poll>(), second = std::make_shared<Poll>();
    for (const CommandPtr& command : std::vector<CommandPtr>{first, second, std::make_shared<Throwing>()})
        queue.PushCmd(command);
    push('d');
    Frames(10);
    EXPECT_EQ(ran, "cd");
    // The second poll arrived while the first was still waiting, so it was dropped and never
    // finishes.
    EXPECT_TRUE(first->IsFinished() && !second->IsFinished());
    // The line carries the stack that ran the command, down to this test.
    EXPECT_THAT(TakeErrors(), ElementsAre(AllOf(StartsWith("AsyncCommandManager exception thrown   at "),
                                                HasSubstr("AsyncCommandManager::RunCommand"))));
}

/// Counts the polls that the generator pushes, and runs none.
struct DroppingQueue : Object, IAsyncCommandManager {
    void Launch(IContext&) override {}
    // Adds one only for a FetchStealsCommand, so other commands that the generator may push do not
    // disturb the count.
    void PushCmd(CommandPtr cmd, bool) override { polls += dynamic_cast<FetchStealsCommand*>(cmd.get()) != nullptr; }
    void Pause() override {}
    void Resume() override {}
    int polls = 0;
};

TEST_F(Background, PollsEveryTenSecondsAndSoonerWhenAsked) {
    Start();
    ScopedContext context;
    // The counting queue is added before the generator's Init, so that the generator pushes to it
    // and not to the game's own queue.
    const auto& queue = context.Add<DroppingQueue, IAsyncCommandManager>();
    context.RegisterContext(&App().Context());
    Node::Create("Generator").Add<AsyncCommandGenerator>().Init(context);
    const auto pollsAfter = [&](double seconds) {
        Pass(seconds);
        return queue.polls;
    };
    EXPECT_EQ(pollsAfter(9.5), 0);
    EXPECT_EQ(pollsAfter(1), 1);
    Resolve<IEventDispatcher>().TriggerEvent(GetAllMessagesTimerResetEvent());
    EXPECT_EQ(pollsAfter(0.6), 2);
    // The event restarts the wait: 20.1 seconds have passed in all, and a timer still running from
    // the first poll at 10 would have made a third at 20.
    EXPECT_EQ(pollsAfter(9), 2);
}

// The polls are what tells the game that the server is back, so an unanswered request does not stop them; a device
// without a network does, and they wait for it to come back.
TEST_F(Background, PollsOnAfterAnUnansweredRequestUntilTheDeviceLosesItsNetwork) {
    Start();
    ScopedContext context;
    const auto& queue = context.Add<DroppingQueue, IAsyncCommandManager>();
    context.RegisterContext(&App().Context());
    Node::Create("Generator").Add<AsyncCommandGenerator>().Init(context);
    Resolve<INetworkStatusSwitch>().SwitchTo(false);
    ASSERT_FALSE(Resolve<INetworkStatusObserver>().IsNetworkReachable());
    Pass(10.5);
    EXPECT_EQ(queue.polls, 1) << "the server's answer to this poll is what brings the connection back";

    // The wait that had begun ends in its poll; then none goes out while the device is offline.
    System<Device>().isNetworkReachable = false;
    Pass(10);
    EXPECT_EQ(queue.polls, 2);
    Pass(30);
    EXPECT_EQ(queue.polls, 2);
    System<Device>().isNetworkReachable = true;
    // Missed polls are not made up for: after 30 seconds offline, one goes out and not several.
    Pass(10.5);
    EXPECT_EQ(queue.polls, 3);
}

using StartUp = GameFixture;

TEST_F(StartUp, GoesOnWithLocalConfigsWhenAnEarlierRunLeftARequestUnanswered) {
    options.offline = true;
    Launch();
    // Set before Quit so that the next start finds it still raised; that start must load the
    // configs without a server's answer.
    ConfigsLoader::SetWaitForRPCCallFlag(true);
    Quit();
    Start();
    EXPECT_TRUE(Resolve<IConfig>().Loaded());
}

}  // namespace
}  // namespace QFN
