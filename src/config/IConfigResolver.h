#pragma once

#include "config/ConfigDictionary.h"
#include "config_catalog/ConfigVersionInfo.h"
#include "engine/runtime/Promise.h"

namespace QFN {

class ConfigManifest;

/// Serves one config, and replaces its records as a whole when it loads. Shared by the registry and the loader.
class IConfigResolver {
public:
    virtual ~IConfigResolver() = default;

    /// The config key.
    [[nodiscard]] virtual const std::string& GetName() const = 0;
    [[nodiscard]] virtual const std::type_info& GetConfigType() const = 0;

    /// Loads nothing, but must come before any load.
    virtual void Init(std::shared_ptr<ConfigManifest> manifest) = 0;
    [[nodiscard]] Promise<> InitAsync(std::shared_ptr<ConfigManifest> manifest, const ConfigsAnswer& configs = {}) {
        Init(std::move(manifest));
        return ParseAsync(configs);
    }

    /// These load from the answer's entry or, without a usable one, from the files.
    virtual void Parse(const ConfigsAnswer& configs) = 0;
    /// From the JSON channel's result. Throws DataError for an entry of the wrong shape.
    virtual void Parse(const Data& result) = 0;
    /// The previous records are served until it resolves.
    [[nodiscard]] virtual Promise<> ParseAsync(const ConfigsAnswer& configs) = 0;

    /// Null for a protobuf config that was found nowhere.
    [[nodiscard]] virtual std::shared_ptr<const ConfigRecords> GetConfig() = 0;
};

using ConfigResolvers = std::vector<std::shared_ptr<IConfigResolver>>;

/// A new resolver for each config of the app's list.
[[nodiscard]] ConfigResolvers GetConfigTypesToLoad();

}  // namespace QFN
