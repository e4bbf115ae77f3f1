// Pictures of a board for the debug console, with its colour tags. The `ToConsole` forms are empty while `M3Debug` is
// switched off.
#pragma once

#include "match3/model/Match.h"

namespace QFN::Match3 {

/// Only the highlighted cells are coloured; without any mask, all are.
[[nodiscard]] std::string CreateStringGrid(const Grid& grid, std::optional<BoardMask> cellsToHighligth = {});
[[nodiscard]] std::string ToConsole(const Grid& grid);
[[nodiscard]] std::string ToConsole(const Grid& grid, std::span<const Match> matches);
/// The ways that a tile may take out of each cell.
[[nodiscard]] std::string RoutesToConsole(const Grid& grid);
/// Logs the first letter of every tile's colour.
void DebugPrintAllTileKindsInCells(const Grid& grid);

}  // namespace QFN::Match3
