// The leaf of the arrival trees that opens the foremost race once a session.
#pragma once

#include "ui/framework/modals/ModalPriorityFilter.h"

namespace QFN {

class IRaceEventManager;

class RaceEventModalPriorityHandler : public ModalPriorityHandlerBase {
public:
    explicit RaceEventModalPriorityHandler(IContext& context);
    [[nodiscard]] bool ShouldShow(ScreenType currentScreen) override;
    Routine Show() override;
    /// The foremost race wants to show itself; a race that answers yes counts as shown for the session.
    [[nodiscard]] bool ShouldAutoShow() const;

private:
    Service<IRaceEventManager> _raceGameEventManager;
};

}  // namespace QFN
