#include <benchmark/benchmark.h>

#include "server/StandInServer.h"

namespace {

/// What the built-in server adds to a run of the game.
void StartAndStop(benchmark::State& state) {
    const QFN::TemporaryFolder folder;
    for (auto _ : state) const QFN::StandInServer server({folder.path, folder.path});
}
BENCHMARK(StartAndStop)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
