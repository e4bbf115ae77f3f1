#pragma once

#include <vector>

#include "match3/model/Coords.h"

namespace QFN {

/// A lesson's hold on the board: while it names cells, the player may swap or tap only those. The game controller keeps
/// the cells and implements this; it is registered in the level's context, and a new attempt starts with no hold.
class IAllowedMoves {
public:
    virtual ~IAllowedMoves() = default;

    /// Empty lets every cell move.
    virtual void AllowOnly(std::vector<Match3::Coords> cells) = 0;
    void AllowAll() { AllowOnly({}); }
};

}  // namespace QFN
