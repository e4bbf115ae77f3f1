// What tamsprig-sim does. A bad level or input throws.
#pragma once

#include "base/Data.h"
#include "level_tools/BotGame.h"

namespace QFN::Sim {

struct PlayOptions {
    int runs = 200;
    std::uint32_t seed = 1;
    int threads = 1;
    /// Told how many stages are done, from any thread but from one at a time.
    std::function<void(std::size_t)> onProgress;
};

/// Has the bot play each stage, and answers a list of their results. They do not depend on the number of threads.
[[nodiscard]] Data Play(std::span<const Match3::LevelStage> stages, const Match3::RulesTuning& tuning,
                        const PlayOptions& options);
/// The same results as a table.
[[nodiscard]] std::string Tabulate(const Data& results);

/// Plays one input on one board as it stands, without a set-up and without the assist.
[[nodiscard]] Data Step(const Data& request, const Match3::RulesTuning& tuning);

/// Times the rules on the calling thread and prints the figures.
void Bench(const Match3::RulesTuning& tuning);
/// Plays the bench's games of seeds 1 to `plainGames` and 1 to `heavyGames` untimed, for a profiler, and answers
/// the count of their moves.
int PlayGames(const Match3::RulesTuning& tuning, int plainGames, int heavyGames);
/// A digest of the log, the board and the goals after every move of the bench's games, seeds 1 to N on each of its
/// boards: any change to a game moves it.
[[nodiscard]] std::uint64_t DigestGames(const Match3::RulesTuning& tuning, int plainGames, int heavyGames);

}  // namespace QFN::Sim
