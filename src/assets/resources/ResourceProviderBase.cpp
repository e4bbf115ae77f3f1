/*
 * Ties a feature's handles to the shared cache: a pack of keyed handles, filled ahead of a reload,
 * and a list of those loaded on demand. Disposal gives back both sets, then has the cache unload
 * whatever nobody holds.
 */
#include "assets/resources/ResourceProviderBase.h"

#include "base/TypeName.h"
#include "core/diagnostics/CrashLoggerService.h"

namespace QFN {

std::shared_ptr<const void> PreloadPack::GetResource(const std::type_info& type, std::string_view key) const {
    const auto* handle = _resources.Find(key);
    if (!handle) {
        CrashLoggerService::Log("ResourceProvider: res key not found: {}", key);
        return nullptr;
    }
    const CachedResource* entry = handle->Entry();
    // Asking for the entry's own class tests whether it is loaded at all, so a null for the
    // requested class further down means a mismatch, which throws.
    if (!entry || !entry->GetObject(entry->Type)) {
        CrashLoggerService::Log("ResourceProvider: key value is null: {}", key);
        return nullptr;
    }
    if (auto resource = entry->GetObject(type)) return resource;
    throw ResourceProviderException(fmt::format("ResourceProviderException when loading {}: it is a {}, not a {}", key,
                                                TypeName(entry->Type), TypeName(type)));
}

void PreloadPack::DisposeResources() {
    for (auto& [key, handle] : _resources) handle.Release();
    _resources.clear();
}

void ResourceProviderBase::InitializeByContext(IContext& context) {
    context.Inject(_resourceCacheHandle);
    OnInitializeByContext(context);
}

void ResourceProviderBase::ReleaseCached(const std::string& name) {
    // The handle goes too, or disposal would give back a reference that is by then someone else's.
    if (const auto held = _asyncLoadedResources.find(name); held != _asyncLoadedResources.end())
        _asyncLoadedResources.erase(held);
    // The erased handle was not released, so this call alone lowers the count.
    if (_resourceCacheHandle) _resourceCacheHandle->ReleaseCached(name);
}

void ResourceProviderBase::DisposeResources() {
    OnDisposeResources();
    PreloadedResourcePack.DisposeResources();
    for (auto& [name, handle] : std::exchange(_asyncLoadedResources, {})) handle.Release();
    _disposed = true;
    // Releasing the handles only lowered their counts; the records themselves are unloaded here,
    // so this has to come last.
    UnloadDead();
}

void ResourceProviderBase::UnloadDead() const {
    if (_resourceCacheHandle) _resourceCacheHandle->UnloadDead();
}

}  // namespace QFN
