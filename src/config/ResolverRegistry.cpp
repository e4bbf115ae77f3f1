/*
 * Finds records by config key, asking the resolver anew on each call rather than keeping records
 * here.
 */
#include "config/ResolverRegistry.h"

#include "base/Log.h"

namespace QFN {

// Null means either that the key is unknown or that its config has no data; Has tells the two
// apart.
std::shared_ptr<const ConfigRecords> ResolverRegistry::Get(std::string_view key) const {
    const auto* resolver = _configs.Find(key);
    return resolver ? (*resolver)->GetConfig() : nullptr;
}

std::vector<std::shared_ptr<const ConfigRecords>> ResolverRegistry::GetAll(std::string_view whenMissing) const {
    std::vector<std::shared_ptr<const ConfigRecords>> all;
    for (const auto& [key, resolver] : _configs) {
        if (auto records = resolver->GetConfig()) {
            all.push_back(std::move(records));
        } else {
            Log::Error("{}{}", whenMissing, key);
        }
    }
    return all;
}

}  // namespace QFN
