#pragma once

#include "expressions/Operations.h"

namespace QFN::Expr {

class BoundFunctions;

/// Compiles a whole expression by operator precedence. Nothing is called meanwhile. Throws ExpressionError, also for
/// an expression nested so deeply that running it could overflow the stack.
[[nodiscard]] Operation EvaluateExpressionIntoValue(std::string_view expression, const BoundFunctions& functions,
                                                    bool verboseLogs = false);

}  // namespace QFN::Expr
