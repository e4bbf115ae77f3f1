#pragma once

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
    MapViewContext();

    /// For another visit to the same city.
    void RefreshCachedServices();
    void ClearMapCache();

private:
    void OnRegisterContext() override;
    [[nodiscard]] std::shared_ptr<FragmentController> FragmentFor(const std::string& uid, const Rect& viewBox);

    std::vector<std::shared_ptr<FragmentController>> _fragmentControllersCache;
    std::shared_ptr<LocationItemsContainer> _locationItemsContainer;
    std::shared_ptr<InteractiveItemsManagers> _contextedList;
    std::shared_ptr<class LevelLinkInstantiator> _levelLinkInstantiator;
};

}  // namespace QFN
