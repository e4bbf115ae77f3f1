#pragma once

#include <set>

#include "assets/bundles/BundleLoadingSettings.h"
#include "core/context/Service.h"
#include "engine/runtime/Promise.h"

namespace QFN {

class IBundleInfoProvider;

/// The bundle files that earlier runs downloaded, by their names below the bundle folder. In the global context.
class PersistentBundleManifestProvider : public Object {
public:
    /// Scans the folder on a worker. The leftovers of interrupted writes are listed too.
    Promise<> InitAllBundleFilenames();
    [[nodiscard]] const std::set<std::string>& GetAllBundleFilenames() const { return _bundlesInPersistentDataPath; }
    /// For a file that is being deleted.
    void Forget(const std::string& filename) { _bundlesInPersistentDataPath.erase(filename); }

private:
    std::set<std::string> _bundlesInPersistentDataPath;
};

/// Deletes the downloaded bundles that no config names any more. Made and dropped by a step of the start-up.
class AssetBundleCacheFiles {
public:
    /// Also makes the manifest's scan. The arguments outlive the routine.
    Routine Init(PersistentBundleManifestProvider& manifest, const IBundleInfoProvider& bundleInfoProvider,
                 const BundleLoadingSettings& settings);

    /// These two delete on a worker.
    void CleanupUnused();
    void CleanupAll();

private:
    static void RemoveFiles(std::vector<Path> paths);

    Service<PersistentBundleManifestProvider> _manifest;
    /// The path of each file, by its name.
    std::map<std::string, Path> _persistentFiles;
    std::vector<std::string> _remoteFilesInConfig;
};

}  // namespace QFN
