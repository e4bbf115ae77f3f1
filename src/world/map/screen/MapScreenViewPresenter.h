#pragma once

#include "engine/animation/Tween.h"
#include "engine/runtime/Asset.h"
#include "engine/ui/Button.h"
#include "ui/framework/views/ViewPresenter.h"
#include "world/map/location/LocationController.h"
#include "world/map/screen/ClickableOverlay.h"

namespace QFN {

class FireworkController;

class ITutorialPlaybackController;

class CityObjectsResourceProvider;
class CityView;
class MapResourceProvider;
class WonderMapPresenter;
struct LevelsRevealingSettings;

/// How much of a screen of this size, in pixels, the map's column takes across: all of a narrow one, and no more than
/// three quarters of its height on a wide one.
[[nodiscard]] float MapColumnShare(Vec2 screen);

/// Everything that is drawn of a city. Unlike other screens it keeps its context for as long as the city is the same.
class MapScreenViewPresenter : public ScreensViewPresenter {
public:
    static void Describe(TypeBuilder<MapScreenViewPresenter>& type);

    void Init(IContext& previousContext) override;
    [[nodiscard]] bool IsReady() const override;
    void ReportWhyNotReady() const override;
    void ReportWhyReady() const override { _locationController->ReportWhyReady(); }
    void CacheResources(IResourceCache& cache) override;
    void DisposeResources() override;

    [[nodiscard]] LocationController& GetLocationController() const { return *_locationController; }
    [[nodiscard]] ClickableOverlay& GetClickableOverlay() const { return *_clickableOverlay; }

    void LoadLocation();
    void ApplyFocusing() { _locationController->ApplyLevelFocusing(); }

    void ShowMarkers(bool show);
    /// Not while the wonders are locked.
    void ShowWondersUI(bool show);
    void ShowWonderFirework(bool show) { _placeableFireworkHolder->SetActive(show); }
    void ShowLevelsFirework(bool show);
    void ShowHud(bool show) { _locationController->SetBlockHud(!show); }
    /// The back key, through the template's button that carries it.
    void OnBackKey();
    /// The developers' shortcut along the road, once the first level is won: taps the marker of the level after the
    /// one played last, or of its trading card.
    void OnTapPanelClicked();
    void LockScroll(bool shouldLock);

    /// A point of interest's marker was tapped, by the entity's uid.
    Signal<const std::string&> PoiMarkerClicked;

    void AllowLoadingAnimation(bool allow, bool forceHide);
    void OnBeginLoading();
    void OnEndLoading();

private:
    void OnWake() override;
    void OnContextInitialized(IContext& context) override;
    void OnShow() override;
    void OnHide() override;
    void OnTransitionStarted() override { ShowHud(true); }

    void RegisterCityContext(IContext& previousContext);
    void FitViewport();
    /// Lets the map's camera allow for the HUD's bars over the column. What it allows for only grows for a window's
    /// size, so that the bars' motions and the HUD's hiding do not move the map; what the bars open for a while, a
    /// bubble or the wallet's panel, is not allowed for.
    void FitClearBand();
    void LateUpdate() override;
    /// Once the map has come to rest where it brought itself, not where a finger left it, it moves the player's level
    /// and the pin over it a little up or down the band that the bars leave clear, if the HUD's buttons would hide
    /// them there.
    void RestClearOfTheHud();
    [[nodiscard]] bool IsWondersUiUnlocked() const;
    void OnMapZoomChanged(bool isNeutralZoom);

    Ref<LocationController> _locationController;
    Ref<CityView> _cityView;
    Ref<WonderMapPresenter> _wonderMapPresenter;
    Ref<MapCamera> _mapCamera;
    Ref<ClickableOverlay> _clickableOverlay;
    Ref<Node> _loadingAnimation, _placeableFireworkHolder;
    /// Shown only where the developers' switches are on; the debug button opens the settings.
    Ref<Node> _tapPanel;
    Ref<Button> _debugButton;
    /// Clips the map to the width that it is seen at; the screen's backdrop fills the sides.
    Ref<Node> _column;
    /// Lies over the column's edges while it is narrower than the screen, so that the map does not end in a cut.
    Ref<Node> _columnEdges;
    /// The bars' reach over the column, in pixels, for a screen of that size.
    float _bottomBarReach = 0, _topBarReach = 0;
    /// How much of that band the view may show beyond the map's ends: none while a show plays without the bars.
    float _barsShare = 1;
    bool _markersShown = true;
    /// Where the view rested as the show began, and where it last stood while the show kept it within the map.
    float _bareFrom = 0, _bareAt = 0;
    Vec2 _clearBandScreen{};
    bool _clearBandInPreview = false;
    /// How far the view is still to move so that the level it rests on keeps its place as the bars are allowed for.
    float _pendingClearShift = 0;
    /// Whether a finger moved the map since it last moved itself, the frames till the view at rest is looked at again,
    /// and the short move that brings the player's level out from under the HUD.
    bool _movedByHand = false;
    int _framesToRestLook = 0;
    Tween _restShift;
    /// Where that move last put the view, which a move from elsewhere leaves.
    float _restShiftAt = 0;
    Ref<FireworkController> _levelsFirework;
    Asset<LevelsRevealingSettings> _levelsRevealingSettings;

    Service<IInputManager> _inputManager;
    Service<LockManager> _lockManager;
    Service<ITutorialPlaybackController> _tutorialPlayback;
    std::shared_ptr<MapViewContext> _screenContext;
    std::shared_ptr<MapResourceProvider> _mapResourceProvider;
    std::shared_ptr<CityObjectsResourceProvider> _cityObjectsResourceProvider;
    std::unique_ptr<MapInputProcessor> _inputProcessor;
    std::string _currentLocationUid;
    bool _isLoading = false, _allowLoadingAnimation = false, _isHiddenHudByCameraZoom = false;
};

using IMapScreenViewPresenter = MapScreenViewPresenter;

}  // namespace QFN
