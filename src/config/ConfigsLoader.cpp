/*
 * Brings configs from the device's files, the server's answers and the JSON channel into one
 * registry, through resolvers that share one manifest. InitAsync reads the manifest first, then
 * starts the resolvers and registers each while its load is under way. An answer reaches Apply
 * through ProcessServerConfig; what it replaces is registered as an update. _latest chains these
 * steps, so an answer waits for the start-up load and for earlier answers. The synchronous path,
 * Init, LoadVitalConfigs and a queued request that ends in OnConfigLoaded, does not use _latest.
 */
#include "config/ConfigsLoader.h"

#include "config/loading/ConfigResolvers.h"
#include "core/localization/LanguageHelper.h"
#include "engine/runtime/Runtime.h"
#include "engine/system/Settings.h"
#include "log/BDebug.h"
#include "net/commands/CoreCommands.h"
#include "net/json/RPCFactory.h"

namespace QFN {
namespace {

/// The local asset indexes, served as `kind`, and the texts.
ConfigResolvers MakeVitalResolvers(ConfigKind kind) {
    ConfigResolvers resolvers;
    for (const auto& [key, recordName] : LocalAssetIndexes) resolvers.push_back(MakeResolver({recordName, kind}, key));
    resolvers.push_back(std::make_shared<FlatBufferLazyConfigResolver>(ConfigsLoader::GetTextConfigKey()));
    return resolvers;
}

}  // namespace

ConfigsLoader::ConfigsLoader(IConfig& config, ConfigResolvers configTypes)
    : _config(&config), _configTypes(std::move(configTypes)), _configManifest(std::make_shared<ConfigManifest>()) {}

Promise<> ConfigsLoader::InitAsync() {
    // Kept in _latest so that an answer that arrives during the start-up is applied after this
    // load, not in the middle of it.
    return _latest = _configManifest->LoadAsync().Then(this, [this] { return LoadVitalConfigsAsync(); });
}

Promise<> ConfigsLoader::LoadVitalConfigsAsync() {
    // A copy: the indexes and texts added below must not end up in _configTypes, whose names are
    // sent to the server with each request.
    ConfigResolvers resolvers = _configTypes;
    std::ranges::move(MakeVitalResolvers(ConfigKind::Unpacked), std::back_inserter(resolvers));
    std::vector<PromiseBase> loads;
    for (const auto& resolver : resolvers) {
        loads.push_back(resolver->InitAsync(_configManifest));
        Register(resolver, false);
    }
    // Once true, _loaded stays true. With the wait flag set on a first load this gives false ||
    // !true, so it stays false until an answer is applied or AcceptLocalConfigs is called.
    return WhenAll(loads).Then(this, [this] { _loaded = _loaded || !WaitForRPCCall(); });
}

void ConfigsLoader::SetWaitForRPCCallFlag(bool value) { System<Settings>().SetBool(WaitForRPCCallFlag, value); }

// The flag is written with SetBool and read as a number, so this relies on Settings giving a
// stored true back as 1.
bool ConfigsLoader::WaitForRPCCall() { return System<Settings>().GetInt(WaitForRPCCallFlag) == 1; }

std::string ConfigsLoader::GetTextConfigKey() { return LocalizationManagerHelper::GetSystemLanguageTextConfigName(); }

ConfigHashes ConfigsLoader::GetExistingMetaConfigs() const {
    std::vector<std::string> keys = NamesOf(_configTypes);
    keys.push_back(GetTextConfigKey());
    return _configManifest->GetHashes(keys);
}

void ConfigsLoader::SendLoadConfigsCommand() { RpcCommands::Send<LoadConfigsCommand>(GetExistingMetaConfigs()); }

void AppConfigLoader::Load(const ConfigsLoader& configsLoader) {
    // Set before the request goes out. If the app ends before the answer, the stored flag
    // survives, and the next run does not count its local configs as loaded.
    ConfigsLoader::SetWaitForRPCCallFlag(true);
    RpcCommands::Send<LoadConfigsCommand>(configsLoader.GetExistingMetaConfigs()).Finally(&configsLoader, [] {
        ConfigsLoader::SetWaitForRPCCallFlag(false);
    });
}

void ConfigsLoader::OnMessage(const IGameMessage& message) {
    if (const auto* configMessage = dynamic_cast<const ConfigMessage*>(&message)) configMessage->Apply(*this);
}

Promise<> ConfigsLoader::ProcessServerConfig(ConfigsAnswer configs) {
    // After the load or answer before it, however that ended: one that failed must not hold back the later ones.
    const Promise<> applied;
    applied.Catch(this, [](const std::exception& error) {
        BDebug::LogError(LogCat::Config, "The server's configs were not applied: {}", error.what());
    });
    // This waits on the old _latest, which is replaced only below. With answers A, B and C, B
    // waits for A's promise and C for B's. The answer is moved into the handler because it has to
    // live until its turn comes.
    _latest.Finally(this, [this, applied, configs = std::move(configs)] {
        // An exception thrown by Apply itself has to settle the promise too. Otherwise it would
        // stay pending, and the answers queued behind it would never start.
        try {
            Apply(configs).Forward(applied);
        } catch (...) {
            applied.Reject(std::current_exception());
        }
    });
    return _latest = applied;
}

Promise<> ConfigsLoader::Apply(const ConfigsAnswer& configs) {
    ConfigResolvers replaced;
    std::vector<PromiseBase> loads;
    for (const auto& resolver : _configTypes) {
        // A config that the answer does not name keeps its records and is not announced.
        if (!configs.contains(resolver->GetName())) continue;
        loads.push_back(replaced.emplace_back(resolver)->ParseAsync(configs));
    }
    // A new resolver each time, as the key follows the system language at this moment. The texts
    // are read again even when the answer is empty.
    replaced.push_back(std::make_shared<FlatBufferLazyConfigResolver>(GetTextConfigKey()));
    loads.push_back(replaced.back()->InitAsync(_configManifest, configs));

    // Marked only now: a change of screen in between would announce records that are not there yet.
    return WhenAll(loads).Then(this, [this, replaced, isEmpty = configs.empty()] {
        for (const auto& resolver : replaced) Register(resolver, true);
        // An empty answer brings no new hashes to store, but it still counts as loaded and is
        // still announced.
        if (!isEmpty) SaveConfigMetadata();
        _loaded = true;
        OnLoadingCompleted.EmitGuarded("OnLoadingCompleted");
    });
}

const FBConfig::ConfigMetadataT* ConfigsLoader::GetManifestConfigInfo(std::string_view key) const {
    return _configManifest->GetConfigInfo(key);
}

// Only FileError is caught here; other exceptions go on to the caller.
void ConfigsLoader::SaveConfigMetadata() try { _configManifest->Save(); } catch (const FileError& error) {
    BDebug::LogError(LogCat::Config, "Failed to save {} {}", ConfigUtils::ManifestFileName, error.what());
}

void ConfigsLoader::Init() {
    _configManifest->Load();
    for (const auto& resolver : _configTypes) resolver->Init(_configManifest);
}

void ConfigsLoader::LoadVitalConfigs() {
    // In the form that the start-up loads them in, which the asset stack reads.
    for (const auto& resolver : MakeVitalResolvers(ConfigKind::Unpacked)) {
        // Init has to come before any load. The empty answer then makes Parse read from the files.
        resolver->Init(_configManifest);
        resolver->Parse(ConfigsAnswer());
        Register(resolver, false);
    }
    _loaded = _loaded || !WaitForRPCCall();
}

ConfigHashes ConfigsLoader::PrepareLoadRequest(std::span<const std::string> textKeys) {
    // Read again for each request, so that the hashes are those of the manifest as it is stored
    // now.
    _configManifest->Load();
    std::vector<std::string> keys = NamesOf(_configTypes);
    keys.emplace_back(ConfigUtils::RequiredFilesKey);
    keys.insert(keys.end(), textKeys.begin(), textKeys.end());
    return _configManifest->GetHashes(keys);
}

void ConfigsLoader::AddLoadRequest(IRPCService& rpcService) {
    QueueLoadRequest(rpcService, std::array{GetTextConfigKey()});
}

void ConfigsLoader::AddLoadRequestInitialConfig(IRPCService& rpcService) {
    QueueLoadRequest(rpcService, LanguageHelper::WithEveryCode("FBTextConfig"));
}

void ConfigsLoader::QueueLoadRequest(IRPCService& rpcService, std::span<const std::string> textKeys) {
    const auto onAnswer = [this](const RPCResponse& answer) { OnConfigLoaded(answer.IsDelivered(), answer.Result); };
    rpcService.AddRequest(RPCFactory::Config(PrepareLoadRequest(textKeys), Bind(this, onAnswer)));
}

void ConfigsLoader::OnConfigLoaded(bool success, const Data& result) {
    // A delivered null goes on as a success. A result of another shape, such as a list or a
    // string, counts as a failure.
    if (!success || !(result.IsMap() || result.IsNull())) return OnLoadingFailed();
    for (const auto& resolver : _configTypes) ParseLegacyAnswer(resolver, result);
    // A text table that cannot be read ends the reading of those after it.
    for (const auto& [key, entry] : result.AsMap()) {
        // The prefix is tested first, so other keys are passed over without ending the loop. If
        // the second of three text tables fails, the first stays registered and the third is not
        // read.
        if (key.starts_with(ConfigUtils::TextKeyPrefix) &&
            !ParseLegacyAnswer(MakeResolver(TextConfigListing, key), result))
            break;
    }
    SaveConfigMetadata();
    OnLoadingCompleted();
}

// Registration comes after the parse, so a config whose entry throws DataError keeps whatever the
// registry had for it, and the caller can go on with the next.
bool ConfigsLoader::ParseLegacyAnswer(const std::shared_ptr<IConfigResolver>& resolver, const Data& result) try {
    resolver->Init(_configManifest);
    resolver->Parse(result);
    Register(resolver, false);
    return true;
} catch (const DataError& error) {
    BDebug::LogError(LogCat::Config, "{}: {}", resolver->GetName(), error.what());
    return false;
}

void ConfigsLoader::Register(const std::shared_ptr<IConfigResolver>& resolver, bool isUpdate) {
    _config->AddConfig(resolver->GetName(), resolver, isUpdate);
}

}  // namespace QFN
