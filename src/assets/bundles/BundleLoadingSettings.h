#pragma once

#include "assets/bundles/BundleInfo.h"
#include "engine/system/FileSystem.h"

namespace QFN {

QFN_ENUM(RuntimePlatform, int, Linux, Android, IPhone, Windows, MacOs, WebGl);

namespace BundleConstants {

/// The folder of a platform's bundles; none for Linux.
[[nodiscard]] std::string_view GetPlatformName(RuntimePlatform platform);
[[nodiscard]] std::string_view GetPlatformName();

}  // namespace BundleConstants

/// Where a bundle's file lies: on the bundle host, among the shipped files, or in the player's data folder.
class BundleLoadingSettings {
public:
    BundleLoadingSettings(std::string remoteUrl, Path buildPath);

    /// "name_hash.bundle", which may have folders.
    [[nodiscard]] static std::string GetFilenameFromBundleInfo(const BundleInfo& bundleInfo);
    /// The folder of all the downloaded bundles.
    [[nodiscard]] static Path PersistentFolder();

    [[nodiscard]] std::string GetRemoteUrl(const BundleInfo& bundleInfo) const;
    [[nodiscard]] Path GetStreamingAssetUrl(const BundleInfo& bundleInfo) const;
    [[nodiscard]] std::string GetCachedUrl(const BundleInfo& bundleInfo) const;
    /// Throws FileError for a name that would leave the folder.
    [[nodiscard]] Path GetPersistentPath(std::string_view filename) const;
    [[nodiscard]] Path GetPersistentDataUrl(const BundleInfo& bundleInfo) const;

private:
    std::string _remoteUrl;
    Path _buildPath;
};

}  // namespace QFN
