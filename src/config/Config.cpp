#include "config/Config.h"

#include "config/ConfigsLoader.h"
#include "config_tables/ManifestTables.h"

namespace QFN {

Config::Config() {
    ConfigsLoader::OnLoadingCompleted.Add(this, [] { OnLoadingCompleted(); });
    ConfigsLoader::OnLoadingFailed.Add(this, [] { OnLoadingFailed(); });
}

std::string Config::GetHash(std::string_view key) const {
    const FBConfig::ConfigMetadataT* entry = _configsLoader ? _configsLoader->GetManifestConfigInfo(key) : nullptr;
    return entry ? entry->Hash : "";
}

void Config::Init(const ConfigsLoader& loader) {
    _configsLoader = &loader;
    for (const auto& resolver : loader.GetConfigsToLoad()) _configs.Add(resolver->GetName(), resolver);
}

bool Config::Loaded() const { return _configsLoader && _configsLoader->Loaded(); }

void Config::TriggerOnConfigUpdated() {
    if (!_updatedConfigs.IsEmpty())
        OnConfigUpdated.EmitGuarded("OnConfigUpdated", *this, std::exchange(_updatedConfigs, {}));
}

void Config::AddConfig(std::string_view name, std::shared_ptr<IConfigResolver> resolver, bool isUpdate) {
    if (isUpdate) _updatedConfigs.Add(resolver->GetConfigType());
    _configs.Add(name, std::move(resolver));
}

}  // namespace QFN
