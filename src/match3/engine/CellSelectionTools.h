// A target for an effect by a fixed ranking, without the propeller's weights.
#pragma once

#include "match3/model/Grid.h"

namespace QFN::Match3::CellSelectionTools {

/// A random cell of the first kind that the board has: a blocker or a tile with any of `additionalState`, an event
/// label, a stealing hat, a plain tile. Null when it has none.
[[nodiscard]] Cell* GetClassicTargetCell(Grid& grid, TileState additionalState, RandomSystem& random);
/// A cell layer or a piece that is worth a hit.
[[nodiscard]] bool IsCellWithBlockerTile(const Grid& grid, const Cell& cell);

}  // namespace QFN::Match3::CellSelectionTools
