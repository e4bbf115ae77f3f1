#pragma once

#include "match3/engine/M3SpawnSystem.h"
#include "match3/engine/SimulationContext.h"

namespace QFN::Match3 {

/// Runs a board forward until it rests: falls, spawns, matches and hits, then reshuffles, the win and the end game.
/// One simulation owns it, and makes it before applying the input.
class SimulationLoop {
public:
    explicit SimulationLoop(SimulationContext& context);

    /// The end game uses up `remainingMoves`. Throws when the board does not come to rest.
    [[nodiscard]] SimulationResult MainSimulationLoop(int& remainingMoves);

private:
    struct SubStep : SettleResult {
        bool IsNewTileSpawned = false;
        bool IsTilePopped = false;
        bool IsAlmostEmpty = false;

        [[nodiscard]] bool DidAnything() const {
            return IsTileMoved || IsTileFrozen || IsTileSettled || IsNewTileSpawned || IsTilePopped || IsAlmostEmpty;
        }
    };

    void RunPasses(int& remainingMoves);
    void RunGravitySimulation();
    [[nodiscard]] SubStep RunSubStep(bool isFirst, bool allowHitReactions);
    bool CheckAndProcessNewMatches(bool explicitHelpSpawns, bool filterUndefinedMatch);
    bool AlmostEmptyRemoveAllTiles();
    [[nodiscard]] bool IsWon() const { return _result == SimulationResult::SuccessWin; }
    [[nodiscard]] std::string Dump(const SubStep& last) const;

    SimulationContext& _context;
    /// What the spawners work on at each sub-step, all of it the simulation's own and made once.
    M3SpawnSystem::Context _spawning;
    SimulationResult _result = SimulationResult::Success;
    int _tilesCountAtStartOfTurn;
    int _almostEmptyRemoveAllTilesCooldown = 3;
};

}  // namespace QFN::Match3
