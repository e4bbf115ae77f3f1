/*
 * Times the evaluation of one condition that the evaluator has already seen, and counts the
 * allocations made on the way.
 */
#include <benchmark/benchmark.h>

#include "expressions/support/Sample.h"
#include "support/Allocations.h"

namespace QFN {
namespace {

void CachedThreeTerms(benchmark::State& state) {
    constexpr std::string_view Condition = "player.IsPayer && player.Lives >= 3 && player:Has('tower')";
    Sample sample;
    InfixExpressionEvaluator evaluator;
    evaluator.RegisterObject("player", &sample, false);
    // This first evaluation stays outside the loop and the count, and shows that all three terms
    // hold, so `&&` cannot stop early.
    if (!evaluator.EvaluatePredicate(Condition)) state.SkipWithError("The condition should hold");

    const int64_t before = AllocationCount();
    for (auto _ : state) benchmark::DoNotOptimize(evaluator.EvaluatePredicate(Condition));
    const int64_t made = AllocationCount() - before;
    state.counters["allocations"] = static_cast<double>(made);
}
BENCHMARK(CachedThreeTerms);

}  // namespace
}  // namespace QFN
