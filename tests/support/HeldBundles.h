/*
 * Answers bundle queries from fixed values: an asset is contained if its name was given at
 * construction, the loaded and loading queries all say no, and progress is 0 whatever the bundle.
 * The calls that would start or record a download do nothing.
 */
#pragma once

#include <set>
#include <string>
#include <string_view>

#include "assets/bundles/BundleLoadingSettings.h"
#include "assets/bundles/IBundleManager.h"

namespace QFN {

/// Bundles that are all in place, hold the assets named and load nothing: for a test of what asks them.
struct HeldBundles : IBundleManager {
    explicit HeldBundles(std::set<std::string, std::less<>> assets = {}) : assets(std::move(assets)) {}

    bool IsBackgroundLoading() const override { return false; }
    BundlePromise Load(const std::optional<BundleInfo>&, LoadPriority, unsigned) override { return {}; }
    void SerializeBackgroundDownloadList() override {}
    void DownloadBundleInBackground(std::vector<std::string>, unsigned) override {}
    bool ContainsAsset(std::string_view name) const override { return assets.contains(name); }
    const BundleLoadingSettings& Settings() const override { return settings; }
    bool IsLoadedToPersistentMemory(const BundleInfo&) const override { return false; }
    bool IsLoadedToRam(const BundleInfo&) const override { return false; }
    bool IsBundleLoadedAnywhere(const std::string&) const override { return false; }
    float GetBundleLoadingProgress(const std::string&) const override { return 0; }

    // The transparent std::less<> lets ContainsAsset look up a string_view without building a
    // string; names must match exactly.
    std::set<std::string, std::less<>> assets;
    BundleLoadingSettings settings{"", Path()};
};

}  // namespace QFN
