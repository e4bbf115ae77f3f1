#pragma once

#include <map>

#include "assets/bundles/BundleInfoProvider.h"
#include "assets/remote/AssetDownloadManager.h"
#include "core/context/Service.h"
#include "engine/scene/Component.h"

namespace QFN {

/// Where a downloaded file is kept: in the player's data folder, or in its cache folder.
QFN_ENUM(SaveMode, int, Persistent, Cache);

/// An asset that was asked of the RemoteAssetLoader. Shared by the loader and the caller.
template <class T>
class Request {
public:
    using Callback = std::function<void(const std::shared_ptr<const T>&)>;

    explicit Request(Callback callback) : _callback(std::move(callback)) {}

    void SetAsset(std::shared_ptr<const T> asset) {
        _asset = std::move(asset);
        if (const auto callback = std::exchange(_callback, nullptr)) callback(_asset);
    }
    [[nodiscard]] const std::shared_ptr<const T>& GetAsset() const { return _asset; }
    /// The asset still arrives, but the callback is not called.
    void Cancel() { _callback = nullptr; }

private:
    std::shared_ptr<const T> _asset;
    Callback _callback;
};

/// Loads loose files, pictures and bundles that are outside the bundle manager's index, with one download for all who
/// ask for a name. It lives on a node of its own. Make the callbacks with Bind.
class RemoteAssetLoader : public Component {
public:
    using Priority = DownloadPriority;
    using ProgressCallback = std::function<void(float)>;
    using ResponseCallback = std::function<void(const std::shared_ptr<const void>&)>;

    /// A request for an asset, on its way from one source to the next.
    struct AssetQuery {
        std::string Filename;
        const std::type_info* Type;
        ResponseCallback Callback;
        Priority priority;
        ProgressCallback Progress;
    };
    /// Takes over a request for an asset that is neither shipped nor in a known bundle.
    using ErrorCallback = std::function<void(const AssetQuery&)>;

    [[nodiscard]] static RemoteAssetLoader& Instance();
    void SetAssetDownloadManager(Service<AssetDownloadManager> adm) { _adm = std::move(adm); }
    /// The bundles that it may take assets from. It starts with none.
    void SetBundleMaps(BundleIndex bundleMap, BundleInfoConfigs bundleInfoMap);

    /// From the shipped assets, on the next frame, or else from its bundle. An empty name gives no request.
    template <class T>
    std::shared_ptr<Request<T>> LoadAssetAsync(const std::string& filename, typename Request<T>::Callback callback,
                                               Priority priority = Priority::NORMAL, ProgressCallback progress = {},
                                               ErrorCallback errorCallback = {}) {
        return Ask<T>(filename, callback, priority, progress, [&](const AssetQuery& query) {
            CallNextFrame(this, [this, query, errorCallback] { LoadFromResourcesFirst(query, errorCallback); });
        });
    }
    /// The same, but a shipped asset is delivered inside the call.
    template <class T>
    std::shared_ptr<Request<T>> LoadAssetOrAsyncDownload(const std::string& filename,
                                                         typename Request<T>::Callback callback,
                                                         Priority priority = Priority::NORMAL,
                                                         ProgressCallback progress = {}) {
        return Ask<T>(filename, callback, priority, progress,
                      [this](const AssetQuery& query) { LoadFromResourcesFirst(query, {}); });
    }
    /// A Sprite or a Texture, fetched as a file if it is no asset.
    template <class T>
    std::shared_ptr<Request<T>> LoadImageAsync(const std::string& filename, typename Request<T>::Callback callback,
                                               Priority priority = Priority::NORMAL, ProgressCallback progress = {}) {
        return LoadAssetAsync<T>(filename, callback, priority, progress,
                                 [this](const AssetQuery& query) { LoadImageFromFile(query); });
    }
    void PreloadAsset(const std::string& filename, Priority priority);
    /// Drops everyone who waits for the asset's bundle. The download goes on.
    void CancelFileDownload(const std::string& filename);

    /// Empty if the maps do not know the asset.
    [[nodiscard]] std::string GetBundlenameForAsset(std::string_view name) const;
    [[nodiscard]] std::shared_ptr<const Bundle> GetLoadedAssetBundle(std::string_view bundlename, int version) const;
    /// One that is held is handed over inside the call.
    void AddBundleToQueue(const std::string& bundlename, int version, BundleDownloadedComplete bundleCallback,
                          Priority priority, ProgressCallback progress = {});
    void LoadBundleAsync(const std::string& bundlename, int version, BundleDownloadedComplete callback = {},
                         ProgressCallback progress = {});
    void Unload(std::string_view bundlename, int version);

    /// A shipped, stored or cached copy is handed over inside the call.
    void LoadFileAsync(const std::string& filename, FileDownloadedComplete fileCallback, SaveMode saveMode,
                       Priority priority = Priority::NORMAL);
    /// Into the cache folder, outside the queues.
    static Routine PredownloadFileRoutine(std::string filename);

private:
    struct CallbackData {
        BundleDownloadedComplete BundleCallback;
        FileDownloadedComplete FileCallback;
        ProgressCallback Progress;
    };

    template <class T>
    static std::shared_ptr<Request<T>> Ask(const std::string& filename, typename Request<T>::Callback callback,
                                           Priority priority, ProgressCallback progress, const auto& start) {
        if (filename.empty()) return nullptr;
        const auto request = std::make_shared<Request<T>>(std::move(callback));
        const auto deliver = [request](const auto& asset) {
            request->SetAsset(std::static_pointer_cast<const T>(asset));
        };
        start(AssetQuery{filename, &typeid(T), deliver, priority, std::move(progress)});
        return request;
    }

    void OnWake() override;
    void OnDestroy() override;

    void LoadFromResourcesFirst(const AssetQuery& query, const ErrorCallback& errorCallback);
    void LoadAssetNotInResources(const AssetQuery& query, const ErrorCallback& errorCallback);
    void LoadImageFromFile(const AssetQuery& query);
    /// `ancestors` are the bundles that wait for this one, which it cannot wait for in turn.
    void DownloadWithDependencies(const std::string& bundlename, BundleDownloadedComplete callback, Priority priority,
                                  ProgressCallback progress, std::vector<std::string> ancestors);
    /// A second request for a bundle moves it to the highest priority.
    void StartAssetsDownload(const std::string& bundlename, int version, BundleDownloadedComplete callback,
                             Priority priority, ProgressCallback progress);
    void StartFileDownload(const std::string& filename, FileDownloadedComplete fileCallback, SaveMode saveMode,
                           Priority priority);
    void ExecuteCallbacks(const std::string& bundlename, int version, const std::shared_ptr<const Bundle>& bundle);
    void ExecuteFileCallbacks(const std::string& filename, const Path& path);
    void OnDownloadProgress(const std::string& filename, int version, float progress);

    static inline Ref<RemoteAssetLoader> _instance;
    BundleIndex _bundleMap;
    BundleInfoConfigs _bundleInfoMap;
    Service<AssetDownloadManager> _adm;
    std::map<std::string, std::shared_ptr<const Bundle>> _dictAssetBundleRefs;
    std::map<std::string, std::vector<CallbackData>> _bundleCallbacks;
};

/// Destroys its node a while after it starts.
class AutoDestroy : public Component {
public:
    static void Describe(TypeBuilder<AutoDestroy>& type);
    void SetDelay(float seconds) { delay = seconds; }

private:
    void OnStart() override;

    float delay = 1;
};

}  // namespace QFN
