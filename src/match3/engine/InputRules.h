#pragma once

#include "match3/actions/PlayerInput.h"

namespace QFN::Match3 {

struct SimulationContext;

/// Makes the input's own change to the board, and queues its first hits; the sub-steps do the rest.
/// False, with nothing changed, when the input is refused.
[[nodiscard]] bool ApplyInput(SimulationContext& context, const IPlayerInput& input);

}  // namespace QFN::Match3
