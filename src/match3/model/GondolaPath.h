// The way of a gondola over the board's water.
#pragma once

#include <vector>

#include "match3/model/Coords.h"

namespace QFN::Match3 {

class Cell;
class Grid;

/// The positions from `start` over water to the nearest flag, both included; empty when no flag can be reached.
[[nodiscard]] std::vector<Coords> GetGondolaPath(const Cell& start, const Grid& grid);
/// The heading of a step in degrees: 0 east, 90 north, 270 south, 180 for anything else.
[[nodiscard]] int GetGondolaOrientation(Coords current, Coords next);
/// Columns and rows.
[[nodiscard]] Coords GetGondolaSize(int orientation);

}  // namespace QFN::Match3
