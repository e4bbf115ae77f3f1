#pragma once

#include "core/events/IEventDispatcher.h"
#include "match3/goals/GoalState.h"

namespace QFN {

/// The goals left, on the frame after each input.
// TODO(GameController): set GoalsSystem::TurnEnded to trigger this on the next frame.
QFN_EVENT(EndTurnEvent, Match3::GoalState);

}  // namespace QFN
