// Chooses the moves that a hint shows.
#pragma once

#include "match3/engine/PossibleMove.h"
#include "match3/engine/PropellerSettings.h"

namespace QFN::Match3 {

class GoalsSystem;

struct HintMoves {
    /// The strongest first; empty when the board has no move.
    PossibleMoves BestMoves;
    bool ShouldHighlight = false;
};

namespace HintSystemMovePicker {

/// Every move of the best sort there is: making a colour bomb, combining power-ups, making another power-up; else the
/// one most useful move. With a single move left it makes no power-ups.
[[nodiscard]] HintMoves GetBestPossibleMoves(const Grid& grid, const GoalsSystem& goalSystem,
                                             const PropellerSettings& settings, int remainingMoves,
                                             RandomSystem& random);

}  // namespace HintSystemMovePicker

namespace UsefulMovesPicker {

/// The move that reaches the most goal positions, unless another makes a colour bomb. Without such a move, the one
/// whose matches are worth most; with `selectRandomMove`, any move in place of a poor one.
[[nodiscard]] std::optional<PossibleMove> GetBestPossibleMove(const Grid& grid, const GoalsSystem& goalSystem,
                                                              const PropellerSettings& settings, bool selectRandomMove,
                                                              RandomSystem& random);

}  // namespace UsefulMovesPicker

/// Whether a swap joins two tiles whose specialities pass the two tests, in either order.
[[nodiscard]] bool Combines(const PossibleMove& move, const Grid& grid, bool (*one)(TileSpeciality),
                            bool (*other)(TileSpeciality));

}  // namespace QFN::Match3
