/*
 * Checks how signals, promises, routines, timers and background tasks behave as time passes and as
 * the objects they serve die. A fixture owns the Runtime, and tests that need time to pass move it
 * on by hand, one Step a frame, so a wait can be checked to the exact frame. Callbacks write into
 * a trace or into a Listener's own list, which the test compares afterwards. The owner given with
 * a callback or a routine decides how long it may still run.
 */
#include <gmock/gmock.h>

#include "base/Log.h"
#include "engine/runtime/ObjectCensus.h"
#include "engine/runtime/Tasks.h"

namespace QFN {
namespace {

using testing::ElementsAre;

struct Listener : Object {
    void Hear(int value) { heard.push_back(value); }
    std::vector<int> heard;
};

class RuntimeTest : public testing::Test {
protected:
    void Frames(int count) {
        while (count-- > 0) runtime.Step();
    }

    // Declared first and so destroyed last: the owner goes before the runtime in which callbacks
    // were registered for it.
    Runtime runtime;
    Log::Capture log;
    std::vector<std::string> trace;
    Object owner;
};

TEST_F(RuntimeTest, SignalSkipsListenersRemovedOrDestroyedInMidDispatch) {
    auto signal = std::make_unique<Signal<int>>();
    Listener removed, added, kept;
    auto destroyed = std::make_unique<Listener>();
    // Added first and so called first, while the other listeners are still to come. It ends by
    // destroying the signal itself, so Emit has to finish, and still reach kept, after its own
    // object is gone.
    signal->Add(owner, [&] {
        signal->Remove(&removed, &Listener::Hear);
        signal->Add(&added, &Listener::Hear);
        destroyed.reset();
        signal.reset();
    });
    for (Listener* listener : {&removed, destroyed.get(), &kept}) signal->Add(listener, &Listener::Hear);

    signal->Emit(7);

    EXPECT_THAT(kept.heard, ElementsAre(7));
    EXPECT_TRUE(removed.heard.empty() && added.heard.empty());
}

TEST(ObjectCensusTest, CountsTheLiveObjectsMadeWhileOnByTheirClass) {
    const Listener before;
    TrackLiveObjects(true);
    auto first = std::make_unique<Listener>();
    const Listener second;
    EXPECT_EQ(ObjectCensus()["Listener"], 2) << "one made before tracking began is not counted";
    first.reset();
    EXPECT_EQ(ObjectCensus()["Listener"], 1);
    // Turning the tracking off empties the census too, although second is still alive here.
    TrackLiveObjects(false);
    EXPECT_TRUE(ObjectCensus().empty());
}

TEST_F(RuntimeTest, RefTurnsFalseAndThrows) {
    auto listener = std::make_unique<Listener>();
    const Ref<Listener> ref = listener.get();
    listener.reset();
    EXPECT_FALSE(ref);
    EXPECT_THAT([&] { ref->Hear(1); }, testing::ThrowsMessage<DeadReference>(testing::HasSubstr("Ref<Listener>")));
}

RoutineOf<int> Answer(double seconds) {
    co_await Seconds(seconds);
    co_return 42;
}

Routine Script(std::vector<std::string>* trace, Promise<std::string> word) {
    // The captured references stay valid across the waits, since a coroutine keeps its parameters
    // in its own frame and not on the caller's stack.
    const auto note = [&](const auto& what) { trace->push_back(fmt::format("{}@{}", what, Time::Frame())); };
    note("first");
    co_await NextFrame();
    note("frame");
    co_await EndOfFrame();
    note("end");
    note(co_await Answer(0.5));
    note(co_await word);
    // Awaiting a rejected promise throws here. Nothing catches it, so the routine ends and the
    // error is logged once.
    co_await Promise<>::Rejected("no luck");
    note("unreachable");
}

TEST_F(RuntimeTest, RoutineWaitsForEachKindOfThing) {
    const Promise<std::string> word;
    const RoutineHandle handle = StartRoutine(owner, Script(&trace, word));
    // StartRoutine already ran the script up to its first wait, in frame 0. The half second lasts
    // from frame 1 to frame 31, which is 30 frames of 1/60 s. A promise resolved between two
    // frames is picked up in the next one, here 41.
    Frames(40);
    word.Resolve("word");
    Frames(1);

    EXPECT_THAT(trace, ElementsAre("first@0", "frame@1", "end@1", "42@31", "word@41"));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(log.Count("no luck"), 1);
}

Routine DropHost(std::unique_ptr<Listener>* host) {
    co_await NextFrame();
    host->reset();
}

Routine TouchHostAfter(Listener* host, Routine inner) {
    co_await inner;
    host->Hear(1);
}

TEST_F(RuntimeTest, RoutineThatDestroysItsHostGoesNoFurther) {
    auto host = std::make_unique<Listener>();
    // The host owns the outer routine and dies inside the inner one in frame 1. Were the outer
    // routine resumed after that, it would call Hear through a dangling pointer.
    const RoutineHandle handle = StartRoutine(host.get(), TouchHostAfter(host.get(), DropHost(&host)));
    Frames(2);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RuntimeTest, ZeroTimeScaleStopsGameWaitsAndFixedStepsOnly) {
    CallAfter(owner, 0.1, [&] { trace.push_back("game"); });
    CallAfterRealTime(owner, 0.1, [&] { trace.push_back("real"); });
    int fixedSteps = 0;
    runtime.On(Phase::FixedUpdate).Add(owner, [&] { ++fixedSteps; });
    Time::SetScale(0);
    // Ten frames are 1/6 s of real time, enough for the 0.1 s call, while game time stands still.
    Frames(10);
    EXPECT_THAT(trace, ElementsAre("real"));

    Time::SetScale(2);
    // Three frames of 1/60 s at scale 2 make the 0.1 s of game time that the first call waits for,
    // and two fixed steps a frame.
    Frames(3);
    EXPECT_THAT(trace, ElementsAre("real", "game"));
    EXPECT_EQ(fixedSteps, 6);
}

TEST_F(RuntimeTest, PromisesChainSkipDeadOwnersAndReportUnhandledRejections) {
    auto gone = std::make_unique<Listener>();
    const Promise<int> number;
    number.Then(gone.get(), &Listener::Hear);
    // 21 is doubled through a returned promise, which the chain waits for. The 42 is then thrown
    // as an error, passes over the next Then and reaches Catch as text.
    number.Then(owner, [](int value) { return Promise<int>::Resolved(value * 2); })
        .Then(owner, [](int value) { throw std::runtime_error(std::to_string(value)); })
        .Then(owner, [&] { trace.push_back("skipped"); })
        .Catch(owner, [&](const std::exception& error) { trace.push_back(error.what()); });
    gone.reset();
    number.Resolve(21);
    EXPECT_THAT(trace, ElementsAre("42"));
    EXPECT_TRUE(log.errors.empty());

    Promise<>().Reject("forgotten");
    EXPECT_EQ(log.Count("forgotten"), 1);
}

TEST_F(RuntimeTest, ProgressFollowsAChainAndAJoinTakesTheMeanOfItsParts) {
    const Promise<int> first, second;
    const auto chained = first.Then(owner, [](int value) { return value; });
    const Promise<> all = WhenAll(std::vector<PromiseBase>{chained, second});
    std::vector<float> heard;
    // The means are (0.5 + 0) / 2 = 0.25, (0.5 + 0.25) / 2 = 0.375, (1 + 0.25) / 2 = 0.625 once
    // first is resolved and counts as 1, and (1 + 0.75) / 2 = 0.875. Resolving second settles the
    // join without a report of 1.
    all.OnProgress(owner, [&](float progress) { heard.push_back(progress); });
    first.ReportProgress(0.5f);
    second.ReportProgress(0.25f);
    first.Resolve(1);
    second.ReportProgress(0.75f);
    second.Resolve(2);
    all.ReportProgress(0.5f);
    EXPECT_THAT(heard, ElementsAre(0.25f, 0.375f, 0.625f, 0.875f)) << "and nothing once it is settled";
    EXPECT_TRUE(all.IsResolved());
}

TEST_F(RuntimeTest, TasksOfALaneRunInOrderAndAnswerOnTheMainThread) {
    const auto main = std::this_thread::get_id();
    std::vector<PromiseBase> all;
    for (int i = 0; i < 3; ++i) {
        // The -1 would give away work done on the main thread, so a trace of 0, 1, 2 proves both
        // the order and the other thread. A unique_ptr cannot be copied, hence the handler's
        // reference.
        const auto work = [i, main] { return std::make_unique<int>(std::this_thread::get_id() == main ? -1 : i); };
        all.push_back(
            RunTask(work, Lane::Files).Then(owner, [&](auto& value) { trace.push_back(std::to_string(*value)); }));
    }
    const auto failed = RunTask([] { throw std::runtime_error("broken"); });
    const Promise<> done = WhenAll(all);
    Frames(1);

    EXPECT_THAT(trace, ElementsAre("0", "1", "2"));
    EXPECT_TRUE(done.IsResolved());
    EXPECT_EQ(failed.Error(), "broken");
}

}  // namespace
}  // namespace QFN
