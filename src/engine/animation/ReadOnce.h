#pragma once

#include <memory>
#include <unordered_map>

#include "base/Data.h"
#include "engine/runtime/Runtime.h"

namespace QFN {

/// `T::Read(written)`, shared with everyone who reads an equal value while this runtime lives.
template <class T>
std::shared_ptr<const T> ReadOnce(const Data& written) {
    struct Cache : std::unordered_map<std::string, std::shared_ptr<const T>> {};
    std::shared_ptr<const T>& known = System<Cache>()[std::string(AsText(written.ToBinary()))];
    if (!known) known = std::make_shared<T>(T::Read(written));
    return known;
}

}  // namespace QFN
