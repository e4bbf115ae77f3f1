#pragma once

#include "config/IConfig.h"
#include "config/IConfigResolver.h"
#include "config/IConfigsLoader.h"
#include "core/events/IGameMessenger.h"
#include "net/ServerMessages.h"

namespace FBConfig {
struct ConfigMetadataT;
}

namespace QFN {

class IRPCService;

/// Fills a registry from the device's files and keeps it current with the server. Owned by the app, which awaits
/// `InitAsync`, hands the loader to the registry's `Init`, and subscribes it to ConfigMessage.
class ConfigsLoader : public Object, public IGameMessageListener, public IConfigsLoader, public IServerConfigsReceiver {
public:
    /// A stored setting that is set while the start-up request is under way. A run that finds it set does not count
    /// its configs as loaded before an answer has been applied.
    static constexpr std::string_view WaitForRPCCallFlag = "WaitForRPCCallFlag";

    /// After each answer that was applied, and after a request on the JSON channel that failed.
    static inline Signal<> OnLoadingCompleted;
    static inline Signal<> OnLoadingFailed;

    ConfigsLoader(IConfig& config, ConfigResolvers configTypes);

    /// Reads the manifest, then every config of the list, the local asset indexes and the texts.
    [[nodiscard]] Promise<> InitAsync();
    [[nodiscard]] bool Loaded() const { return _loaded; }
    /// Gives up waiting for the server's answer.
    void AcceptLocalConfigs() { _loaded = true; }

    static void SetWaitForRPCCallFlag(bool value);
    [[nodiscard]] static bool WaitForRPCCall();

    /// What a refresh asks with.
    [[nodiscard]] ConfigHashes GetExistingMetaConfigs() const;
    void SendLoadConfigsCommand() override;
    void OnMessage(const IGameMessage& message) override;
    /// Stores and serves the answer's configs, reads the texts again, and sets `Loaded`. An entry that is unsafe, does
    /// not decode or cannot be stored leaves its config as it was. Answers are applied one after another.
    Promise<> ProcessServerConfig(ConfigsAnswer configs) override;

    [[nodiscard]] const FBConfig::ConfigMetadataT* GetManifestConfigInfo(std::string_view key) const;
    [[nodiscard]] const ConfigResolvers& GetConfigsToLoad() const { return _configTypes; }
    /// Logs a failure: the next start then finds the earlier versions, and the server sends the new ones again.
    void SaveConfigMetadata();

    // The tools load synchronously, and ask over the JSON channel.

    void Init();
    void LoadVitalConfigs();
    /// The parameter "client_configs" of the request "config", with the texts of the given keys.
    [[nodiscard]] ConfigHashes PrepareLoadRequest(std::span<const std::string> textKeys);
    /// Queue that request, with the texts of the player's language or of every language.
    void AddLoadRequest(IRPCService& rpcService);
    void AddLoadRequestInitialConfig(IRPCService& rpcService);
    void OnConfigLoaded(bool success, const Data& result);

    /// The key of the texts in the player's language.
    [[nodiscard]] static std::string GetTextConfigKey();

private:
    void QueueLoadRequest(IRPCService& rpcService, std::span<const std::string> textKeys);
    [[nodiscard]] Promise<> LoadVitalConfigsAsync();
    [[nodiscard]] Promise<> Apply(const ConfigsAnswer& configs);
    void Register(const std::shared_ptr<IConfigResolver>& resolver, bool isUpdate);
    /// False when it failed, which it logs.
    bool ParseLegacyAnswer(const std::shared_ptr<IConfigResolver>& resolver, const Data& result);

    Ref<IConfig> _config;
    ConfigResolvers _configTypes;
    std::shared_ptr<ConfigManifest> _configManifest;
    bool _loaded = false;
    /// The load or answer that the next answer waits for.
    Promise<> _latest = Promise<>::Resolved();
};

namespace AppConfigLoader {
/// The refresh of the start-up: the loader's WaitForRPCCallFlag is set until it ends, however it does.
void Load(const ConfigsLoader& configsLoader);
}  // namespace AppConfigLoader

}  // namespace QFN
