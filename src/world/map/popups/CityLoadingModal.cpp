/*
 * Shows how far a city's download has come and lets the player in once it is complete. The
 * presenter polls the bundle manager, eases the bar towards the last value it got, and raises
 * FinishedEvent at 100 percent. The controller keeps that as a flag, and when the pop-up has
 * hidden with the flag set, it runs the callback given to Setup. The close button and a failed
 * load clear the flag and the callback first, so neither leads into the city.
 */
#include "world/map/popups/CityLoadingModal.h"

#include "account/player/IPlayerManager.h"
#include "account/player/Player.h"
#include "assets/bundles/LocationBundleManager.h"
#include "base/Random.h"
#include "core/context/IContext.h"
#include "core/events/IEventDispatcher.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "net/NetworkStatusManager.h"
#include "ui/framework/actions/GenericModalFactory.h"
#include "ui/localization/LocalizedTextPro.h"
#include "ui/widgets/progress/ProgressBar.h"
#include "world/cities/LocationManager.h"
#include "world/globe/SafeMapOpener.h"

namespace QFN {

void CityLoadingModalViewPresenter::Describe(TypeBuilder<CityLoadingModalViewPresenter>& type) {
    type.Extends<ViewPresenter>();
    QFN_MEMBERS(_goButton, _laterButton, _progressBar, _progressText, _headerText, _descriptionText, _buttonText,
                _progressUpdateRate, _minAnimTime, _maxAnimTime);
}

void CityLoadingModalViewPresenter::OnContextInitialized(IContext& context) {
    context.Inject(_locationBundleManager, _locationManager);
    _goButton->onClick.Clear();
    _goButton->onClick.Add(this, [this] { GoButtonClicked(); });
    _laterButton->onClick.Clear();
    // Both buttons raise the same event and so close the pop-up the same way. What follows depends
    // on the controller's finished flag, not on the button.
    _laterButton->onClick.Add(this, [this] { GoButtonClicked(); });
}

void CityLoadingModalViewPresenter::Setup(const std::string& locationUid) {
    // Set before SetProgress, which asks about this city when it is already complete. In that case
    // FinishedEvent is raised from within this call.
    _locationUid = locationUid;
    _animTimer = Random::Range(_minAnimTime, _maxAnimTime);
    SetProgress(_locationBundleManager->GetLocationLoadingProgress(locationUid));
}

void CityLoadingModalViewPresenter::Update() {
    if (_locationUid.empty()) return;
    // Polling ends once the target reaches 1. Each poll before that starts the easing time over.
    if (_targetProgressValue < 1) {
        _progressUpdateTimer += Time::Delta();
        if (_progressUpdateTimer > _progressUpdateRate) {
            _progressUpdateTimer = 0;
            _moveTimer = 0;
            _targetProgressValue = _locationBundleManager->GetLocationLoadingProgress(_locationUid);
        }
    }
    const float current = _progressBar->GetProgress();
    // The bar does not move backwards: a target at or below what it shows is passed over.
    if (_targetProgressValue <= 0 || current >= _targetProgressValue) return;
    _moveTimer += Time::Delta();
    const float t = std::clamp(_moveTimer / _animTimer, 0.0f, 1.0f);
    // Each frame moves on from where the bar stands, not from where the easing began. From 0.2
    // towards 0.6, t = 0.5 gives 0.4, and t = 0.75 in a following frame gives 0.55. With the
    // target at 1 no poll resets the timer, so t gets to 1 and the bar fills up.
    SetProgress(current + (std::clamp(_targetProgressValue, 0.0f, 1.0f) - current) * t);
}

void CityLoadingModalViewPresenter::SetProgress(float progress) {
    progress = std::clamp(progress, 0.0f, 1.0f);
    _progressBar->SetProgress(progress);
    // The cast cuts off the fraction, so 0.999 shows as 99% and does not yet count as finished.
    const int percent = std::clamp(static_cast<int>(progress * 100), 0, 100);
    // Besides sparing the texts, this keeps FinishedEvent from being raised again while the bar
    // stays at 100.
    if (percent == _lastSetPercentProgress) return;
    _progressText->SetText(fmt::format("{}%", percent));
    _lastSetPercentProgress = percent;
    _laterButton->GetNode().SetActive(percent < 100);
    _goButton->GetNode().SetActive(percent >= 100);
    if (percent < 100) return SetTexts(ProcessingHeaderTextLoc, ProcessingDescriptionTextLoc, ProcessingButtonTextLoc);
    const bool preview = _locationManager && _locationManager->IsLocationAvailableForPreview(_locationUid);
    SetTexts(preview ? PreviewHeaderTextLoc : FinishedHeaderTextLoc, FinishedDescriptionTextLoc, FinishedButtonTextLoc);
    FinishedEvent();
}

void CityLoadingModalViewPresenter::SetTexts(std::string_view header, std::string_view description,
                                             std::string_view button) {
    _headerText->SetTextId(header);
    _descriptionText->SetTextId(description);
    _buttonText->SetTextId(button);
}

void CityLoadingModalViewPresenter::OnHide() {
    _locationUid.clear();
    // No real percentage equals -1, so the first SetProgress of the next showing sets the texts
    // and buttons even if the number is the same as before.
    _lastSetPercentProgress = -1;
    _progressUpdateTimer = 0;
    _targetProgressValue = -1;
    _moveTimer = 0;
}

void CityLoadingModalController::Setup(std::string locationUid, std::function<void()> closeInFinishedStateCallback) {
    _locationUid = std::move(locationUid);
    _closeInFinishedStateCallback = std::move(closeInFinishedStateCallback);
    DoWhenReady([this, uid = _locationUid] { View->Setup(uid); });
}

void CityLoadingModalController::OnInitializeByContext(IContext& context) {
    context.Inject(_playerManager, _networkStatusObserver, _eventDispatcher, _genericModalFactory);
}

// For as long as the view lasts: a city that is ready at once finishes before the pop-up shows.
void CityLoadingModalController::OnSetView() {
    View->GoButtonClicked.Add(this, [this] { HideModal(); });
    View->FinishedEvent.Add(this, [this] { _isInFinishedState = true; });
}

void CityLoadingModalController::OnShow() {
    // Both listeners below are tied to this object, which OnHide lets go.
    _subscriptions = std::make_shared<Object>();
    _networkStatusObserver->ConnectionStatusChanged.Add(_subscriptions, [this] {
        if (!_networkStatusObserver->IsNetworkReachable()) LoadFailed();
    });
    _eventDispatcher->AddListener<LocationLoadFailed>(_subscriptions, [this](const LocationLoadFailed& event) {
        // Other cities may be loading too; their failures do not concern this pop-up.
        if (event.LocationUid == _locationUid) LoadFailed();
    });
}

void CityLoadingModalController::OnHide() {
    _playerManager->Player().MarkAsVisited(ModalsType::CityLoading);
    _subscriptions = nullptr;
}

void CityLoadingModalController::OnPostHide() {
    // Flag and callback are taken out before the callback runs, so it runs once, and a new Setup
    // made from inside it is not wiped afterwards.
    if (!std::exchange(_isInFinishedState, false)) return;
    if (const auto enter = std::exchange(_closeInFinishedStateCallback, nullptr)) enter();
}

void CityLoadingModalController::OnCloseButton() {
    // Cleared before the base class closes the pop-up, because OnPostHide would otherwise enter a
    // finished city.
    _isInFinishedState = false;
    _closeInFinishedStateCallback = nullptr;
    IModalsController::OnCloseButton();
}

void CityLoadingModalController::LoadFailed() {
    // Has to precede HideModal for the same reason as in OnCloseButton. The city's uid is kept,
    // since the event at the end still needs it.
    _isInFinishedState = false;
    _closeInFinishedStateCallback = nullptr;
    HideModal();
    _genericModalFactory->ShowNoConnectionModal();
    _eventDispatcher->TriggerEvent(FailedToLoadLocationBecauseOfNoConnection{.LocationUid = _locationUid});
}

}  // namespace QFN
