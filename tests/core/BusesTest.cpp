/*
 * Pins down how the event dispatcher, the message bus, the tick list and the routines behave when
 * their callbacks subscribe, cancel, die or throw in the middle of a pass. Callbacks append
 * letters to the story, so its text shows who ran and in what order, while errors are counted in
 * the log. The buses treat failures differently: an event goes on to the next listener, but a
 * message or a tick pass ends at the one that threw.
 */
#include "core/CoreTest.h"
#include "core/events/CoreEvents.h"
#include "core/events/EventDispatcher.h"
#include "core/events/GameMessenger.h"
#include "core/routines/CoroutineExecutor.h"
#include "core/routines/CoroutineUtils.h"
#include "core/routines/Rx.h"
#include "core/routines/UpdateTickSystem.h"

namespace QFN {
namespace {

QFN_EVENT(Said, std::string);

// Stands in for a callback that fails.
void Break() { throw std::runtime_error("broken"); }

struct EventBusTest : CoreTest {
    void Hear(const Said& event) { story += event.Data; }

    EventDispatcher events;
};

TEST_F(EventBusTest, ADeliveryReachesThoseWhoListenedWhenItBeganAndStillLive) {
    auto doomed = std::make_unique<Object>();
    // During "a" this listener destroys doomed, whose "dead" is then skipped, and unsubscribes
    // itself, yet Hear still gets the event already under way. "late" joined too late for it and
    // hears only "b". The throw is logged without stopping the delivery.
    events.AddListener<Said>(this, [&] {
        doomed.reset();
        events.Unsubscribe(this);
        events.AddListener<Said>(this, Note("late"));
        Break();
    });
    events.AddListener<Said>(doomed.get(), Note("dead"));
    events.AddListener(this, &EventBusTest::Hear);
    events.TriggerEvent(Said("a"));
    events.TriggerEvent(Said("b"));
    EXPECT_EQ(story, "alate");
    // The line carries the stack of the delivery, down to this test.
    ASSERT_THAT(log.errors, testing::ElementsAre(testing::StartsWith("EVENT LISTENER EXCEPTION: broken\n")));
    EXPECT_THAT(log.errors[0], testing::HasSubstr("EventDispatcher::ProcessTrigger"));
    EXPECT_THAT(log.errors[0], testing::HasSubstr("ADeliveryReachesThoseWhoListenedWhenItBeganAndStillLive"));
}

TEST_F(EventBusTest, RegistrationsCountAndSendersScope) {
    const Object sender;
    // Listens to one sender only, so the event without a sender passes it by.
    events.AddListener<Said>(this, Note("!"), &sender);
    events.AddListener(this, &EventBusTest::Hear);
    // Registering twice means hearing twice, hence "aa". The removal below takes away one of the
    // two, although it names a sender, so "b" is heard once.
    events.AddListener(this, &EventBusTest::Hear);
    events.TriggerEvent(Said("a"));
    events.RemoveListener(this, &EventBusTest::Hear, &sender);
    events.TriggerEvent(Said("b"), &sender);
    EXPECT_EQ(story, "aab!");
}

TEST_F(EventBusTest, DelayedEventsFollowRealTimeAndCanBeCancelledBySender) {
    events.AddListener(this, &EventBusTest::Hear);
    // With game time stopped, "c" can arrive only if delays follow real time.
    Time::SetScale(0);
    events.TriggerEventWithDelay(Said("c"), 5);
    events.TriggerEventWithDelay(Said("x"), 1, this);
    events.TriggerEventNextFrame(Said("a"));
    // Joined at once, so "b" is queued after "a" although it comes from another thread.
    std::thread([&] { events.TriggerEventNextFrame(Said("b")); }).join();
    events.RemoveDelayedEvent<Said>(this);
    Frames(2);
    EXPECT_EQ(story, "ab");
    runtime.Step(600);
    events.TriggerEventNextFrame(Said("y"));
    // Drops the "y" still waiting for its frame.
    events.Dispose();
    Frames(2);
    EXPECT_EQ(story, "abc");
}

TEST_F(EventBusTest, TriggersDueTogetherFireInOrderEvenWhenOneCancelsTheOther) {
    const Object sender;
    events.AddListener(this, &EventBusTest::Hear);
    events.AddListener<Said>(this, Note("!"), &sender);
    // Cancels the sender's delayed events while "a" is delivered. "b" is due in the same pass and
    // still fires; "c" is not due yet and is lost. "d" has no sender, so it survives and draws no
    // "!".
    events.AddListener<Said>(this, [&] { events.RemoveDelayedEvent<Said>(&sender); }, &sender);
    events.TriggerEventWithDelay(Said("a"), 0, &sender);
    // A negative delay is due like zero and doesn't overtake "a".
    events.TriggerEventWithDelay(Said("b"), -1, &sender);
    events.TriggerEventWithDelay(Said("c"), 0.5, &sender);
    events.TriggerEventWithDelay(Said("d"), 0.5);
    Frames(2);
    runtime.Step(60);
    Frames(2);
    EXPECT_EQ(story, "a!b!d");
}

// Runs the same action for a tick and for a message, so one helper serves both tests.
struct Worker : Object, ITickable, IGameMessageListener {
    explicit Worker(std::function<void()> work) : work(std::move(work)) {}
    void Tick() override { work(); }
    void OnMessage(const IGameMessage&) override { work(); }
    std::function<void()> work;
};

using Ping = CommandMessage<int>;
using MessageBusTest = CoreTest;

TEST_F(MessageBusTest, AFailureEndsOneDeliveryAndAnOldHandleIsHarmless) {
    GameMessenger bus;
    Worker first(Note("a")), second(Break), third(Note("c"));
    const auto old = bus.Subscribe<Ping>(&first);
    old.Dispose();
    // first is subscribed twice but hears a message once.
    for (Worker* worker : {&first, &first, &second, &third}) bus.Subscribe<Ping>(worker);
    // The handle's subscription is already gone; disposing again must not end the newer one of the
    // same listener.
    old.Dispose();
    // A command without data reaches nobody. In the next message second throws, so third goes
    // without.
    bus.TriggerMessage(Ping(nullptr));
    bus.TriggerMessage(Ping(std::make_shared<int>()));
    // An expired listener is passed over, so the queued message gets through to third. It is
    // delivered by Tick, not when queued.
    second.Expire();
    bus.QueueMessage(std::make_shared<Ping>(std::make_shared<int>()));
    EXPECT_EQ(Told(), "a");
    bus.Tick();
    EXPECT_EQ(Told(), "ac");
    EXPECT_EQ(log.errors.size(), 1);
}

struct Pong : Ping {
    using Ping::Ping;
};

TEST_F(MessageBusTest, SubscriptionsMadeDuringADeliveryHoldAndReachOnlyTheExactClass) {
    GameMessenger bus;
    Worker late(Note("l")), exact(Note("e"));
    // Optional because the listener below captures it before there is a subscription to put in.
    std::optional<DisposableActionSafe> handle;
    bool renewed = false;
    Worker renewing([&] {
        story += "r";
        // The renewed subscription is served in the same delivery. Without this return it would
        // renew itself again and again.
        if (std::exchange(renewed, true)) return;
        handle->Dispose();
        handle = bus.Subscribe<Ping>(&renewing);
        bus.Subscribe<Ping>(&late);
    });
    handle = bus.Subscribe<Ping>(&renewing);
    bus.Subscribe<Pong>(&exact);
    bus.TriggerMessage(Ping(std::make_shared<int>()));
    EXPECT_EQ(Told(), "rrl");
    // Pong derives from Ping, yet Ping's listeners stay silent: only the exact class counts.
    bus.TriggerMessage(Pong(std::make_shared<int>()));
    bus.TriggerMessage(Ping(std::make_shared<int>()));
    EXPECT_EQ(Told(), "erl");
}

using TickTest = CoreTest;

TEST_F(TickTest, AdditionsCountAtOnceAndRemovalsFromTheNextPass) {
    UpdateTickSystem ticks;
    Worker leaving(Note("a")), joining(Note("b")), failing(Break), starved(Note("x"));
    // In the first pass leaving still runs though removed, joining runs at once, and failing ends
    // the pass before starved. The second adds a "b" and an error. Once failing has expired, the
    // third reaches starved: "a", "b", "b", "bx".
    Worker first([&] {
        ticks.Remove(&leaving);
        ticks.Remove(&first);
        for (Worker* worker : {&joining, &failing, &starved}) ticks.Add(worker);
    });
    ticks.Add(&first);
    ticks.Add(&leaving);
    Frames(2);
    failing.Expire();
    Frames(1);
    EXPECT_EQ(story, "abbbx");
    EXPECT_EQ(log.errors.size(), 2);
}

using RoutineTest = CoreTest;

// Waits for a frame, for real time and for game time, then fails. It writes through the pointer
// after it was suspended, so the string must outlive the routine.
Routine Errand(std::string* story) {
    co_await NextFrame();
    co_await RealSeconds(1);
    *story += "a";
    co_await Seconds(1);
    Break();
}

TEST_F(RoutineTest, RoutinesRunAtOnceGuardedOrUntilTheirExecutorStops) {
    // Runs to the "a" within this call, without the test moving time.
    CoroutineUtils::SyncRunCoroutine(Errand(&story));
    EXPECT_EQ(Told(), "a");
    EXPECT_EQ(log.Count("Skipped call"), 1);

    CoroutineExecutor executor;
    // The wrapper hands the exception to the callback, which writes "!".
    executor.StartCoroutine(
        this, CoroutineUtils::RunThrowingIterator(Errand(&story), [&](auto error) { story += error ? "!" : "."; }));
    Play(3);
    // Stopped before its first waits are over, so it adds nothing to the story.
    executor.StartCoroutine(this, Errand(&story));
    executor.StopAllCoroutines();
    Play(3);
    EXPECT_EQ(story, "a!");
}

TEST_F(RoutineTest, TimersFireRepeatAndGiveUp) {
    Rx::Invoke(this, 0.1f, Break);
    // Killed before its time, so "x" never appears.
    Rx::Invoke(this, 0.1f, Note("x")).Kill();
    Rx::InvokeSeries(this, 0.2f, 3, Note("s"));
    // The condition already holds, but the action waits for time to move on: the story is still
    // empty below.
    StartRoutine(this, Rx::WaitUntil([] { return true; }, Note("w")));
    // The condition never ends the wait, so only the time limit can, and it does within the second
    // played.
    const auto never = TaskEx::WaitWhile(this, [] { return true; }, 25, 500);
    EXPECT_EQ(story, "");
    Play(1);
    EXPECT_EQ(story, "wsss");
    // The line carries the stack of the timer that ran the action, down to this test.
    ASSERT_EQ(log.Count("[General] Rx Exception broken StackTrace:   at "), 1);
    EXPECT_EQ(log.Count("TimersFireRepeatAndGiveUp"), 1);
    EXPECT_EQ(never.Error(), "The wait has timed out");
}

}  // namespace
}  // namespace QFN
