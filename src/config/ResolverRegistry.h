#pragma once

#include "config/ConfigReader.h"
#include "config/IConfigResolver.h"

namespace QFN {

/// Resolvers by config key: what a registry reads from.
class ResolverRegistry {
public:
    /// In place of any earlier one.
    void Add(std::string_view key, std::shared_ptr<IConfigResolver> resolver) {
        _configs.insert_or_assign(key, std::move(resolver));
    }
    [[nodiscard]] bool Has(std::string_view key) const { return _configs.contains(key); }
    [[nodiscard]] std::shared_ptr<const ConfigRecords> Get(std::string_view key) const;
    /// A config without data is left out, and logged with its key after `whenMissing`.
    [[nodiscard]] std::vector<std::shared_ptr<const ConfigRecords>> GetAll(std::string_view whenMissing) const;

private:
    OrderedMap<std::string, std::shared_ptr<IConfigResolver>> _configs;
};

}  // namespace QFN
