#pragma once

#include "ui/framework/screens/BaseScreensController.h"
#include "world/globe/EarthViewPresenter.h"

namespace QFN {

/// The globe screen. It keeps the player's city in step with the one in focus, and leaves for its map.
class EarthScreenController : public BaseScreensController<EarthViewPresenter>,
                              public IControllerParams<EarthScreenLocationSelectionParam> {
public:
    void Setup(const EarthScreenLocationSelectionParam& params) override { _locationUnlockParams = params; }

    QFN::EarthLocationFocusNotifier EarthLocationFocusNotifier;

private:
    void OnContextInitialized() override;
    void OnShow() override;
    void OnHide() override;
    void OnTransitionCompleted() override;
    void StopListening();
    void OnLocationSelected();
    void OpenMapScreen();

    /// For one show.
    std::optional<EarthScreenLocationSelectionParam> _locationUnlockParams;
    Service<IPlayerManager> _playerManager;
    Service<IEventDispatcher> _eventDispatcher;
    Service<IConfig> _config;
    Service<GenericModalFactory> _genericModalFactory;
    Service<INetworkStatusObserver> _networkStatusObserver;
    std::optional<SafeMapOpener> _safeMapOpener;
};

}  // namespace QFN
