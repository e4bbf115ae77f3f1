// Decodes one config of 10, 100 and 1,000 levels with the codec and with libprotobuf's generated classes, as the game's
// configs hold from a few records to a thousand.
#include <benchmark/benchmark.h>

#include "Outside.pb.h"
#include "codec/Codec.h"
#include "config_records/LevelRecords.h"

namespace {

using namespace QFN;

// The number flows into the uid, name, position, score and sort order, so records differ in
// content: 7 gives "level_7" and a GoodScore of 15007. The other fields are the same in each
// level.
std::shared_ptr<PBConfig::LevelConfig> MakeLevel(int number) {
    auto level = std::make_shared<PBConfig::LevelConfig>();
    level->Uid = fmt::format("level_{}", number);
    level->Name = fmt::format("LEVEL_NAME_LISBON_{}", number);
    level->LocationUid = "lisbon";
    // Built from Uid, which therefore has to be set first.
    level->FileNames = {level->Uid + "_good", level->Uid + "_better", level->Uid + "_best"};
    level->Position = {120.5f, static_cast<float>(number)};
    level->Links = {{PBConfig::Point{1, 2}, {{3, 4}, {5, 6}, {7, 8}}}};
    level->EligibleBoosts = {"shovel", "shuffle", "balloon", "wind"};
    level->GoodTurns = 30;
    level->BetterTurns = 25;
    level->BestTurns = 20;
    level->GoodScore = 15'000 + number;
    level->GoodTileKindGoals = {{"Red", 20}, {"Green", 35}};
    level->SuperBoostEnabled = true;
    level->GoodReward = "regular=50,premium=1";
    level->ScoreCoefs = {1.2f, 1.1f, 0.9f, 0.8f, 0.6f};
    level->AssistLossStreakRange = {3, 5};
    level->SortOrder = static_cast<float>(number);
    return level;
}

// Numbering starts at 1 and each level is stored under its own uid, so a count of 10 yields ten
// distinct keys, level_1 to level_10, and none replaces another.
Bytes MakeConfig(std::int64_t count) {
    PBConfig::LevelConfigDict levels;
    for (int number = 1; number <= count; ++number) {
        const auto level = MakeLevel(number);
        levels[level->Uid] = level;
    }
    return Codec::Encode(levels);
}

// The config is built and encoded before the loop, so the timing covers decoding alone.
void DecodeWithCodec(benchmark::State& state) {
    const Bytes bytes = MakeConfig(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(Codec::Decode<PBConfig::LevelConfigDict>(bytes));
    // Total bytes over all iterations, from which the library derives a throughput that can be
    // compared between the three sizes.
    state.SetBytesProcessed(state.iterations() * std::ssize(bytes));
}
BENCHMARK(DecodeWithCodec)->Arg(10)->Arg(100)->Arg(1000);

// Parses bytes from the same MakeConfig call as DecodeWithCodec, so that both timings rest on
// equal input.
void DecodeWithLibprotobuf(benchmark::State& state) {
    const Bytes bytes = MakeConfig(state.range(0));
    for (auto _ : state) {
        // Declared inside the loop: each iteration pays for building and destroying the message,
        // and none reuses memory that an earlier parse had grown.
        Outside::Container levels;
        if (!levels.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) state.SkipWithError("No parse");
        benchmark::DoNotOptimize(levels);
    }
    state.SetBytesProcessed(state.iterations() * std::ssize(bytes));
}
BENCHMARK(DecodeWithLibprotobuf)->Arg(10)->Arg(100)->Arg(1000);

}  // namespace
