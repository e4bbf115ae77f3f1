// The screens of side-map and mayor events, on which the event's rounds are played one level at a time.
#pragma once

#include <optional>

#include "engine/animation/Tween.h"
#include "engine/runtime/Routine.h"
#include "liveops/events/ILevelMapScreens.h"
#include "ui/framework/screens/BaseScreensController.h"
#include "world/globe/SafeMapOpener.h"
#include "world/map/screen/MapFlow.h"
#include "world/map/sidemap/SideMapViewPresenter.h"

namespace QFN {

class GenericHudManager;
class IConfig;
class LastLevelPlayedData;
class ICoroutineExecutor;
class IEventDispatcher;
class IGameEventManager;
class IGenericModalsBlocker;
class IModalsManager;
class IPlayerManager;
class IQueueableActionsExecutor;
class IScreensManager;
class ITutorialPlaybackController;
class IUIWalletManager;
class LivesManager;
class MapContext;
class ModalPriorityFilter;
class SideMapGameEvent;
class TimeManager;
using ILivesManager = LivesManager;
using ISideMapViewPresenter = SideMapViewPresenter;

/// The side-map screen: after a won round it flies the gains to the HUD and offers the next round; it goes back to
/// the city map when the event is over. Owned by the screens manager.
class SideMapController : public BaseScreensController<ISideMapViewPresenter>,
                          public IMapScreenController,
                          public ISideMapRoundStart {
public:
    void Init(IContext& previousContext) override;
    void OnScreenCreated() override;
    [[nodiscard]] bool IsInSameGroup(ScreenType screenType) const override;
    void InterruptLevelRewarding(std::function<void()> interruptAction) override;

    /// The current round's pop-up, queued with that tag; or the offer of lives without one. Whether one opened.
    bool TryToOpenStartRoundModal(const std::string& tag) override;
    /// Only when the round changed since the last one asked for.
    bool TryToOpenNewRoundModal();
    void ReturnToMapScreen();
    [[nodiscard]] bool IsBlockedByTutorial() const;

protected:
    void OnShow() override;
    void OnHide() override;
    void OnTransitionStarted() override;
    void OnCloseButtonClicked() override { ReturnToMapScreen(); }

    /// The pop-ups that the mayor's screen shows before the next round; none on the side map.
    ModalPriorityFilter* _modalPriorityFilter = nullptr;

private:
    [[nodiscard]] SideMapGameEvent* CurrentEvent() const;
    void Subscribe();
    void LevelFxChainCompletedHandler();
    Routine HandlePostFxRoutine();
    void CloseForEndedEvent();
    void StopLevelFx();

    Service<IEventDispatcher> _eventDispatcher;
    Service<IGameEventManager> _gameEventManager;
    Service<IUIWalletManager> _uiWalletManager;
    Service<IScreensManager> _screensManager;
    Service<ILivesManager> _livesManager;
    Service<IConfig> _config;
    Service<GenericHudManager> _genericHudManager;
    Service<ITutorialPlaybackController> _tutorialPlaybackController;
    Service<IModalsManager> _modalsManager;
    Service<IGenericModalsBlocker> _genericModalsBlocker;
    Service<IQueueableActionsExecutor> _queueableActionsExecutor;
    std::optional<SafeMapOpener> _safeMapOpener;
    Service<IPlayerManager> _playerManager;
    Service<ICoroutineExecutor> _coroutineExecutor;
    Service<TimeManager> _timeManager;

    /// Closes the screen when the event's time runs out.
    Tween _autoRefreshTweener;
    LastLevelPlayedData* _lastLevelPlayedData = nullptr;
    /// Shared by every side-map screen: a round is offered by itself only once.
    static inline std::string _lastRequestedRound;
    bool _levelFXFlowEnded = false;
    Ref<IContext> _context;
    RoutineHandle _postFxRoutine;
    /// Owns the listeners of one visit; null between visits.
    std::shared_ptr<Object> _visit;
};

/// The mayor's screen: the side map, with the mayor's pop-ups on arrival.
class MayorMapController : public SideMapController {
public:
    void Init(IContext& previousContext) override;
    void DisposeContext() override;

private:
    std::shared_ptr<MapContext> _screenContext;
};

}  // namespace QFN
