#pragma once

// The named actions that move the city map to a level, or open the feed of the points of interest.

#include "ui/framework/actions/ISimpleAction.h"

namespace QFN {

/// Takes "level", "speed", "shouldOpen", "highlight", "focusOnPlaceable" and "blockModalsQueueUntilFirstInput".
QFN_ACTION(FocusOnLevelAction);
/// Takes "level", "speed" and "highlight", and stays in the current city.
QFN_ACTION(ScrollToLevelAction);
/// Takes "level", which here is a stage, and "shouldOpen".
QFN_ACTION(FocusOnLastUnlockedLevelAction);
/// Takes "location" and "entity".
QFN_INSTANT_ACTION(OpenWanderfeed);
QFN_INSTANT_ACTION(OpenLatestWanderfeed);

}  // namespace QFN
