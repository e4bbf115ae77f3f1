#pragma once

#include "level_tools/LevelStage.h"
#include "level_tools/Match3Statistics.h"
#include "match3/assist/AssistParamsProvider.h"
#include "match3/engine/GravitySystem.h"
#include "match3/engine/M3SpawnSystem.h"

namespace QFN::Match3 {

/// The configs and settings that the rules read.
struct RulesTuning {
    PBConfig::AssistConfig Assist;
    PBConfig::LevelAssistWeightsConfigDict AssistWeights;
    GoalScoreRules Scores;
    SimulationSettings Settings;
    SharedSpawnerSettings Spawners;
};

/// A new player's first attempt at a level, without boosters and without a screen. Games share nothing, so any number
/// may run side by side; one seed always gives the same game.
class BotGame {
public:
    Grid Board;
    GoalsSystem Goals;
    int RemainingMoves;
    /// Of the last input that was not refused.
    SimulationResult Result = SimulationResult::Success;
    int ShuffleCount = 0;

    /// Sets the board up. Seeds may come from a counter. The level must outlive the game.
    BotGame(const LevelStage& level, const RulesTuning& tuning, std::uint32_t seed);
    BotGame(const BotGame&) = delete;
    BotGame& operator=(const BotGame&) = delete;
    /// Leaves the memory of its copies and of the assist's tallies to the thread's next game.
    ~BotGame();

    [[nodiscard]] bool IsOver() const { return Result != SimulationResult::Success || RemainingMoves <= 0; }

    /// Nothing when the board has no move.
    [[nodiscard]] std::optional<IPlayerInput> PickMove(PickLogic logic);
    GameSimulation Play(const IPlayerInput& input);

    /// Plays to the end, and adds the results "IsWin", "MovesLeft", "Score" and what was reached of each goal.
    void PlayOut(Match3Statistics& statistics);

private:
    /// Makes the assist's tallies at the first move, in the memory that the thread's last game left.
    void StartTallies();

    SimulationInputParams _params;
    M3SpawnSystem _spawner;
    AttemptState _attempt;
    AssistParamsProvider _assist;
    /// What the level asked for at the start stays; what has been reached follows each move.
    std::optional<AssistProgress> _progress;
    /// The bot's own, so that it cannot foresee the game's draws.
    RandomSystem _random;
};

}  // namespace QFN::Match3
