#pragma once

#include "core/context/Service.h"
#include "core/screens/ScreenType.h"
#include "hud/Notifiers.h"

namespace QFN {

class IScreensController;
class IScreensManager;
class LocationManager;
class ViewPresenter;

/// Shows 1 on each arrival on a city map while a completed city's reward waits to be claimed. Only a reset clears it.
class CityExploredNotifier final : public BaseNotifier {
public:
    void Init(IContext& context) override;
    void DeInit() override;

private:
    void OnScreenChanged(ScreenType screenType, IScreensController* controller, ViewPresenter* view);

    Service<LocationManager> _locationManager;
    Service<IScreensManager> _screensManager;
};

}  // namespace QFN
