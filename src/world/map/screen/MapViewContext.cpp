#include "world/map/screen/MapViewContext.h"

#include "world/map/city/AnimatedPictures.h"
#include "world/map/markers/LevelMarkerManager.h"

namespace QFN {

MapViewContext::MapViewContext()
    : _locationItemsContainer(std::make_shared<LocationItemsContainer>()),
      _contextedList(std::make_shared<InteractiveItemsManagers>()),
      _levelLinkInstantiator(std::make_shared<LevelLinkInstantiator>()),
      _skeletonPlayer(std::make_shared<SkeletonPlayer>()),
      _skeletonGraphicCallbackProvider(std::make_shared<SkeletonGraphicCallbackProvider>()) {
    _contextedList->push_back(std::make_shared<LevelMarkerManager>());
    // TODO(TradingCardManager): add one to the list
}

void MapViewContext::OnRegisterContext() {
    ScopedContext::OnRegisterContext();
    RegisterInstance<ILocationItemsContainer>(_locationItemsContainer);
    RegisterInstance<ISkeletonPlayer>(_skeletonPlayer);
    RegisterInstance<ISkeletonGraphicCallbackProvider>(_skeletonGraphicCallbackProvider);
    RegisterInstance<InteractiveItemsManagers>(_contextedList);
    RegisterInstance<ILevelLinkInstantiator>(_levelLinkInstantiator);
    RegisterType<FragmentController, std::string, Rect>(std::bind_front(&MapViewContext::FragmentFor, this));
    using AnimatedDecoration = std::shared_ptr<const PBConfig::AnimatedDecorationConfig>;
    RegisterType<ILoadable, AnimatedDecoration>(
        [this](const AnimatedDecoration& config) -> std::shared_ptr<ILoadable> {
            auto& cached = _animatedDecorationsCache[config];
            if (!cached) cached = std::make_shared<AnimatedImageController>(config);
            return cached;
        },
        "AnimatedDecorationConfig");
    RegisterType<ILocationItem, Node*>([this](Node* gameObject) -> std::shared_ptr<ILocationItem> {
        auto& cached = _locationItemsCache[gameObject];
        if (!cached) cached = std::make_shared<LocationItem>(*gameObject);
        return cached;
    });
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
    for (const auto& [config, decoration] : _animatedDecorationsCache) decoration->Refresh();
    for (const auto& fragment : _fragmentControllersCache) fragment->Refresh();
    for (const auto& [node, item] : _locationItemsCache) item->Refresh();
}

void MapViewContext::ClearMapCache() {
    _animatedDecorationsCache.clear();
    _fragmentControllersCache.clear();
    _locationItemsCache.clear();
}

}  // namespace QFN
