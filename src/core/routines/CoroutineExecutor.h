#pragma once

#include <vector>

#include "engine/runtime/Routine.h"

namespace QFN {

/// Runs routines that outlive the view that started them, until a restart. A service, which a restart frees anyway,
/// can as well call `StartRoutine(this, …)`.
class ICoroutineExecutor {
public:
    virtual ~ICoroutineExecutor() = default;

    /// The first step runs at once. `host` is the object whose members the routine uses; it ends when that is gone.
    virtual RoutineHandle StartCoroutine(Owner host, Routine routine) = 0;
    void StopCoroutine(RoutineHandle handle) { handle.Stop(); }
};

/// The executor of the running game. Owned by the app object; its routines end with it.
class CoroutineExecutor : public ICoroutineExecutor {
public:
    ~CoroutineExecutor() override { StopAllCoroutines(); }

    RoutineHandle StartCoroutine(Owner host, Routine routine) override;
    void StopAllCoroutines();

private:
    std::vector<RoutineHandle> _running;
};

/// Runs each routine to its end inside the call, for tools.
class SyncCoroutineExeuctor : public ICoroutineExecutor {
public:
    RoutineHandle StartCoroutine(Owner host, Routine routine) override;
};

}  // namespace QFN
