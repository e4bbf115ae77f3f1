#include <benchmark/benchmark.h>
#include <gmock/gmock.h>

#include "engine/render/Renderer.h"
#include "support/Allocations.h"
#include "support/PlaybackFixture.h"

namespace QFN::Match3 {
namespace {

/// An 11x11 board without a match, and two colour bombs side by side in its middle.
std::string ElevenByEleven() {
    constexpr std::string_view Colours = "RGBYP";
    std::string picture;
    for (int y = 10; y >= 0; --y, picture += '/') {
        for (int x = 0; x < 11; ++x) {
            const bool isBomb = x == 5 && (y == 5 || y == 6);
            picture += isBomb ? '*' : Colours[(x + 2 * y) % Colours.size()];
            picture += y == 10 ? "^ " : "  ";
        }
    }
    return picture;
}

/// The real board, its playback and its views, as the tests set them up.
class Board : public PlaybackFixture {
public:
    void TestBody() override {}

    void StartCombination() {
        Start(ElevenByEleven());
        Pass(1);
        if (Give(PlayerInputSwap{{{5, 5}, {5, 6}}}) != SimulationResult::Success)
            throw std::runtime_error("The colour bombs did not go off");
    }
    [[nodiscard]] bool IsPlaying() { return Player().IsPlayingSimulation(); }
    void Settle() {
        while (IsPlaying()) Frames();
        ExpectPoolsComplete();
        Pass(2);
    }
    /// A frame of the game, and its draw list: all that the main thread does before the rasteriser.
    static void Frame(Engine& engine) {
        engine.Step();
        benchmark::DoNotOptimize(System<Renderer>().Prepare());
    }
    Engine& GetEngine() { return engine; }
};

double Percentile(std::vector<double> values, double share) {
    std::ranges::sort(values);
    return values[std::min(values.size() - 1, static_cast<std::size_t>(share * double(values.size())))];
}

/// Each iteration plays colour bomb with colour bomb from the swap until the playback ends.
void FrameDuringColourBombWithColourBomb(benchmark::State& state) {
    Board board;
    std::vector<double> frames;
    int drawCalls = 0;
    for (auto _ : state) {
        state.PauseTiming();
        board.StartCombination();
        state.ResumeTiming();
        while (board.IsPlaying()) {
            const auto start = std::chrono::steady_clock::now();
            Board::Frame(board.GetEngine());
            frames.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            drawCalls = std::max(drawCalls, System<Renderer>().DrawCalls());
        }
        state.PauseTiming();
        board.Settle();
        state.ResumeTiming();
    }
    state.counters["frames"] = double(frames.size());
    state.counters["median ms"] = Percentile(frames, 0.5);
    state.counters["p99 ms"] = Percentile(frames, 0.99);
    state.counters["most draw calls"] = drawCalls;
}
BENCHMARK(FrameDuringColourBombWithColourBomb)->Unit(benchmark::kMillisecond)->Iterations(5);

/// Frames of a board at rest, after a move: its creatures idle, nothing falls.
void IdleFrame(benchmark::State& state) {
    Board board;
    board.StartCombination();
    board.Settle();
    // The draw list grows to its size in the first frames.
    for (int warmUp = 0; warmUp < 10; ++warmUp) Board::Frame(board.GetEngine());
    const int64_t before = AllocationCount();
    int frames = 0;
    for (auto _ : state) {
        Board::Frame(board.GetEngine());
        ++frames;
    }
    state.counters["allocations per frame"] = double(AllocationCount() - before) / frames;
    state.counters["draw calls"] = System<Renderer>().DrawCalls();
}
BENCHMARK(IdleFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
}  // namespace QFN::Match3
