#pragma once

#include "core/screens/ScreenType.h"
#include "engine/runtime/Routine.h"
#include "ui/framework/views/ViewPresenter.h"
#include "world/globe/EarthScreenParams.h"
#include "world/globe/SafeMapOpener.h"

namespace QFN {

class GenericHudManager;

struct AudioContextSettings;
class Globe;
class GlobeCitiesList;
class GlobeResourceProvider;
class GlobeRotation;
class IConfig;
class IScreensManager;
class LocationManager;
class TestLineAnimator;

/// The globe screen's view, and its policy: a first tap on a city brings it into focus and a second enters it, and the
/// globe sways while it is left alone.
class EarthViewPresenter : public ScreensViewPresenter {
public:
    static void Describe(TypeBuilder<EarthViewPresenter>& type);

    void CacheResources(IResourceCache& cache) override;
    void DisposeResources() override;

    /// The controller calls these three, in this order, after each show.
    void SetupFocusNotifier(EarthLocationFocusNotifier& notifier);
    void SetupLocationUnlockLogic(std::optional<EarthScreenLocationSelectionParam> param) {
        _travel = std::move(param);
    }
    /// Also starts the intro, once the screen can be seen.
    void InitLocations(const IConfig& config);
    [[nodiscard]] bool CanPlayLocation(std::string_view uid) const;

    Signal<const std::string&> OnLocationChanged;
    Signal<> OnPlayLocation, IntroFinished;
    bool IdleGlobeRotationEnabled = true;
    bool IsIntroFinished = false;

private:
    void OnWake() override;
    void OnContextInitialization(ScopedContext& context) override;
    void OnContextInitialized(IContext& context) override;
    void OnTransitionStarted() override { _transitionIsHappening = true; }
    void OnTransitionCompleted() override { _transitionIsHappening = false; }
    void OnShow() override;
    void OnHide() override;
    void Update() override;

    void CreateGlobe();
    void Focus(const std::string& uid);
    void OnScreenChanged(ScreenType screen);
    void ShowIntro();
    void OnIntroFinished();
    void LocationUnlock(const EarthScreenLocationSelectionParam& travel);
    void ClearTravelLine();
    void OnRotate(float deltaYaw, float deltaPitch, float inertia);
    void OnEndTouching();
    bool OfferToQuit();
    void ManualLocationSelectedHandler(const std::string& uid);
    void LocationSelectedHandler(const std::string& uid);
    void LocationClickedHandler(const std::string& uid);
    /// A card's pill: its city comes to the middle and is entered at once, as the pill says.
    void CardPillClickedHandler(const std::string& uid);
    void TryPlayLocation(const std::string& uid);

    Ref<Node> _globeHolder, _localHudCanvas;
    Ref<GlobeCitiesList> _globeCitiesList;
    /// Degrees a second, and seconds since the last touch and since the globe came to rest.
    float _idleRotationSpeed = 4, _idleRotationDelay = 2, _idleRotationDelayAfterStop = 0.5f;
    /// Swings to and fro in place of spinning: so many degrees, at so many radians a second.
    bool _useStaticIdleRotation = true;
    float _idleStaticRotationAmplitude = 7, _idleStaticRotationSpeed = 0.45f;
    float _zoomInLevel = 1300;
    float _startYawSmoothTimeParis = 0.9f, _startPitchSmoothTimeParis = 0.9f;
    float _locationChangeInListDelay = 0.3f, _locationEnterTime = 0.5f;

    Service<GenericModalFactory> _genericModalFactory;
    Service<class PassportManager> _passportManager;
    Service<IScreensManager> _screensManager;
    Service<IPlayerManager> _playerManager;
    Service<LocationManager> _locationManager;
    Service<GenericHudManager> _hudManager;
    Service<GlobeResourceProvider> _resourceProvider;
    Service<class ITutorialPlaybackController> _tutorialPlayback;
    std::optional<SafeMapOpener> _safeMapOpener;
    Ref<EarthLocationFocusNotifier> _focusNotifier;

    Ref<Globe> _globeController;
    Ref<GlobeRotation> _globeRot;
    Ref<TestLineAnimator> _testLineAnimator;
    std::shared_ptr<const AudioContextSettings> _voiceovers;
    /// Owns what must end when the screen is hidden.
    std::optional<Object> _visit;

    std::string _currentlyFocusedLocation;
    std::optional<EarthScreenLocationSelectionParam> _travel;
    bool _isTouching = false, _isRotating = false, _isIdle = false, _isInIdleRotation = false;
    double _lastInputTime = 0, _idleStartTime = 0;
    float _staticIdleRotationOffset = 0;
    bool _transitionIsHappening = false, _shouldShowIntro = false;
};

}  // namespace QFN
