/*
 * Finds the bundle files left on disk by earlier runs and deletes those no longer wanted. The
 * manifest provider lists the folder on a worker, then Init turns that list into candidates for
 * deletion and notes the names the config still has. CleanupUnused takes those names out of the
 * candidates and leaves the rest to CleanupAll, which queues the deletion.
 */
#include "assets/bundles/AssetBundleCacheFiles.h"

#include "assets/bundles/BundleInfoProvider.h"
#include "engine/assets/bundle/Bundle.h"
#include "engine/runtime/Guard.h"
#include "engine/runtime/Tasks.h"

namespace QFN {

Promise<> PersistentBundleManifestProvider::InitAllBundleFilenames() {
    const auto scan = [files = &System<FileSystem>(), folder = BundleLoadingSettings::PersistentFolder()] {
        std::set<std::string> names;
        for (const Path& file : files->List(folder, true)) {
            // The extension may stand anywhere in the file name, so a file with something added
            // after it is listed too.
            if (Contains(file.filename().string(), Bundle::Extension)) names.insert(file.lexically_relative(folder));
        }
        return names;
    };
    return RunTask(scan, Lane::Files).Then(this, [this](std::set<std::string>& names) {
        _bundlesInPersistentDataPath.merge(names);
    });
}

Routine AssetBundleCacheFiles::Init(PersistentBundleManifestProvider& manifest,
                                    const IBundleInfoProvider& bundleInfoProvider,
                                    const BundleLoadingSettings& settings) {
    _manifest = &manifest;
    co_await manifest.InitAllBundleFilenames();
    // The candidates and the config's names are both filled after the one wait, so a cleanup
    // called earlier finds nothing to delete.
    for (const std::string& name : manifest.GetAllBundleFilenames()) {
        if (Contains(name, BundleInfo::DownloadablePrefix) && FileSystem::IsSafeRelative(name))
            _persistentFiles[name] = settings.GetPersistentPath(name);
    }
    _remoteFilesInConfig = bundleInfoProvider.GetAllBundles();
}

void AssetBundleCacheFiles::CleanupUnused() {
    for (const std::string& name : _remoteFilesInConfig) _persistentFiles.erase(name);
    CleanupAll();
}

void AssetBundleCacheFiles::CleanupAll() {
    std::vector<Path> paths;
    // The swap empties the candidates, so a second call deletes nothing. The manifest forgets the
    // names before the worker is given their files.
    for (const auto& [name, path] : std::exchange(_persistentFiles, {})) {
        _manifest->Forget(name);
        paths.push_back(path);
    }
    RemoveFiles(std::move(paths));
}

void AssetBundleCacheFiles::RemoveFiles(std::vector<Path> paths) {
    System<Workers>().Enqueue(Lane::Files, [files = &System<FileSystem>(), paths = std::move(paths)] {
        for (const Path& path : paths) Guard("Deleting an old bundle", [&] { files->Remove(path); });
    });
}

}  // namespace QFN
