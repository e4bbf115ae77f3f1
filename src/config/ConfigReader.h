#pragma once

#include "config/ConfigDictionary.h"
#include "config_catalog/ConfigKeys.h"

namespace QFN {

/// The reading side of a config registry. `T` is a record of `PBConfig`, a table of `FBConfig`, or, for the six configs
/// that are served unpacked (bundle and atlas indexes, wonders, POI entities and contents), its object form `…T`.
class ConfigReader {
public:
    virtual ~ConfigReader() = default;

    [[nodiscard]] virtual bool HasConfig(std::string_view key) const = 0;
    /// Untyped. Null if the key is not registered or its config has no data.
    [[nodiscard]] virtual std::shared_ptr<const ConfigRecords> Get(std::string_view key) const = 0;
    [[nodiscard]] std::shared_ptr<const ConfigRecords> Get(const std::type_info& type) const {
        return Get(ConfigUtils::GetKey(type));
    }
    [[nodiscard]] virtual std::vector<std::shared_ptr<const ConfigRecords>> GetAllConfigDicts() const = 0;
    /// Empty if the manifest does not list the config.
    [[nodiscard]] virtual std::string GetHash(std::string_view key) const = 0;

    /// Empty if the config is not there. Only the texts and the local asset indexes need a key.
    template <class T>
    [[nodiscard]] ConfigDictionary<T> Get(std::string_view key = ConfigUtils::GetKey<T>()) const {
        return HasConfig(key) ? ConfigDictionary<T>(Get(key)) : ConfigDictionary<T>();
    }

    /// The record, or the empty one. Throws if the config is registered but has no data of type `T`.
    template <class T>
    [[nodiscard]] ConfigRecord<T> GetFromDictionary(std::string_view uid) const {
        const ConfigDictionary<T> records = Get<T>();
        if (records.IsMissing()) ThrowMissing(typeid(T), uid);
        return records.Find(uid);
    }

    /// The record "default", else "Default", else the empty one.
    template <class T>
    [[nodiscard]] ConfigRecord<T> TryGetDefaultFromDictionary() const {
        const ConfigDictionary<T> records = Get<T>();
        return records.Find(records.contains("default") ? "default" : "Default");
    }

    template <class T>
    [[nodiscard]] std::string GetHash() const {
        return GetHash(ConfigUtils::GetKey<T>());
    }

private:
    [[noreturn]] static void ThrowMissing(const std::type_info& type, std::string_view uid);
};

}  // namespace QFN
