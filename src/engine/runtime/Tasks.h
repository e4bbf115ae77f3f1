#pragma once

#include <array>
#include <functional>
#include <memory>

#include "engine/runtime/Promise.h"
#include "engine/runtime/Runtime.h"

namespace QFN {

/// Each lane is one thread that runs its tasks in the order they were given, so writes to a file never overtake each
/// other and a slow disk never holds up a move.
enum class Lane { Compute, Files };

/// The worker threads and the way back from them. A system of the runtime. Tasks still queued at the end are run, and
/// their results dropped.
class Workers : public Object {
public:
    Workers();
    ~Workers() override;

    void Enqueue(Lane lane, std::function<void()> work);

    /// Runs the action on the main thread, in the next frame's Results phase. Safe on any thread.
    void Post(std::function<void()> action);

    /// Blocks until every task given so far has run, then delivers their results.
    void Flush();

private:
    struct State;

    void Deliver();

    std::unique_ptr<State> _state;
};

/// Runs `work` on a worker and settles the promise on the main thread. Give it copies: it must touch nothing that the
/// main thread may change.
template <class F>
auto RunTask(F work, Lane lane = Lane::Compute) {
    using Result = decltype(work());
    struct Task {
        F work;
        Promise<Result> promise;
        std::optional<std::conditional_t<std::is_void_v<Result>, std::monostate, Result>> result;
        std::exception_ptr failure;
    };

    auto task = std::make_shared<Task>(std::move(work));
    const Promise<Result> promise = task->promise;
    Workers& workers = System<Workers>();
    workers.Enqueue(lane, [task = std::move(task), &workers]() mutable {
        try {
            if constexpr (std::is_void_v<Result>) {
                task->work();
                task->result.emplace();
            } else {
                task->result.emplace(task->work());
            }
        } catch (const std::exception&) {
            task->failure = std::current_exception();
        }
        // The task moves on whole, so that its promise and captures are destroyed on the main thread.
        workers.Post([task = std::move(task)] {
            task->failure ? task->promise.Reject(task->failure) : task->promise.Resolve(std::move(*task->result));
        });
    });
    return promise;
}

}  // namespace QFN
