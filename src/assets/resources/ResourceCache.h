#pragma once

#include "assets/resources/IResourceCache.h"
#include "base/OrderedMap.h"
#include "core/context/Service.h"

namespace QFN {

/// An entry stays in the table for good, but once nobody holds it an unload lets it go until someone asks again: a
/// reload brings back only what is held, or every resource ever named would stay in memory. Owned by the global
/// context.
class ResourceCache : public IResourceCacheHandle {
public:
    explicit ResourceCache(Service<IAssetsManager> assetManager) : _assetManager(std::move(assetManager)) {}

    bool IsLoading() const override { return _loadsLeft > 0; }
    void ReloadAll() override;
    void ReleaseCached(std::string_view name) override;
    void UnloadDead() override;
    float Progress() const override { return _progress; }
    std::string ToString() const override;

private:
    CachedResource& Acquire(ResourceCaller caller, const std::type_info& type, const std::string& name) override;
    Promise<> EnsureLoaded(CachedResource& resource, AssetLoadPriority priority) override;

    Service<IAssetsManager> _assetManager;
    OrderedMap<std::string, std::unique_ptr<CachedResource>> _cachedResources;
    size_t _loadsLeft = 0;
    float _progress = 0;
};

}  // namespace QFN
