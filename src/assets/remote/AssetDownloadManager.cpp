/*
 * Feeds bundles and files from five priority queues into routines that fetch them over HTTP and
 * write them to disk. ProcessQueue, once started, polls the queues frame by frame; StartNext takes
 * an entry out and charges it to one of two counters, and DownloadAssetAsync runs it, calls back
 * and gives the place up. Bundles with a version are looked for in the cache first, while files
 * are fetched anew each time. A failure reaches the callback as a null bundle or an empty path.
 */
#include "assets/remote/AssetDownloadManager.h"

#include "assets/remote/RemoteAddresses.h"
#include "engine/assets/bundle/Bundle.h"
#include "engine/runtime/Guard.h"
#include "engine/runtime/Tasks.h"
#include "engine/system/Http.h"

namespace QFN {
namespace {

// Seconds between two polls in Transfer, so a finished response may wait up to that long before it
// is picked up.
constexpr double ProgressInterval = 0.5;

Promise<> Store(Path path, Bytes bytes) {
    return RunTask([files = &System<FileSystem>(), path, bytes = std::move(bytes)] { files->Replace(path, bytes); },
                   Lane::Files);
}

/// Null, and no file any more, if it is missing or damaged.
Promise<std::shared_ptr<const Bundle>> OpenCached(Path path) {
    const auto open = [files = &System<FileSystem>(), path]() -> std::shared_ptr<const Bundle> {
        if (!files->Exists(path)) return nullptr;
        std::shared_ptr<const Bundle> bundle;
        Guard("Opening a downloaded bundle", [&] {
            // Refuses what is no regular file of the folder, a link too, before the bundle reads it.
            std::ignore = files->SizeOf(path);
            bundle = Bundle::Open(path);
        });
        // A throw inside the guard leaves the bundle null, so an unreadable file goes the same way
        // as a damaged one: it is removed, which clears the way for a new download.
        if (bundle && bundle->IsIntact()) return bundle;
        files->Remove(path);
        return nullptr;
    };
    return RunTask(open, Lane::Files);
}

}  // namespace

void AssetDownloadManager::StartDowloadProcess() {
    if (!_scheduler) _scheduler = StartRoutine(this, ProcessQueue());
}

void AssetDownloadManager::AddBundleToQueue(std::string bundlename, int version, BundleDownloadedComplete callback,
                                            Priority priority) {
    downloadQueue.at(ToUnderlying(priority))
        .push_back({std::move(bundlename), version, /*isBundle=*/true, {}, std::move(callback)});
}

void AssetDownloadManager::AddFileToQueue(std::string filename, Path path, FileDownloadedComplete callback,
                                          Priority priority) {
    downloadQueue.at(ToUnderlying(priority))
        .push_back({.filename = std::move(filename), .path = std::move(path), .fileCallback = std::move(callback)});
}

void AssetDownloadManager::ChangeBundlePriority(const std::string& bundlename, int version,
                                                BundleDownloadedComplete callback, Priority priority) {
    for (auto& queue : downloadQueue) {
        const auto waiting = std::ranges::find(queue, bundlename, &FileInfo::filename);
        // A bundle that already waits at the wanted priority keeps its place and its own callback;
        // one that waits nowhere is not added.
        if (waiting == queue.end() || &queue == &downloadQueue.at(ToUnderlying(priority))) continue;
        queue.erase(waiting);
        return AddBundleToQueue(bundlename, version, std::move(callback), priority);
    }
}

void AssetDownloadManager::DownloadFile(std::string filename, Path path, FileDownloadedComplete callback) {
    FileInfo file{.filename = std::move(filename), .path = std::move(path), .fileCallback = std::move(callback)};
    StartRoutine(this, DownloadAssetAsync(std::move(file), nullptr));
}

Routine AssetDownloadManager::ProcessQueue() {
    for (size_t level = 0;; level %= downloadQueue.size()) {
        // One level is tried per frame, and a start goes back to the top. With work only at level
        // 3, levels 0 to 2 come up empty on three frames and the fourth starts it.
        if (currentDownloads < MAX_CONCURRENT_DOWNLOADS) level = StartNext(level, currentDownloads) ? 0 : level + 1;
        // This place has its own counter: with both general ones taken by slow downloads, an entry
        // of the highest priority still starts.
        if (currentHighPriorityDownloads < MAX_HIGH_PRIORITY_CONCURRENT_DOWNLOADS)
            StartNext(ToUnderlying(Priority::HIGHEST), currentHighPriorityDownloads);
        co_await NextFrame();
    }
}

bool AssetDownloadManager::StartNext(size_t priority, int& running) {
    auto& queue = downloadQueue[priority];
    if (queue.empty()) return false;
    FileInfo file = std::move(queue.front());
    queue.pop_front();
    ++running;
    StartRoutine(this, DownloadAssetAsync(std::move(file), &running));
    return true;
}

Routine AssetDownloadManager::DownloadAssetAsync(FileInfo file, int* running) {
    std::shared_ptr<const Bundle> bundle;
    Path path;
    try {
        if (file.isBundle) {
            bundle = co_await LoadFromCacheOrDownload(file);
        } else {
            path = co_await FetchFile(file);
        }
    } catch (const std::exception& error) {
        // After a throw the bundle and the path keep their empty values, which tell the callback
        // of the failure.
        Log::Error("The download of {} failed: {}", file.filename, error.what());
    }
    // Sent after a failure too, so 1 means finished, not succeeded.
    UpdateProgress(file, 1);
    Guard("The callback of a download", [&] {
        if (file.bundleCallback) file.bundleCallback(file.filename, file.version, bundle);
        if (file.fileCallback) file.fileCallback(file.filename, path);
    });
    // Comes last and outside the guard, so a callback that throws can't keep the place taken.
    if (running) --*running;
}

RoutineOf<std::shared_ptr<const Bundle>> AssetDownloadManager::LoadFromCacheOrDownload(FileInfo file) {
    if (file.version == 0)
        co_return Bundle::Open(
            RemoteAddresses::GetBinaryPath(RemoteAddresses::GetBundleNameForPlatform(file.filename)));
    // The version is part of the file name: version 3 of "map" is kept as map-3, so a request for
    // version 4 misses it and downloads.
    const Path kept = RemoteAddresses::GetCachePath(fmt::format("{}-{}", file.filename, file.version));
    if (auto bundle = co_await OpenCached(kept)) co_return bundle;
    auto bytes = co_await Transfer(file, RemoteAddresses::GetBundleUrl(file.filename));
    if (!bytes) co_return nullptr;
    co_await Store(kept, std::move(*bytes));
    // Opened from disk again, so what was just stored passes the same check as an older copy.
    co_return co_await OpenCached(kept);
}

RoutineOf<Path> AssetDownloadManager::FetchFile(FileInfo file) {
    const bool isUrl = RemoteAddresses::IsUrl(file.filename);
    const Path path = isUrl ? RemoteAddresses::GetCachePath(file.filename) : file.path;
    auto bytes = co_await Transfer(file, isUrl ? file.filename : RemoteAddresses::GetFileUrl(file.filename));
    if (!bytes) co_return Path();
    co_await Store(path, std::move(*bytes));
    co_return path;
}

RoutineOf<std::optional<Bytes>> AssetDownloadManager::Transfer(FileInfo file, std::string url) {
    const HttpTransfer request = System<Http>().Send({.url = std::move(url)});
    while (request.response.IsPending()) {
        UpdateProgress(file, request.Progress());
        co_await Seconds(ProgressInterval);
    }
    HttpResponse& response = request.response.Value();
    co_return response.IsSuccess() ? std::optional(std::move(response.body)) : std::nullopt;
}

void AssetDownloadManager::UpdateProgress(const FileInfo& file, float progress) {
    OnDownloadProgress.EmitGuarded("Reporting the progress of a download", file.filename, file.version, progress);
}

}  // namespace QFN
