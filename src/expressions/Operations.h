#pragma once

#include <functional>
#include <optional>
#include <variant>

#include "expressions/Tokenizer.h"

namespace QFN::Expr {

/// A bound function may answer with no string at all, which differs from the empty one.
using String = std::optional<std::string>;

template <class T>
using Function = std::function<T()>;

/// A compiled function. Its kind is settled when it is built, so running it only computes.
using Operation = std::variant<Function<int32_t>, Function<float>, Function<bool>, Function<String>, Function<void>>;

[[nodiscard]] TokenType KindOf(const Operation& operation);

template <class T>
[[nodiscard]] Function<T> Constant(T value) {
    return [value = std::move(value)] { return value; };
}

/// These throw ExpressionError for operands of the wrong kinds.
[[nodiscard]] Operation CreateExpressionForBinaryOperation(TokenType binaryOpToken, Operation a, Operation b);
[[nodiscard]] Function<bool> CreateNot(Operation operand);
/// The function of the kind `targetTokenType` names, boolean, floatNum or intNum, made from `exprData`: itself when it
/// has that kind already. A text and a call that answers nothing are false as a predicate, and no number.
[[nodiscard]] Operation ConvertExpressionToFuncWithType(Operation exprData, TokenType targetTokenType);

}  // namespace QFN::Expr
