/*
 * Has a bot play every stage many times on several threads, then sums up the outcomes as data or
 * as a text table. Play cuts the runs of all stages into batches that form one flat list. The
 * workers draw indices from a shared atomic counter, and each batch has its own result slot, so
 * only progress reporting takes a lock. Merging starts once all workers are done. A game's seed
 * comes from the options and the run number alone, so neither the thread nor the order of batches
 * affects it.
 */
#include <future>

#include "sim/Commands.h"

namespace QFN::Sim {
namespace {

using namespace Match3;

/// The runs of one stage are shared out in batches, so that a single level keeps every core busy.
constexpr int RunsPerBatch = 10;

// Batch n covers runs n * 10 up to (n + 1) * 10, cut off at options.runs: with 25 runs, batch 2
// plays runs 20 to 24.
Match3Statistics PlayBatch(const LevelStage& stage, const RulesTuning& tuning, const PlayOptions& options, int batch) {
    Match3Statistics statistics(PickLogic::Optimal);
    for (int run = batch * RunsPerBatch; run < std::min(options.runs, (batch + 1) * RunsPerBatch); ++run) {
        try {
            // Neighbouring seeds share no game as long as a stage has at most 1,000,003 runs: seed
            // 1 starts at 1,000,003 and seed 2 at 2,000,006.
            BotGame(stage, tuning, options.seed * 1'000'003u + std::uint32_t(run)).PlayOut(statistics);
        } catch (const std::exception& error) {
            throw std::runtime_error(fmt::format("{}, run {}: {}", stage.Label(), run + 1, error.what()));
        }
    }
    return statistics;
}

Data Summarise(const LevelStage& stage, std::span<const Match3Statistics> batches) {
    Match3Statistics all(PickLogic::Optimal);
    for (const Match3Statistics& batch : batches) {
        all.Merge(batch);
        all.ShuffleCount += batch.ShuffleCount;
        all.ShuffleFailedCount += batch.ShuffleFailedCount + batch.NoPossibleMovesAfterShuffleCount;
    }
    const double runs = all.MaxCount();
    Data::Map reached;
    // The average share of a goal per run, capped at 1: 900 collected over 50 runs for a goal of
    // 20 gives 900 / 50 / 20 = 0.9. Goals of zero are left out, as they would divide by zero.
    for (const auto& [goal, count] : stage.Goals) {
        if (count > 0) reached[ToString(goal)] = std::min(double(all.ResultsSum(ToString(goal))) / runs / count, 1.0);
    }
    return Data::Map{
        {"level", stage.LevelUid},
        {"stage", ToString(stage.Stage)},
        {"moves", stage.TurnsLimit},
        {"runs", all.MaxCount()},
        {"wins", all.GetWinsCount()},
        {"winRate", all.GetWinsCount() / runs},
        {"movesLeft", double(all.ResultsSum("MovesLeft")) / std::max(all.GetWinsCount(), 1)},
        {"score", all.GetThreshouldForRatio("Score", 0.5f)},
        {"shuffles", all.ShuffleCount / runs},
        {"stuck", all.ShuffleFailedCount},
        {"reached", reached},
    };
}

}  // namespace

Data Play(std::span<const LevelStage> stages, const RulesTuning& tuning, const PlayOptions& options) {
    // Rounds up, so that a remainder gets a batch of its own: 25 runs make (25 + 9) / 10 = 3
    // batches.
    const std::size_t batchesPerStage = (options.runs + RunsPerBatch - 1) / RunsPerBatch;
    std::vector batches(stages.size() * batchesPerStage, Match3Statistics(PickLogic::Optimal));
    std::atomic<std::size_t> next = 0;
    std::size_t done = 0;
    std::mutex reporting;
    const auto work = [&] {
        try {
            for (std::size_t index = next++; index < batches.size(); index = next++) {
                // With 3 batches a stage, index 7 is batch 1 of stage 2, both counted from 0.
                batches[index] = PlayBatch(stages[index / batchesPerStage], tuning, options, index % batchesPerStage);
                const std::scoped_lock lock(reporting);
                if (++done % batchesPerStage == 0 && options.onProgress) options.onProgress(done / batchesPerStage);
            }
        } catch (...) {
            // Moves the counter past the end, so the other workers stop after the batch they are
            // on.
            next = batches.size();
            throw;
        }
    };
    std::vector<std::future<void>> workers;
    while (std::ssize(workers) < options.threads) workers.push_back(std::async(std::launch::async, work));
    // Rethrows what a worker threw. The remaining futures then wait for their threads as they are
    // destroyed, before the locals that the threads refer to.
    for (auto& worker : workers) worker.get();

    Data::List results;
    // One result is added a pass, so results.size() is the index of the stage at hand.
    for (const LevelStage& stage : stages)
        results.push_back(
            Summarise(stage, std::span(batches).subspan(results.size() * batchesPerStage, batchesPerStage)));
    return results;
}

std::string Tabulate(const Data& results) {
    std::string table = "level       stage   moves  win rate  moves left   score  shuffles  stuck  goals reached\n";
    for (const Data& row : results.AsList()) {
        table += fmt::format("{:<11} {:<7} {:>5} {:>8.1f}% {:>11.1f} {:>7} {:>9.2f} {:>6} ", row["level"].AsString(),
                             row["stage"].AsString(), row["moves"].AsInt(), row["winRate"].AsDouble() * 100,
                             row["movesLeft"].AsDouble(), row["score"].AsInt(), row["shuffles"].AsDouble(),
                             row["stuck"].AsInt());
        for (const auto& [goal, share] : row["reached"].AsMap())
            table += fmt::format(" {} {:.0f}%", goal, share.AsDouble() * 100);
        table += '\n';
    }
    return table;
}

}  // namespace QFN::Sim
