#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/bundle/Hash128.h"

namespace QFN {

/// Every bundle that the content compiler made, shipped or not. What each holds is in its own index.
struct BundleList {
    /// Where these lie in the content folder.
    static constexpr std::string_view File = "BundleList.bin";
    static constexpr std::string_view ShippedFolder = "Bundles";
    static constexpr std::string_view ServedFolder = "Served";

    struct Item {
        std::string name;
        Hash128 hash;
        bool isShipped = false;

        /// "name_hash.bundle"; a name may hold folders.
        [[nodiscard]] std::string FileName() const;
        /// From the content folder.
        [[nodiscard]] std::string Path() const;
    };

    std::vector<Item> bundles;

    [[nodiscard]] Bytes ToBinary() const;
    /// Throws BundleError if the list is missing or damaged.
    [[nodiscard]] static BundleList Read(const std::filesystem::path& contentFolder);
};

}  // namespace QFN
