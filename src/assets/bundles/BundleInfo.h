#pragma once

#include <fmt/format.h>

#include <string>
#include <tuple>
#include <vector>

#include "base/Enum.h"
#include "engine/assets/bundle/Hash128.h"

namespace QFN {

QFN_ENUM(LoadPriority, int, Immediate, High, Medium, Low, End);

/// One version of one bundle. Comparison ignores the content, so a map holds one entry for a name and version.
struct BundleInfo {
    static constexpr std::string_view BundleTypeRemote = "remote";
    static constexpr std::string_view BundleTypeLocal = "local";
    /// How the names of the bundles that are fetched on demand begin.
    static constexpr std::string_view DownloadablePrefix = "downloadable/";

    [[nodiscard]] bool HasDependencies() const { return !Dependencies.empty(); }
    [[nodiscard]] bool IsShipped() const { return BundleType == BundleTypeLocal; }
    [[nodiscard]] std::string ToFullString() const { return fmt::format("{}_{}", Bundlename, Hash.ToString()); }

    bool operator==(const BundleInfo& other) const { return *this <=> other == 0; }
    std::strong_ordering operator<=>(const BundleInfo& other) const {
        return std::tie(Bundlename, Version) <=> std::tie(other.Bundlename, other.Version);
    }

    std::string Bundlename;
    Hash128 Hash;
    uint32_t Version = 0;
    std::vector<std::string> Dependencies;
    std::string BundleType;
};

}  // namespace QFN
