// What chooses the picture behind a level. Owned by the screen's background controller.
#pragma once

#include <string>

#include "ui/widgets/behaviours/BackgroundImageController.h"

namespace QFN {

class ICityAssetsProvider;
class IPlayerManager;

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

// TODO(IGameEventResourceManager): add EventBasedBackgroundImageGetter, which on the side-map and mayor screens gives
// the event theme's Level_BG, and refreshes when the foremost active event is another

}  // namespace QFN
