#pragma once

#include <optional>

#include "assets/bundles/LoadedBundle.h"
#include "core/events/Events.h"

namespace QFN {

class BundleLoadingSettings;

/// One of these two follows, on the next frame, the end of each background download.
struct BundleBgLoadedEvent : IEvent {
    std::string BundleName;
};
struct BundleBgFailedEvent : IEvent {
    std::string BundleName;
};

/// The one owner of the bundles in memory. In the global context. To get at an asset, ask IAssetsManager.
class IBundleManager : public Object {
public:
    static constexpr unsigned DefaultRetryAmount = 2;

    [[nodiscard]] virtual bool IsBackgroundLoading() const = 0;
    /// From memory, the disk or the bundle host, after its dependencies. Resolves with null when there is no info.
    virtual BundlePromise Load(const std::optional<BundleInfo>& bundleInfo, LoadPriority priority,
                               unsigned retryAmount = DefaultRetryAmount) = 0;
    /// Stores the names of the unfinished background downloads, for the next start.
    virtual void SerializeBackgroundDownloadList() = 0;
    virtual void DownloadBundleInBackground(std::vector<std::string> bundles,
                                            unsigned retryAmount = DefaultRetryAmount) = 0;
    [[nodiscard]] virtual bool ContainsAsset(std::string_view assetName) const = 0;
    [[nodiscard]] virtual const BundleLoadingSettings& Settings() const = 0;
    [[nodiscard]] virtual bool IsLoadedToPersistentMemory(const BundleInfo& bundleInfo) const = 0;
    [[nodiscard]] virtual bool IsLoadedToRam(const BundleInfo& bundleInfo) const = 0;
    /// Whether it can be had without the network.
    [[nodiscard]] virtual bool IsBundleLoadedAnywhere(const std::string& bundleName) const = 0;
    [[nodiscard]] virtual float GetBundleLoadingProgress(const std::string& bundleName) const = 0;
};

}  // namespace QFN
