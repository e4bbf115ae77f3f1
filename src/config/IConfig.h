#pragma once

#include "config/ConfigReader.h"
#include "engine/runtime/Signal.h"

namespace QFN {

class ConfigsLoader;
class IConfigResolver;

/// The record types whose configs were replaced. A table and its object form count as one.
class UpdatedConfigs {
public:
    /// Overlaps everything: what a manager passes to its own handler for the first read.
    [[nodiscard]] static UpdatedConfigs All() {
        UpdatedConfigs all;
        all._isAll = true;
        return all;
    }

    void Add(const std::type_info& type) { _keys.insert(ConfigUtils::GetKey(type)); }
    [[nodiscard]] bool IsAll() const { return _isAll; }
    [[nodiscard]] bool IsEmpty() const { return !_isAll && _keys.empty(); }

    template <class... RequiredConfigs>
    [[nodiscard]] bool Overlaps() const {
        return _isAll || (_keys.contains(ConfigUtils::GetKey<RequiredConfigs>()) || ...);
    }

private:
    OrderedSet<std::string> _keys;
    bool _isAll = false;
};

/// The registry through which every feature reads configuration; see ConfigReader for the reads. Owned by the app and
/// resolved from the global context. Main thread only.
class IConfig : public ConfigReader {
public:
    /// Announces, at the next change of screen, what a refresh replaced. Shared by all registries.
    static inline Signal<IConfig&, const UpdatedConfigs&> OnConfigUpdated;

    /// Keeps the loader and registers its resolvers.
    virtual void Init(const ConfigsLoader& loader) = 0;
    /// False before `Init`.
    [[nodiscard]] virtual bool Loaded() const = 0;
    virtual void TriggerOnConfigUpdated() = 0;
    virtual void AddConfig(std::string_view name, std::shared_ptr<IConfigResolver> resolver, bool isUpdate) = 0;
};

/// Calls a manager's handler for the configs as they are, and then for each update. Asking twice subscribes once.
template <class T>
void FollowConfig(IConfig& config, T* manager, void (T::*handler)(IConfig&, const UpdatedConfigs&)) {
    IConfig::OnConfigUpdated.Remove(manager, handler);
    IConfig::OnConfigUpdated.Add(manager, handler);
    (manager->*handler)(config, UpdatedConfigs::All());
}

}  // namespace QFN
