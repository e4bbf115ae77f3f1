#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "base/Enum.h"

namespace QFN::Expr {

/// The kinds of tokens, and of values. The three words that C++ reserves carry an underscore, which NameOf drops.
QFN_FLAGS(TokenType, int32_t, none = 0, parenthesisOpen = 1, parenthesisClose = 2, add = 4, sub = 8, or_ = 16,
          and_ = 32, mult = 64, div = 128, pow = 256, not_ = 512, moreThan = 2048, lessThan = 4096, moreOrEqual = 8192,
          lessOrEqual = 16384, equal = 32768, intNum = 65536, floatNum = 131072, stringConst = 262144,
          methodCall = 524288, coma = 1048576, boolean = 2097152, voidToken = 4194304, notEqual = 8388608,
          trueConst = 16777216, falseConst = 33554432);

[[nodiscard]] std::string NameOf(TokenType kinds);

/// An expression that cannot be compiled, or a call that cannot be made.
class ExpressionError : public std::runtime_error {
public:
    template <class... Args>
    explicit ExpressionError(fmt::format_string<Args...> format, Args&&... args)
        : std::runtime_error(fmt::format(format, std::forward<Args>(args)...)) {}
};

struct Token {
    TokenType kind;
    /// Of a string literal, without the quotes.
    std::string text;

    bool operator==(const Token&) const = default;
};

/// Throws ExpressionError. Shipped conditions rely on the cutting as it is: "a>5" is no three tokens, and "orders"
/// is "or" and "ders".
/// With `verboseLogs`, every decision on the way is written to the log.
[[nodiscard]] std::vector<Token> ParseExpressionIntoTokensList(std::string_view expression, bool verboseLogs = false);

}  // namespace QFN::Expr
