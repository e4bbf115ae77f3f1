#pragma once

#include <stdexcept>

#include "match3/actions/GameSimulation.h"
#include "match3/engine/SimulationInputParams.h"

namespace QFN::Match3 {

class GoalsSystem;
class M3SpawnSystem;

/// The board did not come to rest within the cap on sub-steps. The message holds a dump of it.
class InfiniteLoopException : public std::runtime_error {
    using runtime_error::runtime_error;
};

/// The engine: computes every consequence of one input. Cheap to make; it refers to its arguments, which a running
/// simulation must have to itself, on whichever thread it runs.
class GravitySystem {
public:
    GravitySystem(SimulationInputParams& inputParams, GoalsSystem& goalSystem, AttemptState& attempt,
                  IAssistParamsProvider* assistParamsProvider = nullptr)
        : _inputParams(inputParams),
          _goalSystem(goalSystem),
          _attempt(attempt),
          _assistParamsProvider(assistParamsProvider) {}

    /// Plays the input on `grid` until the board rests, the end game included, and answers the log. A refused input
    /// gives `Fail` and leaves the board as it was. `remainingMoves` counts the moves before this one.
    /// The set-up takes no assist parameters; a move without them gets neutral colours.
    [[nodiscard]] GameSimulation CreateSimulationSync(Grid& grid, const IPlayerInput& playerInput, int remainingMoves,
                                                      M3SpawnSystem& spawnSystem,
                                                      std::optional<AssistParams> assistParams = {});

private:
    SimulationInputParams& _inputParams;
    GoalsSystem& _goalSystem;
    AttemptState& _attempt;
    IAssistParamsProvider* _assistParamsProvider;
};

}  // namespace QFN::Match3
