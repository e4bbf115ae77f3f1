/*
 * Builds the addresses of a bundle's file on the host, among the shipped files and in the
 * downloaded folder. All three end in the same platform folder and file name, so a bundle is found
 * under one name wherever it lies.
 */
#include "assets/bundles/BundleLoadingSettings.h"

#include "core/AppDefinesConverter.h"
#include "engine/assets/bundle/BundleList.h"
#include "engine/runtime/Runtime.h"

namespace QFN {

std::string_view BundleConstants::GetPlatformName(RuntimePlatform platform) {
    // Indexed by the enum's value, so the order must follow RuntimePlatform: Android is 1 and
    // gives "Android". A value past the end makes at() throw.
    constexpr std::array<std::string_view, 6> Names = {"", "Android", "iOS", "Windows", "OSX", "WebGL"};
    return Names.at(ToUnderlying(platform));
}

std::string_view BundleConstants::GetPlatformName() {
    using enum RuntimePlatform;
    // Outside an editor build the answer is Linux's, whatever the other build flags say.
    if (!AppDefinesConverter::EditorBuild) return GetPlatformName(Linux);
    return GetPlatformName(AppDefinesConverter::AndroidBuild ? Android
                           : AppDefinesConverter::IosBuild   ? IPhone
                                                             : Windows);
}

BundleLoadingSettings::BundleLoadingSettings(std::string remoteUrl, Path buildPath)
    : _remoteUrl(std::move(remoteUrl)), _buildPath(std::move(buildPath)) {
    // GetRemoteUrl puts in its own slash. Only one is taken off the end.
    if (_remoteUrl.ends_with('/')) _remoteUrl.pop_back();
}

std::string BundleLoadingSettings::GetFilenameFromBundleInfo(const BundleInfo& bundleInfo) {
    return BundleList::Item{bundleInfo.Bundlename, bundleInfo.Hash}.FileName();
}

Path BundleLoadingSettings::PersistentFolder() {
    return System<FileSystem>().CacheFolder() / "Bundles" / BundleConstants::GetPlatformName();
}

std::string BundleLoadingSettings::GetRemoteUrl(const BundleInfo& bundleInfo) const {
    return fmt::format("{}/v{}/{}/{}", _remoteUrl, bundleInfo.Version, BundleConstants::GetPlatformName(),
                       GetFilenameFromBundleInfo(bundleInfo));
}

Path BundleLoadingSettings::GetStreamingAssetUrl(const BundleInfo& bundleInfo) const {
    return _buildPath / BundleConstants::GetPlatformName() / GetFilenameFromBundleInfo(bundleInfo);
}

std::string BundleLoadingSettings::GetCachedUrl(const BundleInfo& bundleInfo) const {
    return "file://" + GetStreamingAssetUrl(bundleInfo).string();
}

Path BundleLoadingSettings::GetPersistentPath(std::string_view filename) const {
    // Checked before the join, because the name comes from config data and the result is a path
    // that callers write to and delete.
    if (!FileSystem::IsSafeRelative(filename)) throw FileError(fmt::format("{} leaves the bundle folder", filename));
    return PersistentFolder() / filename;
}

Path BundleLoadingSettings::GetPersistentDataUrl(const BundleInfo& bundleInfo) const {
    return GetPersistentPath(GetFilenameFromBundleInfo(bundleInfo));
}

}  // namespace QFN
