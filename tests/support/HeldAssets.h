#pragma once

#include <string>
#include <vector>

#include "assets/IAssetsManager.h"

namespace QFN {

/// Holds every load until the test settles it, so that what a load reports part-way can be seen; keeps the name of
/// each asset asked for.
struct HeldAssets : IAssetsManager {
    RecordPromise LoadAsync(const std::type_info&, const std::string& assetName, AssetLoadPriority) override {
        names.push_back(assetName);
        return loads.emplace_back();
    }
    void ReleaseAssets() override {}
    void ReleaseAsset(const std::string&) override {}

    std::vector<std::string> names;
    std::vector<RecordPromise> loads;
};

}  // namespace QFN
