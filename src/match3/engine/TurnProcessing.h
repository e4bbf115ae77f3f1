// The mechanics that act once for each swap or tap, before and after the board runs. Booster items leave them still.
#pragma once

namespace QFN::Match3 {

struct SimulationContext;

/// Heals the cracked cells, then lets each tornado jump onto a random tile.
void PreProcess(SimulationContext& context);

struct PostProcessResult {
    bool IsGameLoseByTickingBomb = false;
    bool IsSandGrow = false;
};

/// Counts ticking tiles down, heals the moles that were not hit, and grows sand unless the move destroyed some.
[[nodiscard]] PostProcessResult PostProcess(SimulationContext& context);

/// Places the pending pre-level boosters that find a cell, and lists them in the log.
void PostProcessAddPendingBoosters(SimulationContext& context);

}  // namespace QFN::Match3
