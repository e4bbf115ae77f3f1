/*
 * Decides which ways a tile can leave a cell, and walks those ways to gather the positions it
 * could reach. RouteCell combines the south and diagonal tests into one Path, and
 * CollectCoordsInCellPath calls it again at each position it reaches. Nothing is stored between
 * calls: the answers come from the grid as it stands.
 */
#include "match3/engine/RoutingCellSystem.h"

#include "match3/model/DirectionSteps.h"

namespace QFN::Match3 {

using enum CardinalDirections;

std::string Path::ToString() const { return fmt::format("{} {}", State, Directions); }

namespace RoutingCellSystem {

// The hard test must run first: it catches null, which the soft test would dereference.
static bool IsBlocked(const Cell* cell) { return IsCellHardBlocked(cell) || IsCellSoftBlocked(*cell); }

static const Cell* TeleportExit(const Grid& grid, const Cell& cell) {
    return cell.Teleport ? grid.GetCell(cell.Teleport->EndCoords) : nullptr;
}

bool SouthDirBlocked(const Grid& grid, const Cell& cell) {
    return cell.HasMultiSizeCellReference() || cell.HasAnyWall(S) ||
           SouthDirBlocked(cell, grid.GetCell(GoSouthDirectionExtruded(cell.Coords, grid).Target));
}

bool DiagDirBlocked(const Grid& grid, const Cell& cell, CardinalDirections direction) {
    const Coords step = StepOf(direction);
    const Cell* target = grid.GetCell(cell.Coords + step);
    if (cell.HasMultiSizeCellReference() || IsBlocked(target)) return true;
    if (target->IsAnyOf(CellState::TeleportEnd | CellState::Spawner)) return true;

    const Coords below = cell.Coords + Coords{0, step.Y};
    const Coords beside = cell.Coords + Coords{step.X, 0};
    // A wall between two of these four cells belongs to one of them; most boards have none near.
    const auto walled = [](const Cell* corner) {
        return corner && corner->IsAnyOf(CellState::Wall | CellState::InvisibleWall | CellState::DestructibleWall);
    };
    // With no wall near, both ways round the corner are open, so this returns early with the
    // answer the code below would give.
    if (!walled(&cell) && !walled(target) && !walled(grid.GetCell(below)) && !walled(grid.GetCell(beside)))
        return false;
    const auto isOpenVia = [&](Coords corner) {
        return !grid.HasWallBetween(cell.Coords, corner) && !grid.HasWallBetween(corner, target->Coords);
    };
    const bool viaBelow = isOpenVia(below);
    const bool viaBeside = isOpenVia(beside);
    if (viaBelow == viaBeside) return !viaBelow;
    // One way is walled, so the tile depends on the other corner, which must not be a hole,
    // cracked or under a multi-cell piece. If both ways are open, the corners are not examined.
    return IsCellHardBlocked(grid.GetCell(viaBelow ? below : beside));
}

Path RouteCell(const Grid& grid, const Cell& cell) {
    if (cell.Is(CellState::TeleportStart)) {
        // Directions stays None, so a teleport start with a blocked exit offers no fall instead.
        return {IsBlocked(TeleportExit(grid, cell)) ? PathState::Blocked : PathState::Teleport};
    }
    CardinalDirections open = SouthDirBlocked(grid, cell) ? None : S;
    for (const CardinalDirections diagonal : {SE, SW}) {
        if (!DiagDirBlocked(grid, cell, diagonal)) open |= diagonal;
    }
    return {open == None ? PathState::Blocked : PathState::Normal, open};
}

void CollectCoordsInCellPath(const Grid& grid, const Cell& cell, BoardMask& affectedCoords) {
    // Stopping at a position already in the mask also ends the recursion where teleports form a
    // loop.
    if (!affectedCoords.Add(cell.Coords)) return;
    const Path path = RouteCell(grid, cell);
    // The dereference relies on RouteCell, which opens a way only if a cell exists at its end.
    const auto follow = [&](Coords next) { CollectCoordsInCellPath(grid, *grid.GetCell(next), affectedCoords); };
    if (path.State == PathState::Teleport) follow(cell.Teleport->EndCoords);
    if (HasAny(path.Directions, S)) follow(GoSouthDirectionExtruded(cell.Coords, grid).Target);
    for (const CardinalDirections diagonal : {SE, SW}) {
        if (HasAny(path.Directions, diagonal)) follow(cell.Coords + ToXY(diagonal));
    }
}

}  // namespace RoutingCellSystem
}  // namespace QFN::Match3
