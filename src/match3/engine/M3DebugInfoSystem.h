// Checks for a board that should be at rest, for whoever hunts a fault in the rules.
#pragma once

#include <stdexcept>

#include "match3/model/Grid.h"

namespace QFN::Match3 {

class TileFallNotFinishedException : public std::runtime_error {
    using runtime_error::runtime_error;
};

namespace M3DebugInfoSystem {

/// Throws `TileFallNotFinishedException` for the first loose tile that hangs above a free cell.
void FindStuckColumns(Grid& grid);
/// Throws for the first tile without a colour.
void DebugFindUndefinedTilesCheck(const Grid& grid);

}  // namespace M3DebugInfoSystem
}  // namespace QFN::Match3
