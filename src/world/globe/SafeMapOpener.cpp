/*
 * Opens a city's map, fetching the city's bundles first when they are not loaded. SafeMapOpener
 * makes the city current, then opens the map at once, reports a missing connection, or starts the
 * download and hands the opening action to the loading modal. CityTravel offers this to the HUD
 * and needs InitializeByContext before OpenMapScreen, which dereferences the opener created there.
 */
#include "world/globe/SafeMapOpener.h"

#include "world/globe/EarthScreenParams.h"
#include "world/map/popups/CityLoadingModal.h"

#include "account/player/IPlayerManager.h"
#include "assets/bundles/LocationBundleManager.h"
#include "core/events/IEventDispatcher.h"
#include "net/NetworkStatusManager.h"
#include "ui/framework/actions/GenericModalFactory.h"
#include "ui/framework/modals/IModalsBuilder.h"
#include "world/map/screen/MapFlow.h"

namespace QFN {

SafeMapOpener::SafeMapOpener(IContext& context) {
    context.Inject(_locationBundleManager, _genericModalFactory, _networkStatusObserver, _modalsBuilder,
                   _screensBuilder, _playerManager, _eventDispatcher);
}

void SafeMapOpener::OpenMapScreen(std::string locationUid, std::function<void()> showScreenParamedDelegate) const {
    if (locationUid == "special") {
        locationUid = _playerManager->CurrentLocationUid();
        if (locationUid.empty()) locationUid = "paris";
    }
    _playerManager->SetCurrentLocation(locationUid);

    std::function<void()> openMap = std::move(showScreenParamedDelegate);
    if (!openMap) {
        // Captures the screen builder and not this, since the loading modal may keep the action
        // beyond the opener's life.
        openMap = [screens = _screensBuilder] {
            screens->ShowScreen(ScreenType::MapScreen, MapScreenControllerFlowParam(FlowType::Manual));
        };
    }

    // Checked before the network, so a city already loaded opens offline too. Without a connection
    // the action is dropped, and the event tells listeners which city failed.
    if (_locationBundleManager->AreLocationBundlesLoaded(locationUid)) return openMap();
    if (!_networkStatusObserver->IsNetworkReachable()) {
        _genericModalFactory->ShowNoConnectionModal();
        return _eventDispatcher->TriggerEvent(FailedToLoadLocationBecauseOfNoConnection{.LocationUid = locationUid});
    }
    _locationBundleManager->TryLoadSingleLocationBundles(locationUid);
    const auto loading = _modalsBuilder->CreateModalView<CityLoadingModalController>(ModalsType::CityLoading);
    loading->Setup(locationUid, std::move(openMap));
    loading->ShowModal(ShowMode::Delayed);
}

void CityTravel::InitializeByContext(IContext& context) {
    _mapOpener.emplace(context);
    context.Inject(_screensBuilder);
}

void CityTravel::OpenMapScreen(std::string cityUid) { _mapOpener->OpenMapScreen(std::move(cityUid)); }

void CityTravel::FlyToCity(std::string fromCityUid, std::string toCityUid) {
    _screensBuilder->ShowScreen(ScreenType::MainScreen,
                                EarthScreenLocationSelectionParam(std::move(fromCityUid), std::move(toCityUid), true));
}

}  // namespace QFN
