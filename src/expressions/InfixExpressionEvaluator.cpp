/*
 * Turns the text of a condition or a number into a cached, typed function and runs it; the two
 * public methods differ only in the cache and the wanted kind that they hand to Evaluate.
 */
#include "expressions/InfixExpressionEvaluator.h"

#include "expressions/Compiler.h"

namespace QFN {

template <class T>
T InfixExpressionEvaluator::Evaluate(std::string_view expression, Cache<T>& cache, Expr::TokenType kind) {
    if (expression.empty()) return {};
    auto compiled = cache.GetOr(expression);
    if (!compiled) {
        compiled =
            std::make_shared<Expr::Function<T>>(std::get<Expr::Function<T>>(Expr::ConvertExpressionToFuncWithType(
                Expr::EvaluateExpressionIntoValue(expression, *this, _verboseLogs), kind)));
        // Stored only once the whole compilation has succeeded, so a text that throws leaves no
        // entry and is compiled anew on its next use.
        cache.insert_or_assign(expression, compiled);
    }
    return (*compiled)();
}

bool InfixExpressionEvaluator::EvaluatePredicate(std::string_view expression) {
    return Evaluate(expression, _compiledBoolExpressions, Expr::TokenType::boolean);
}

float InfixExpressionEvaluator::EvaluateFloatExpression(std::string_view expression) {
    return Evaluate(expression, _compiledFloatExpressions, Expr::TokenType::floatNum);
}

void InfixExpressionEvaluator::ClearCachedExpressions() {
    _compiledBoolExpressions.clear();
    _compiledFloatExpressions.clear();
}

}  // namespace QFN
