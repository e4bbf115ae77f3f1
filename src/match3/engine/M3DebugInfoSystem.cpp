/*
 * Scans a resting board cell by cell and throws at the first fault, with its coordinates in the
 * message.
 */
#include "match3/engine/M3DebugInfoSystem.h"

#include "match3/engine/RoutingCellSystem.h"

namespace QFN::Match3::M3DebugInfoSystem {

// Takes a changeable grid because it refreshes the multisize caches before asking for routes. Only
// a straight fall counts: a tile that could still slide down diagonally is not reported, nor is
// one above water.
void FindStuckColumns(Grid& grid) {
    grid.RefrehsAllCellsMultisizeCaches();
    for (const Cell& cell : grid.Cells()) {
        if (cell.Tile || cell.Is(CellState::Water)) continue;
        const Cell* above = grid.GetCell(cell.Coords + ToXY(CardinalDirections::N));
        if (!above || !above->Tile || RoutingCellSystem::IsCellSoftBlocked(*above)) continue;
        if (const Path path = RoutingCellSystem::RouteCell(grid, *above);
            HasAny(path.Directions, CardinalDirections::S)) {
            throw TileFallNotFinishedException(fmt::format("ERROR: falling not finished in {} {} Busy: {}",
                                                           above->Coords.ToString(), path.ToString(), cell.IsBusy));
        }
    }
}

void DebugFindUndefinedTilesCheck(const Grid& grid) {
    for (const Cell& cell : grid.Cells()) {
        if (cell.IsTileKind(TileKinds::Undefined))
            throw std::runtime_error("Undefined tile found in " + cell.Coords.ToString());
    }
}

}  // namespace QFN::Match3::M3DebugInfoSystem
