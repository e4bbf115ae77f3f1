#pragma once

#include "match3/assist/GoalReach.h"

namespace QFN::Match3 {

/// What one candidate colouring of the new assist offers the player. A count of power-ups is the most that a single
/// move makes; a useful one could reach a goal.
struct GenerateGridInfo {
    int CandidateIndex = 0;
    int PossiblePowerUpCount = 0;
    int PossibleBombCount = 0;
    int PossiblePropellerCount = 0;
    int PossibleLineBreakerCount = 0;
    int UsefulLineBreakerCount = 0;
    int PossibleDiscoBallCount = 0;
    /// The moves that reach a goal position, and the most positions that one of them reaches.
    int UsefulMoves = 0;
    int EstimatedMoveDamage = 0;

    /// Counts one of the candidate's moves. `grid` is the board being defined.
    void AddMove(const PossibleMove& move, GoalReach& reach, const Grid& grid, BoardMask goalCoords);
    /// Counts the moves that another record has counted, as if they had been added here.
    void AddMoves(const GenerateGridInfo& counted);

    /// Higher for a more helpful board.
    [[nodiscard]] int Weight() const;
    [[nodiscard]] std::string ToString() const;
};

}  // namespace QFN::Match3
