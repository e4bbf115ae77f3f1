#pragma once

#include "level/popups/LevelSuccessViewPresenter.h"
#include "ui/framework/modals/BaseModalsController.h"

namespace QFN {

class IGameEventMatch3Manager;
class IMatch3ReplayRecordingController;
class IRaceEventMatch3Manager;
class IGameEventManager;
class IGameEventResourceManager;
class INetworkStatusObserver;
class Level;
class StealingManager;

/// The pop-up of a won level: what the win brought, the level's leaderboard, and the way on to the map, the side map or
/// the mayor's screen. The level controller sets it up and shows it at once.
class LevelSuccessController : public BaseModalsController<LevelSuccessViewPresenter> {
public:
    using IModalsController::Setup;
    /// What the pop-up's owner does with the view's node as it shows and as it hides.
    using ViewAction = std::function<void(Node& view)>;

    /// `gameEvent` and `race` are the level's bridges to its event and its races, if there are some; `replay` films its
    /// end. `onShow` and `onHide` run with the view's node each time the pop-up shows and hides, until it hides.
    void Setup(const Level& level, int score, Stage initialStage, bool wasStealingEnabled,
               std::shared_ptr<IGameEventMatch3Manager> gameEvent = {}, const IRaceEventMatch3Manager* race = nullptr,
               std::shared_ptr<IMatch3ReplayRecordingController> replay = {}, ViewAction onShow = {},
               ViewAction onHide = {});

protected:
    void OnInitializeByContext(IContext& context) override;
    void OnShow() override;
    void OnHide() override;
    void OnPostHide() override;
    void PlayOpenningSound() override;

private:
    void OnGoButtonClicked();
    void OnShowVadu() { _showVaduOnHide = true; }

    bool _showVaduOnHide = false;
    ViewAction _onShow, _onHide;
    Service<IScreensBuilder> _screensBuilder;
    Service<IGameEventResourceManager> _gameEventResourceManager;
    Service<IGameEventManager> _gameEventManager;
    Service<INetworkStatusObserver> _networkStatus;
    Service<StealingManager> _stealingManager;
    std::shared_ptr<IGameEventMatch3Manager> _gameEventMatch3Manager;
};

}  // namespace QFN
