/*
 * Measures one TriggerEvent call and counts the allocations that the whole loop makes. A single
 * Counter listens to a hundred event types, and only number 77 is fired, with the value 1, so its
 * total must end equal to the number of iterations.
 */
#include <benchmark/benchmark.h>

#include "core/events/EventDispatcher.h"
#include "engine/runtime/Runtime.h"
#include "support/Allocations.h"

namespace QFN {
namespace {

// Each Number makes a separate type, which is what gives the bus its hundred kinds.
template <int Number>
struct Scored : EventWithData<int> {
    using EventWithData::EventWithData;
};

struct Counter : Object {
    template <int Number>
    void OnScored(const Scored<Number>& event) {
        total += event.Data;
    }
    int64_t total = 0;
};

/// One listener of one event, on a bus that knows a hundred kinds.
void EventToOneListener(benchmark::State& state) {
    Runtime runtime;
    Counter counter;
    EventDispatcher dispatcher;
    // The fold expands to a hundred AddListener calls, for Scored<0> to Scored<99>.
    [&]<int... Number>(std::integer_sequence<int, Number...>) {
        (dispatcher.AddListener(&counter, &Counter::OnScored<Number>), ...);
    }(std::make_integer_sequence<int, 100>());

    IEventDispatcher* events = &dispatcher;
    // Makes the compiler treat the pointer as unknown, so that it cannot resolve the virtual call
    // ahead of time.
    benchmark::DoNotOptimize(events);
    const int64_t before = AllocationCount();
    for (auto _ : state) events->TriggerEvent(Scored<77>(1));
    const int64_t made = AllocationCount() - before;
    state.counters["allocations"] = static_cast<double>(made);
    if (counter.total != state.iterations()) state.SkipWithError("An event was lost");
}
BENCHMARK(EventToOneListener);

}  // namespace
}  // namespace QFN
