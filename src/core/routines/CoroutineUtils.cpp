/*
 * Drives routines by hand, and builds waits and delayed calls out of them. The polling waits hand
 * one promise both to a routine that settles it and to the caller, who awaits it. WaitWhile is
 * WaitUntil with its condition negated, so both share one loop and one timeout rule.
 */
#include "core/routines/CoroutineUtils.h"

#include "base/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Component.h"
#include "util/DelegateExtensions.h"

namespace QFN {
namespace {

Routine Poll(std::function<bool()> condition, int frequency, int timeout, Promise<> promise) {
    // The clock counts seconds and the arguments milliseconds: a timeout of 500 started at 10.0
    // gives a deadline of 10.5. A negative timeout gives an infinite one, which is never reached.
    const double deadline = timeout < 0 ? INFINITY : Time::Real() + timeout / 1000.0;
    while (!condition()) {
        if (Time::Real() >= deadline) co_return promise.Reject("The wait has timed out");
        // The last sleep is cut to end at the deadline: with 10 ms left and a frequency of 25 it
        // asks for 10 ms. The condition is tested before the deadline, so one that comes true
        // during that sleep still resolves the promise.
        co_await RealSeconds(std::min(frequency / 1000.0, deadline - Time::Real()));
    }
    promise.Resolve();
}

Routine CallLater(std::function<void()> action, float delaySeconds) {
    co_await RealSeconds(delaySeconds);
    SafeInvoke(action);
}

}  // namespace

void CoroutineUtils::SyncRunCoroutine(Routine routine) {
    while (routine.Step()) {
        const Wait& wait = *routine.CurrentWait();
        if (wait.kind == Wait::Kind::Frame) continue;
        if (wait.kind == Wait::Kind::RealTime) {
            // The clock stands still inside a frame, so the wait is cut short instead.
            const_cast<Wait&>(wait).until = 0;
            continue;
        }
        if (wait.kind == Wait::Kind::GameTime)
            Log::Warning("Skipped call to WaitForSeconds. Use WaitForSecondsRealtime instead.");
        // A game-time wait also ends the run here, after its warning, and the rest of the routine
        // is not executed. Only a condition that already holds lets the loop take another step.
        if (wait.kind != Wait::Kind::Condition || !wait.IsOver()) return;
    }
}

Routine CoroutineUtils::WaitWhileRoutine(std::function<bool()> condition, std::function<void()> callAfterAction) {
    co_await While(std::move(condition));
    SafeInvoke(callAfterAction);
}

Routine CoroutineUtils::RunThrowingIterator(Routine routine, std::function<void(std::exception_ptr)> onDone) {
    std::exception_ptr failure;
    try {
        co_await routine;
    } catch (const std::exception&) {
        failure = std::current_exception();
    }
    // Called outside the try block, so an exception thrown by the callback is not taken for the
    // routine's own and does not cause a second call. The pointer is null after a run without
    // failure.
    SafeInvoke(onDone, failure);
}

Promise<> TaskEx::WaitUntil(Owner owner, std::function<bool()> condition, int frequency, int timeout) {
    const Promise<> promise;
    StartRoutine(std::move(owner), Poll(std::move(condition), frequency, timeout, promise));
    return promise;
}

Promise<> TaskEx::WaitWhile(Owner owner, std::function<bool()> condition, int frequency, int timeout) {
    return WaitUntil(std::move(owner), std::not_fn(std::move(condition)), frequency, timeout);
}

void ActionExtensions::InvokeSafe(std::function<void()> action, Component& invoker, float delaySeconds) {
    invoker.StartRoutine(CallLater(std::move(action), delaySeconds));
}

}  // namespace QFN
