/*
 * Runs one show of the globe screen: it hands the view the focus notifier and any requested
 * flight, lets it place the cities, and turns its signals into a change of the player's city or a
 * move to the map. A request from the view has passed the view's own opener and goes straight to
 * the map, while one from the event dispatcher goes through the opener here first.
 */
#include "world/globe/EarthScreenController.h"

#include "account/player/IPlayerManager.h"
#include "config/IConfig.h"
#include "core/audio/AudioProxy.h"
#include "core/context/IContext.h"
#include "core/events/IEventDispatcher.h"
#include "net/NetworkStatusManager.h"
#include "ui/framework/actions/GenericModalFactory.h"
#include "world/globe/LocationsPanel.h"

namespace QFN {

void EarthScreenController::OnContextInitialized() {
    Context->Inject(_playerManager, _eventDispatcher, _config, _genericModalFactory, _networkStatusObserver);
    _safeMapOpener.emplace(*Context);
}

void EarthScreenController::OnShow() {
    // Clears what an earlier show may have added, so that a handler cannot run twice.
    StopListening();
    const auto& travel = _locationUnlockParams;
    if (travel && travel->CurrentLocationUid != travel->NewLocationUid && !_networkStatusObserver->IsNetworkReachable())
        _genericModalFactory->ShowNoConnectionModal();

    View->SetupFocusNotifier(EarthLocationFocusNotifier);
    // Has to come before InitLocations, which can start the intro at once: the intro's end reads
    // the flight.
    View->SetupLocationUnlockLogic(travel);
    View->OnLocationChanged.Add(this, [this](const std::string& uid) { _playerManager->SetCurrentLocation(uid); });
    View->OnPlayLocation.Add(this, &EarthScreenController::OpenMapScreen);
    _eventDispatcher->AddListener<LocationSelectedEvent>(this, &EarthScreenController::OnLocationSelected);
    View->InitLocations(*_config);
}

void EarthScreenController::OnHide() {
    StopListening();
    // Otherwise a later show opened without params would repeat this flight.
    _locationUnlockParams.reset();
}

void EarthScreenController::OnTransitionCompleted() { AudioProxy::PlayMusic("Main"); }

void EarthScreenController::StopListening() {
    if (_eventDispatcher) _eventDispatcher->Unsubscribe(this);
    if (!View) return;
    View->OnLocationChanged.RemoveAll(this);
    View->OnPlayLocation.RemoveAll(this);
}

void EarthScreenController::OnLocationSelected() {
    _safeMapOpener->OpenMapScreen(_playerManager->CurrentLocationUid(),
                                  Bind(this, &EarthScreenController::OpenMapScreen));
}

// A request during the change is dropped, so there is no need to stop listening before the screen is hidden.
void EarthScreenController::OpenMapScreen() {
    // A show without params, or with params that carry no flow, opens the map as Manual.
    const auto flow = _locationUnlockParams ? _locationUnlockParams->MapScreenControllerFlowParam : std::nullopt;
    ScreensBuilder->ShowScreen(ScreenType::MapScreen, flow.value_or(MapScreenControllerFlowParam(FlowType::Manual)));
}

}  // namespace QFN
