#pragma once

#include <map>

#include "assets/bundles/IBundleManager.h"
#include "assets/bundles/LoadHandlers.h"
#include "base/OrderedMap.h"

namespace QFN {

class IEventDispatcher;
struct OnSyncSavedEvent;
class IPriorityLoader;
template <class T>
class TypeBuilder;

/// Answers from memory, joins a load under way, or starts one and retries it. Owned by the global context.
class AssetBundleManager : public IBundleManager {
public:
    static constexpr std::string_view BackgroundDownloadBundlesListKey = "Background_Download";
    /// From Restart until the next manager is made.
    static inline bool Restarting = false;

    static void Describe(TypeBuilder<AssetBundleManager>& type);
    [[nodiscard]] static std::string BaseDownloadUrl();

    /// The event bus and the network status may be null. The executor outlives every load.
    AssetBundleManager(Service<IBundleInfoProvider> bundleInfoProvider, ICoroutineExecutor& executor,
                       Service<IEventDispatcher> eventDispatcher, Service<IPriorityLoader> priorityLoader,
                       Service<PersistentBundleManifestProvider> manifest,
                       Service<INetworkStatusObserver> networkStatusObserver);

    BundlePromise Load(const std::optional<BundleInfo>& bundleInfo, LoadPriority priority,
                       unsigned retryAmount = DefaultRetryAmount) override;
    BundlePromise Load(const std::string& bundleName, LoadPriority priority = LoadPriority::High);

    bool IsBackgroundLoading() const override { return !_backgroundDownloadBundles.empty(); }
    void DownloadBundleInBackground(std::vector<std::string> bundles,
                                    unsigned retryAmount = DefaultRetryAmount) override;
    void SerializeBackgroundDownloadList() override;
    /// Takes up the background downloads that the last run left unfinished.
    void CheckRemainingBundleNeedToBeDownloaded();

    bool ContainsAsset(std::string_view assetName) const override;
    const BundleLoadingSettings& Settings() const override { return _environment.settings; }
    bool IsLoadedToPersistentMemory(const BundleInfo& bundleInfo) const override;
    bool IsLoadedToRam(const BundleInfo& bundleInfo) const override;
    [[nodiscard]] bool IsLoadedToRam(const std::string& bundleName) const;
    bool IsBundleLoadedAnywhere(const std::string& bundleName) const override;
    float GetBundleLoadingProgress(const std::string& bundleName) const override;

    void UpdateBundleInfoProvider(Service<IBundleInfoProvider> provider) { _bundleInfoProvider = std::move(provider); }
    /// Unloads every bundle.
    void Restart();

private:
    /// The player's game was saved now, and the bundles still to download are kept with it.
    void OnSyncSaved(const OnSyncSavedEvent&);
    [[nodiscard]] std::shared_ptr<ILoadedBundle> TakeFromMemory(const BundleInfo& info);
    [[nodiscard]] std::shared_ptr<ILoadHandler> GetHandlerForBundle(const BundleInfo& info, LoadPriority priority);
    /// From the first loader of the chain that takes the bundle.
    [[nodiscard]] std::shared_ptr<ILoadHandler> BuildHandler(const BundleInfo& info) const;
    [[nodiscard]] bool WaitsFor(const std::string& bundleName, const std::string& other) const;
    void StartBackgroundDownload(const std::string& name, unsigned retryAmount);
    template <class Event>
    void EndBackgroundDownload(const std::string& name);

    Service<IBundleInfoProvider> _bundleInfoProvider;
    Service<IEventDispatcher> _eventDispatcher;
    Service<IPriorityLoader> _priorityLoader;
    LoadEnvironment _environment;
    std::map<BundleInfo, std::shared_ptr<ILoadedBundle>> _ramLoadedBundles;
    std::map<BundleInfo, std::shared_ptr<ILoadHandler>> _handlers;
    /// The dependencies of each load under way, less any that would close a cycle.
    OrderedMap<std::string, std::vector<std::string>> _waitingFor;
    OrderedSet<std::string> _backgroundDownloadBundles;
    /// A downloaded copy, then the shipped one, then the bundle host.
    std::vector<std::unique_ptr<IBundleLoader>> _loadersList;
    /// The first of them, which also tells whether a bundle is on disk already.
    PersistentAssetsLoader* _persistentLoader;
};

}  // namespace QFN
