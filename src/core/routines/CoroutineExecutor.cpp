/*
 * Starts routines and keeps their handles so that they can be stopped together; the synchronous
 * variant runs the routine within the call, keeps nothing and returns an empty handle.
 */
#include "core/routines/CoroutineExecutor.h"

#include "core/routines/CoroutineUtils.h"

namespace QFN {

RoutineHandle CoroutineExecutor::StartCoroutine(Owner host, Routine routine) {
    const RoutineHandle handle = StartRoutine(std::move(host), std::move(routine));
    // Each start drops the finished handles, so the list does not grow with every routine ever
    // run.
    std::erase_if(_running, std::not_fn(&RoutineHandle::IsRunning));
    _running.push_back(handle);
    return handle;
}

void CoroutineExecutor::StopAllCoroutines() {
    // The list is emptied first, so a routine started while these stop is kept in the new list and
    // not touched by this loop.
    for (RoutineHandle& handle : std::exchange(_running, {})) handle.Stop();
}

RoutineHandle SyncCoroutineExeuctor::StartCoroutine(Owner host, Routine routine) {
    CoroutineUtils::SyncRunCoroutine(std::move(routine));
    return {};
}

}  // namespace QFN
