/*
 * Init subscribes to screen changes and DeInit unsubscribes; in between, an arrival on the map
 * asks the location manager for an unclaimed city and raises the count.
 */
#include "world/cities/CityExploredNotifier.h"

#include "core/context/IContext.h"
#include "core/screens/IScreensManager.h"
#include "world/cities/LocationManager.h"

namespace QFN {

void CityExploredNotifier::Init(IContext& context) {
    context.Inject(_locationManager, _screensManager);
    // Removing first keeps a repeated Init from subscribing the handler twice.
    _screensManager->OnScreenChanged.Remove(this, &CityExploredNotifier::OnScreenChanged);
    _screensManager->OnScreenChanged.Add(this, &CityExploredNotifier::OnScreenChanged);
}

void CityExploredNotifier::DeInit() {
    if (_screensManager) _screensManager->OnScreenChanged.Remove(this, &CityExploredNotifier::OnScreenChanged);
}

void CityExploredNotifier::OnScreenChanged(ScreenType screenType, IScreensController*, ViewPresenter*) {
    if (screenType != ScreenType::MapScreen || !_locationManager) return;
    if (!_locationManager->GetFirstUnclaimedLocation()) return;
    // Without the reset, a second arrival would count up to 2.
    ResetNotifier();
    IncrementNotifier();
}

}  // namespace QFN
