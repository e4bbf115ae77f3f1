// How the wallet, the top bar and the HUD cut a level's rewards short on a map, which the maps' screens implement.
#pragma once

#include <functional>

#include "core/events/Events.h"

namespace QFN {

/// Whatever is showing a level's rewards cuts that short, and then calls the action.
struct LevelRewardInterruptionEvent : IEvent {
    std::function<void()> InterruptAction;
};

/// The controller of any screen with a map of levels.
class IMapScreenController {
public:
    virtual ~IMapScreenController() = default;
    /// Runs the action once the last level's rewards are out of the way, or not at all if something must be seen first.
    virtual void InterruptLevelRewarding(std::function<void()> interruptAction) = 0;
};

}  // namespace QFN
