#pragma once

#include <string>

#include "match3/assist/AssistParamsProvider.h"
#include "match3/engine/GravitySystem.h"
#include "match3/engine/M3SpawnSystem.h"
#include "match3/model/BoardPicture.h"

namespace QFN::Match3 {

/// An attempt on a board drawn as text. Spawners give coloured tiles, until `UseAssist` is called.
struct TestGame {
    TestGame(Grid board, const GoalState& goals, std::uint32_t seed = 1);

    Grid Board;
    SimulationInputParams Params;
    GoalsSystem Goals;
    AttemptState Attempt;
    M3SpawnSystem Spawner;
    int MovesLeft = 3;
    std::shared_ptr<AssistParamsProvider> Assist;

    /// From here on the assist colours the new tiles.
    void UseAssist(const PBConfig::AssistConfig& config, AssistedLevel level = {});

    GameSimulation Play(const IPlayerInput& input);
    /// Plays the input, and fails the test unless the board then rests and the log leads a second board to the same.
    GameSimulation PlayChecked(const IPlayerInput& input);
};

/// A tuning with which every mode and every kind of help occurs.
[[nodiscard]] PBConfig::AssistConfig EagerAssist(bool newAssist);

/// Everything on the board that lasts from one move to the next, a line for each cell.
[[nodiscard]] std::string DescribeBoard(const Grid& board);

}  // namespace QFN::Match3
