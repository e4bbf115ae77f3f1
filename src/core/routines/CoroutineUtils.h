#pragma once

#include <exception>
#include <functional>

#include "engine/runtime/Promise.h"
#include "engine/runtime/Routine.h"

namespace QFN {

class Component;

namespace CoroutineUtils {

/// Runs the routine inside the call. Frames and real time pass at once; at any other wait that is not over, nothing
/// could end it, so the run stops there. What the routine throws reaches the caller.
void SyncRunCoroutine(Routine routine);

/// Tests at once, and then every frame.
Routine WaitWhileRoutine(std::function<bool()> condition, std::function<void()> callAfterAction);

/// Runs the routine and then calls `onDone` once, with what it threw or with nothing.
Routine RunThrowingIterator(Routine routine, std::function<void(std::exception_ptr)> onDone);

}  // namespace CoroutineUtils

/// Waits for either outcome and never throws. Awaiting the promise itself gives its value, or throws its rejection.
[[nodiscard]] inline Wait WaitForPromiseDone(const PromiseBase& promise) { return promise.Settled(); }

/// Polls a condition every `frequency` milliseconds of real time, on the main thread. The promise is rejected after
/// `timeout` milliseconds, unless that is -1.
namespace TaskEx {

Promise<> WaitUntil(Owner owner, std::function<bool()> condition, int frequency = 25, int timeout = -1);
Promise<> WaitWhile(Owner owner, std::function<bool()> condition, int frequency = 25, int timeout = -1);

}  // namespace TaskEx

inline namespace ActionExtensions {

/// Calls the action, if there is one, after that many real seconds, unless the invoker's routines have been stopped.
void InvokeSafe(std::function<void()> action, Component& invoker, float delaySeconds);

}  // namespace ActionExtensions
}  // namespace QFN
