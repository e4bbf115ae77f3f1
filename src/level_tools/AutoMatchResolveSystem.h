// Takes the ready-made matches out of a board by recolouring one tile of each.
#pragma once

#include "match3/model/Match.h"

namespace QFN::Match3::AutoMatchResolveSystem {

/// True when the board then holds no match. Tiles that were recoloured in vain keep their new colours.
bool Resolve(Grid& grid, std::span<const TileKinds> usedKinds, RandomSystem& random);

}  // namespace QFN::Match3::AutoMatchResolveSystem
