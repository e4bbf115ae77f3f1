/*
 * Builds typed closures for operators and conversions. CreateExpressionForBinaryOperation unpacks
 * both operands to their concrete types and lets Build choose the closure, so an unfit pair is
 * refused while the expression is being built, not while it runs. The closures own their operands,
 * which are moved into them. Conversions go through ConvertExpressionToFuncWithType, which
 * CreateNot also uses, and Truncated is the one way from a float to an integer here.
 */
#include "expressions/Operations.h"

namespace QFN::Expr {
namespace {

template <class T>
concept Number = std::same_as<T, int32_t> || std::same_as<T, float>;

// Integer arithmetic is done in 64 bits and cut back to 32, so overflow wraps instead of being
// undefined: 2147483647 + 1 gives -2147483648.
int32_t Wrapped(int64_t value) { return static_cast<int32_t>(value); }
float Wrapped(float value) { return value; }
int64_t Widened(int32_t value) { return value; }
float Widened(float value) { return value; }

int32_t Truncated(int32_t value) { return value; }
// Drops the fraction, so -2.7 becomes -2. A finite value out of range stops at the nearest limit,
// 3e9 becoming 2147483647, while either infinity gives INT32_MIN. The clamp works in double
// because a float cannot hold INT32_MAX exactly.
int32_t Truncated(float value) {
    if (std::isnan(value)) return 0;
    if (std::isinf(value)) return INT32_MIN;
    return static_cast<int32_t>(std::clamp<double>(value, INT32_MIN, INT32_MAX));
}

// Integer division by zero gives 0. The 64-bit step also covers INT32_MIN / -1, which wraps back
// to INT32_MIN.
int32_t Quotient(int32_t a, int32_t b) { return b == 0 ? 0 : Wrapped(Widened(a) / b); }
float Quotient(float a, float b) { return a / b; }
float Power(float a, float b) { return std::pow(a, b); }
// Integers are raised as floats and then cut: 2 ^ -1 is 0.5 and becomes 0, 2 ^ 31 stops at
// 2147483647, and large results carry only the precision of a float.
int32_t Power(int32_t a, int32_t b) { return Truncated(Power(static_cast<float>(a), static_cast<float>(b))); }

/// Evaluates the left operand, then the right one, and combines them.
template <class A, class B, class Combine>
Operation Combined(Function<A>& a, Function<B>& b, Combine combine) {
    return Function<std::invoke_result_t<Combine, A, B>>([a = std::move(a), b = std::move(b), combine] {
        // The left result gets its own statement because C++ does not fix the order in which a
        // call's arguments are evaluated.
        const A left = a();
        return combine(left, b());
    });
}

// An integer next to a float is computed as float: 7 / 2 is 3, but 7 / 2.0 is 3.5. Operators that
// are not for numbers give nullopt, which ends as an error.
template <Number A, Number B>
std::optional<Operation> OnNumbers(TokenType op, Function<A>& a, Function<B>& b) {
    using T = std::common_type_t<A, B>;
    switch (op) {
        case TokenType::add: return Combined(a, b, [](T x, T y) { return Wrapped(Widened(x) + y); });
        case TokenType::sub: return Combined(a, b, [](T x, T y) { return Wrapped(Widened(x) - y); });
        case TokenType::mult: return Combined(a, b, [](T x, T y) { return Wrapped(Widened(x) * y); });
        case TokenType::div: return Combined(a, b, [](T x, T y) { return Quotient(x, y); });
        case TokenType::pow: return Combined(a, b, [](T x, T y) { return Power(x, y); });
        case TokenType::moreThan: return Combined(a, b, std::greater<T>());
        case TokenType::moreOrEqual: return Combined(a, b, std::greater_equal<T>());
        case TokenType::lessThan: return Combined(a, b, std::less<T>());
        case TokenType::lessOrEqual: return Combined(a, b, std::less_equal<T>());
        default: return std::nullopt;
    }
}

template <class A, class B>
Operation Equality(bool wanted, Function<A>& a, Function<B>& b) {
    if constexpr (std::same_as<A, B>) {
        return Combined(a, b, [wanted](const A& x, const B& y) { return (x == y) == wanted; });
    } else if constexpr (Number<A> && Number<B>) {
        // An integer and a float are compared as truncated integers, so 2 == 2.9 holds, though 2 <
        // 2.9 holds too.
        return Combined(a, b, [wanted](A x, B y) { return (Truncated(x) == Truncated(y)) == wanted; });
    } else {
        // Kinds that cannot match are settled now: == is constantly false and != constantly true,
        // and neither operand is ever run.
        return Constant(!wanted);
    }
}

template <class A, class B>
std::optional<Operation> Build(TokenType op, Function<A>& a, Function<B>& b) {
    // Equality is tried first because it takes any two kinds that have a value; a void operand
    // skips it and ends at nullopt.
    if constexpr (!std::is_void_v<A> && !std::is_void_v<B>) {
        if (op == TokenType::equal || op == TokenType::notEqual) return Equality(op == TokenType::equal, a, b);
    }
    if constexpr (Number<A> && Number<B>) {
        return OnNumbers(op, a, b);
    } else if constexpr (std::same_as<A, bool> && std::same_as<B, bool>) {
        // Not built with Combined, which runs both sides: here the right operand runs only when
        // the left one has not already decided the result.
        if (op == TokenType::and_) return Function<bool>([a = std::move(a), b = std::move(b)] { return a() && b(); });
        if (op == TokenType::or_) return Function<bool>([a = std::move(a), b = std::move(b)] { return a() || b(); });
    } else if constexpr (std::same_as<A, String> && std::same_as<B, String>) {
        if (op == TokenType::add) {
            return Combined(a, b,
                            [](const String& x, const String& y) { return String(x.value_or("") + y.value_or("")); });
        }
    }
    return std::nullopt;
}

/// Each way to refuse a pair has its number: one for each left kind that an operator takes, then one for the others.
int RefusalNumber(TokenType op, TokenType left) {
    constexpr TokenType Numbers = TokenType::intNum | TokenType::floatNum,
                        Values = Numbers | TokenType::boolean | TokenType::stringConst;
    // The numbers follow from the order of the rows and of the kinds below, so adding a row shifts
    // all later ones. The row for add takes 0 to 2 for int, float and string and 3 for the rest;
    // sub then starts at 4, so a boolean on its left gives 6.
    constexpr std::pair<TokenType, TokenType> LeftKinds[] = {{TokenType::add, Numbers | TokenType::stringConst},
                                                             {TokenType::sub, Numbers},
                                                             {TokenType::mult, Numbers},
                                                             {TokenType::div, Numbers},
                                                             {TokenType::pow, Numbers},
                                                             {TokenType::and_, TokenType::boolean},
                                                             {TokenType::or_, TokenType::boolean},
                                                             {TokenType::moreThan, Numbers},
                                                             {TokenType::moreOrEqual, Numbers},
                                                             {TokenType::lessThan, Numbers},
                                                             {TokenType::lessOrEqual, Numbers},
                                                             {TokenType::equal, Values},
                                                             {TokenType::notEqual, Values}};
    int number = 0;
    for (const auto& [each, taken] : LeftKinds) {
        for (const TokenType kind :
             {TokenType::intNum, TokenType::floatNum, TokenType::boolean, TokenType::stringConst}) {
            if (!HasAny(taken, kind)) continue;
            if (each == op && kind == left) return number;
            ++number;
        }
        if (each == op) return number;
        ++number;
    }
    throw ExpressionError("{}Unexpected binary operator token: {}", number, NameOf(op));
}

}  // namespace

TokenType KindOf(const Operation& operation) {
    // Indexed by the variant's alternative, so this list must keep the order of the types in
    // Operation.
    return std::array{TokenType::intNum, TokenType::floatNum, TokenType::boolean, TokenType::stringConst,
                      TokenType::voidToken}[operation.index()];
}

Operation CreateExpressionForBinaryOperation(TokenType binaryOpToken, Operation a, Operation b) {
    auto result = std::visit([&](auto& left, auto& right) { return Build(binaryOpToken, left, right); }, a, b);
    if (result) return std::move(*result);
    throw ExpressionError("{}Unexpected binary operation '{}' operands: a='{}', b={}",
                          RefusalNumber(binaryOpToken, KindOf(a)), NameOf(binaryOpToken), NameOf(KindOf(a)),
                          NameOf(KindOf(b)));
}

Function<bool> CreateNot(Operation operand) {
    // Checked here because the conversion below would accept both kinds and make them false, and
    // Not would then be true.
    if (HasAny(KindOf(operand), TokenType::stringConst | TokenType::voidToken)) {
        throw ExpressionError("Unexpected token type '{}' for operand of the Not unary operator",
                              NameOf(KindOf(operand)));
    }
    return std::not_fn(
        std::get<Function<bool>>(ConvertExpressionToFuncWithType(std::move(operand), TokenType::boolean)));
}

Operation ConvertExpressionToFuncWithType(Operation exprData, TokenType targetTokenType) {
    const TokenType kind = KindOf(exprData);
    // This is also the only way through for a target that the switch does not handle.
    if (kind == targetTokenType) return exprData;
    const auto refuse = [&](int number) {
        return ExpressionError("{}Can't convert token '{}' into {}", number, NameOf(kind), NameOf(targetTokenType));
    };
    switch (targetTokenType) {
        case TokenType::boolean:
            return std::visit(
                []<class T>(Function<T>& function) -> Operation {
                    if constexpr (std::same_as<T, String>) {
                        return Constant(false);
                    } else if constexpr (std::is_void_v<T>) {
                        // The call is still made for its effects, unlike the string above, which
                        // is dropped without being run.
                        return Function<bool>([function = std::move(function)] {
                            function();
                            return false;
                        });
                    } else {
                        // Zero is false and anything else true, without truncation, so 0.5 counts
                        // as true.
                        return Function<bool>(std::move(function));
                    }
                },
                exprData);
        case TokenType::floatNum:
            return std::visit(
                [&]<class T>(Function<T>& function) -> Operation {
                    if constexpr (std::is_arithmetic_v<T>) return Function<float>(std::move(function));
                    throw refuse(1);
                },
                exprData);
        case TokenType::intNum:
            return std::visit(
                [&]<class T>(Function<T>& function) -> Operation {
                    if constexpr (std::same_as<T, float>) {
                        return Function<int32_t>([function = std::move(function)] { return Truncated(function()); });
                    } else if constexpr (std::same_as<T, bool>) {
                        return Function<int32_t>([function = std::move(function)] { return function() ? 1 : 0; });
                    }
                    throw refuse(0);
                },
                exprData);
        default: throw refuse(3);
    }
}

}  // namespace QFN::Expr
