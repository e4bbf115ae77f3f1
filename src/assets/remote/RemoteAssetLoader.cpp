/*
 * Finds an asset among the shipped ones or in a downloadable bundle, and fetches loose files,
 * joining requests for one name into one download. A request passes from Ask through
 * LoadFromResourcesFirst to DownloadWithDependencies, or to the error callback if no bundle is
 * known. Waiters for bundles and for files share _bundleCallbacks, keyed by name, until
 * ExecuteCallbacks or ExecuteFileCallbacks takes the entry out and answers them.
 * SetAssetDownloadManager and SetBundleMaps have to be called before bundles are requested.
 */
#include "assets/remote/RemoteAssetLoader.h"

#include "assets/images/ContentTask.h"
#include "assets/remote/RemoteAddresses.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/runtime/Guard.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/system/Http.h"

namespace QFN {
namespace {

using namespace RemoteAddresses;

// Assets are looked up without folder or extension: "ui/icons/tree.png" becomes "tree".
std::string ShortName(const std::string& filename) { return Path(filename).stem(); }

/// The progress of a bundle together with the bundles that it needs.
struct BundleDependenciesDownloader {
    /// Reports for one of the files, the bundle itself being the last.
    static RemoteAssetLoader::ProgressCallback Slot(const std::shared_ptr<BundleDependenciesDownloader>& self,
                                                    size_t slot) {
        // The callback shares ownership of the state, which so outlives the call that made it. Two
        // dependencies make three slots; at 1, 0.5 and 0 the caller is told 1.5 / 3 = 0.5.
        return [self, slot](float progress) {
            auto& slots = self->totalProgress;
            slots[slot] = progress;
            if (self->progressCallback) self->progressCallback(std::reduce(slots.begin(), slots.end()) / slots.size());
        };
    }

    size_t outstanding;
    std::vector<float> totalProgress;
    RemoteAssetLoader::ProgressCallback progressCallback;
};

}  // namespace

RemoteAssetLoader& RemoteAssetLoader::Instance() {
    if (!_instance) _instance = &Node::Create("RemoteAssetLoader").Add<RemoteAssetLoader>();
    return *_instance;
}

void RemoteAssetLoader::OnWake() {
    AssetDownloadManager::OnDownloadProgress.Add(this, &RemoteAssetLoader::OnDownloadProgress);
}

void RemoteAssetLoader::OnDestroy() {
    for (const auto& [key, bundle] : _dictAssetBundleRefs) System<AssetLibrary>().Unmount(*bundle);
}

void RemoteAssetLoader::SetBundleMaps(BundleIndex bundleMap, BundleInfoConfigs bundleInfoMap) {
    _bundleMap = std::move(bundleMap);
    _bundleInfoMap = std::move(bundleInfoMap);
}

// The name is lowered before the lookup, so the index has to be keyed in lower case. Dependencies
// are resolved through here too.
std::string RemoteAssetLoader::GetBundlenameForAsset(std::string_view name) const {
    const auto record = _bundleMap.Find(ToLower(name));
    return record ? record->Bundlename : "";
}

// Without a callback, takeAsset does nothing and the null Type is not dereferenced; the gain is
// that the bundle is held for later requests.
void RemoteAssetLoader::PreloadAsset(const std::string& filename, Priority priority) {
    LoadAssetNotInResources({.Filename = filename, .priority = priority}, {});
}

// ExecuteCallbacks later finds no entry and returns before it holds or mounts the bundle.
void RemoteAssetLoader::CancelFileDownload(const std::string& filename) {
    _bundleCallbacks.erase(GetBundlenameForAsset(ShortName(filename)));
}

void RemoteAssetLoader::LoadFromResourcesFirst(const AssetQuery& query, const ErrorCallback& errorCallback) {
    if (const auto asset = System<AssetLibrary>().Load(*query.Type, ShortName(query.Filename)))
        return query.Callback(asset);
    LoadAssetNotInResources(query, errorCallback);
}

void RemoteAssetLoader::LoadAssetNotInResources(const AssetQuery& query, const ErrorCallback& errorCallback) {
    const std::string name = ShortName(query.Filename), bundlename = GetBundlenameForAsset(name);
    // Copies the query and the name, because the download may end after this call has returned. A
    // failed bundle reaches the caller as null, not through errorCallback, which is for assets
    // without a known bundle.
    const auto takeAsset = [query, name](const std::string&, int, const std::shared_ptr<const Bundle>& bundle) {
        if (query.Callback) query.Callback(bundle ? System<AssetLibrary>().Load(*query.Type, name, bundle) : nullptr);
    };
    Guard("Loading a remote asset", [&] {
        if (!bundlename.empty())
            return DownloadWithDependencies(bundlename, takeAsset, query.priority, query.Progress, {});
        if (errorCallback) errorCallback(query);
    });
}

// Asks for the dependencies first and for the bundle itself once the last of them has answered,
// because ExecuteCallbacks mounts a bundle before it calls back. A dependency that failed counts
// as answered too.
void RemoteAssetLoader::DownloadWithDependencies(const std::string& bundlename, BundleDownloadedComplete callback,
                                                 Priority priority, ProgressCallback progress,
                                                 std::vector<std::string> ancestors) {
    using Downloader = BundleDependenciesDownloader;
    const auto info = _bundleInfoMap.at(bundlename);
    const size_t count = info->Dependencies.size();
    if (count == 0 || GetLoadedAssetBundle(bundlename, info->Version))
        return StartAssetsDownload(bundlename, info->Version, std::move(callback), priority, std::move(progress));

    const auto downloader = std::make_shared<Downloader>(count, std::vector<float>(count + 1), std::move(progress));
    // Each dependency gets a copy of this callback, and the copies count down one shared
    // downloader. With two dependencies, the first answer leaves 1 and returns; the second reaches
    // 0 and requests the bundle, which reports in slot 2.
    const auto bundleDownloaded = Bind(this, [=, this](auto&&...) {
        if (--downloader->outstanding > 0) return;
        StartAssetsDownload(bundlename, info->Version, callback, priority, Downloader::Slot(downloader, count));
    });
    ancestors.push_back(bundlename);
    for (size_t slot = 0; slot < count; ++slot) {
        const std::string needed = GetBundlenameForAsset(info->Dependencies[slot]);
        BundleDownloadedComplete done = bundleDownloaded;
        // An unknown dependency, or one that already waits for this bundle, is counted off at
        // once, or the count would not reach zero. If "town" and "park" need each other, "park" is
        // requested with "town" as ancestor, skips it and downloads, and then "town" follows.
        if (needed.empty() || std::ranges::count(ancestors, needed) > 0) {
            done(needed, 0, nullptr);
        } else {
            DownloadWithDependencies(needed, done, priority, Downloader::Slot(downloader, slot), ancestors);
        }
    }
}

std::shared_ptr<const Bundle> RemoteAssetLoader::GetLoadedAssetBundle(std::string_view bundlename, int version) const {
    const auto held = _dictAssetBundleRefs.find(GetCacheKey(bundlename, version));
    return held == _dictAssetBundleRefs.end() ? nullptr : held->second;
}

void RemoteAssetLoader::AddBundleToQueue(const std::string& bundlename, int version,
                                         BundleDownloadedComplete bundleCallback, Priority priority,
                                         ProgressCallback progress) {
    if (const auto bundle = GetLoadedAssetBundle(bundlename, version)) {
        if (bundleCallback) bundleCallback(bundlename, version, bundle);
        return;
    }
    // Only the first waiter queues the download. The test has to come before the next statement,
    // whose operator[] creates the entry.
    if (!_bundleCallbacks.contains(bundlename))
        _adm->AddBundleToQueue(bundlename, version, Bind(this, &RemoteAssetLoader::ExecuteCallbacks), priority);
    _bundleCallbacks[bundlename].push_back({std::move(bundleCallback), {}, std::move(progress)});
}

void RemoteAssetLoader::StartAssetsDownload(const std::string& bundlename, int version,
                                            BundleDownloadedComplete callback, Priority priority,
                                            ProgressCallback progress) {
    if (_bundleCallbacks.contains(bundlename)) {
        _adm->ChangeBundlePriority(bundlename, version, Bind(this, &RemoteAssetLoader::ExecuteCallbacks),
                                   Priority::HIGHEST);
    }
    AddBundleToQueue(bundlename, version, std::move(callback), priority, std::move(progress));
}

void RemoteAssetLoader::LoadBundleAsync(const std::string& bundlename, int version, BundleDownloadedComplete callback,
                                        ProgressCallback progress) {
    StartAssetsDownload(bundlename, version, std::move(callback), Priority::NORMAL, std::move(progress));
}

void RemoteAssetLoader::ExecuteCallbacks(const std::string& bundlename, int version,
                                         const std::shared_ptr<const Bundle>& bundle) {
    // Taken out before any callback runs, so that a callback can request the same name again
    // without changing the list being walked.
    const auto waiting = _bundleCallbacks.extract(bundlename);
    if (!waiting) return;
    // Mounted, so that the assets of the bundles that depend on it find its own.
    if (bundle && _dictAssetBundleRefs.try_emplace(GetCacheKey(bundlename, version), bundle).second)
        System<AssetLibrary>().Mount(bundle);
    for (const CallbackData& data : waiting.mapped()) {
        if (data.BundleCallback)
            Guard("A bundle's callback", [&] { data.BundleCallback(bundlename, version, bundle); });
    }
}

void RemoteAssetLoader::Unload(std::string_view bundlename, int version) {
    if (const auto held = _dictAssetBundleRefs.extract(GetCacheKey(bundlename, version)))
        System<AssetLibrary>().Unmount(*held.mapped());
}

void RemoteAssetLoader::LoadFileAsync(const std::string& filename, FileDownloadedComplete fileCallback,
                                      SaveMode saveMode, Priority priority) {
    // GetCachePath would throw for such a name; here the caller gets an empty path instead. A
    // whole address is exempt, since its checksum names the file.
    if (!IsUrl(filename) && !FileSystem::IsSafeRelative(filename)) {
        Log::Error("{} is not a safe file name", filename);
        return fileCallback(filename, {});
    }
    std::vector copies{GetCachePath(filename)};
    // The search order is shipped, persistent, cache, and the first copy that exists wins.
    if (!IsUrl(filename)) copies.insert(copies.begin(), {GetBinaryPath(filename), GetPersistentPath(filename)});
    for (const Path& path : copies) {
        if (System<FileSystem>().Exists(path)) return fileCallback(filename, path);
    }
    StartFileDownload(filename, std::move(fileCallback), saveMode, priority);
}

void RemoteAssetLoader::StartFileDownload(const std::string& filename, FileDownloadedComplete fileCallback,
                                          SaveMode saveMode, Priority priority) {
    if (!_adm) {
        Log::Error("adm equals null");
        return fileCallback(filename, {});
    }
    // A later request joins the queued download, so the priority and save mode of the first one
    // stand.
    if (!_bundleCallbacks.contains(filename)) {
        // A whole address goes to the cache even in Persistent mode, since that is the one place
        // where LoadFileAsync looks for it.
        const bool isCached = saveMode == SaveMode::Cache || IsUrl(filename);
        _adm->AddFileToQueue(filename, isCached ? GetCachePath(filename) : GetPersistentPath(filename),
                             Bind(this, &RemoteAssetLoader::ExecuteFileCallbacks), priority);
    }
    _bundleCallbacks[filename].push_back({.FileCallback = std::move(fileCallback)});
}

void RemoteAssetLoader::ExecuteFileCallbacks(const std::string& filename, const Path& path) {
    const auto waiting = _bundleCallbacks.extract(filename);
    if (!waiting) return;
    for (const CallbackData& data : waiting.mapped()) {
        if (data.FileCallback) Guard("A file's callback", [&] { data.FileCallback(filename, path); });
    }
}

void RemoteAssetLoader::LoadImageFromFile(const AssetQuery& query) {
    const auto imageDownloaded = [query](const std::string& filename, const Path& path) {
        FileSystem& files = System<FileSystem>();
        const auto sprite = ContentUtils::DecodeSprite(files.TryRead(path).value_or(Bytes()));
        // A cached file that does not decode is removed, or the next request would find it and
        // fail again. Copies in other folders are left alone. The empty path is tested first,
        // because GetCachePath throws for the names that LoadFileAsync rejects.
        if (!sprite && !path.empty() && path == GetCachePath(filename)) files.Remove(path);
        // Ask casts the untyped pointer without a check, so what is handed over has to match Type
        // exactly. A type other than Sprite or Texture gets null.
        if (*query.Type == typeid(Sprite)) return query.Callback(sprite);
        query.Callback(sprite && *query.Type == typeid(Texture) ? sprite->texture : nullptr);
    };
    LoadFileAsync(query.Filename, imageDownloaded, SaveMode::Cache, query.priority);
}

void RemoteAssetLoader::OnDownloadProgress(const std::string& filename, int, float progress) {
    const auto waiting = _bundleCallbacks.find(filename);
    if (waiting == _bundleCallbacks.end()) return;
    // Walks a copy, as a progress callback may make or cancel a request and so change the list.
    for (const CallbackData& data : std::vector(waiting->second)) {
        if (data.Progress) data.Progress(progress);
    }
}

// The name is taken by value so that it lives in the coroutine's frame across co_await. The file
// lands where LoadFileAsync looks for a cached copy, and a failed response writes nothing.
Routine RemoteAssetLoader::PredownloadFileRoutine(std::string filename) {
    Log::Info("Predownloading {}", filename);
    const Path path = GetCachePath(filename);
    if (System<FileSystem>().Exists(path)) co_return Log::Info("File was already in cache: {}", path.string());
    const HttpResponse response = co_await System<Http>().Send({.url = GetFileUrl(filename)}).response;
    if (!response.IsSuccess()) co_return Log::Info("Error downloading file");
    Log::Info("Saving file to cache");
    System<FileSystem>().Replace(path, response.body);
}

void AutoDestroy::Describe(TypeBuilder<AutoDestroy>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(delay);
}

// The delay is read here, so SetDelay has to be called before the component starts.
void AutoDestroy::OnStart() {
    CallAfter(this, delay, [this] { GetNode().Destroy(); });
}

}  // namespace QFN
