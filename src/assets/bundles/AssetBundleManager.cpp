/*
 * Loads asset bundles and their dependencies through the first loader that accepts them, and keeps
 * them in memory for later callers. Load answers from _ramLoadedBundles, joins a handler in
 * _handlers, or builds a new handler and gives it to the priority loader; its success and failure
 * callbacks keep both maps in step. Background downloads go through the same Load at low priority.
 * The names still under way are saved in the settings, so that
 * CheckRemainingBundleNeedToBeDownloaded can take them up again in a later run.
 */
#include "assets/bundles/AssetBundleManager.h"

#include "assets/bundles/BundleInfoProvider.h"
#include "assets/bundles/PriorityLoader.h"
#include "core/AppDefinesConverter.h"
#include "core/GameSettings.h"
#include "core/diagnostics/CrashLoggerService.h"
#include "core/events/CoreEvents.h"
#include "core/events/IEventDispatcher.h"
#include "engine/assets/bundle/BundleList.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/system/Settings.h"
#include "log/BDebug.h"

namespace QFN {
namespace {

void ReportBackgroundFault(std::string_view line) { BDebug::LogError(LogCat::AssetBundle, "{}", line); }

}  // namespace

void AssetBundleManager::Describe(TypeBuilder<AssetBundleManager>& type) {
    type.Property("IsBackgroundLoading", &AssetBundleManager::IsBackgroundLoading);
    type.Method<bool, AssetBundleManager, const std::string&>("IsLoadedToRam", &AssetBundleManager::IsLoadedToRam);
    QFN_MEMBERS(ContainsAsset, IsBundleLoadedAnywhere, GetBundleLoadingProgress, CheckRemainingBundleNeedToBeDownloaded,
                SerializeBackgroundDownloadList, Restart);
}

std::string AssetBundleManager::BaseDownloadUrl() { return GameSettings::RPCServerURL() + "bundles/"; }

AssetBundleManager::AssetBundleManager(Service<IBundleInfoProvider> bundleInfoProvider, ICoroutineExecutor& executor,
                                       Service<IEventDispatcher> eventDispatcher,
                                       Service<IPriorityLoader> priorityLoader,
                                       Service<PersistentBundleManifestProvider> manifest,
                                       Service<INetworkStatusObserver> networkStatusObserver)
    : _bundleInfoProvider(std::move(bundleInfoProvider)),
      _eventDispatcher(std::move(eventDispatcher)),
      _priorityLoader(std::move(priorityLoader)),
      _environment{{BaseDownloadUrl(), System<FileSystem>().ShippedFolder() / BundleList::ShippedFolder},
                   &executor,
                   std::move(manifest),
                   std::move(networkStatusObserver)} {
    Restarting = false;
    // BuildHandler asks the loaders in this order and takes the first that accepts, so a bundle
    // the persistent loader can serve does not reach the remote one. The raw pointer is taken
    // before the move and stays good while the list owns the loader.
    auto persistentLoader = std::make_unique<PersistentAssetsLoader>(_environment);
    _persistentLoader = persistentLoader.get();
    _loadersList.push_back(std::move(persistentLoader));
    _loadersList.push_back(std::make_unique<StreamingAssetsLoader>(_environment));
    _loadersList.push_back(std::make_unique<RemoteAssetsLoader>(_environment));
    _loadersList.push_back(std::make_unique<DefaultLoader>(_environment));
    if (_eventDispatcher) _eventDispatcher->AddListener(this, &AssetBundleManager::OnSyncSaved);
}

BundlePromise AssetBundleManager::Load(const std::string& bundleName, LoadPriority priority) {
    return Load(_bundleInfoProvider->GetBundleInfo(bundleName), priority);
}

BundlePromise AssetBundleManager::Load(const std::optional<BundleInfo>& bundleInfo, LoadPriority priority,
                                       unsigned retryAmount) {
    if (!bundleInfo) {
        BDebug::LogError(LogCat::AssetBundle, "Trying to load empty BundleInfo");
        return BundlePromise::Resolved();
    }
    const BundleInfo& info = *bundleInfo;
    if (auto bundle = TakeFromMemory(info)) return BundlePromise::Resolved(std::move(bundle));
    if (const auto running = _handlers.find(info); running != _handlers.end()) {
        const auto handler = running->second;
        // The player must not wait behind the background downloads for one of them.
        if (priority == LoadPriority::Immediate) _priorityLoader->Execute(handler, priority);
        return handler->GetHandle();
    }

    // The caller who starts a load gets this separate promise, which stays open through failed
    // attempts. Those who join a running load get the handler's promise, which answers for that
    // one attempt.
    const BundlePromise result;
    const auto keep = [this, info, result](const std::shared_ptr<ILoadedBundle>& bundle) {
        // The bundle is stored and its handler erased before the promise resolves, so a callback
        // that loads it again finds it in memory.
        _ramLoadedBundles[info] = bundle;
        _handlers.erase(info);
        _waitingFor.erase(info.Bundlename);
        result.Resolve(bundle);
    };
    const auto retry = [this, info, priority, retryAmount, result](const std::exception& error) {
        BDebug::LogError(LogCat::AssetBundle, error.what());
        // The failed handler must go first, or the new Load would join it. With a retryAmount of 2
        // the calls run with 2, 1 and 0, three attempts in all, and the last failure rejects the
        // promise. A retry goes through the whole of Load, so the loader is chosen anew and the
        // dependencies are asked for again.
        _handlers.erase(info);
        _waitingFor.erase(info.Bundlename);
        if (retryAmount == 0) return result.Reject(error.what());
        BDebug::LogError(LogCat::AssetBundle, "!!! Retry {}", info.Bundlename);
        Load(info, priority, retryAmount - 1).Forward(result);
    };
    const auto handler = GetHandlerForBundle(info, priority);
    // Listing comes before Execute: if a handler finished inside that call, listing it afterwards
    // would leave a finished load in the map.
    _handlers[info] = handler;
    CrashLoggerService::Log("Request Bundle {}", info.Bundlename);
    handler->GetHandle().Then(this, keep).Catch(this, retry);
    _priorityLoader->Execute(handler, priority);
    return result;
}

std::shared_ptr<ILoadedBundle> AssetBundleManager::TakeFromMemory(const BundleInfo& info) {
    const auto found = _ramLoadedBundles.find(info);
    if (found == _ramLoadedBundles.end()) return nullptr;
    ILoadedBundle& bundle = *found->second;
    // An entry counts only if its hash is the one now asked for and it has not been unloaded.
    // Otherwise it is dropped, and the null result makes Load fetch the bundle anew.
    if (bundle.BundleInfo().Hash == info.Hash && !bundle.HasBeenUnloaded()) {
        bundle.Retain();
        return found->second;
    }
    bundle.Unload();
    _ramLoadedBundles.erase(found);
    return nullptr;
}

std::shared_ptr<ILoadHandler> AssetBundleManager::BuildHandler(const BundleInfo& info) const {
    for (const auto& loader : _loadersList)
        if (loader->CanExecute(info)) return loader->BuildHandler(info);
    throw std::runtime_error("Missing Loader");
}

std::shared_ptr<ILoadHandler> AssetBundleManager::GetHandlerForBundle(const BundleInfo& info, LoadPriority priority) {
    auto handler = BuildHandler(info);
    if (!info.HasDependencies()) return handler;
    BundleInfo dependent = info;
    // Dependencies that already wait for this bundle are dropped, or the two would wait for each
    // other without end. Say A needs B and B needs A: loading A notes that A waits for B, then
    // loads B, which finds that A leads back to B and goes on without A. The note must be written
    // before the dependencies are loaded, because their own loads read it.
    std::erase_if(dependent.Dependencies, [&](const std::string& name) { return WaitsFor(name, info.Bundlename); });
    _waitingFor[info.Bundlename] = dependent.Dependencies;
    std::vector<PromiseBase> promises;
    for (const std::string& name : dependent.Dependencies) promises.push_back(Load(name, priority));
    return std::make_shared<DependencyHandler>(std::move(dependent), _environment, std::move(handler), promises, this);
}

// Follows the notes from bundle to bundle, and is true for equal names, so a bundle that lists
// itself loses that dependency. With A waiting for B and B for C, A waits for C, but C does not
// wait for A. The walk ends because GetHandlerForBundle adds no link that would close a circle.
bool AssetBundleManager::WaitsFor(const std::string& bundleName, const std::string& other) const {
    const auto leadsThere = [&](const std::string& dependency) { return WaitsFor(dependency, other); };
    return bundleName == other || std::ranges::any_of(_waitingFor.GetOr(bundleName), leadsThere);
}

void AssetBundleManager::DownloadBundleInBackground(std::vector<std::string> bundles, unsigned retryAmount) {
    if (AppDefinesConverter::EditorBuild) return;
    if (bundles.empty())
        return ReportBackgroundFault("<color=orange>~~~BGD: Null or empty list of bundles passed to BGD</color>");
    for (const std::string& name : bundles) StartBackgroundDownload(name, retryAmount);
    SerializeBackgroundDownloadList();
}

void AssetBundleManager::StartBackgroundDownload(const std::string& name, unsigned retryAmount) {
    if (name.empty()) return ReportBackgroundFault("<color=orange>~~~BGD: Bundle name is null or empty</color>");
    const auto info = _bundleInfoProvider->GetBundleInfo(name);
    if (!info) return ReportBackgroundFault("<color=orange>~~~BGD: Bundle info is null for " + name + "</color>");
    if (_persistentLoader->CanExecute(*info)) return;
    // One that is listed is being waited for, with retries; a second listener would take a failed attempt for the end.
    if (!_backgroundDownloadBundles.insert(name)) return;
    Load(info, LoadPriority::Low, retryAmount)
        .Then(this, [this, name] { EndBackgroundDownload<BundleBgLoadedEvent>(name); })
        .Catch(this, [this, name](const std::exception& error) {
            BDebug::LogError(LogCat::AssetBundle, "BGD: EXCEPTION FOR {} {}", name, error.what());
            EndBackgroundDownload<BundleBgFailedEvent>(name);
        });
}

// Success and failure both end here and take the name off the saved list, so a failed download is
// not taken up again by the next run. The event waits for the next frame, while the list is
// written at once.
template <class Event>
void AssetBundleManager::EndBackgroundDownload(const std::string& name) {
    _backgroundDownloadBundles.erase(name);
    if (_eventDispatcher) _eventDispatcher->TriggerEventNextFrame(Event{.BundleName = name});
    SerializeBackgroundDownloadList();
}

void AssetBundleManager::OnSyncSaved(const OnSyncSavedEvent&) { SerializeBackgroundDownloadList(); }

void AssetBundleManager::SerializeBackgroundDownloadList() {
    auto& stored = System<QFN::Settings>();
    // With nothing under way the key is deleted; otherwise the names are stored as a JSON list,
    // such as ["a","b"].
    if (!IsBackgroundLoading()) return stored.DeleteKey(BackgroundDownloadBundlesListKey);
    const Data names = Data::List(_backgroundDownloadBundles.begin(), _backgroundDownloadBundles.end());
    stored.SetString(BackgroundDownloadBundlesListKey, names.ToJson());
}

void AssetBundleManager::CheckRemainingBundleNeedToBeDownloaded() {
    const auto stored = Data::FromJson(System<QFN::Settings>().GetString(BackgroundDownloadBundlesListKey));
    if (!stored || !stored->IsList()) return;
    std::vector<std::string> names;
    for (const Data& name : stored->AsList()) {
        if (name.IsString()) names.push_back(name.AsString());
    }
    // An empty list is held back here because DownloadBundleInBackground would report it as a
    // fault.
    if (!names.empty()) DownloadBundleInBackground(std::move(names));
}

bool AssetBundleManager::ContainsAsset(std::string_view assetName) const {
    return _bundleInfoProvider->ContainsAssetName(assetName);
}

bool AssetBundleManager::IsLoadedToPersistentMemory(const BundleInfo& bundleInfo) const {
    return _persistentLoader->CanExecute(bundleInfo) ||
           System<FileSystem>().Exists(Settings().GetPersistentDataUrl(bundleInfo));
}

bool AssetBundleManager::IsLoadedToRam(const BundleInfo& bundleInfo) const {
    const auto found = _ramLoadedBundles.find(bundleInfo);
    // An unloaded bundle can stay in the map until the next Load drops it, so finding the entry is
    // not enough.
    return found != _ramLoadedBundles.end() && !found->second->HasBeenUnloaded();
}

bool AssetBundleManager::IsLoadedToRam(const std::string& bundleName) const {
    const auto info = _bundleInfoProvider->GetBundleInfo(bundleName);
    return info && IsLoadedToRam(*info);
}

bool AssetBundleManager::IsBundleLoadedAnywhere(const std::string& bundleName) const {
    const auto info = _bundleInfoProvider->GetBundleInfo(bundleName);
    if (!info) {
        BDebug::LogError(LogCat::General, "LocationBundleManager: bundle info not found for {}", bundleName);
        return false;
    }
    // The engine mounts the shipped bundles before the game starts.
    return info->IsShipped() || IsLoadedToRam(*info) || IsLoadedToPersistentMemory(*info) ||
           AppDefinesConverter::EditorBuild;
}

float AssetBundleManager::GetBundleLoadingProgress(const std::string& bundleName) const {
    // AssetsManager polls this on its ticks. The result is 1 for a bundle already at hand, the
    // handler's own figure while a load runs, and 0 for an unknown name or a load not yet begun.
    if (IsBundleLoadedAnywhere(bundleName)) return 1;
    const auto info = _bundleInfoProvider->GetBundleInfo(bundleName);
    const auto running = info ? _handlers.find(*info) : _handlers.end();
    return running == _handlers.end() ? 0 : running->second->Progress();
}

void AssetBundleManager::Restart() {
    Restarting = true;
    // The map is emptied before the first Unload, and the bundles are unloaded whatever their
    // reference counts.
    for (const auto& [info, bundle] : std::exchange(_ramLoadedBundles, {})) bundle->Unload();
    CrashLoggerService::Log("Unloading all asset bundles and their assets");
}

}  // namespace QFN
