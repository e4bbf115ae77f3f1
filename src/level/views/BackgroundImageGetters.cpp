#include "level/views/BackgroundImageGetters.h"

#include "account/player/IPlayerManager.h"
#include "assets/resources/ICityAssetsProvider.h"
#include "engine/scene/Template.h"

namespace QFN {

void LocationBasedBackgroundImageGetter::InitializeByContext(IContext& context) {
    context.Inject(_playerManager);
    _cityAssetsProvider = context.TryResolve<ICityAssetsProvider>();
}

bool LocationBasedBackgroundImageGetter::ShouldRefreshBg() {
    const std::string city = _playerManager->CurrentLocationUid();
    return std::exchange(_currentLocationBg, city) != city || !_hasBackground;
}

std::shared_ptr<const Template> LocationBasedBackgroundImageGetter::GetPrefab() {
    const auto background =
        _cityAssetsProvider ? _cityAssetsProvider->GetGenericAsset<Template>("LevelBackgroundPrefab") : nullptr;
    _hasBackground = background != nullptr;
    return background;
}

}  // namespace QFN
