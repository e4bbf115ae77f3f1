#pragma once

#include <string>
#include <typeindex>

namespace QFN {

/// A type's name without its namespaces, for messages.
[[nodiscard]] std::string ShortTypeName(std::type_index type);

}  // namespace QFN
