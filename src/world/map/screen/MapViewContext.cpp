#include "world/map/screen/MapViewContext.h"

#include "world/map/markers/LevelMarkerManager.h"

namespace QFN {

MapViewContext::MapViewContext()
    : _locationItemsContainer(std::make_shared<LocationItemsContainer>()),
      _contextedList(std::make_shared<InteractiveItemsManagers>()),
      _levelLinkInstantiator(std::make_shared<LevelLinkInstantiator>()) {
    _contextedList->push_back(std::make_shared<LevelMarkerManager>());
    // TODO(TradingCardManager): add one to the list
}

void MapViewContext::OnRegisterContext() {
    ScopedContext::OnRegisterContext();
    RegisterInstance<ILocationItemsContainer>(_locationItemsContainer);
    RegisterInstance<InteractiveItemsManagers>(_contextedList);
    RegisterInstance<ILevelLinkInstantiator>(_levelLinkInstantiator);
    RegisterType<FragmentController, std::string, Rect>(std::bind_front(&MapViewContext::FragmentFor, this));
    // TODO(AnimatedImageController): register a cached factory of ILoadable under "AnimatedDecorationConfig"
    // TODO(SpawnerController): register the walkers' services, and cached factories of their spawners, pools,
    // behaviours, strategies and walk targets
}

std::shared_ptr<FragmentController> MapViewContext::FragmentFor(const std::string& uid, const Rect& viewBox) {
    for (const auto& fragment : _fragmentControllersCache) {
        if (fragment->Uid == uid && fragment->ViewBox == viewBox) return fragment;
    }
    return _fragmentControllersCache.emplace_back(std::make_shared<FragmentController>(uid, viewBox));
}

void MapViewContext::RefreshCachedServices() {
    for (const auto& fragment : _fragmentControllersCache) fragment->Refresh();
}

void MapViewContext::ClearMapCache() { _fragmentControllersCache.clear(); }

}  // namespace QFN
