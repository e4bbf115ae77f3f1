#pragma once

#include "base/Enum.h"

namespace QFN {

/// How an attempt at a level ended.
QFN_ENUM(LevelOutcome, int, Lose, Win, Exit, ExitWithoutPlaying, OutOfMoves, TickingBombExpired, ShuffleFailed);

}  // namespace QFN
