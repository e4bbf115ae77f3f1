// What chooses the picture behind a level. Owned by the screen's background controller.
#pragma once

#include <string>

#include "core/screens/ScreenType.h"
#include "ui/widgets/behaviours/BackgroundImageController.h"

namespace QFN {

class ICityAssetsProvider;
class IGameEventManager;
class IGameEventResourceManager;
class IPlayerManager;
class IScreensManager;

/// The current city's.
class LocationBasedBackgroundImageGetter : public IBackgroundImageGetter {
public:
    void InitializeByContext(IContext& context) override;
    bool ShouldRefreshBg() override;
    std::shared_ptr<const Template> GetPrefab() override;

private:
    Service<ICityAssetsProvider> _cityAssetsProvider;
    Service<IPlayerManager> _playerManager;
    bool _hasBackground = false;
    std::string _currentLocationBg;
};

/// On the side-map and mayor screens, the picture that the current event's theme puts behind levels; elsewhere, and
/// for an event without a theme, the city's.
class EventBasedBackgroundImageGetter : public IBackgroundImageGetter {
public:
    void InitializeByContext(IContext& context) override;
    /// At first, and whenever the foremost active event of the screen is another.
    bool ShouldRefreshBg() override;
    std::shared_ptr<const Template> GetPrefab() override;

private:
    [[nodiscard]] ScreenType CurrentScreen() const;

    Service<ICityAssetsProvider> _cityAssetsProvider;
    Service<IGameEventManager> _gameEventManager;
    Service<IGameEventResourceManager> _gameEventResourceManager;
    Service<IScreensManager> _screensManager;
    std::string _lastEventUid;
    bool _refreshed = false;
};

}  // namespace QFN
