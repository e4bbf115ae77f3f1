// The bot's choice of a move.
#pragma once

#include "match3/engine/M3SpawnSystem.h"
#include "match3/engine/PossibleMove.h"
#include "match3/engine/SimulationInputParams.h"

namespace QFN::Match3::OptimalMovePicker {

/// Takes a long match or a combination of power-ups where there is one. Otherwise it plays every move on copies, and
/// takes the one that leaves the least to do. Of `params` it reads the colours, the settings and the loop switch.
/// Only `random` changes: give the bot a generator of its own, or it takes draws from the game.
[[nodiscard]] std::optional<PossibleMove> GetBestPossibleMove(const Grid& grid, const GoalsSystem& goals,
                                                              const M3SpawnSystem& spawnSystem,
                                                              const SimulationInputParams& params, int remainingMoves,
                                                              RandomSystem& random);

}  // namespace QFN::Match3::OptimalMovePicker
