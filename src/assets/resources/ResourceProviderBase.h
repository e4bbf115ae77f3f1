#pragma once

#include <map>

#include "assets/resources/IResourceCache.h"
#include "base/OrderedMap.h"
#include "core/context/IContext.h"

namespace QFN {

class ResourceProviderException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Handles of resources by key, to be taken without waiting once the cache has reloaded. Owned by a provider.
class PreloadPack {
public:
    template <class U>
    void AddResourceToPreload(ResourceCaller caller, const std::string& name, IResourceCache& resourceCache) {
        AddResourceToPreloadWithKey<U>(caller, name, name, resourceCache);
    }
    template <class U>
    void AddResourceToPreloadWithKey(ResourceCaller caller, const std::string& resourceKey,
                                     const std::string& resourceName, IResourceCache& resourceCache) {
        _resources[resourceKey].Release();
        _resources[resourceKey] = resourceCache.CacheResource<U>(caller, resourceName).template Cast<void>();
    }

    /// Null, and a breadcrumb, if the key is unknown or its resource is not loaded. Throws if it is of another class.
    template <class T>
    [[nodiscard]] std::shared_ptr<const T> GetResource(std::string_view key) const {
        return std::static_pointer_cast<const T>(GetResource(typeid(T), key));
    }
    /// The loaded ones that were added as a `T`, in order.
    template <class T>
    [[nodiscard]] std::vector<std::shared_ptr<const T>> GetAllResources() const {
        std::vector<std::shared_ptr<const T>> all;
        for (const auto& [key, handle] : _resources) {
            if (!handle.Entry() || handle.Entry()->Type != typeid(T)) continue;
            if (auto resource = handle.template Cast<T>().Get()) all.push_back(std::move(resource));
        }
        return all;
    }

    void DisposeResources();

private:
    [[nodiscard]] std::shared_ptr<const void> GetResource(const std::type_info& type, std::string_view key) const;

    OrderedMap<std::string, ICachedResource<void>> _resources;
};

/// Gives a screen or feature its named resources: a fixed set ahead of time, and others on demand. Owned by the
/// context or the view that it serves.
///
///     void CacheResources(IResourceCache& cache) override { Preload<Template>(cache, {"Globe", "LocationMark"}); }
///     provider.GetPreloaded<Template>("Globe")->Instantiate(parent);
///     provider.CacheAndLoadAsync<Sprite>(this, name).Then(this, [this](auto sprite) { _image->sprite = sprite; });
class ResourceProviderBase : public ContextService {
public:
    void InitializeByContext(IContext& context) override;
    void ReleaseByContext(IContext& context) override { OnReleaseByContext(context); }

    /// Names what the cache's next reload is to bring.
    virtual void CacheResources(IResourceCache& cache) = 0;

    template <class T>
    [[nodiscard]] std::shared_ptr<const T> GetPreloaded(std::string_view name) const {
        return PreloadedResourcePack.GetResource<T>(name);
    }
    template <class T>
    [[nodiscard]] std::vector<std::shared_ptr<const T>> GetAllPreloaded() const {
        return PreloadedResourcePack.GetAllResources<T>();
    }

    /// Holds the resource until ReleaseCached or DisposeResources. Resolves with null if there is no such asset, inside
    /// the call if it is loaded already, and never once the provider is disposed.
    template <class T>
    Promise<std::shared_ptr<const T>> CacheAndLoadAsync(ResourceCaller caller, const std::string& name,
                                                        AssetLoadPriority priority = AssetLoadPriority::InQueue) {
        const Promise<std::shared_ptr<const T>> result;
        const auto onLoaded = Bind(this, [this, result](std::shared_ptr<const T> resource) {
            if (!_disposed) result.Resolve(std::move(resource));
        });
        const auto onFailed = [result](const std::exception& error) { result.Reject(error.what()); };
        const auto handle =
            _resourceCacheHandle->CacheAndLoadResourceAsync<T>(caller, name, onLoaded, onFailed, priority);
        _asyncLoadedResources.emplace(name, handle.template Cast<void>());
        return result;
    }
    /// Gives back one reference to the resource.
    virtual void ReleaseCached(const std::string& name);

    /// Lets go of everything, for good.
    void DisposeResources();

protected:
    virtual void OnInitializeByContext(IContext& context) {}
    virtual void OnReleaseByContext(IContext& context) {}
    virtual void OnDisposeResources() {}

    /// Unloads what nobody holds any more, as once a fresh pack took the place of the last one.
    void UnloadDead() const;

    /// Adds each to the pack, under its own name.
    template <class T>
    void Preload(IResourceCache& cache, std::initializer_list<std::string> names) {
        for (const std::string& name : names) PreloadedResourcePack.AddResourceToPreload<T>(this, name, cache);
    }

    PreloadPack PreloadedResourcePack;

private:
    Service<IResourceCacheHandle> _resourceCacheHandle;
    std::multimap<std::string, ICachedResource<void>> _asyncLoadedResources;
    bool _disposed = false;
};

}  // namespace QFN
