#pragma once

#include "config/pb/MapRecords.h"
#include "core/context/ContextedList.h"
#include "core/context/ScopedContext.h"
#include "world/map/markers/InteractiveItemsManager.h"

namespace QFN {

using InteractiveItemsManagers = ContextedList<IInteractiveItemsManager>;

/// Lies below a map screen's own context. Owned by its controller.
class MapContext : public ScopedContext {};

/// The services of one city's map. Owned by the map screen's view, which registers it again when the city changes. Its
/// factories give the same object for the same arguments until then.
class MapViewContext : public ScopedContext {
public:
    /// A node of the map's scene, as a map item.
    class LocationItem : public Object, public ILocationItem {
    public:
        explicit LocationItem(Node& gameObject) : _gameObject(&gameObject) {}
        [[nodiscard]] Node& Transform() const override { return *_gameObject; }
        void SetActive(bool value) override {
            if (_gameObject) _gameObject->SetActive(value);
        }
        void Destroy() override {
            if (_gameObject) _gameObject->Destroy();
        }

    private:
        Ref<Node> _gameObject;
    };

    MapViewContext();

    /// For another visit to the same city.
    void RefreshCachedServices();
    void ClearMapCache();

private:
    void OnRegisterContext() override;
    [[nodiscard]] std::shared_ptr<FragmentController> FragmentFor(const std::string& uid, const Rect& viewBox);

    std::map<std::shared_ptr<const PBConfig::AnimatedDecorationConfig>, std::shared_ptr<class AnimatedImageController>>
        _animatedDecorationsCache;
    std::vector<std::shared_ptr<FragmentController>> _fragmentControllersCache;
    std::map<Node*, std::shared_ptr<LocationItem>> _locationItemsCache;
    std::shared_ptr<LocationItemsContainer> _locationItemsContainer;
    std::shared_ptr<InteractiveItemsManagers> _contextedList;
    std::shared_ptr<class LevelLinkInstantiator> _levelLinkInstantiator;
    std::shared_ptr<class SkeletonPlayer> _skeletonPlayer;
    std::shared_ptr<class SkeletonGraphicCallbackProvider> _skeletonGraphicCallbackProvider;
};

}  // namespace QFN
