/*
 * Picks the pop-up's layout from the lock state at the moment it shows, and carries out what its
 * button asks for. Setup has to hand over the place before OnShow, which without one leaves the
 * view untouched.
 */
#include "world/poi/map/MapPoiPopupController.h"

#include "core/audio/AudioProxy.h"
#include "core/events/IEventDispatcher.h"
#include "net/NetworkStatusManager.h"
#include "ui/framework/actions/GenericModalFactory.h"
#include "ui/framework/screens/IScreensBuilder.h"
#include "world/map/screen/MapFlow.h"
#include "world/poi/PoiParameterStack.h"
#include "world/poi/map/EntityStatusModalViewPresenter.h"

namespace QFN {

void MapPoiPopupController::OnInitializeByContext(IContext& context) {
    context.Inject(_poiParameterStack, _eventDispatcher, _networkStatusObserver, _genericModalFactory);
}

void MapPoiPopupController::Setup(POIEntityPtr poiEntity, bool) { _poiEntity = std::move(poiEntity); }

void MapPoiPopupController::OnShow() {
    if (!_poiEntity) return;
    if (_poiEntity->LockState() != POIEntityLockState::Locked) {
        View->SetupFinished(*_poiEntity, [this] { GoToPOI(); }, !_poiEntity->IsVisited());
    } else {
        View->SetupLocked(*_poiEntity, [this] { ContinueLevelFlow(); });
    }
}

void MapPoiPopupController::GoToPOI() {
    // Closes first, so the pop-up is gone in both outcomes: the place's screen or the
    // no-connection message.
    HideModal();
    AudioProxy::PlaySound("GenericButtonTap");
    if (!_networkStatusObserver->IsNetworkReachable()) {
        _genericModalFactory->ShowNoConnectionModal();
        return;
    }
    POIScreenParameter parameter;
    parameter.SetEntity(_poiEntity->Uid());
    // Pushed before the screen is asked for, so the place is on the stack by the time the screen
    // opens.
    _poiParameterStack->PushTransition(parameter);
    ScreensBuilder->ShowScreen(ScreenType::POIScreen);
}

void MapPoiPopupController::ContinueLevelFlow() {
    _eventDispatcher->TriggerEvent(LevelFlowRequestedEvent(false));
    HideModal();
}

}  // namespace QFN
