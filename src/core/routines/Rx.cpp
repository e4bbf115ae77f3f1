/*
 * Schedules callbacks through tweens and routines that are bound to an owner. Invoke catches and
 * logs by itself, the repeating and next-frame calls wrap the action in AssertSafe, and WaitUntil
 * returns a routine that the caller has to start and that catches nothing itself.
 */
#include "core/routines/Rx.h"

#include "base/StackTrace.h"
#include "engine/animation/Tweens.h"
#include "log/BDebug.h"
#include "util/DelegateExtensions.h"

namespace QFN::Rx {

Tween Invoke(Owner owner, float dueTime, std::function<void()> action) {
    return Tweens::Delay(std::move(owner), dueTime, [action = std::move(action)] {
        try {
            SafeInvoke(action);
        } catch (const std::exception& error) {
            BDebug::LogError(LogCat::General, "Rx Exception {} StackTrace: {}", error.what(), CurrentStackTrace());
        }
    });
}

Tween InvokeSeries(Owner owner, float periodTime, int loops, std::function<void()> action) {
    // With a period of 2 and 3 loops the action runs at 2, 4 and 6 seconds. The owner is needed
    // twice, so it is copied here; moving it into the first call could leave the second without
    // one.
    return Tweens::Delay(owner, periodTime).SetLoops(loops).OnLoop(owner, AssertSafe(std::move(action)));
}

RoutineHandle InvokeRepeating(Owner owner, float dueTime, float timePeriod, std::function<void()> action) {
    return CallEvery(std::move(owner), dueTime, timePeriod, AssertSafe(std::move(action)));
}

RoutineHandle InvokeNextFrame(Owner owner, std::function<void()> action) {
    return CallNextFrame(std::move(owner), AssertSafe(std::move(action)));
}

Routine WaitUntil(std::function<bool()> predicate, std::function<void()> action) {
    // Because of this frame, the action does not run inside the call that starts the routine, even
    // if the predicate already holds.
    co_await NextFrame();
    co_await Until(std::move(predicate));
    SafeInvoke(action);
}

}  // namespace QFN::Rx
