// Deals the colours of the shuffleable tiles out again over the same cells.
#pragma once

#include "match3/actions/IRootSimulationHandler.h"
#include "match3/model/Grid.h"
#include "match3/model/TileKindCounts.h"

namespace QFN::Match3 {

/// The colours of the tiles that a shuffle may move.
[[nodiscard]] TileKindCounts GroupTileKindsCount(const Grid& grid);

/// Moves the tiles so that the board has a move and no match, and logs that after everything else. False when 101
/// deals fail: a stuck board then shows the last deal, while a refused booster leaves the board, the log and the
/// generator as they were.
bool Shuffle(Grid& grid, IRootSimulationHandler& handler, RandomSystem& random, bool byBooster);

}  // namespace QFN::Match3
