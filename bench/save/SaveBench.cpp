// What a save of a far-travelled player costs the main thread: the snapshot, the hand-over and taking the result.
#include <benchmark/benchmark.h>

#include "account/save/LocalGameSave.h"
#include "engine/runtime/Tasks.h"
#include "saved_game/GameSerializer.h"

using namespace QFN;

namespace {

PBGame::PBPlayer PlayerWithLevels(int cities, int levelsEach) {
    PBGame::PBPlayer player = LocalGameSave::GetInitialPbPlayer();
    for (int number = 0; number < cities; ++number) {
        const std::string uid = fmt::format("city{}_", number);
        const auto city = player.Locations[uid] = std::make_shared<PBGame::PBLocation>();
        for (int index = 0; index < levelsEach; ++index) {
            const auto level = city->LevelStates.emplace_back(std::make_shared<PBGame::LevelState>());
            level->SourceUid = uid + std::to_string(index);
            level->LocationUid = uid;
            level->Stage = 3;
            level->NumTimesPlayed = {1, 2, 4};
            if (index % 3 == 0) level->LossResultTail.assign(2, {{{1024, 7}, {2, 3}}});
        }
    }
    return player;
}

// The CPU column is the main thread's; the wall time includes waiting for the worker and the disk.
void SaveTwoThousandLevels(benchmark::State& state) {
    const TemporaryFolder folder;
    Runtime runtime;
    runtime.Install<FileSystem>(Path(), folder.path);
    const PBGame::PBPlayer player = PlayerWithLevels(50, 40);
    for (auto _ : state) {
        const Promise<LocalGameSave::Stored> saved = LocalGameSave::StoreAsync(GameSerializer::Snapshot(player));
        System<Workers>().Flush();
        if (!saved.Value().isStored) state.SkipWithError("the disk did not take the game");
        state.counters["bytes"] = static_cast<double>(saved.Value().bytes.size());
    }
}
BENCHMARK(SaveTwoThousandLevels)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
