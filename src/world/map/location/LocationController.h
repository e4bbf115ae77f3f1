#pragma once

#include "account/level/LevelPlayEvents.h"
#include "core/events/Events.h"
#include "engine/runtime/Asset.h"
#include "ui/widgets/effects/SkeletonGraphicController.h"
#include "world/cities/LocationManager.h"
#include "world/map/location/LocationCamera.h"
#include "world/map/screen/MapViewContext.h"

namespace QFN {

class GenericHudManager;
class IScreensManager;
class MapScreenViewPresenter;
class QueueableActionsChain;
class Template;
class TradingCardController;

/// One city's scrolling map: it sizes the content, brings in what comes into view, aims the camera, and queues the
/// effects that follow a level. A component of the map screen, and a service of its view's context.
class LocationController : public Component,
                           public IContextInitializable,
                           public IContextReleasable,
                           public ILocationActivity,
                           public IViewportProvider {
public:
    static void Describe(TypeBuilder<LocationController>& type);

    void InitializeByContext(IContext& context) override;
    void ReleaseByContext(IContext& context) override;

    /// A visit begins with these three, in this order, and ends with Unload.
    void Load();
    void InitLoadables();
    void ApplyLevelFocusing();
    void Unload();

    [[nodiscard]] Node& ContentContainer() const { return *_contentTransform; }
    /// Content units for each map pixel.
    [[nodiscard]] float Scale() const;
    /// In content units.
    [[nodiscard]] Rect ViewportRect() const { return _mapCamera->VisibleRect(); }
    /// What the map camera shows now, zoom included.
    [[nodiscard]] Rect VisibleWorldRect() const override;

    /// Null if there is none.
    template <class T>
    [[nodiscard]] T* GetManager() const {
        if (!_itemsManagers) return nullptr;
        for (const auto& manager : *_itemsManagers) {
            if (auto* found = dynamic_cast<T*>(manager.get())) return found;
        }
        return nullptr;
    }

    void MoveToLevel(const MoveToLevelSettings& moveToLevelSettings);
    /// Pop-ups wait while either holds.
    [[nodiscard]] bool IsMoveToLevelInProgress() const override;
    [[nodiscard]] bool IsCoinsFlightActive() const override { return _isCoinsFlightActive; }
    void SetIsCoinsFlightActive(bool active) { _isCoinsFlightActive = active; }

    /// The markers and their links.
    void SetActiveLocationItems(bool value);
    void UnlockScroll(bool unlocked) { _scrollLocked = !unlocked; }
    [[nodiscard]] bool BlockHud() const { return _blockHud; }
    void SetBlockHud(bool block);

    /// The map is not ready while any loadable is between these two.
    void OnLoadingStarted(const ILoadable& loadable);
    void OnLoadingFinished(const ILoadable& loadable);
    [[nodiscard]] bool IsReady() const { return _objectsBeingLoaded.empty(); }
    void ReportWhyReady() const;
    void ReportWhyNotReady() const;

    void OnFragmentLoaded(const std::string& uid);
    void OnFragmentUnloaded(const std::string& uid);

    /// After every move, each fragment is named in one of these: by whether it is near the view.
    Signal<const std::string&> FragmentLoaded, FragmentUnloaded;

private:
    void OnWake() override;
    void OnDisable() override { _isCoinsFlightActive = false; }
    void Update() override { RefreshHud(); }
    void OnHudShown(bool shown);

    void OnLocationConfigUpdated(IConfig& config, const UpdatedConfigs& updatedConfigs);
    [[nodiscard]] FBConfig::LocationConfig CityConfig() const;
    void CreateLoadables();
    void ReleaseLoadables();
    void UpdateLoadables();
    void UpdateGroup(ILoadableGroup& group, LoadResult result);
    void HandleCameraMoved();
    void RefreshHud();
    void OnTouchStart();
    void OnTouchUp();

    // LocationFocusing.cpp
    void FocusOnProgress(const ILocation& city);
    void FocusAfterLevel(const ILocation& city, LastLevelPlayedData& lastLevel, QueueableActionsChain& effects);
    /// The last level's pay, stars and points fly to the bar once its widgets are in.
    void FlyLevelReward(LastLevelPlayedData& lastLevel, QueueableActionsChain& effects);
    /// Does nothing for an empty uid.
    void FocusOnLevel(const std::string& levelUid, bool placeable = false);
    Routine HighlightWhenShown(std::string levelUid);
    void TryToHighlightMarker(const std::string& levelUid);

    Ref<Node> _contentTransform;
    float _paddingPercentage = 0;
    Asset<Template> _highlightObject, _tapEffect;
    Ease _cameraMoveEaseType = Ease::InOutSine;

    Ref<IContext> _context;
    Service<IConfig> _config;
    Service<IPlayerManager> _playerManager;
    Service<LocationItemsContainer> _container;
    Service<InteractiveItemsManagers> _itemsManagers;
    Service<MapScreenViewPresenter> _mapScreen;
    Service<MapCamera> _mapCamera;
    Service<GenericHudManager> _hudManager;

    /// The visible rect and what it was worked out from, since every figure on the map asks for it every frame.
    struct SeenFrom {
        Mat4 camera{0};
        int canvasWidth = 0, canvasHeight = 0;
        bool perspective = false;
        float fieldOfView = 0, orthographicSize = 0;
        bool operator==(const SeenFrom&) const = default;
    };
    mutable SeenFrom _seenFrom;
    mutable Rect _seenRect;
    std::unique_ptr<LocationCamera> _locationCamera;
    std::string _locationUId;
    /// The fragments come first.
    std::vector<std::shared_ptr<ILoadable>> _loadables;
    std::vector<std::shared_ptr<FragmentController>> _fragmentControllers;
    std::vector<std::string> _objectsBeingLoaded;
    Ref<Node> _currentLevelHighlightingObject;
    Ref<TradingCardController> _lastTradingCardHighlighted;
    bool _freezeLoadables = true;
    bool _forceHideLoadingAnimation = false;
    bool _scrollLocked = false, _isTouching = false, _dragEntered = false, _blockHud = false;
    bool _isModalsBlockedUntilFirstInput = false, _isCoinsFlightActive = false;
    /// The hold on pop-ups began while a finger was already on the screen: its lift is the player's first input.
    bool _isHoldReleasedByLift = false;
};

using ILocationController = LocationController;
using IScaleProvider = LocationController;

}  // namespace QFN
