/*
 * Draws boards as text for the debug log. Each function hands `Grid::Draw` a callback that turns
 * one cell, or null where the board has none, into a short piece of text, so a change of layout
 * belongs in the callbacks. The routes picture asks `RoutingCellSystem` about each cell anew and
 * keeps nothing.
 */
#include "match3/engine/GridConsole.h"

#include "log/BDebug.h"
#include "match3/engine/RoutingCellSystem.h"
#include "match3/model/M3Debug.h"

namespace QFN::Match3 {

std::string CreateStringGrid(const Grid& grid, std::optional<BoardMask> cellsToHighligth) {
    // The count of spawned tiles sets the width, so that cells line up: with 137 spawned, an empty
    // cell reads `[000]`.
    const std::size_t digits = std::to_string(grid.TilesSpawnedCount).size();
    const std::string empty = "[" + std::string(digits, '0') + "]";
    return grid.Draw([&](const Cell* cell) {
        if (!cell) return M3Debug::Paint(empty, "black");
        if (!cell->Tile) return empty;
        return cell->Tile->ToColorString(int(digits), !cellsToHighligth || cellsToHighligth->Contains(cell->Coords));
    });
}

std::string ToConsole(const Grid& grid) { return M3Debug::Disabled ? "" : CreateStringGrid(grid); }

std::string ToConsole(const Grid& grid, std::span<const Match> matches) {
    return M3Debug::Disabled || matches.empty() ? "" : CreateStringGrid(grid, ToSortedCoordsSet(matches));
}

std::string RoutesToConsole(const Grid& grid) {
    if (M3Debug::Disabled) return "";
    return grid.Draw([&grid](const Cell* cell) {
        if (!cell) return M3Debug::Paint("[   ]", "black") + "\t";
        const Path path = RoutingCellSystem::RouteCell(grid, *cell);
        if (path.State == PathState::Blocked) return M3Debug::Paint("[ X ]", "Yellow") + "\t";
        const auto arrow = [&path](CardinalDirections way, const char* sign) {
            // A closed way leaves a blank, which keeps the width: a tile that can only fall
            // straight down shows `[ ↓ ]`.
            return HasAny(path.Directions, way) ? sign : " ";
        };
        const std::string arrows = fmt::format("[{}{}{}]", arrow(CardinalDirections::SW, "↙"),
                                               arrow(CardinalDirections::S, "↓"), arrow(CardinalDirections::SE, "↘"));
        return M3Debug::Paint(arrows, path.State == PathState::Normal ? "Green" : "Blue") + "\t";
    });
}

void DebugPrintAllTileKindsInCells(const Grid& grid) {
    const std::string colors = grid.Draw([](const Cell* cell) {
        // An underscore stands both for a missing cell and for a cell without a tile.
        return fmt::format("[{}] ", cell && cell->Tile ? QFN::ToString(cell->Tile->Kind)[0] : '_');
    });
    BDebug::Log(LogCat::Match3, "Grid<{}> colors:\n{}", grid.GridUniqueId.Value(), colors);
}

}  // namespace QFN::Match3
