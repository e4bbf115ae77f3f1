#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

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

    /// Has the first two loads report part-way and expects `progress` to be the mean of each one's latest report.
    void ExpectTheMeanOfTheLatestReports(const std::function<float()>& progress) {
        ASSERT_GE(loads.size(), 2u);
        loads[0].ReportProgress(0.5f);
        EXPECT_FLOAT_EQ(progress(), 0.25f);
        loads[1].ReportProgress(0.3f);
        EXPECT_FLOAT_EQ(progress(), 0.4f);
        loads[0].ReportProgress(0.9f);
        EXPECT_FLOAT_EQ(progress(), 0.6f) << "the latest of each";
    }
};

}  // namespace QFN
