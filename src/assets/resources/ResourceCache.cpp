/*
 * Keeps a table of entries by name, each with a reference count and its loaded record. Acquire
 * finds or makes the entry and counts a reference; then EnsureLoaded loads it at once, or a later
 * ReloadAll loads it with the other held ones. ReleaseCached unloads the record with the last
 * reference, while a handle's own Release only lowers the count and leaves the record for
 * UnloadDead.
 */
#include "assets/resources/ResourceCache.h"

#include "base/TypeName.h"
#include "log/BDebug.h"

namespace QFN {

std::shared_ptr<const void> CachedResource::GetObject(const std::type_info& type) const {
    return _object ? _object->ConvertAsset(type) : nullptr;
}

std::string CachedResource::ToString() const {
    std::string callers;
    for (const std::type_info* caller : _callers) callers += TypeName(*caller) + " ";
    return fmt::format("{{NumRefs: {}, Callers: {}}}", _numRefs, callers);
}

Promise<> CachedResource::Load(IAssetsManager& assetManager, AssetLoadPriority priority) {
    // An error and an empty result end alike: no record, and _isMissing set.
    const auto keep = [this](const std::shared_ptr<AssetInBundle>& record) {
        _object = record;
        _isMissing = !record;
    };
    return assetManager.LoadAsync(Type, Name, priority)
        .Catch(this, [keep](const std::exception&) { keep(nullptr); })
        .Then(this, keep);
}

void CachedResource::Unload() {
    if (const auto object = std::exchange(_object, nullptr)) object->Dispose();
    _isMissing = false;
}

void CachedResource::AddRef(ResourceCaller caller) {
    ++_numRefs;
    const auto isCaller = [&](const std::type_info* known) { return *known == *caller.type; };
    // Callers are noted once per class and stay listed after they release, so the dump may name
    // more classes than still hold the entry.
    if (std::ranges::none_of(_callers, isCaller)) _callers.push_back(caller.type);
}

bool CachedResource::ReleaseRef() {
    // From 2 this leaves 1 and returns false; from 1 or 0 it gives 0 and returns true.
    _numRefs = std::max(_numRefs - 1, 0);
    return IsDead();
}

CachedResource& ResourceCache::Acquire(ResourceCaller caller, const std::type_info& type, const std::string& name) {
    auto& resource = _cachedResources[name];
    // The first request fixes the entry's class; later ones under that name share it, whatever
    // class they ask for.
    if (!resource) resource = std::make_unique<CachedResource>(name, type);
    resource->AddRef(caller);
    return *resource;
}

Promise<> ResourceCache::EnsureLoaded(CachedResource& resource, AssetLoadPriority priority) {
    return resource.IsLoaded() ? Promise<>::Resolved() : resource.Load(*_assetManager, priority);
}

void ResourceCache::ReloadAll() {
    if (IsLoading()) throw std::logic_error("Previous loading operation is in progress");
    std::vector<CachedResource*> wanted;
    for (const auto& [name, resource] : _cachedResources) {
        if (!resource->IsLoaded() && !resource->IsDead()) wanted.push_back(resource.get());
    }
    _progress = 0;
    // The full count is set before any load starts, so one that finishes at once cannot end
    // IsLoading early.
    _loadsLeft = wanted.size();
    for (CachedResource* resource : wanted) {
        // Failures count down too, or IsLoading would stay true. Of four loads, the first to end
        // leaves 3 and sets the progress to 1 - 3/4 = 0.25.
        resource->Load(*_assetManager, AssetLoadPriority::InQueue)
            .Catch(this, [](const std::exception& error) { BDebug::LogError(LogCat::Resources, error.what()); })
            .Finally(this, [this, total = wanted.size()] { _progress = 1 - static_cast<float>(--_loadsLeft) / total; });
    }
}

void ResourceCache::ReleaseCached(std::string_view name) {
    const auto* resource = _cachedResources.Find(name);
    if (resource && (*resource)->ReleaseRef()) (*resource)->Unload();
}

void ResourceCache::UnloadDead() {
    for (const auto& [name, resource] : _cachedResources) {
        if (resource->IsDead() && resource->IsLoaded()) resource->Unload();
    }
}

std::string ResourceCache::ToString() const {
    std::string dump;
    for (const auto& [name, resource] : _cachedResources) {
        if (!resource->IsDead() && resource->IsLoaded()) dump += fmt::format("{} : {}\n", name, resource->ToString());
    }
    return dump;
}

}  // namespace QFN
