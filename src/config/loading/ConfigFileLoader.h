#pragma once

#include "config/loading/ConfigDecoders.h"
#include "config/loading/ConfigManifest.h"
#include "config_catalog/ConfigVersionInfo.h"

namespace QFN {

/// Finds the records of one config, protobuf or FlatBuffers, and keeps its files and its manifest entry up to date.
/// A value, held by the config's resolver. It takes the first of these that decodes:
///
///  1. the server's answer, which counts only once it is stored;
///  2. the cached, then the shipped file of the version that the manifest lists;
///  3. those of the version that shipped, which the manifest then lists, so that the server sends its own again.
///
/// A shipped file that is used is copied to the cache. The result is null if nothing decodes.
class ConfigFileLoader {
public:
    ConfigFileLoader(std::shared_ptr<ConfigManifest> configManifest, ConfigListing config, std::string configName);

    [[nodiscard]] SharedRecords ParseConfig(const ConfigsAnswer& configs) const;
    /// Reads, decodes and writes on a worker. Never rejects.
    [[nodiscard]] Promise<SharedRecords> ParseConfigAsync(const ConfigsAnswer& configs) const;

    /// One config's entry of the JSON channel's result, as an answer; it is empty if there is none, or if its data is
    /// not Base64. Throws DataError for an entry of the wrong shape.
    [[nodiscard]] static ConfigsAnswer FromLegacyAnswer(const Data& result, std::string_view configName);
    /// Whether the answer's hash and file name can reach no file but that config's own. Logs it if not.
    [[nodiscard]] static bool IsSafeToStore(std::string_view configName, const RPC::Core::ConfigVersionInfo& answer);

private:
    struct Job;

    [[nodiscard]] Job Prepare(const ConfigsAnswer& configs) const;

    std::shared_ptr<ConfigManifest> _configManifest;
    ConfigListing _config;
    std::string _configName;
};

}  // namespace QFN
