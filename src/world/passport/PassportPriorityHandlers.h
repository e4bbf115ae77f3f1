// The passport's pop-ups that a screen offers by itself when the player arrives.
#pragma once

#include "ui/framework/modals/ModalPriorityFilter.h"

namespace QFN {

class IPlayerManager;
class PassportManager;

/// Opens the current city's page once it is complete and its reward waits.
class PassportLocationClaimPriorityHandler : public ModalPriorityHandlerBase {
public:
    explicit PassportLocationClaimPriorityHandler(IContext& context);

    [[nodiscard]] bool ShouldShow(ScreenType currentScreen) override;
    Routine Show() override;

private:
    Service<PassportManager> _passportManager;
    Service<IPlayerManager> _playerManager;
};

/// Opens again the city page that the player left for a point of interest.
class PassportModalCityReopen : public ModalPriorityHandlerBase {
public:
    explicit PassportModalCityReopen(IContext& context);

    [[nodiscard]] bool ShouldShow(ScreenType currentScreen) override;
    Routine Show() override;

private:
    Service<PassportManager> _passportManager;
};

}  // namespace QFN
