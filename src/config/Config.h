#pragma once

#include "config/IConfig.h"
#include "config/ResolverRegistry.h"

namespace QFN {

/// The config registry. The app owns one, which its ConfigsLoader fills; tools make their own.
class Config : public IConfig, public Object {
public:
    /// These pass on the loader's signals of the same names.
    static inline Signal<> OnLoadingCompleted;
    static inline Signal<> OnLoadingFailed;

    Config();

    using IConfig::Get;
    using IConfig::GetHash;
    [[nodiscard]] bool HasConfig(std::string_view key) const override { return _configs.Has(key); }
    [[nodiscard]] std::shared_ptr<const ConfigRecords> Get(std::string_view key) const override {
        return _configs.Get(key);
    }
    [[nodiscard]] std::vector<std::shared_ptr<const ConfigRecords>> GetAllConfigDicts() const override {
        return _configs.GetAll("Config dict is null for ");
    }
    [[nodiscard]] std::string GetHash(std::string_view key) const override;

    void Init(const ConfigsLoader& loader) override;
    [[nodiscard]] bool Loaded() const override;
    /// A handler that throws is logged, and the others still hear.
    void TriggerOnConfigUpdated() override;
    void AddConfig(std::string_view name, std::shared_ptr<IConfigResolver> resolver, bool isUpdate) override;

private:
    Ref<const ConfigsLoader> _configsLoader;
    ResolverRegistry _configs;
    UpdatedConfigs _updatedConfigs;
};

}  // namespace QFN
