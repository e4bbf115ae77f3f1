// Where a tile may go from a cell: down, down to either side, or through a teleport. Whether the way is free of other
// loose tiles is decided when it moves. The board's multi-cell links must be up to date.
#pragma once

#include "match3/model/Grid.h"

namespace QFN::Match3 {

QFN_ENUM(PathState, int, Blocked, Normal, Teleport);

struct Path {
    PathState State = PathState::Blocked;
    /// Of S, SE and SW.
    CardinalDirections Directions = CardinalDirections::None;

    [[nodiscard]] std::string ToString() const;
};

namespace RoutingCellSystem {

[[nodiscard]] Path RouteCell(const Grid& grid, const Cell& cell);
/// A hole, a cracked cell or one under a multi-cell piece.
[[nodiscard]] inline bool IsCellHardBlocked(const Cell* cell) {
    return !cell || cell->Is(CellState::NotAcceptingTiles) || cell->HasMultiSizeCellReference();
}
/// Holds a tile that never falls.
[[nodiscard]] inline bool IsCellSoftBlocked(const Cell& cell) { return cell.HasTileState(TileState::ZeroGravity); }
[[nodiscard]] bool SouthDirBlocked(const Grid& grid, const Cell& cell);
/// The same, with the cell where the fall straight down ends already found (null when there is none). Here, where
/// every straight step of the fall asks it.
[[nodiscard]] inline bool SouthDirBlocked(const Cell& cell, const Cell* below) {
    if (cell.HasMultiSizeCellReference() || cell.HasAnyWall(CardinalDirections::S)) return true;
    return IsCellHardBlocked(below) || IsCellSoftBlocked(*below) || below->HasAnyWall(CardinalDirections::N);
}
[[nodiscard]] bool DiagDirBlocked(const Grid& grid, const Cell& cell, CardinalDirections direction);
/// Adds every position that a tile starting in `cell` could fall through. The walk ends at positions already there.
void CollectCoordsInCellPath(const Grid& grid, const Cell& cell, BoardMask& affectedCoords);

}  // namespace RoutingCellSystem
}  // namespace QFN::Match3
