/*
 * Gives a GoPool its template from a load by name, handing callers one shared promise while that
 * load is pending or done.
 */
#include "assets/pools/AsyncGoPool.h"

#include "assets/resources/ResourceProviderBase.h"

namespace QFN {

AsyncGoPool::AsyncGoPool(std::string prefabName, Node* parent, int, OnCreate onCreate)
    : GoPool(QFN::Prefab(), parent, 0, std::move(onCreate)), PrefabName(std::move(prefabName)) {}

Promise<> AsyncGoPool::LoadPrefab(ResourceProviderBase& resourceProvider) {
    if (_promise && !_promise->IsRejected()) return *_promise;
    if (PrefabName.empty()) {
        if (!Prefab) throw std::logic_error("Prefab name is not specified to load");
        return Promise<>::Resolved();
    }
    const auto keep = [this](const std::shared_ptr<const Template>& loaded) {
        // The name moves over from PrefabName, so a filled _loadedPrefabName marks a template that
        // came from a load; UnloadPrefab keeps one that was handed in.
        _loadedPrefabName = std::exchange(PrefabName, {});
        Prefab = loaded;
    };
    return _promise.emplace(resourceProvider.CacheAndLoadAsync<Template>(this, PrefabName).Then(this, keep));
}

void AsyncGoPool::UnloadPrefab(ResourceProviderBase&) {
    if (!std::exchange(_loadedPrefabName, {}).empty()) Prefab = {};
}

}  // namespace QFN
