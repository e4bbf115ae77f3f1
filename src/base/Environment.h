#pragma once

#include <cstdlib>
#include <string>

namespace QFN {

/// An environment variable, unless it is unset or empty.
[[nodiscard]] inline std::string EnvironmentOr(const char* variable, const char* builtIn) {
    const char* value = std::getenv(variable);
    return value && *value ? value : builtIn;
}

}  // namespace QFN
