#pragma once

#include "core/events/IEventDispatcher.h"
#include "match3/goals/GoalState.h"

namespace QFN {

/// The goals left, on the frame after each input.
QFN_EVENT(EndTurnEvent, Match3::GoalState);

}  // namespace QFN
