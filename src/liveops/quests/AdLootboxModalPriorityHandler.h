// The leaf of the arrival trees that offers the ad reward box, from the second visit of a screen on.
#pragma once

#include "ui/framework/modals/ModalPriorityFilter.h"

namespace QFN {

class AdLootboxManager;

class AdLootboxModalPriorityHandler : public ModalPriorityHandlerBase {
public:
    explicit AdLootboxModalPriorityHandler(IContext& context);
    [[nodiscard]] bool ShouldShow(ScreenType currentScreen) override;
    Routine Show() override;

private:
    Service<AdLootboxManager> _adlootboxManager;
};

}  // namespace QFN
