#pragma once

#include "board/playback/Match3ActionBase.h"

namespace QFN::Match3 {

/// One log as it is played. Actions on different cells run side by side, those on one cell in the order of the log, and
/// one without cells when all before it have finished. Owned by the simulation player.
class SimulationTracker {
public:
    /// The board and the facade must outlast it.
    SimulationTracker(GameSimulation simulation, Grid& grid, PlaySimulationActionProxy& proxy);
    SimulationTracker(const SimulationTracker&) = delete;

    [[nodiscard]] const GameSimulation& Simulation() const { return _simulation; }

    /// Goes on with the actions that are playing, and starts all that can.
    void PlayFrame();
    [[nodiscard]] bool ShouldEndSimulation() const { return _unfinished.empty() && _playing.empty(); }
    /// Makes the rest of the changes at once. An action may call these two.
    void Complete();
    void Interrupt() { _interrupted = true; }

    /// A line for each action that is playing, or whose cells are free and that still waits.
    [[nodiscard]] std::string ToString() const;

private:
    void StartActions();

    GameSimulation _simulation;
    std::vector<std::unique_ptr<Match3ActionBase>> _preparedActions;
    /// Those that hold a cell or the playback, or have yet to start.
    std::vector<Match3ActionBase*> _unfinished;
    /// Those whose play goes on, finished or not.
    std::vector<Match3ActionBase*> _playing;
    bool _interrupted = false;
};

}  // namespace QFN::Match3
