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
    // TODO(IAssistParamsProvider): take the provider of fresh assist parameters here
    GravitySystem(SimulationInputParams& inputParams, GoalsSystem& goalSystem, AttemptState& attempt)
        : _inputParams(inputParams), _goalSystem(goalSystem), _attempt(attempt) {}

    /// Plays the input on `grid` until the board rests, the end game included, and answers the log. A refused input
    /// gives `Fail` and leaves the board as it was. `remainingMoves` counts the moves before this one.
    // TODO(AssistParams): take the move's assist parameters here, none for the set-up
    [[nodiscard]] GameSimulation CreateSimulationSync(Grid& grid, const IPlayerInput& playerInput, int remainingMoves,
                                                      M3SpawnSystem& spawnSystem);

private:
    SimulationInputParams& _inputParams;
    GoalsSystem& _goalSystem;
    AttemptState& _attempt;
};

}  // namespace QFN::Match3
