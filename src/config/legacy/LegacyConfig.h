#pragma once

#include "config/ResolverRegistry.h"
#include "config/loading/ConfigManifest.h"

namespace PBConfig {
struct ConfigsManifest;
}

namespace QFN {

class IRPCService;

/// The older registry and loader in one: protobuf configs only, each read when it is first asked for, under the
/// protobuf manifest "ConfigManifest.bin". It announces no updates. The game itself uses Config.
class LegacyConfig : public ConfigReader, public Object {
public:
    static inline Signal<> OnLoadingCompleted;
    static inline Signal<> OnLoadingFailed;

    LegacyConfig();

    /// Reads the manifest and registers the resolvers.
    void Init();
    /// Reads nothing: only sets `Loaded`, unless ConfigsLoader's wait flag is set.
    void LoadVitalConfigs();
    [[nodiscard]] bool Loaded() const { return _loaded; }

    using ConfigReader::Get;
    using ConfigReader::GetHash;
    [[nodiscard]] bool HasConfig(std::string_view key) const override { return _configs.Has(key); }
    [[nodiscard]] std::shared_ptr<const ConfigRecords> Get(std::string_view key) const override {
        return _configs.Get(key);
    }
    [[nodiscard]] std::vector<std::shared_ptr<const ConfigRecords>> GetAllConfigDicts() const override {
        return _configs.GetAll("LegacyConfig dict is null for ");
    }
    [[nodiscard]] std::string GetHash(std::string_view key) const override { return _configsManifest->GetHash(key); }

    /// What a refresh asks with, over either channel.
    [[nodiscard]] ConfigHashes GetExistingMetaConfigs() const;
    void SendLoadConfigsCommand() const;
    void ProcessServerConfig(const ConfigsAnswer& configs);

    /// Reads the manifest again, and gives the parameter "client_configs" of the request "config".
    [[nodiscard]] ConfigHashes PrepareLoadRequest(std::span<const std::string> textKeys);
    /// Queue that request, with the texts of the player's language or of every language.
    void AddLoadRequest(IRPCService& rpcService);
    void AddLoadRequestInitialConfig(IRPCService& rpcService);
    void OnConfigLoaded(bool success, const Data& result);

    void ValidateAllConfigsPresent(const PBConfig::ConfigsManifest& configsManifest,
                                   const Path& configsStreamingAssetsPath) const;

private:
    void QueueLoadRequest(IRPCService& rpcService, std::span<const std::string> textKeys);
    [[nodiscard]] ConfigHashes HashesWith(std::span<const std::string> textKeys) const;
    void EnquequeRequiredFiles(const Data& result);

    std::shared_ptr<ConfigManifest> _configsManifest;
    ConfigResolvers _configTypes;
    ResolverRegistry _configs;
    bool _loaded = false;
};

}  // namespace QFN
