#pragma once

#include "core/context/Service.h"
#include "core/screens/ScreenType.h"
#include "hud/Notifiers.h"
#include "ui/framework/locks/LockTypes.h"

namespace QFN {

class IEventDispatcher;
class IPlayerManager;
class IScreensController;
class IScreensManager;
class ViewPresenter;

/// Counts the points of interest that open while the player is elsewhere than on their screen, and keeps the count in
/// the saved game under "poi".
class POIUnlockedNotifier final : public BaseNotifier {
public:
    void Init(IContext& context) override;
    void DeInit() override;

protected:
    void UpdateStatus(int status) override;

private:
    void InitSaves(std::string uid);
    void OnLockItemUnlocked(const LockItemUnlockedEvent& event);
    void OnScreenChanged(ScreenType screenType, IScreensController* controller, ViewPresenter* view);

    Service<IEventDispatcher> _eventDispatcher;
    Service<IScreensManager> _screenManager;
    Service<IPlayerManager> _playerManager;
    ScreenType _lastScreenType = ScreenType::None;
    std::string _notifierUid;
};

}  // namespace QFN
