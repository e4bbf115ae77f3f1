/*
 * Chooses by the current controller: a map controller receives the action bound to its owner,
 * while any other controller, or none, means running it immediately.
 */
#include "hud/RewardInterruption.h"

#include "core/screens/IScreensManager.h"
#include "economy/ui/LevelRewardInterruption.h"
#include "ui/framework/screens/BaseScreensController.h"

namespace QFN {

void RunAfterLevelReward(const IScreensManager& screens, Owner owner, std::function<void()> action) {
    if (auto* map = dynamic_cast<IMapScreenController*>(screens.GetCurrentController()))
        return map->InterruptLevelRewarding(Bind(std::move(owner), std::move(action)));
    action();
}

}  // namespace QFN
