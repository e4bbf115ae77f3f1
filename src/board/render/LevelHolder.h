#pragma once

#include "account/level/Level.h"

namespace QFN {

/// Where the level's services find the level being played. Owned by the level screen.
struct LevelHolder {
    /// Null between levels.
    std::shared_ptr<ILevel> level;
};

}  // namespace QFN
