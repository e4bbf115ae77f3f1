/*
 * Runs coroutines across frames. StartRoutine wraps a routine and its host in a RoutineRun, steps
 * it once and leaves it with the Scheduler, which steps it again in the phase its current wait
 * belongs to. A step goes through Advance, which descends to the innermost nested routine, resumes
 * it if its wait is over and works back outwards as routines end. Stopping only marks a run; Sweep
 * destroys it in the Destroy phase, so a routine that stops itself keeps its locals until then.
 */
#include "engine/runtime/Routine.h"

#include "base/TypeName.h"
#include "engine/runtime/Guard.h"
#include "engine/runtime/Runtime.h"

namespace QFN {

struct RoutineRun {
    [[nodiscard]] bool IsWanted() const { return !stopped && host.IsAlive(); }
    [[nodiscard]] bool IsRunning() const { return IsWanted() && !routine.IsDone(); }

    void Step() {
        // Noted before the routine runs, so one started during Update of frame 7 is passed over by
        // the Routines phase of frame 7 and goes on in frame 8.
        lastFrame = Time::Frame();
        try {
            if (!routine.Advance(this)) routine.RethrowFailure();
        } catch (const std::exception& error) {
            stopped = true;
            const Object* object = host.GetObject();
            Log::Exception("A routine of {} failed: {}", object ? TypeName(typeid(*object)) : "no object",
                           error.what());
        }
    }

    Owner host;
    Routine routine;
    int64_t lastFrame = 0;
    bool stopped = false;
};

namespace {

/// Steps the started routines, oldest first.
class Scheduler : public Object {
public:
    Scheduler() {
        Runtime& runtime = Runtime::Current();
        for (const Phase phase : {Phase::Routines, Phase::EndOfFrame}) {
            runtime.On(phase).Add(this, [this, phase] { Resume(phase); });
        }
        runtime.On(Phase::Destroy).Add(this, &Scheduler::Sweep);
        // Ends the routines while the systems they may use still exist. The list is already empty
        // when their locals are destroyed.
        runtime.shuttingDown.Add(this, [this] { std::exchange(runs, {}); });
    }

    std::vector<std::shared_ptr<RoutineRun>> runs;

private:
    static Phase PhaseOf(const Wait& wait) {
        return wait.kind == Wait::Kind::EndOfFrame ? Phase::EndOfFrame : Phase::Routines;
    }

    void Resume(Phase phase) {
        const int64_t frame = Time::Frame();
        // The count is taken first, so runs started by these steps wait for a later pass. Going by
        // index survives the vector growing meanwhile.
        for (size_t i = 0, count = runs.size(); i < count; ++i) {
            RoutineRun& run = *runs[i];
            const Wait* wait = run.IsRunning() ? run.routine.CurrentWait() : nullptr;
            if (wait && PhaseOf(*wait) == phase && (phase != Phase::Routines || run.lastFrame != frame)) run.Step();
        }
    }

    void Sweep() {
        // The destructors of a routine's locals may start or stop others, so they run after the list is whole again.
        std::vector<std::shared_ptr<RoutineRun>> ended;
        for (auto& run : runs) {
            if (!run->IsRunning()) ended.push_back(std::move(run));
        }
        std::erase(runs, nullptr);
    }
};

/// Frames of 1/60 s add up to a hair under a round time.
constexpr double ClockTolerance = 1e-5;

// The coroutine's frame keeps a pointer to the awaited Wait, which stays valid because a by-value
// parameter lives as long as the coroutine.
Routine CallAt(Wait wait, std::function<void()> action) {
    co_await wait;
    action();
}

Routine RepeatEveryFrame(std::function<void()> action) {
    while (true) {
        co_await NextFrame();
        action();
    }
}

Routine Repeat(double firstDelay, double period, std::function<void()> action) {
    // Each due time is reckoned from the last one, not from now, so lateness does not add up: with
    // a period of 1, a call due at 10 and made at 10.01 is followed by one due at 11.
    for (Wait wait = Seconds(firstDelay);; wait.until += period) {
        co_await wait;
        action();
        // One that has fallen more than a period behind (the clock moved on by hours at once) goes on a period from
        // now, rather than making up each call that it missed, one a frame.
        if (wait.until + period < Time::Now()) wait.until = Time::Now();
    }
}

}  // namespace

bool Wait::IsOver() const {
    switch (kind) {
        case Kind::GameTime: return Time::Now() + ClockTolerance >= until;
        case Kind::RealTime: return Time::Real() + ClockTolerance >= until;
        case Kind::Condition: return condition();
        // Frame and EndOfFrame have nothing to test: the Scheduler picks the moment to step them,
        // and a step by hand counts as a frame.
        default: return true;
    }
}

Wait NextFrame() { return {}; }
Wait EndOfFrame() { return {Wait::Kind::EndOfFrame}; }
// The end is fixed when the Wait is made, not when it is awaited.
Wait Seconds(double seconds) { return {Wait::Kind::GameTime, Time::Now() + seconds}; }
Wait RealSeconds(double seconds) { return {Wait::Kind::RealTime, Time::Real() + seconds}; }
Wait Until(std::function<bool()> condition) { return {Wait::Kind::Condition, 0, std::move(condition)}; }
Wait While(std::function<bool()> condition) { return Until(std::not_fn(std::move(condition))); }

RoutineBase::RoutineBase(RoutineBase&& other) noexcept
    : _handle(std::exchange(other._handle, nullptr)), _frame(std::exchange(other._frame, nullptr)) {}

RoutineBase& RoutineBase::operator=(RoutineBase&& other) noexcept {
    RoutineBase taken(std::move(other));
    std::swap(_handle, taken._handle);
    std::swap(_frame, taken._frame);
    return *this;
}

RoutineBase::~RoutineBase() {
    if (_handle) _handle.destroy();
}

bool RoutineBase::Step() {
    if (Advance(nullptr)) return true;
    RethrowFailure();
    return false;
}

bool RoutineBase::Advance(const RoutineRun* run) {
    if (IsDone()) return false;
    // The nested routine goes first. Once it ends, the outer one is resumed in this same call and
    // meets its result or exception there.
    if (_frame->nested ? _frame->nested->Advance(run) : _frame->wait && !_frame->wait->IsOver()) return true;
    // A nested routine or a condition that just ran may have stopped the run or destroyed its
    // host. Returning true says only that the routine has not ended; Sweep removes the run.
    if (run && !run->IsWanted()) return true;
    // Cleared before resuming, since the code resumed leaves these objects behind and may set new
    // ones.
    _frame->nested = nullptr;
    _frame->wait = nullptr;
    _handle.resume();
    return !_handle.done();
}

const Wait* RoutineBase::CurrentWait() const {
    if (IsDone()) return nullptr;
    return _frame->nested ? _frame->nested->CurrentWait() : _frame->wait;
}

void RoutineBase::RethrowFailure() const {
    if (_frame && _frame->failure) std::rethrow_exception(std::exchange(_frame->failure, nullptr));
}

bool RoutineHandle::IsRunning() const {
    const auto run = _run.lock();
    return run && run->IsRunning();
}

void RoutineHandle::Stop() {
    if (const auto run = std::exchange(_run, {}).lock()) run->stopped = true;
}

Wait RoutineHandle::operator co_await() const {
    // The wait also ends when the other routine was stopped or failed, and its error is not passed
    // on.
    return While([handle = *this] { return handle.IsRunning(); });
}

RoutineHandle StartRoutine(Owner host, Routine routine) {
    const auto run = std::make_shared<RoutineRun>(std::move(host), std::move(routine));
    // Listed before its first step, so that StopRoutines called from within that step finds it.
    System<Scheduler>().runs.push_back(run);
    run->Step();
    return RoutineHandle(run);
}

void StopRoutines(const Owner& host) {
    for (const auto& run : System<Scheduler>().runs) {
        if (run->host == host) run->stopped = true;
    }
}

RoutineHandle CallNextFrame(Owner owner, std::function<void()> action) {
    return StartRoutine(std::move(owner), CallAt(NextFrame(), std::move(action)));
}

RoutineHandle CallAfter(Owner owner, double seconds, std::function<void()> action) {
    return StartRoutine(std::move(owner), CallAt(Seconds(seconds), std::move(action)));
}

RoutineHandle CallAfterRealTime(Owner owner, double seconds, std::function<void()> action) {
    return StartRoutine(std::move(owner), CallAt(RealSeconds(seconds), std::move(action)));
}

RoutineHandle CallEveryFrame(Owner owner, std::function<void()> action) {
    return StartRoutine(std::move(owner), RepeatEveryFrame(std::move(action)));
}

// An action that throws ends the repetition, as its exception ends the routine.
RoutineHandle CallEvery(Owner owner, double firstDelay, double period, std::function<void()> action) {
    return StartRoutine(std::move(owner), Repeat(firstDelay, period, std::move(action)));
}

}  // namespace QFN
