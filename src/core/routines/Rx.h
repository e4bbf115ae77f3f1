#pragma once

#include <functional>

#include "engine/animation/Tween.h"

/// Delayed and repeated calls on the game's clock. Each ends with its owner and outlives its deactivation.
namespace QFN::Rx {

/// Killing the tween drops the call, and completing it makes the call now. What the action throws is logged.
Tween Invoke(Owner owner, float dueTime, std::function<void()> action);

template <class T, class Class>
Tween Invoke(T* owner, float dueTime, void (Class::*method)()) {
    return Invoke(owner, dueTime, [owner, method] { (owner->*method)(); });
}

/// At the end of each of `loops` periods.
Tween InvokeSeries(Owner owner, float periodTime, int loops, std::function<void()> action);

RoutineHandle InvokeRepeating(Owner owner, float dueTime, float timePeriod, std::function<void()> action);
RoutineHandle InvokeNextFrame(Owner owner, std::function<void()> action);

/// Waits a frame, and then until the predicate holds.
Routine WaitUntil(std::function<bool()> predicate, std::function<void()> action);

}  // namespace QFN::Rx
