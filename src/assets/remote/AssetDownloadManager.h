#pragma once

#include <array>
#include <deque>

#include "base/Enum.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Signal.h"
#include "engine/system/FileSystem.h"

namespace QFN {

class Bundle;

QFN_ENUM(DownloadPriority, int, HIGHEST, HIGH, NORMAL, LOW, LOWEST);

/// The bundle is null, and the path empty, after a failure.
using BundleDownloadedComplete =
    std::function<void(const std::string& bundlename, int version, const std::shared_ptr<const Bundle>& bundle)>;
using FileDownloadedComplete = std::function<void(const std::string& filename, const Path& path)>;

/// The queues of the remote asset loader: two downloads run at a time, and a third of the highest priority. It neither
/// retries nor logs a transfer that fails. Owned by the global context.
class AssetDownloadManager : public Object {
public:
    using Priority = DownloadPriority;
    static constexpr int MAX_CONCURRENT_DOWNLOADS = 2;
    static constexpr int MAX_HIGH_PRIORITY_CONCURRENT_DOWNLOADS = 1;

    /// The name, the version and the progress, twice a second.
    static inline Signal<const std::string&, int, float> OnDownloadProgress;

    /// Nothing leaves the queues before this.
    void StartDowloadProcess();

    /// Version 0 is the shipped copy; any other is downloaded once and then kept.
    void AddBundleToQueue(std::string bundlename, int version, BundleDownloadedComplete callback, Priority priority);
    /// A name that is a whole address is fetched from there, into the cache folder in place of `path`.
    void AddFileToQueue(std::string filename, Path path, FileDownloadedComplete callback, Priority priority);
    /// Moves a bundle that waits at another priority to the end of this one.
    void ChangeBundlePriority(const std::string& bundlename, int version, BundleDownloadedComplete callback,
                              Priority priority);
    /// Starts now, and takes none of the places.
    void DownloadFile(std::string filename, Path path, FileDownloadedComplete callback);

private:
    struct FileInfo {
        std::string filename;
        int version = 0;
        bool isBundle = false;
        Path path;
        BundleDownloadedComplete bundleCallback;
        FileDownloadedComplete fileCallback;
    };

    Routine ProcessQueue();
    /// False if that queue is empty.
    bool StartNext(size_t priority, int& running);
    Routine DownloadAssetAsync(FileInfo file, int* running);
    RoutineOf<std::shared_ptr<const Bundle>> LoadFromCacheOrDownload(FileInfo file);
    RoutineOf<Path> FetchFile(FileInfo file);
    RoutineOf<std::optional<Bytes>> Transfer(FileInfo file, std::string url);
    static void UpdateProgress(const FileInfo& file, float progress);

    std::array<std::deque<FileInfo>, 5> downloadQueue;
    int currentDownloads = 0;
    int currentHighPriorityDownloads = 0;
    RoutineHandle _scheduler;
};

}  // namespace QFN
