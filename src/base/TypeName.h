#pragma once

#include <string>
#include <typeinfo>

namespace QFN {

/// A class's name without its namespaces.
[[nodiscard]] std::string TypeName(const std::type_info& type);

template <class T>
[[nodiscard]] std::string TypeName() {
    return TypeName(typeid(T));
}

}  // namespace QFN
