#pragma once

#include <memory>
#include <unordered_map>

#include "base/Data.h"
#include "engine/runtime/Runtime.h"

namespace QFN {

/// `T::Read(written)`, shared with everyone who reads an equal value while one of them still holds it.
template <class T>
std::shared_ptr<const T> ReadOnce(const Data& written) {
    struct Cache {
        std::unordered_map<std::string, std::weak_ptr<const T>> known;
        size_t sweepAt = 64;
    };
    Cache& cache = System<Cache>();
    // The values that the templates and pieces of earlier levels read go with them; only their keys wait for this.
    if (cache.known.size() > cache.sweepAt) {
        std::erase_if(cache.known, [](const auto& entry) { return entry.second.expired(); });
        cache.sweepAt = 2 * cache.known.size() + 64;
    }
    std::weak_ptr<const T>& known = cache.known[std::string(AsText(written.ToBinary()))];
    std::shared_ptr<const T> value = known.lock();
    if (!value) known = value = std::make_shared<const T>(T::Read(written));
    return value;
}

}  // namespace QFN
