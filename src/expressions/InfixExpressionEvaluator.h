#pragma once

#include "expressions/BoundFunctions.h"

namespace QFN {

/// Evaluates the conditions and number expressions of configs, compiling each text once. A compiled expression keeps
/// the functions that were bound at that time. Owned by the condition service.
class InfixExpressionEvaluator : public Expr::BoundFunctions {
public:
    /// `verboseLogs` writes how each new text is cut into tokens.
    explicit InfixExpressionEvaluator(bool verboseLogs = false) : _verboseLogs(verboseLogs) {}

    /// An empty text is false, or 0. A failure to compile, and whatever a bound function throws, reaches the caller.
    bool EvaluatePredicate(std::string_view expression);
    float EvaluateFloatExpression(std::string_view expression);

    void ClearCachedExpressions();

private:
    /// Shared, since a bound function may evaluate other expressions, or empty the cache, while its caller runs.
    template <class T>
    using Cache = OrderedMap<std::string, std::shared_ptr<const Expr::Function<T>>>;

    template <class T>
    T Evaluate(std::string_view expression, Cache<T>& cache, Expr::TokenType kind);

    Cache<bool> _compiledBoolExpressions;
    Cache<float> _compiledFloatExpressions;
    bool _verboseLogs = false;
};

}  // namespace QFN
