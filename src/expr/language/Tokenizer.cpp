/*
 * Splits an expression's text into typed tokens, one character at a time and without backtracking.
 * ParseExpressionIntoTokensList keeps one TokenBuilder and asks it twice per character: before
 * adding it, whether the character ends the pending token, and afterwards, whether the token is
 * already complete. The builder holds the set of kinds that still fit its text, which characters
 * after the first can only narrow. Finishing a token settles on one kind and empties the builder
 * for the next. Text that fits no kind throws ExpressionError.
 */
#include "expr/language/Tokenizer.h"

#include "base/Strings.h"

namespace QFN::Expr {
namespace {

using enum TokenType;

struct WrittenForm {
    std::string_view text;
    TokenType kind;
};

// Several forms may share a kind, as `||` and `OR` do. Both lookups ignore case, so `and` reads
// like `AND`.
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
// Leaves out characters such as `!` and `>`, which may start a two-character operator and so have
// to wait for the next character.
bool IsOneSymbolOperator(char c) { return Contains("()+-/*^,", {&c, 1}); }
bool StartsName(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool ContinuesName(char c) { return StartsName(c) || IsDigit(c) || c == '.' || c == ':'; }

/// The kinds with a written form that begins with the text.
TokenType Beginning(std::span<const WrittenForm> forms, std::string_view text) {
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
    [[nodiscard]] bool IsEmpty() const { return _text.empty(); }

    void GrowOneChar(char c) {
        if (IsEmpty() && IsWhiteSpace(c)) return;
        const bool isFirst = IsEmpty(), hadSeparator = HasSeparator();
        _text += c;

        TokenType fitting = Beginning(AllOperators, _text) | Beginning(TruthWords, _text);
        if (IsDigit(c)) fitting |= intNum | floatNum;
        // A dot is accepted once and never first: `1` fits intNum and floatNum, `1.` fits floatNum
        // alone, and `.5` is no number.
        if (c == '.' && !isFirst && !hadSeparator) fitting |= floatNum;
        if (IsQuoteSymbol(_text.front())) fitting |= stringConst;
        if (isFirst ? StartsName(c) : ContinuesName(c)) fitting |= methodCall;
        _possibleTokens = isFirst ? fitting : _possibleTokens & fitting;
    }

    // Ends a token that the next character cannot continue. Before `5`, the text `>` is a full
    // operator and `>5` begins none, so it ends; before `=` it goes on, as `>=` is still possible.
    // Strings are exempt and end at their own quote.
    [[nodiscard]] bool IsShouldFinalizeIdentifierBeforeNextChar(char c) const {
        if (IsEmpty() || MayBe(stringConst)) return false;
        if (IsWhiteSpace(c) || IsOneSymbolOperator(c)) return true;
        if (MayBe(floatNum)) return !IsDigit(c) && (c != '.' || HasSeparator());
        return MayBe(Spelled(AllOperators, _text)) && !MayBe(Beginning(AllOperators, _text + c));
    }

    // Ends a token without a look at the next character: a one-symbol operator, a string at the
    // next quote like its first, a truth word, or an operator such as `>=` once no other kind
    // fits. The length check keeps an opening quote from being taken for the closing one.
    [[nodiscard]] bool IsShouldFinalizeIdentifier() const {
        if (_text.size() <= 1) return !IsEmpty() && IsOneSymbolOperator(_text.front());
        if (MayBe(stringConst)) return _text.back() == _text.front();
        return MayBe(Spelled(TruthWords, _text)) || (IsDecided() && MayBe(Beginning(AllOperators, _text)));
    }

    /// Leaves the builder empty.
    Token FinilizeToken() {
        const TokenType kind = DecideKind();
        if (kind == stringConst) FinalizeStringToken();
        _possibleTokens = none;
        return {kind, std::exchange(_text, {})};
    }

private:
    [[nodiscard]] bool MayBe(TokenType kinds) const { return HasAny(_possibleTokens, kinds); }
    [[nodiscard]] bool IsDecided() const { return std::has_single_bit(static_cast<uint32_t>(_possibleTokens)); }
    // A dot rules out intNum, so floatNum on its own means that the number already has its dot.
    [[nodiscard]] bool HasSeparator() const { return _possibleTokens == floatNum; }

    [[nodiscard]] TokenType DecideKind() const {
        if (_possibleTokens == none) throw ExpressionError("Unidentified token type. Value: '{}'", _text);
        if (IsDecided()) return _possibleTokens;
        // Digits without a dot still fit both number kinds, and count as an integer.
        if (MayBe(intNum)) return intNum;
        // A word such as `AND` also fits methodCall, so the operator spelling has to be tried
        // first.
        if (const TokenType word = Spelled(AllOperators, _text) | Spelled(TruthWords, _text); word != none) return word;
        if (MayBe(methodCall)) return methodCall;
        throw ExpressionError("Unhandled token type finalizaiton. Builder state: {} tokens: {}", _text,
                              NameOf(_possibleTokens));
    }

    // Strips the quotes, so `'a'` becomes a. An unclosed string gets here at the end of the input
    // and throws.
    void FinalizeStringToken() {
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
};

}  // namespace

// Drops the underscore that or_, and_ and not_ need because the bare words are reserved in C++.
std::string NameOf(TokenType kinds) { return ReplaceAll(ToString(kinds), "_", ""); }

std::vector<Token> ParseExpressionIntoTokensList(std::string_view expression) {
    std::vector<Token> tokens;
    TokenBuilder builder;
    for (const char c : expression) {
        if (builder.IsShouldFinalizeIdentifierBeforeNextChar(c)) tokens.push_back(builder.FinilizeToken());
        builder.GrowOneChar(c);
        if (builder.IsShouldFinalizeIdentifier()) tokens.push_back(builder.FinilizeToken());
    }
    if (!builder.IsEmpty()) tokens.push_back(builder.FinilizeToken());
    return tokens;
}

}  // namespace QFN::Expr
