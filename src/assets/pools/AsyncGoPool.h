#pragma once

#include <optional>

#include "assets/pools/GoPool.h"
#include "engine/runtime/Promise.h"

namespace QFN {

class ResourceProviderBase;

/// A GoPool whose template is loaded by name. Spawn only once it is ready.
class AsyncGoPool : public GoPool {
public:
    using GoPool::GoPool;
    /// Makes nothing yet, whatever the quantity.
    AsyncGoPool(std::string prefabName, Node* parent, int quantity = 0, OnCreate onCreate = {});

    [[nodiscard]] bool IsReady() const { return static_cast<bool>(Prefab); }
    /// Nothing before the first LoadPrefab.
    [[nodiscard]] const std::optional<Promise<>>& GetHandler() const { return _promise; }

    /// Every call answers the promise of the first, unless that one failed.
    Promise<> LoadPrefab(ResourceProviderBase& resourceProvider);
    /// Forgets a template that was loaded by name. The nodes made from it stay usable.
    void UnloadPrefab(ResourceProviderBase& resourceProvider);

    std::string PrefabName;

private:
    std::optional<Promise<>> _promise;
    std::string _loadedPrefabName;
};

}  // namespace QFN
