/*
 * Compiles an expression to one Operation with two stacks: values already built and operators
 * still waiting. Take handles the tokens in order. Operands go to the value stack, and a binary
 * operator is applied once a following one binds no tighter, a parenthesis closes or Finish runs.
 * Depth marks on the values tell a call's arguments from values that stood before the call, and
 * heights limit how deep the result nests. EvaluateExpressionIntoValue makes a compiler per
 * expression, feeds it the tokens and calls Finish once, which moves the result out.
 */
#include "expressions/Compiler.h"

#include "base/Log.h"
#include "expressions/BoundFunctions.h"

namespace QFN::Expr {
namespace {

// The greatest height of a value. Flat chains count too, as each step wraps the one before: a sum
// of 256 constants has height 256 and compiles, one of 257 throws.
constexpr int MaxHeight = 256;

/// Higher binds tighter; 0 for whatever is no binary operator. `not` takes its operand before any of them can.
int PriorityOf(TokenType kind) {
    constexpr TokenType Ranks[] = {
        TokenType::or_,
        TokenType::and_,
        TokenType::equal | TokenType::notEqual,
        TokenType::moreThan | TokenType::moreOrEqual | TokenType::lessThan | TokenType::lessOrEqual,
        TokenType::add | TokenType::sub,
        TokenType::mult | TokenType::div,
        TokenType::pow};
    const auto rank = std::ranges::find_if(Ranks, [&](TokenType kinds) { return HasAny(kinds, kind); });
    return rank == std::end(Ranks) ? 0 : static_cast<int>(rank - Ranks) + 1;
}

bool IsBinary(TokenType kind) { return PriorityOf(kind) > 0; }

template <class T>
T Pop(std::vector<T>& stack) {
    T top = std::move(stack.back());
    stack.pop_back();
    return top;
}

template <class T>
Operation NumberLiteral(const std::string& text) {
    // A literal past the type's range throws; an integer is not retried as a float or a wider
    // type.
    if (const auto number = ParseNumber<T>(text)) return Constant(*number);
    throw ExpressionError("The number {} is too large", text);
}

class Compiler {
public:
    Compiler(const BoundFunctions& functions, bool verboseLogs) : _functions(functions), _verboseLogs(verboseLogs) {}

    void Take(const Token& token) {
        ++_step;
        // Binary operators go first because they may directly follow an identifier, which then is
        // a call without arguments. Otherwise an identifier may be followed by an opening
        // parenthesis or by the end of the expression.
        if (IsBinary(token.kind)) return TakeBinaryOperator(token);
        if (token.kind != TokenType::parenthesisOpen) AssertNoMethodIdentifierOnTopOfOperatorsStack(token.kind);
        switch (token.kind) {
            case TokenType::intNum:
                return PushOperand({NumberLiteral<int32_t>(token.text), _parenthesisDepth, Traced(token)});
            case TokenType::floatNum:
                return PushOperand({NumberLiteral<float>(token.text), _parenthesisDepth, Traced(token)});
            case TokenType::stringConst:
                return PushOperand({Constant(String(token.text)), _parenthesisDepth, Traced(token)});
            case TokenType::trueConst:
            case TokenType::falseConst:
                return PushOperand({Constant(token.kind == TokenType::trueConst), _parenthesisDepth, Traced(token)});
            case TokenType::parenthesisClose: return Close();
            case TokenType::parenthesisOpen: ++_parenthesisDepth; break;
            case TokenType::methodCall: AssertKnown(token.text); break;
            case TokenType::coma: AssertInsideCall(); break;
            default: break;
        }
        _operatorsStack.push_back({token.kind, token.text, _parenthesisDepth});
        if (token.kind != TokenType::not_) LogState();
    }

    Operation Finish() {
        if (_verboseLogs) Log::Info("End remaining processing: {}", _operatorsStack.size());
        // An identifier on top has to become a value before the operator below it is applied, as
        // in `1 + a.b`. Operators still here bind tighter towards the top, so popping applies them
        // in the right order.
        for (ProcessMethodTokenOnTopOfStackIfNeeded(); !_operatorsStack.empty();
             ProcessMethodTokenOnTopOfStackIfNeeded()) {
            const TokenType kind = Pop(_operatorsStack).kind;
            if (kind == TokenType::not_) {
                throw ExpressionError("Unary operator '{}' was not converted into value in main processing loop",
                                      NameOf(kind));
            }
            // Reached when a parenthesis was never closed.
            if (!IsBinary(kind)) throw ExpressionError("Unused operator left: {}", NameOf(kind));
            ProcessBinaryOperator(kind, _parenthesisDepth);
        }
        // An empty expression leaves no value, and `1 2` leaves two.
        if (_valuesStack.size() != 1)
            throw ExpressionError("Incorrect values amount left in the stack: {}", _valuesStack.size());
        if (_verboseLogs) {
            Log::Info("Resulting values count: {}", _valuesStack.size());
            LogState();
        }
        return std::move(_valuesStack.back().expression);
    }

private:
    struct StackExprData {
        Operation expression;
        // The depth that the value belongs to. Compared with the current depth, it shows whether
        // the value is an argument of the call being closed.
        int parenthesisDepth;
        /// What the trace calls it; only a tracing compiler names values.
        std::string sourceValue;
        // Levels of operations, 1 for a constant; PushValue checks it against MaxHeight.
        int height = 1;
    };

    /// An operator, a parenthesis, a coma or an identifier waiting for its call.
    struct OperatorEntry {
        TokenType kind;
        std::string text;
        int parenthesisDepth;
    };

    [[nodiscard]] std::string Traced(const Token& token) const { return _verboseLogs ? token.text : std::string(); }

    template <class... Args>
    [[nodiscard]] std::string Traced(fmt::format_string<Args...> format, Args&&... args) const {
        return _verboseLogs ? fmt::format(format, std::forward<Args>(args)...) : std::string();
    }

    /// The stacks as they stand, for a tracing compiler.
    void LogState() const {
        if (!_verboseLogs) return;
        std::string line = fmt::format("step={}, pDepth={}\n## v stack ## ", _step, _parenthesisDepth);
        for (const StackExprData& value : _valuesStack) {
            line += fmt::format("*<{}>'{}'[{}]* ", NameOf(KindOf(value.expression)), value.sourceValue,
                                value.parenthesisDepth);
        }
        line += "\n## op stack ## ";
        for (const OperatorEntry& entry : _operatorsStack)
            line += fmt::format("*<{}>'{}'[{}]* ", NameOf(entry.kind), entry.text, entry.parenthesisDepth);
        Log::Info("{}", line);
    }

    [[nodiscard]] TokenType TopOperator() const {
        return _operatorsStack.empty() ? TokenType::none : _operatorsStack.back().kind;
    }
    [[nodiscard]] bool HasValueAtThisDepth() const {
        return !_valuesStack.empty() && _valuesStack.back().parenthesisDepth == _parenthesisDepth;
    }

    void AssertNoMethodIdentifierOnTopOfOperatorsStack(TokenType next) const {
        if (TopOperator() != TokenType::methodCall) return;
        throw ExpressionError(
            "Unexpected token '{}' after method identifier '{}' when expected a parenthesis token or binary operator",
            NameOf(next), _operatorsStack.back().text);
    }

    // Fails at the identifier itself, which also ensures that Choose later finds the name.
    void AssertKnown(const std::string& identifier) const {
        if (_functions.Contains(identifier)) return;
        throw ExpressionError(
            "Unknown method identifier '{}'. All external method calls identifiers should be manually "
            "registered via method RegisterExternalFunction or RegisterObject",
            identifier);
    }

    void AssertInsideCall() const {
        // An identifier only stays on the stack below the parenthesis of its call.
        if (std::ranges::count(_operatorsStack, TokenType::methodCall, &OperatorEntry::kind) > 0) return;
        throw ExpressionError("Coma token is not inside method arguments declaration");
    }

    void PushValue(StackExprData value) {
        if (value.height > MaxHeight) throw ExpressionError("The expression is nested too deeply");
        _valuesStack.push_back(std::move(value));
        LogState();
    }

    void PushOperand(StackExprData operand) {
        const int depth = operand.parenthesisDepth;
        PushValue(std::move(operand));
        ProcessUnaryOperatorIfNeeded(depth);
    }

    void ProcessUnaryOperatorIfNeeded(int depth) {
        // Applies a waiting `not` as soon as its operand is there, so it binds tighter than the
        // binary operators: `!a == b` compares the negated a with b. `!!a` takes two rounds.
        for (; TopOperator() == TokenType::not_; _operatorsStack.pop_back()) {
            if (_valuesStack.empty()) throw ExpressionError("Operator not expected a value but values stack is empty");
            StackExprData operand = Pop(_valuesStack);
            PushValue({CreateNot(std::move(operand.expression)), depth, Traced("not of '{}'", operand.sourceValue),
                       operand.height + 1});
        }
    }

    void TakeBinaryOperator(const Token& token) {
        // Must come first: an identifier left on top would hide the operators below it from the
        // loop.
        ProcessMethodTokenOnTopOfStackIfNeeded();
        // Equal ranks are applied at once, so operators group to the left, pow included: `2^3^2`
        // is `(2^3)^2`. An opening parenthesis, a coma and an empty stack rank 0 and stop the
        // loop.
        while (PriorityOf(TopOperator()) >= PriorityOf(token.kind)) {
            ProcessBinaryOperator(Pop(_operatorsStack).kind, _parenthesisDepth);
        }
        _operatorsStack.push_back({token.kind, token.text, _parenthesisDepth});
        LogState();
    }

    void ProcessBinaryOperator(TokenType kind, int depth) {
        if (_valuesStack.size() < 2) {
            throw ExpressionError("Binary operator '{}' expected 2 values in stack but got {}", NameOf(kind),
                                  _valuesStack.size());
        }
        // The right operand was pushed last and so comes off first: `3 - 2` gives b = 2 and a = 3.
        StackExprData b = Pop(_valuesStack), a = Pop(_valuesStack);
        std::string source = Traced("eval op'{}' of A='{}'B='{}'", NameOf(kind), NameOf(KindOf(a.expression)),
                                    NameOf(KindOf(b.expression)));
        PushValue({CreateExpressionForBinaryOperation(kind, std::move(a.expression), std::move(b.expression)), depth,
                   std::move(source), std::max(a.height, b.height) + 1});
    }

    void Close() {
        // The helpers called below pop until they meet an opening parenthesis and do not check for
        // an empty stack, so one must be known to exist first.
        const auto open = std::ranges::find(_operatorsStack.rbegin(), _operatorsStack.rend(),
                                            TokenType::parenthesisOpen, &OperatorEntry::kind);
        if (open == _operatorsStack.rend()) {
            throw ExpressionError("close parenthesis token is not paired with open parenthesis token");
        }
        // In reverse order open[1] is the entry below the parenthesis; an identifier there makes
        // this a call.
        const bool isCall = open + 1 != _operatorsStack.rend() && open[1].kind == TokenType::methodCall;
        isCall ? EvaluateTokensInsideParenthesisForMethodArguments() : EvaluateTokensInsideParenthesisForValuesStack();
        // The depth drops only now because the helpers still count from the inner one. A `not`
        // before a group then applies to the group's result.
        ProcessUnaryOperatorIfNeeded(--_parenthesisDepth);
    }

    void EvaluateTokensInsideParenthesisForValuesStack() {
        for (TokenType kind; (kind = Pop(_operatorsStack).kind) != TokenType::parenthesisOpen;) {
            // Results get the depth outside: in `f((1 + 2))` the sum is made at depth 2 but marked
            // 1, where the call looks for its argument.
            if (IsBinary(kind)) ProcessBinaryOperator(kind, _parenthesisDepth - 1);
        }
    }

    // Collects the arguments from last to first. For `f(1, 2)` the coma yields 2, and the first
    // argument, which has no coma before it, is picked up after the loop. ProcessMethodIntoValue
    // restores the written order.
    void EvaluateTokensInsideParenthesisForMethodArguments() {
        std::vector<StackExprData> lastFirst;
        for (TokenType kind; (kind = Pop(_operatorsStack).kind) != TokenType::parenthesisOpen;) {
            if (IsBinary(kind)) ProcessBinaryOperator(kind, _parenthesisDepth);
            // Operators to the right of the coma have been applied by now, so the top value is the
            // finished argument.
            if (kind != TokenType::coma) continue;
            if (_valuesStack.empty()) throw ExpressionError("A coma is not followed by an argument");
            lastFirst.push_back(Pop(_valuesStack));
        }
        // The depth test keeps `2 + f()` from taking 2, which stands at depth 0, as an argument of
        // a call at depth 1.
        if (HasValueAtThisDepth()) {
            lastFirst.push_back(Pop(_valuesStack));
            if (HasValueAtThisDepth()) {
                throw ExpressionError("More than one value argument exists for method call without coma separation");
            }
        }
        ProcessMethodIntoValue(std::move(lastFirst));
    }

    // Turns a pending identifier without parentheses, such as a field's, into a call without
    // arguments.
    void ProcessMethodTokenOnTopOfStackIfNeeded() {
        if (TopOperator() == TokenType::methodCall) ProcessMethodIntoValue({});
    }

    // Expects the identifier on top of the operator stack. It is popped before the result is
    // pushed, since PushOperand looks there for a waiting `not`.
    void ProcessMethodIntoValue(std::vector<StackExprData> lastFirst) {
        std::vector<Operation> arguments;
        int height = 0;
        for (StackExprData& argument : lastFirst | std::views::reverse) {
            height = std::max(height, argument.height);
            arguments.push_back(std::move(argument.expression));
        }
        const std::string identifier = Pop(_operatorsStack).text;
        PushOperand({_functions.CompileCall(identifier, std::move(arguments), _verboseLogs), _parenthesisDepth - 1,
                     Traced("{} eval", identifier), height + 1});
    }

    // The functions must outlive the compiler, though not the result, which holds copies of those
    // it calls.
    const BoundFunctions& _functions;
    const bool _verboseLogs;
    std::vector<StackExprData> _valuesStack;
    std::vector<OperatorEntry> _operatorsStack;
    // Parentheses now open, those of calls included.
    int _parenthesisDepth = 0;
    /// The token being compiled, for the trace.
    int _step = -1;
};

}  // namespace

Operation EvaluateExpressionIntoValue(std::string_view expression, const BoundFunctions& functions, bool verboseLogs) {
    Compiler compiler(functions, verboseLogs);
    for (const Token& token : ParseExpressionIntoTokensList(expression, verboseLogs)) compiler.Take(token);
    return compiler.Finish();
}

}  // namespace QFN::Expr
