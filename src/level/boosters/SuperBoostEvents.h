#pragma once

#include "core/events/Events.h"
#include "match3/model/Coords.h"
#include "match3/model/RandomSystem.h"

namespace QFN {

/// The meter is full, and may be fired.
QFN_EVENT(SuperBoostReadyEvent);
/// The meter was fired: the generator's state, and the cell that gets the colour bomb.
QFN_EVENT(SuperBoostInvokedEvent, Match3::NetRandomGenerationValues, Match3::Coords);
/// From a lesson: the value that the meter is to show.
QFN_EVENT(SuperBoostProgressSetterEvent, float);

}  // namespace QFN
