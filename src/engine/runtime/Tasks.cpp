/*
 * Runs tasks on one thread per lane and carries their results back. Enqueue feeds a lane's queue,
 * Serve empties it, and Post gathers actions that Deliver runs, either in the Results phase or at
 * the end of Flush. One mutex guards the queues, the results and the count of unfinished tasks,
 * and one condition variable wakes both the lanes and Flush.
 */
#include "engine/runtime/Tasks.h"

#include <condition_variable>

#include "engine/runtime/Guard.h"

namespace QFN {

struct Workers::State {
    struct Queue {
        std::deque<std::function<void()>> tasks;
        std::thread thread;
    };

    void Serve(Queue& queue) {
        std::unique_lock lock(mutex);
        while (true) {
            changed.wait(lock, [&] { return closing || !queue.tasks.empty(); });
            // An empty queue here means closing, so a lane finishes its queued tasks before its
            // thread ends.
            if (queue.tasks.empty()) return;
            auto task = std::move(queue.tasks.front());
            queue.tasks.pop_front();
            lock.unlock();
            // The exchange lets the task's captures be destroyed before the lock is taken again.
            Guard("A worker's task", std::exchange(task, nullptr));
            lock.lock();
            // Counted down only after the run, so that Flush also finds what the task posted.
            --unfinished;
            changed.notify_all();
        }
    }

    std::mutex mutex;
    std::condition_variable changed;
    std::array<Queue, 2> lanes;
    std::vector<std::function<void()>> results;
    int unfinished = 0;
    bool closing = false;
};

Workers::Workers() : _state(std::make_unique<State>()) {
    Runtime& runtime = Runtime::Current();
    runtime.On(Phase::Results).Add(this, [this] { Runtime::Current().lockstep ? Flush() : Deliver(); });
    // Tasks may use other systems, which must not end under them.
    runtime.shuttingDown.Add(this, &Workers::Flush);
}

Workers::~Workers() {
    {
        const std::scoped_lock lock(_state->mutex);
        _state->closing = true;
    }
    _state->changed.notify_all();
    for (State::Queue& queue : _state->lanes) {
        if (queue.thread.joinable()) queue.thread.join();
    }
}

void Workers::Enqueue(Lane lane, std::function<void()> work) {
    State::Queue& queue = _state->lanes[static_cast<size_t>(lane)];
    const std::scoped_lock lock(_state->mutex);
    if (!queue.thread.joinable()) queue.thread = std::thread(&State::Serve, _state.get(), std::ref(queue));
    queue.tasks.push_back(std::move(work));
    ++_state->unfinished;
    _state->changed.notify_all();
}

void Workers::Post(std::function<void()> action) {
    const std::scoped_lock lock(_state->mutex);
    _state->results.push_back(std::move(action));
}

void Workers::Flush() {
    {
        std::unique_lock lock(_state->mutex);
        _state->changed.wait(lock, [&] { return _state->unfinished == 0; });
    }
    Deliver();
}

void Workers::Deliver() {
    std::unique_lock lock(_state->mutex);
    // Taken out under the lock but run without it, since a result that calls Post or Enqueue would
    // otherwise deadlock.
    const auto results = std::exchange(_state->results, {});
    lock.unlock();
    for (const auto& result : results) Guard("A worker's result", result);
}

}  // namespace QFN
