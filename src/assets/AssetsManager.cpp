/*
 * Loads assets by name through a list of loaders and keeps the finished records in a cache.
 * LoadAsync joins a running load, answers from the cache, or makes a request that LoadAsset starts
 * at once or Tick starts later. Running promises and cached records are both keyed by name alone,
 * and a load that yields a record moves from the first map to the second. A record counts its
 * holders, and the release methods free those whose count is below one.
 */
#include "assets/AssetsManager.h"

#include "assets/bundles/BundleInfoProvider.h"
#include "assets/bundles/IBundleManager.h"
#include "assets/bundles/LoadedBundle.h"
#include "base/TypeName.h"
#include "core/AppDefinesConverter.h"
#include "core/diagnostics/CrashLoggerService.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/runtime/Runtime.h"
#include "log/BDebug.h"

namespace QFN {

// A record starts with a count of zero, so LoadAsset and FromCache call Retain before they hand
// one out. A null asset is logged but still makes a record, one whose IsLoaded is false.
AssetInBundle::AssetInBundle(std::string name, const std::type_info& type, std::shared_ptr<const void> asset,
                             std::shared_ptr<LoadedBundle> bundle)
    : Name(std::move(name)), _type(type), _asset(std::move(asset)), _bundle(std::move(bundle)) {
    if (!_asset) BDebug::LogError(LogCat::AssetBundle, "[Base] Failed to load {}", Name);
}

// The record keeps the asset as the type it was first loaded as. For another type the library is
// asked by name, and its answer is not stored here.
std::shared_ptr<const void> AssetInBundle::ConvertAsset(const std::type_info& type) const {
    return type == _type ? _asset : System<AssetLibrary>().Load(type, Name);
}

void AssetInBundle::Retain() {
    ++_referenceCounter;
    if (_bundle) _bundle->Retain();
}

void AssetInBundle::Dispose() {
    // Reaching zero frees nothing by itself: the record stays cached, ready for the next
    // LoadAsync, until a release method finds CanFree true.
    --_referenceCounter;
    if (_bundle) _bundle->Release();
}

void AssetsManager::Init(const Service<IBundleManager>& bundleManager,
                         const Service<IBundleInfoProvider>& bundleInfoProvider,
                         const Service<ISpriteAtlasInfoProvider>& spriteAtlasInfoProvider) {
    _bundleManager = bundleManager;
    _bundleInfoProvider = bundleInfoProvider;
    // LoadAsset takes the first loader that accepts a request, so the order of this list matters.
    // Clearing it keeps a second Init from doubling the loaders.
    _assetTypeLoaders.clear();
    _assetTypeLoaders.push_back(
        std::make_unique<SpriteInAtlasLoader>(bundleManager, bundleInfoProvider, spriteAtlasInfoProvider));
    _assetTypeLoaders.push_back(std::make_unique<Match3LevelsLoader>(bundleManager, bundleInfoProvider));
    _assetTypeLoaders.push_back(std::make_unique<DefaultAssetLoader>(bundleManager, bundleInfoProvider));
}

IAssetsManager::RecordPromise AssetsManager::LoadAsync(const std::type_info& type, const std::string& assetName,
                                                       AssetLoadPriority priority) {
    if (assetName.empty()) {
        BDebug::LogError(LogCat::Resources, "Trying to load asset with empty filename");
        return RecordPromise::Resolved();
    }
    CrashLoggerService::Log("Loading Asset {}", assetName);
    if (const auto running = PromiseByAssetPath.find(assetName); running != PromiseByAssetPath.end())
        return running->second;
    if (const auto cached = AssetLoadedCache.find(assetName); cached != AssetLoadedCache.end())
        return FromCache(cached->second, type);

    // The map and the request hold copies of one promise, so resolving the request's copy also
    // answers those who joined by name. The type pointer stays good in the queue because type_info
    // objects live until the program ends.
    const Request request{&type, assetName, PromiseByAssetPath[assetName]};
    const bool isUrgent = LoadMode == LoadMode::Speed || AppDefinesConverter::EditorBuild;
    if (isUrgent || priority == AssetLoadPriority::Immediately) {
        LoadAsset(request);
    } else {
        _assetsInQueue.push_back(request);
    }
    return request.promise;
}

IAssetsManager::RecordPromise AssetsManager::FromCache(const std::shared_ptr<AssetInBundle>& record,
                                                       const std::type_info& type) {
    if (record->IsLoaded() && !record->ConvertAsset(type)) {
        Log::Error("Can not cast from {} to {} while getting {}", TypeName(record->GetAssetType()), TypeName(type),
                   record->Name);
        return RecordPromise::Resolved();
    }
    record->Retain();
    return RecordPromise::Resolved(record);
}

void AssetsManager::Tick() {
    // What the callers ask for meanwhile waits for the next tick, so that one who always asks again cannot hang it.
    for (const Request& request : std::exchange(_assetsInQueue, {})) LoadAsset(request);
    ReportProgress();
}

void AssetsManager::ReportProgress() {
    if (PromiseByAssetPath.empty() || !_bundleManager || !_bundleInfoProvider) return;
    // A handler may start or end loads.
    const std::vector<std::pair<std::string, RecordPromise>> running(PromiseByAssetPath.begin(),
                                                                     PromiseByAssetPath.end());
    for (const auto& [name, promise] : running) {
        if (const auto bundle = _bundleInfoProvider->GetBundleFromAsset(name))
            promise.ReportProgress(_bundleManager->GetBundleLoadingProgress(bundle->Bundlename));
    }
}

void AssetsManager::LoadAsset(const Request& request) {
    // As a promise step, start can throw and the error reaches fail, like a rejected load.
    const auto start = [this, request] {
        for (const auto& loader : _assetTypeLoaders) {
            if (loader->CanLoad(*request.type, request.name)) return loader->Load(*request.type, request.name);
        }
        throw std::logic_error("The assets manager has no loaders: call Init first");
    };
    const auto complete = [this, request](const std::shared_ptr<AssetInBundle>& record) {
        // The cache entry is written before the promise leaves the map and resolves, so a handler
        // that asks for the same name again finds the record. A null record is not cached, and the
        // next request loads anew.
        if (record) {
            record->Retain();
            AssetLoadedCache[request.name] = record;
        }
        PromiseByAssetPath.erase(request.name);
        request.promise.Resolve(record);
    };
    const auto fail = [this, request](const std::exception& error) {
        Log::Error("LoadAsync {} load error\n{}", request.name, error.what());
        PromiseByAssetPath.erase(request.name);
        request.promise.Reject(error.what());
    };
    Promise<>::Resolved().Then(this, start).Then(this, complete).Catch(this, fail);
}

void AssetsManager::ReleaseAsset(const std::string& assetName) {
    const auto cached = AssetLoadedCache.find(assetName);
    if (cached == AssetLoadedCache.end() || !cached->second->CanFree()) return;
    // The reference points at the type_info, not into the record, so it outlives the erase. Free
    // drops the record's own hold on the asset before the library is asked to unload it.
    const std::type_info& type = cached->second->GetAssetType();
    cached->second->Free();
    AssetLoadedCache.erase(cached);
    System<AssetLibrary>().UnloadIfUnused(type, assetName);
}

void AssetsManager::ReleaseAssets() {
    std::erase_if(AssetLoadedCache, [](const auto& cached) {
        if (!cached.second->CanFree()) return false;
        cached.second->Free();
        return true;
    });
    System<AssetLibrary>().UnloadUnused();
}

void AssetsManager::Restart() {
    // Requests carry their own copy of the promise, so emptying the map does not silence their
    // callers.
    PromiseByAssetPath.clear();
    AssetLoadedCache.clear();
}

}  // namespace QFN
