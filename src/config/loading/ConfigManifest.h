#pragma once

#include "config_catalog/ConfigVersionInfo.h"
#include "config_tables/ManifestTables.h"
#include "engine/runtime/Promise.h"
#include "engine/system/FileSystem.h"

namespace QFN {

/// Which version of each config the device holds. Owned by the config loader and shared with its file loaders. Main
/// thread only: the check of the files runs on a worker, but its findings are applied here.
class ConfigManifest : public Object {
public:
    using Contents = FBConfig::ConfigsManifestT;

    /// How a manifest is stored. `read` runs on a worker, and answers nothing for bytes that it cannot read.
    struct Format {
        std::string_view fileName;
        std::optional<Contents> (*read)(Bytes bytes);
        Bytes (*write)(const Contents& contents);
        /// Follows the key of a config that is not listed, in the log.
        std::string_view notListedText;
    };

    ConfigManifest();

    /// Throws FileError, with a line fit for the player, if the shipped manifest or a config that it lists is missing
    /// or does not fit its hash: the game cannot run without them.
    static void CheckShipped(const FileSystem& files);
    explicit ConfigManifest(Format format) : _format(format) {}

    /// Chooses between the cached and the shipped manifest, and starts the check that every listed file exists.
    void Load();
    [[nodiscard]] Promise<> LoadAsync();
    /// Stamps this build's version and replaces the cached manifest atomically. Throws FileError.
    void Save();

    [[nodiscard]] std::vector<std::string> GetConfigNames() const;
    /// Null if the key is not listed. Valid until the manifest changes.
    [[nodiscard]] const FBConfig::ConfigMetadataT* GetConfigInfo(std::string_view key) const;
    [[nodiscard]] bool HasConfig(std::string_view name) const { return GetConfigInfo(name) != nullptr; }
    /// Empty for a key that is not listed.
    [[nodiscard]] std::string GetHash(std::string_view key) const;
    [[nodiscard]] ConfigHashes GetHashes(std::span<const std::string> keys) const;
    /// The versions to try in turn: the listed one, then the shipped one if that is another.
    [[nodiscard]] std::vector<std::string> GetCandidates(std::string_view key) const;

    void UpdateHash(std::string_view configName, std::string_view hash);
    void Remove(std::string_view key);
    /// Forgets a version that has no usable file. If it is the listed one, the shipped one takes its place, if any.
    void Discard(std::string_view key, std::string_view hash);

    /// Throws if a key is listed in `configsManifest` and the folder lacks its file; logs a key that is not listed.
    void ValidateAllConfigsPresent(const Contents& configsManifest, const Path& configsStreamingAssetsPath,
                                   std::span<const std::string> keys) const;
    /// For the configs of the app's list.
    void ValidateAllConfigsPresent(const Contents& configsManifest, const Path& configsStreamingAssetsPath) const;

private:
    struct Copies {
        std::optional<Contents> cached, shipped;
    };

    static Copies Read(const FileSystem& files, const Format& format);
    void Choose(const Copies& copies);
    void StartFileCheck();

    Format _format;
    Contents _configsManifest;
    Contents _shipped;
};

}  // namespace QFN
