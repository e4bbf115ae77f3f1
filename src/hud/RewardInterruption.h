#pragma once

#include <functional>

#include "engine/runtime/Object.h"

namespace QFN {

class IScreensManager;

/// Runs the action at once or, on a map whose level reward still plays, once that has been cut short; never after the
/// owner is gone.
void RunAfterLevelReward(const IScreensManager& screens, Owner owner, std::function<void()> action);

}  // namespace QFN
