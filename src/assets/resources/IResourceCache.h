#pragma once

#include <functional>
#include <vector>

#include "assets/IAssetsManager.h"

namespace QFN {

/// Who asks for a resource, for the cache's dump. Made from `this`.
struct ResourceCaller {
    template <class T>
    ResourceCaller(const T* caller) : type(&typeid(*caller)) {}

    const std::type_info* type;
};

/// One entry of the resource cache: an asset's name, its record once it is loaded, and a count of its handles.
class CachedResource : public Object {
public:
    CachedResource(std::string name, const std::type_info& type) : Name(std::move(name)), Type(type) {}

    [[nodiscard]] bool IsDead() const { return _numRefs < 1; }
    [[nodiscard]] bool IsLoaded() const { return _object != nullptr; }
    /// The last load failed or brought nothing.
    [[nodiscard]] bool IsMissing() const { return _isMissing; }
    [[nodiscard]] std::shared_ptr<const void> GetObject(const std::type_info& type) const;
    [[nodiscard]] std::string ToString() const;

    Promise<> Load(IAssetsManager& assetManager, AssetLoadPriority priority);
    void Unload();
    void AddRef(ResourceCaller caller);
    /// Whether that was the last reference.
    bool ReleaseRef();

    const std::string Name;
    /// The class that the first caller asked for.
    const std::type_info& Type;

private:
    std::shared_ptr<AssetInBundle> _object;
    int _numRefs = 0;
    bool _isMissing = false;
    std::vector<const std::type_info*> _callers;
};

/// One reference to an entry of the cache, given back by Release. Copies and casts share that one reference.
template <class T>
class ICachedResource {
public:
    ICachedResource() = default;
    explicit ICachedResource(Ref<CachedResource> resource) : _resource(std::move(resource)) {}

    /// Null until the cache has loaded it, and once released.
    [[nodiscard]] std::shared_ptr<const T> Get() const {
        return _resource ? std::static_pointer_cast<const T>(_resource->GetObject(typeid(T))) : nullptr;
    }
    template <class V>
    [[nodiscard]] ICachedResource<V> Cast() const {
        return ICachedResource<V>(_resource);
    }
    [[nodiscard]] const CachedResource* Entry() const { return _resource; }

    void Release() {
        if (CachedResource* resource = std::exchange(_resource, nullptr)) resource->ReleaseRef();
    }

private:
    Ref<CachedResource> _resource;
};

/// Keeps named assets loaded for as long as someone holds them. Features use it through a ResourceProviderBase.
class IResourceCache : public Object {
public:
    /// Loads nothing: the next ReloadAll does.
    template <class T>
    ICachedResource<T> CacheResource(ResourceCaller caller, const std::string& name) {
        return ICachedResource<T>(&Acquire(caller, typeid(T), name));
    }

    /// `onLoaded` may get null, and runs inside the call if the asset is there already.
    template <class T>
    ICachedResource<T> CacheAndLoadResourceAsync(ResourceCaller caller, const std::string& name,
                                                 std::function<void(std::shared_ptr<const T>)> onLoaded,
                                                 std::function<void(const std::exception&)> onFailed,
                                                 AssetLoadPriority priority = AssetLoadPriority::InQueue) {
        CachedResource& resource = Acquire(caller, typeid(T), name);
        const ICachedResource<T> handle(&resource);
        EnsureLoaded(resource, priority)
            .Then(this, [handle, onLoaded] { onLoaded(handle.Get()); })
            .Catch(this, std::move(onFailed));
        return handle;
    }

protected:
    /// The entry of that name, with one more reference.
    virtual CachedResource& Acquire(ResourceCaller caller, const std::type_info& type, const std::string& name) = 0;
    virtual Promise<> EnsureLoaded(CachedResource& resource, AssetLoadPriority priority) = 0;
};

/// The resource cache as the global context holds it.
class IResourceCacheHandle : public IResourceCache {
public:
    [[nodiscard]] virtual bool IsLoading() const = 0;
    /// Loads every entry that someone holds and that is not loaded. Throws while IsLoading.
    virtual void ReloadAll() = 0;
    /// Gives one reference back; the last one unloads the entry.
    virtual void ReleaseCached(std::string_view name) = 0;
    virtual void UnloadDead() = 0;
    /// Of the running or the last reload.
    [[nodiscard]] virtual float Progress() const = 0;
    /// A line for each entry that is loaded and held.
    [[nodiscard]] virtual std::string ToString() const = 0;
};

}  // namespace QFN
