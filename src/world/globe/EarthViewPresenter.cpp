/*
 * Carries a visit to the globe from show to hide. The globe is created on the first show and kept,
 * while the timers, routines and listeners that belong to one visit hang on _visit and end with
 * it. Taps that pick a city meet in LocationSelectedHandler, which moves the focus, the list and
 * the globe together; those that enter one meet in TryPlayLocation, which asks for the map. The
 * intro starts once the cities are placed and no transition is running, and its end either plays
 * the requested flight or settles on the focused city. Until then Update does nothing.
 */
#include "world/globe/EarthViewPresenter.h"

#include "account/player/IPlayerManager.h"
#include "core/analytics/Analytics.h"
#include "core/analytics/AnalyticsEvents.h"
#include "core/analytics/DauInteractions.h"
#include "core/audio/AudioProxy.h"
#include "core/context/ScopedContext.h"
#include "core/screens/IScreensManager.h"
#include "engine/input/Gestures.h"
#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "hud/GenericHudManager.h"
#include "log/BDebug.h"
#include "ui/framework/ITutorialPlaybackController.h"
#include "ui/framework/actions/BackKeyRouter.h"
#include "ui/framework/actions/GenericModalFactory.h"
#include "ui/widgets/effects/MotionWidgets.h"
#include "ui/widgets/orientation/OrientationTracker.h"
#include "world/ModalPriorityFilters.h"
#include "world/cities/LocationManager.h"
#include "world/globe/Globe.h"
#include "world/globe/GlobeCitiesList.h"
#include "world/globe/GlobeInput.h"
#include "world/globe/GlobeResourceProvider.h"
#include "world/globe/GlobeRotation.h"
#include "world/passport/PassportManager.h"

namespace QFN {

void EarthViewPresenter::Describe(TypeBuilder<EarthViewPresenter>& type) {
    type.Extends<ViewPresenter>();
    QFN_MEMBERS(_globeHolder, _localHudCanvas, _globeCitiesList, IdleGlobeRotationEnabled, _idleRotationSpeed,
                _idleRotationDelay, _idleRotationDelayAfterStop, _useStaticIdleRotation, _idleStaticRotationAmplitude,
                _idleStaticRotationSpeed, _zoomInLevel, _startYawSmoothTimeParis, _startPitchSmoothTimeParis,
                _locationChangeInListDelay, _locationEnterTime);
    // Covers more than this class uses itself: the controller plays "Main", and Globe makes its
    // marks from "LocationMark".
    type.NeedsSounds({"GlobeSpin", "GlobeFlight", "Main"});
    type.NeedsTemplates({"Globe", "LocationMark"});
}

void EarthViewPresenter::OnWake() {
    _globeCitiesList->LocationSelected.Add(this, &EarthViewPresenter::LocationSelectedHandler);
    _globeCitiesList->LocationClicked.Add(this, &EarthViewPresenter::LocationClickedHandler);
    _globeCitiesList->LocationPlayClicked.Add(this, &EarthViewPresenter::CardPillClickedHandler);
}

void EarthViewPresenter::OnContextInitialization(ScopedContext& context) {
    // These have to be in the context before OnContextInitialized injects the provider and OnShow
    // resolves the filter.
    context.Add<GlobeModalPriorityFilter>();
    context.Add<GlobeResourceProvider>();
}

void EarthViewPresenter::OnContextInitialized(IContext& context) {
    context.Inject(_genericModalFactory, _screensManager, _playerManager, _locationManager, _resourceProvider);
    // The HUD, the passport and the tutorial playback may be absent, so each use of them checks
    // for null first.
    _hudManager = context.TryResolve<GenericHudManager>();
    _passportManager = context.Link<PassportManager>();
    _tutorialPlayback = context.TryResolve<ITutorialPlaybackController>();
    _safeMapOpener.emplace(context);
    _globeCitiesList->Init(context);
}

void EarthViewPresenter::CacheResources(IResourceCache& cache) {
    if (!_resourceProvider) return BDebug::LogError(LogCat::City, "CacheResources Context missing");
    _resourceProvider->CacheResources(cache);
}

void EarthViewPresenter::DisposeResources() {
    if (!_resourceProvider) return BDebug::LogError(LogCat::City, "DisposeResources Context missing");
    _resourceProvider->DisposeResources();
}

// Runs once, on the first show. These handlers are tied to the presenter and not to the visit, so
// they stay connected while the screen is hidden; that is why OnIntroFinished has to check _visit.
void EarthViewPresenter::CreateGlobe() {
    Node& globe = _resourceProvider->GetPreloaded<Template>("Globe")->Instantiate(_globeHolder);
    _globeController = &globe.Require<Globe>();
    _globeController->onSelectLocation.Add(this, &EarthViewPresenter::ManualLocationSelectedHandler);
    _globeController->onIntroFinished.Add(this, &EarthViewPresenter::OnIntroFinished);
    _testLineAnimator = globe.GetInChildren<TestLineAnimator>(true);

    _globeRot = &globe.Require<GlobeRotation>();
    _globeRot->onEndIdle.Add(this, [this] { _isIdle = false; });
    _globeRot->onBeginIdle.Add(this, [this] {
        _isIdle = true;
        // Update measures the pause after a stop from here.
        _idleStartTime = Time::Real();
    });

    auto& input = globe.Require<GlobeInput>();
    input.SetOrientationTracker(Context->TryResolve<IOrientationTracker>());
    input.onSelectLocation.Add(this, &EarthViewPresenter::ManualLocationSelectedHandler);
    input.onZoom.Add(_globeRot.Get(), &GlobeRotation::AddZoom);
    input.onEndZoom.Add(_globeRot.Get(), &GlobeRotation::RestoreZoom);
    input.onRotate.Add(this, &EarthViewPresenter::OnRotate);
    input.onBeginTouching.Add(this, [this] { _isTouching = true; });
    input.onEndTouching.Add(this, &EarthViewPresenter::OnEndTouching);
}

void EarthViewPresenter::OnShow() {
    const Owner visit = _visit.emplace();
    System<Gestures>().uiCompatibility = true;
    _transitionIsHappening = _isTouching = _isRotating = _isIdle = IsIntroFinished = false;
    // Comes before the globe's Init and the list's refresh, and before the controller connects the
    // notifier, which then receives this city.
    Focus(_playerManager->CurrentLocationUid());

    if (!_globeController) CreateGlobe();
    // The globe keeps this getter and calls it when the intro animation ends, so it reads the
    // focus of that moment and checks that the presenter still exists.
    _globeController->Init(*Context, [self = Ref<EarthViewPresenter>(this)] {
        return self ? self->_currentlyFocusedLocation : std::string();
    });
    // The arrival callback that clears the line is bound to the visit, so a flight cut short by a
    // hide leaves its line for the next show to remove.
    ClearTravelLine();
    _screensManager->OnScreenChanged.Add(visit, [this](ScreenType screen, auto*, auto*) { OnScreenChanged(screen); });
    // Asked after the pop-ups and the lessons: a press that closes one does not also ask to quit.
    System<BackKeyRouter>().Add(BackKeyStage::QuitPrompt, visit, [this] { return OfferToQuit(); });

    _voiceovers = _resourceProvider->GetPreloaded<AudioContextSettings>(GlobeResourceProvider::VoiceoverContext);
    AudioProxy::AddContext(_voiceovers.get());
    CallAfter(visit, 1, [] { AudioProxy::PlayRandomSound("Globe_VO_Opening_"); });
    QFN::StartRoutine(visit, Context->Resolve<GlobeModalPriorityFilter>().ShowRequiredModals());

    _localHudCanvas->SetActive(!_hudManager || !_hudManager->IsLocked());
    _globeCitiesList->RefreshLocations();
    _globeCitiesList->InitLocationItems();
}

void EarthViewPresenter::OnHide() {
    // A hide without a show, or a second one in a row, has nothing to undo.
    if (!_visit) return;
    _visit.reset();
    _shouldShowIntro = false;
    if (_hudManager) _hudManager->TryToHide(false);
    // The exchanged pointer lives until the end of this statement, so the settings still exist
    // while their context is being removed.
    AudioProxy::RemoveContext(std::exchange(_voiceovers, nullptr).get());
    Focus("");
    if (!IsAlive()) return;
    _localHudCanvas->SetActive(false);
    _globeCitiesList->OnHide();
}

void EarthViewPresenter::SetupFocusNotifier(EarthLocationFocusNotifier& notifier) {
    _focusNotifier = &notifier;
    notifier.SetFocusedLocation(_currentlyFocusedLocation);
    // Reads the focus when the HUD calls it, not the city that was in focus at setup.
    notifier.SetEnterToFocusedCityCallback(Bind(this, [this] { TryPlayLocation(_currentlyFocusedLocation); }));
}

void EarthViewPresenter::Focus(const std::string& uid) {
    _currentlyFocusedLocation = uid;
    if (_focusNotifier) _focusNotifier->SetFocusedLocation(uid);
}

void EarthViewPresenter::InitLocations(const IConfig& config) {
    _globeController->InitLocations(CitiesInOrder(config));
    _globeCitiesList->SelectLocation(_currentlyFocusedLocation);
    _shouldShowIntro = true;
    // During a transition the intro waits for OnScreenChanged, which finds _shouldShowIntro still
    // set.
    if (!_screensManager->IsTransitionInProgress()) ShowIntro();
}

void EarthViewPresenter::OnScreenChanged(ScreenType screen) {
    if (screen != ScreenType::MainScreen) return;
    _shouldShowIntro ? ShowIntro() : _globeRot->RestoreZoom();  // The latter when the map could not be opened.
}

void EarthViewPresenter::ShowIntro() {
    // Cleared first, so a later return to the main screen only restores the zoom and does not play
    // the intro again.
    _shouldShowIntro = false;
    _globeController->PlayIntro(_playerManager->CurrentLocationUid());
    _globeController->GoToLocation(_currentlyFocusedLocation);
}

void EarthViewPresenter::OnIntroFinished() {
    if (!_visit) return;  // The player left during the intro's last turn.
    if (_travel) {
        LocationUnlock(*_travel);
    } else {
        _globeController->GoToLocationWithSpeed(_currentlyFocusedLocation, _startYawSmoothTimeParis,
                                                _startPitchSmoothTimeParis);
    }
    // Both idle clocks start afresh, so the globe holds still for the full delay after the intro,
    // however long ago the last touch was.
    _idleStartTime = _lastInputTime = Time::Real();
    IntroFinished();
    IsIntroFinished = true;
}

void EarthViewPresenter::LocationUnlock(const EarthScreenLocationSelectionParam& travel) {
    // A copy, because the callbacks below run later and must not depend on _travel staying as it
    // is.
    const std::string to = travel.NewLocationUid;
    Focus(to);
    _playerManager->SetCurrentLocation(to);
    // Reads the focus when the delay ends, so if the player picks another city in the meantime,
    // the list goes to that one and not back to the flight's end.
    CallAfter(*_visit, _locationChangeInListDelay,
              [this] { _globeCitiesList->SelectLocation(_currentlyFocusedLocation); });

    const auto arrive = Bind(*_visit, [this, to] {
        ClearTravelLine();
        _globeController->HighlightLocationMark(to);
    });
    Node* start = _globeController->GetMarkerByLocationUid(travel.CurrentLocationUid);
    Node* end = _globeController->GetMarkerByLocationUid(to);
    // No line can be drawn when either city lacks a mark, nor when both are the same; the new city
    // is then highlighted at once instead of on arrival.
    if (start && end && start != end) {
        AudioProxy::PlaySound("GlobeFlight");
        _testLineAnimator->SetActive(true);
        _testLineAnimator->GenerateLine(*start, *end, arrive);
    } else {
        _globeController->HighlightLocationMark(to);
    }
    _globeController->GoToLocationWithSpeed(to, _startYawSmoothTimeParis, _startPitchSmoothTimeParis);
    // Counted from the start of the flight and not from its arrival: with the defaults the list
    // moves after 0.3 seconds and the map is requested after 0.5, even if the line is still being
    // drawn.
    if (travel.EnterLocation) CallAfter(*_visit, _locationEnterTime, [this, to] { TryPlayLocation(to); });
}

void EarthViewPresenter::ClearTravelLine() {
    _testLineAnimator->Reset();
    _testLineAnimator->SetActive(false);
}

void EarthViewPresenter::OnRotate(float deltaYaw, float deltaPitch, float inertia) {
    // The flag stays set until the touch ends, so the sound plays once for a whole drag, not at
    // each step of it.
    if (!std::exchange(_isRotating, true)) AudioProxy::PlaySound("GlobeSpin");
    _globeRot->AddRotation(deltaYaw, deltaPitch, inertia);
}

void EarthViewPresenter::OnEndTouching() {
    _isTouching = _isRotating = false;
    _lastInputTime = Time::Real();
}

// Returns whether the press was used up; false means no prompt was shown.
bool EarthViewPresenter::OfferToQuit() {
    // A lesson's bubble or spotlight would lie over the prompt: the key waits until the player has answered it.
    if (_tutorialPlayback && _tutorialPlayback->IsTutorialHoldingTheScreen()) return false;
    if (!GlobeHelper::IsIntroFinished || _transitionIsHappening) return false;
    _genericModalFactory->ShowExitAppPrompt();
    return true;
}

void EarthViewPresenter::Update() {
    if (!GlobeHelper::IsIntroFinished || !_globeRot) return;
    if (_isRotating && _hudManager) _hudManager->TemporaryHide(false);
    const double now = Time::Real();
    // Both clocks must run out. With the defaults, a globe let go at 10.0 seconds that comes to
    // rest at 11.8 may move after 12.3: the touch asks for 12.0 and the rest for 12.3.
    const bool isLeftAlone = IdleGlobeRotationEnabled && !_isTouching && now - _lastInputTime > _idleRotationDelay &&
                             _isIdle && now - _idleStartTime > _idleRotationDelayAfterStop;
    // Remembers the previous frame's answer, which tells the first frame of a sway from the later
    // ones.
    const bool wasLeftAlone = std::exchange(_isInIdleRotation, isLeftAlone);
    if (!isLeftAlone) return;
    if (!_useStaticIdleRotation) return _globeRot->AddIdleRotation(_idleRotationSpeed * Time::Delta());

    const auto swing =
        static_cast<float>(std::cos(Time::Now() * _idleStaticRotationSpeed)) * _idleStaticRotationAmplitude;
    if (!wasLeftAlone) {
        _globeRot->BeginStaticIdleRotation();
        // Makes the first step zero, so the globe does not jump. With the default amplitude, a
        // sway that begins where the cosine is 1 has a swing of 7 and an offset of -7: it starts
        // at 0 and moves between 0 and -14 degrees. At 0.45 radians a second one full swing takes
        // about 14 seconds.
        _staticIdleRotationOffset = -swing;
    }
    _globeRot->SetStaticIdleRotation(swing + _staticIdleRotationOffset);
}

bool EarthViewPresenter::CanPlayLocation(std::string_view uid) const {
    return _locationManager->IsLocationUnlocked(uid) || _locationManager->IsLocationAvailableForPreview(uid);
}

void EarthViewPresenter::ManualLocationSelectedHandler(const std::string& uid) {
    // The first tap on a city takes the first way and the second tap the other. A second tap on a
    // city that is neither unlocked nor open for preview does nothing.
    if (uid != _currentlyFocusedLocation) return LocationSelectedHandler(uid);
    if (CanPlayLocation(uid)) TryPlayLocation(uid);
}

void EarthViewPresenter::LocationSelectedHandler(const std::string& uid) {
    if (_transitionIsHappening || uid.empty() || uid == _currentlyFocusedLocation) return;
    // The focus moves first: should the list report this same city back through LocationSelected,
    // the check above ends the round.
    Focus(uid);
    _globeCitiesList->SelectLocation(uid);
    _globeController->GoToLocation(uid);
    _isIdle = false;  // Or the idle swing would take this move over before the rig has told of it.
    // A locked city can be in focus without becoming the player's current one, so the two may
    // differ.
    if (CanPlayLocation(uid)) OnLocationChanged(uid);
}

void EarthViewPresenter::LocationClickedHandler(const std::string& uid) {
    namespace Tap = DauInteractions::TapOnHud;
    Analytics::LogEvent(DauInteractionsEvent(Tap::Name, Tap::Globe, Tap::CitiesList));
    // With a passport the click opens its city tab and leaves the globe's focus alone.
    if (_passportManager) return _passportManager->ShowCityTab(uid);
    ManualLocationSelectedHandler(uid);
}

// Unlike a city's mark on the globe, whose first tap only turns the globe to it, a card's pill names what it does: a
// wide window shows the cards beside the one in the middle, and their pills enter their cities at the first tap.
void EarthViewPresenter::CardPillClickedHandler(const std::string& uid) {
    // Does nothing when the card's city is already in focus, and the pill still enters it.
    LocationSelectedHandler(uid);
    if (CanPlayLocation(uid)) TryPlayLocation(uid);
}

void EarthViewPresenter::TryPlayLocation(const std::string& uid) {
    // Does not ask whether the city can be played; callers that care do so first. The visit is
    // checked because the callback below is bound to it.
    if (_transitionIsHappening || !_visit) return;
    AudioProxy::PlaySound("GenericButtonTap");
    _safeMapOpener->OpenMapScreen(uid, Bind(*_visit, [this] {
                                      // Set only when the opener calls back, so until then the
                                      // player can still pick another city. From here on, picks
                                      // and further requests are ignored until the transition
                                      // completes or the screen is shown again.
                                      _transitionIsHappening = true;
                                      OnPlayLocation();
                                      _globeRot->ZoomIn(_zoomInLevel);
                                  }));
}

}  // namespace QFN
