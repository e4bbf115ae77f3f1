/*
 * Cuts an expression into tokens one character at a time. The builder holds the text so far and a
 * set of the kinds it may still be; each further character can only remove kinds from that set.
 * The parser asks before a character whether the token must end, adds the character, and asks
 * again whether the token is complete. FinilizeToken then settles on one kind, preferring integers
 * to floats and operator words to names, and resets the builder.
 */
#include "expressions/Tokenizer.h"

#include "base/Log.h"
#include "base/Strings.h"

namespace QFN::Expr {
namespace {

using enum TokenType;

struct WrittenForm {
    std::string_view text;
    TokenType kind;
};

constexpr WrittenForm AllOperators[] = {{"(", parenthesisOpen},
                                        {")", parenthesisClose},
                                        {",", coma},
                                        {"+", add},
                                        {"-", sub},
                                        {"*", mult},
                                        {"/", div},
                                        {"^", pow},
                                        {"||", or_},
                                        {"OR", or_},
                                        {"&&", and_},
                                        {"AND", and_},
                                        {"!", not_},
                                        {"NOT", not_},
                                        {">", moreThan},
                                        {"<", lessThan},
                                        {">=", moreOrEqual},
                                        {"<=", lessOrEqual},
                                        {"==", equal},
                                        {"!=", notEqual}};
constexpr WrittenForm TruthWords[] = {{"TRUE", trueConst}, {"FALSE", falseConst}};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsWhiteSpace(char c) { return Trim({&c, 1}).empty(); }
bool IsQuoteSymbol(char c) { return c == '\'' || c == '"'; }
// Characters that are whole operators and begin no longer one. '>' and '!' are left out because
// '=' may still follow them.
bool IsOneSymbolOperator(char c) { return Contains("()+-/*^,", {&c, 1}); }
bool StartsName(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool ContinuesName(char c) { return StartsName(c) || IsDigit(c) || c == '.' || c == ':'; }

/// The kinds with a written form that begins with the text.
TokenType Beginning(std::span<const WrittenForm> forms, std::string_view text) {
    // A form shorter than the text never matches, so ">" gives moreThan and moreOrEqual, while
    // ">=" leaves only moreOrEqual.
    TokenType kinds = none;
    for (const WrittenForm& form : forms) {
        if (EqualsIgnoreCase(form.text.substr(0, text.size()), text)) kinds |= form.kind;
    }
    return kinds;
}

TokenType Spelled(std::span<const WrittenForm> forms, std::string_view text) {
    const auto form = std::ranges::find_if(forms, [&](const auto& each) { return EqualsIgnoreCase(each.text, text); });
    return form == forms.end() ? none : form->kind;
}

/// A token under construction, with the kinds that it may still turn out to be.
class TokenBuilder {
public:
    explicit TokenBuilder(bool verboseLogs) : _verboseLogs(verboseLogs) {}

    [[nodiscard]] bool IsEmpty() const { return _text.empty(); }
    [[nodiscard]] size_t length() const { return _text.size(); }

    void GrowOneChar(char c) {
        // White space before a token is dropped; inside an open string the builder is not empty,
        // so it is kept.
        if (IsEmpty() && IsWhiteSpace(c)) return;
        const bool isFirst = IsEmpty(), hadSeparator = HasSeparator();
        const TokenType old = _possibleTokens;
        _text += c;

        TokenType fitting = Beginning(AllOperators, _text) | Beginning(TruthWords, _text);
        if (IsDigit(c)) fitting |= intNum | floatNum;
        // A leading '.' fits no kind, so ".5" ends in an error.
        if (c == '.' && !isFirst && !hadSeparator) fitting |= floatNum;
        if (IsQuoteSymbol(_text.front())) fitting |= stringConst;
        if (isFirst ? StartsName(c) : ContinuesName(c)) fitting |= methodCall;
        // A kind once ruled out never comes back: "a" may be and_ or a name, and "ab" only a name.
        _possibleTokens = isFirst ? fitting : _possibleTokens & fitting;
        if (isFirst) {
            Trace("Grow first char '{}'. Possible Tokens='{}'", c, NameOf(_possibleTokens));
        } else {
            Trace("Grow char '{}'. curr state='{}'. Possible Tokens old='{}', updated='{}'", c, _text, NameOf(old),
                  NameOf(_possibleTokens));
        }
    }

    [[nodiscard]] bool IsShouldFinalizeIdentifierBeforeNextChar(char c) const {
        if (IsEmpty()) return false;
        // Comes before the other checks, since white space and operators inside quotes belong to
        // the string.
        if (MayBe(stringConst)) return Trace("String constant prolongue"), false;
        if (IsWhiteSpace(c)) return Trace("White space interrupt"), true;
        if (IsOneSymbolOperator(c)) return Trace("One symbol operand interrupt: '{}'", c), true;
        if (MayBe(floatNum)) {
            if (IsDigit(c)) return Trace("Don't interrupt without check"), false;
            // A number ends at any character but a digit or its first '.': "5>3" is cut after 5.
            if (c != '.') return Trace("Non-number related symbol interrupt: '{}' >| '{}'", _text, c), true;
            if (HasSeparator()) return Trace("Multiple decimal separators interrupt: '{}' >| '{}'", _text, c), true;
        }
        // Asked before the check for a finished operator, or ">=" would be cut after '>'.
        if (const TokenType growing = _possibleTokens & Beginning(AllOperators, _text + c); growing != none) {
            return Trace("Don't interrupt for operator: {}", NameOf(growing)), false;
        }
        // A finished operator that cannot grow ends here even if the text could still be a name,
        // which is how "android" becomes "and" and "roid".
        if (MayBe(Spelled(AllOperators, _text))) return true;
        if (MayBe(methodCall) && ContinuesName(c)) return Trace("Don't interrupt for method call token"), false;
        return Trace("Don't interrupt without check"), false;
    }

    [[nodiscard]] bool IsShouldFinalizeIdentifier() const {
        if (IsEmpty()) return Trace("Skip finalize empty token"), false;
        // A single character is complete only as a one-symbol operator. This also keeps an opening
        // quote from being taken for its own closing one.
        if (_text.size() == 1) {
            const bool oneSymbol = IsOneSymbolOperator(_text.front());
            Trace("{} for state '{}'. possible tokens: '{}'",
                  oneSymbol ? "Finilize as one-symbol operator" : "Don't finilize", _text, NameOf(_possibleTokens));
            return oneSymbol;
        }
        if (MayBe(stringConst)) {
            // Only the opening kind of quote closes the string, so the other kind may stand inside
            // it.
            const bool closed = _text.back() == _text.front();
            if (closed)
                Trace("Finilize as proper string constant: '{}', possible tokens: '{}'", _text,
                      NameOf(_possibleTokens));
            return closed;
        }
        // Truth words end as soon as they are spelled, so "trueish" gives "true" and "ish".
        // Symbols such as "&&" end here too, but "or" may still be a name and waits for the next
        // character.
        return MayBe(Spelled(TruthWords, _text)) || (IsDecided() && MayBe(Beginning(AllOperators, _text)));
    }

    /// Leaves the builder empty.
    Token FinilizeToken() {
        if (IsEmpty()) throw ExpressionError("Empty token finilization");
        Trace("Start finilize token. state: '{}', type={}", _text, NameOf(_possibleTokens));
        const TokenType kind = DecideKind();
        if (kind == stringConst) FinalizeStringToken();
        _possibleTokens = none;
        return {kind, std::exchange(_text, {})};
    }

private:
    template <class... Args>
    void Trace(fmt::format_string<Args...> format, Args&&... args) const {
        if (_verboseLogs) Log::Info(format, std::forward<Args>(args)...);
    }

    [[nodiscard]] bool MayBe(TokenType kinds) const { return HasAny(_possibleTokens, kinds); }
    [[nodiscard]] bool IsDecided() const { return std::has_single_bit(static_cast<uint32_t>(_possibleTokens)); }
    // Digits alone leave both intNum and floatNum; only a '.' narrows the set to floatNum.
    [[nodiscard]] bool HasSeparator() const { return _possibleTokens == floatNum; }

    [[nodiscard]] TokenType DecideKind() const {
        if (_possibleTokens == none) throw ExpressionError("Unidentified token type. Value: '{}'", _text);
        const int count = std::popcount(static_cast<uint32_t>(_possibleTokens));
        Trace("Final token types count: {}", count);
        if (IsDecided())
            return Trace("Finalized as {} without collapse. val={}", NameOf(_possibleTokens), _text), _possibleTokens;
        // "12" is still both integer and float here, and becomes an integer.
        if (MayBe(intNum)) {
            if (count >= 3 && _verboseLogs) Log::Error("More than expected amount of possible tokens: {}", count);
            return Trace("Finalized as {}. val={}", NameOf(intNum), _text), intNum;
        }
        // The exact spelling decides between kinds that share a beginning: a lone '>' still holds
        // moreThan and moreOrEqual. Operators go before names, so "or" is never a name.
        if (const TokenType word = Spelled(AllOperators, _text); word != none) {
            return Trace("Selected operator type : {} from possible variants: {}", NameOf(word), count), word;
        }
        if (const TokenType word = Spelled(TruthWords, _text); word != none) return word;
        if (MayBe(methodCall)) return Trace("Finalized as {}. val={}", NameOf(methodCall), _text), methodCall;
        throw ExpressionError("Unhandled token type finalizaiton. Builder state: {} tokens: {}", _text,
                              NameOf(_possibleTokens));
    }

    void FinalizeStringToken() {
        if (!IsQuoteSymbol(_text.front())) {
            throw ExpressionError("String constant doesn't start from quote symbol:{}", _text);
        }
        // Reached with an open string when the expression ends before the closing quote, as in
        // 'abc.
        if (_text.size() < 2 || !IsQuoteSymbol(_text.back())) {
            throw ExpressionError("String constant doesn't end with quote symbol: {}", _text);
        }
        if (_text.back() != _text.front()) {
            throw ExpressionError("String constant start and end quotes are different: {}", _text);
        }
        _text = _text.substr(1, _text.size() - 2);
    }

    TokenType _possibleTokens = none;
    std::string _text;
    bool _verboseLogs = false;
};

}  // namespace

std::string NameOf(TokenType kinds) { return ReplaceAll(ToString(kinds), "_", ""); }

std::vector<Token> ParseExpressionIntoTokensList(std::string_view expression, bool verboseLogs) {
    std::vector<Token> tokens;
    TokenBuilder builder(verboseLogs);
    const auto finish = [&] {
        if (builder.IsEmpty()) return;
        if (verboseLogs) Log::Info("Finilize token with len: {}", builder.length());
        tokens.push_back(builder.FinilizeToken());
    };
    for (const char c : expression) {
        if (verboseLogs) Log::Info("next char: '{}'", c);
        // Ending the old token first lets this character begin the next one. In "a+b" the '+' ends
        // "a", and is then itself complete at the second check.
        if (builder.IsShouldFinalizeIdentifierBeforeNextChar(c)) finish();
        builder.GrowOneChar(c);
        if (builder.IsShouldFinalizeIdentifier()) finish();
    }
    // Names and numbers have no end of their own, so the last one is taken here.
    finish();
    if (verboseLogs) {
        Log::Info("Parsed expression into '{}' tokens", tokens.size());
        for (const Token& token : tokens) Log::Info("'{}' - {}", token.text, NameOf(token.kind));
    }
    return tokens;
}

}  // namespace QFN::Expr
