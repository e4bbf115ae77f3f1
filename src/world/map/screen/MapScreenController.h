#pragma once

#include "config_tables/TradingCardTables.h"
#include "liveops/events/ILevelMapScreens.h"
#include "saved_game/WorldRecords.h"
#include "ui/framework/screens/BaseScreensController.h"
#include "world/map/city/CityObjects.h"
#include "world/map/screen/MapFlow.h"
#include "world/map/screen/MapScreenViewPresenter.h"
#include "world/wonders/MapPlaceable.h"

namespace QFN {

class IEventDispatcher;
class IGenericModalsBlocker;
class IModalsManager;
class LevelMarkerManager;
class LocalsModalController;
class MapPlaceableManager;
class TradingCardController;
struct POILevelData;

/// The city map: what happens as the player comes back from a level, where they are led next, and the pop-ups that the
/// map opens. Owned by the screens manager, and a service of its own context.
class MapScreenController : public BaseScreensController<MapScreenViewPresenter>,
                            public IControllerParams<MapScreenControllerFlowParam>,
                            public IMapScreenController,
                            public ICityMapLevelStart {
public:
    void Init(IContext& previousContext) override;
    void DisposeContext() override;
    void Setup(const MapScreenControllerFlowParam& params) override { _flowController.CurrentFlow = params.FlowType; }
    void OnScreenCreated() override;

    [[nodiscard]] FlowController& GetFlowController() { return _flowController; }
    [[nodiscard]] MapScreenViewPresenter* MapView() const { return View; }
    [[nodiscard]] bool IsBlockedByTutorial() const;
    /// While a wonder's inauguration, its reward and its story have the map.
    [[nodiscard]] bool IsShowRunning() const { return _showRunning; }

    /// These two answer whether the camera took the request; if not, no callback is called.
    bool MoveToLevel(const MoveToLevelSettings& settings);
    bool MoveToLevelAndOpenStartLevelModal(MoveToLevelSettings settings, std::string tag);
    void FocusOnPlaceable(const std::string& levelUid) {
        MoveToLevel(MoveToLevelSettings(levelUid).FocusOnPlaceable());
    }

    /// Without a life, it offers more instead.
    void TryToOpenStartLevelModal(const std::string& levelUid, bool isDailyEvent, const std::string& tag) override;
    void ShowStoryModal() { ShowStory(nullptr, nullptr); }
    /// The pop-up of a trading card, queued. The marker calls for attention when it closes, unless the card is locked.
    void ShowTradingCard(const std::shared_ptr<PBGame::TradingCardState>& state,
                         const FBConfig::TradingCardConfig& config, bool isLocked, const std::string& tag,
                         TradingCardController* vipMarker);
    /// The pop-up of the point of interest that a won level opened, queued.
    void ShowPOIModalUnlocked(const POILevelData& poiData);
    /// The same for any point of interest by its uid; nothing for an unknown one.
    void ShowMapPoiModal(const std::string& poiEntityUid);
    void InterruptLevelRewarding(std::function<void()> interruptAction) override;

private:
    void OnInitializeByContext(ScreenContext& context) override;
    void OnContextInitialized() override;
    void OnShow() override;
    void OnHide() override;
    void OnTransitionStarted() override;
    void OnTransitionCompleted() override;

    void Subscribe();
    void ShowMapItems(bool show);
    void OnModalHidden(IController& modal);
    /// Takes the map out of the player's hands for a show, or gives it back.
    void SetShowRunning(bool running);
    void ShowStory(const MapPlaceablePtr& justCompleted, std::function<void()> onClose);
    /// A wonder inaugurated on the map holds the pop-ups back until its opening has been shown.
    void OnInaugurated();
    void OnInaugurationStarted();
    void OnInaugurationEnded(const MapPlaceablePtr& wonder);
    void OnWonderRewardClosed(const MapPlaceablePtr& wonder);
    [[nodiscard]] bool IsCurrentScreen() const;
    [[nodiscard]] LevelMarkerManager& Markers() const;
    /// Null once all the city's wonders are inaugurated.
    [[nodiscard]] MapPlaceablePtr CurrentWonder() const;

    // MapScreenFlows.cpp
    void OnLevelFXChainCompleted();
    void EndLevelFX();
    Routine HandlePostFxRoutine();
    void RevealNextLevels();
    void ContinueAfterWin();
    void StartFlow(FlowType flow, bool skip = false);
    /// With `skip`, the camera stays where it is.
    void ApplyFlowBasedOnFlowController(bool skip);
    [[nodiscard]] LevelStatePtr NextLevelInFlow(const MapPlaceable* wonder) const;
    [[nodiscard]] bool TravelToUncompletedCity();

    Service<IPlayerManager> _playerManager;
    Service<MapPlaceableManager> _mapPlaceableManager;
    Service<IModalsManager> _modalsManager;
    Service<IScreensManager> _screensManager;
    Service<IEventDispatcher> _eventDispatcher;
    Service<IGenericModalsBlocker> _genericModalsBlocker;

    FlowController _flowController;
    std::shared_ptr<MapContext> _mapScreenContext;
    CityManager _cityManager;
    /// The city for which the city manager was filled last.
    std::string _lastLocation;
    /// Owns the listeners, routines and delayed calls of one visit; null between visits.
    std::shared_ptr<Object> _visit;
    /// The story pop-up opens by itself only once for each wonder.
    Ref<MapPlaceable> _lastManualFlowWonder;
    /// Taken from the notification that opened the app: the next level flow opens the store instead.
    bool _openStoreOnLevel = false;
    RoutineHandle _postFxRoutine;
    bool _levelFXFlowEnded = false;
    bool _showRunning = false;
    /// From a wonder's inauguration to the end of its opening.
    bool _openingPending = false;
    Ref<LocalsModalController> _localsModalController;
};

}  // namespace QFN
