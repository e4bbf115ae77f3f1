#pragma once

#include <string>
#include <string_view>

namespace QFN {

/// Values that a caller hands over with a condition. The evaluator reads none of them: a condition sees only the bound
/// objects.
class ILuaExpressionParams {
public:
    virtual ~ILuaExpressionParams() = default;

    /// What the compiled form would be cached under.
    [[nodiscard]] virtual std::string GetExpressionKey(std::string_view expression) const = 0;
    /// The parameter list that a compiled function would take.
    [[nodiscard]] virtual std::string GetFuncArguments() const = 0;
};

}  // namespace QFN
