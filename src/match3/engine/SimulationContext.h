#pragma once

#include "match3/actions/IRootSimulationHandler.h"
#include "match3/assist/AssistSystem.h"
#include "match3/engine/CalculateSpecialTilesSystem.h"
#include "match3/engine/PopSystem.h"
#include "match3/engine/PropellerTargetSelector.h"
#include "match3/engine/SearchMatchesSystem.h"
#include "match3/engine/SettleTilesSystem.h"
#include "match3/engine/SimulationInputParams.h"
#include "match3/engine/SpecialTileSystem.h"

namespace QFN::Match3 {

class M3SpawnSystem;

/// Everything that one simulation works on and with. It lives for one call of `GravitySystem`, and the rules keep no
/// state outside it and what it refers to, so simulations with their own boards, goals and attempts run side by side.
struct SimulationContext {
    /// The board's multi-cell links must be up to date.
    SimulationContext(Grid& board, const SimulationInputParams& params, GoalsSystem& goals, M3SpawnSystem& spawner,
                      AttemptState& attempt, GameSimulation& log);
    SimulationContext(const SimulationContext&) = delete;
    ~SimulationContext();

    Grid& Board;
    const SimulationInputParams& Params;
    GoalsSystem& Goals;
    M3SpawnSystem& Spawner;
    AttemptState& Attempt;
    RandomSystem& Random;
    /// The board as the move finds it, for the reactions to hits and the propellers' weights: the attempt's survey,
    /// brought up to date.
    const PropellerTargetSelector::Survey& StartSurvey{Attempt.Survey.Follow(Board)};

    IRootSimulationHandler Handler;
    Queue MainQueue;
    SettleTilesSystem Settle{*this};
    CalculateSpecialTilesSystem PowerUpMaker{*this};
    SpecialTileSystem PowerUps{*this};
    TileHitReactionHandler Reactions{*this, StartSurvey.HasCollectors || StartSurvey.HasBars};
    PopSystem Pop{*this};
    AssistSystem Assist{*this};
    PropellerTargetSelector PropellerTargets;

    /// Logs the action at the current turn.
    template <class Record>
    std::decay_t<Record>& AddAction(Record&& action) {
        return Handler.AddAction(std::forward<Record>(action));
    }
    /// Logs the pending score texts and advances the turn.
    void IncrementCurrentTurn(int steps = 1);
    /// Ends the fall of the cell's tile, if it is falling.
    void StopFalling(Cell& cell);
    /// The new tile keeps the id of the one that it replaces.
    void ReplaceWithPowerUp(Cell& cell, TileSpeciality speciality, Creator creator);
    /// The matches on the board, counted for the combo praise. `filterUndefinedMatch` leaves out those that a tile
    /// without a colour yet could still make longer. The list stands until the next search, in a room that passes
    /// from move to move.
    [[nodiscard]] std::span<const Match> FindNewMatches(bool filterUndefinedMatch);
    /// Adds to the cell's busy time.
    void MakeBusy(Cell& cell, int subSteps);
    /// Shows and scores tiles taken for a running collect race; nothing without one.
    void CollectForRace(Coords first, float duration, int count, std::optional<Coords> second = {});

    [[nodiscard]] int NewEffectId() { return Attempt.NextEffectId++; }
    [[nodiscard]] Hit NewHit(Cell& target, DamageSource source, int busyWait, IBoostInfo info = {},
                             int hitSourceUid = -1);
    /// A hit that starts at `from` and picks its target when it is due.
    [[nodiscard]] Hit NewTargetlessHit(Coords from, DamageSource source, int busyWait, IBoostInfo info);
    /// Queues what a hit that will kill its tile does to the neighbours in the directions of `shape`.
    void AppendAdjacentHits(Queue& queue, const Cell& cell, DamageSource source, CardinalDirections shape,
                            int hitSourceUid);
    /// The colours of `Board` that the searches for matches keep from one search to the next, and from move to move.
    [[nodiscard]] SearchMatchesSystem::KeptColors& BoardColors() { return Attempt.Colors; }

private:
    int _hitCounter = 0;
};

}  // namespace QFN::Match3
