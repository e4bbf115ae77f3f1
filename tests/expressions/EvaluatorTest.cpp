/*
 * Checks the expression engine in stages: text cut into tokens, tokens compiled into typed
 * operations, and the result run against a bound Sample. Most tests are tables that pair an input
 * with the value, call record or message expected. The tracing tests read the captured log
 * instead, which shows work that a result alone hides, such as whether a text was compiled again.
 */
#include <gmock/gmock.h>

#include "base/Log.h"
#include "expressions/support/Sample.h"

namespace QFN {
namespace {

class EvaluatorTest : public testing::Test {
protected:
    EvaluatorTest() { evaluator.RegisterObject("s", &sample, true); }

    // Turns a throw into text that can be matched. An expression that evaluates normally gives "no
    // failure", which contains none of the expected reasons, so its case fails.
    std::string FailureOf(const std::string& expression) {
        try {
            evaluator.EvaluateFloatExpression(expression);
        } catch (const std::exception& error) {
            return error.what();
        }
        return "no failure";
    }

    // Declared before the evaluator, which is given its address, so that it is destroyed after it.
    Sample sample;
    InfixExpressionEvaluator evaluator;
};

TEST(Tokenizer, CutsWordsAndNumbersAsShippedConditionsExpect) {
    // Keywords are cut from the front of a word: "orders:X" gives or and then ders:X, "notice"
    // gives not and ice. A doubled quote is no escape, so 'it''s' is two strings, and <> is two
    // tokens where != is one. The sign in -3.5 is a token of its own.
    const std::pair<const char*, const char*> cases[] = {
        {"a:F() >=5", "methodCall parenthesisOpen parenthesisClose moreOrEqual intNum"},
        {"orders:X notice", "or methodCall not methodCall"},
        {"TrUe1 fALSE tru an", "trueConst intNum falseConst methodCall methodCall"},
        {"a = b & c | d <> e != !f",
         "methodCall equal methodCall and methodCall or methodCall lessThan moreThan "
         "methodCall notEqual not methodCall"},
        {"7. 12ab -3.5", "floatNum intNum methodCall sub floatNum"},
        {"'it''s'==\"'\"", "stringConst stringConst equal stringConst"},
    };
    for (const auto& [text, kinds] : cases) {
        std::vector<std::string> names;
        for (const Expr::Token& token : Expr::ParseExpressionIntoTokensList(text)) names.push_back(NameOf(token.kind));
        EXPECT_EQ(fmt::to_string(fmt::join(names, " ")), kinds) << text;
    }
}

TEST(Tokenizer, ATracingEvaluatorCutsAlikeAndTellsEachDecision) {
    const Log::Capture quiet;
    InfixExpressionEvaluator plain;
    EXPECT_TRUE(plain.EvaluatePredicate("2 >= 1"));
    EXPECT_TRUE(quiet.lines.empty());

    const Log::Capture log;
    InfixExpressionEvaluator tracing(true);
    EXPECT_TRUE(tracing.EvaluatePredicate("2 >= 1"));
    EXPECT_EQ(log.Count("next char: '"), 6);
    EXPECT_EQ(log.Count("Parsed expression into '3' tokens"), 1);
    EXPECT_EQ(log.Count("'>=' - moreOrEqual"), 1);
    EXPECT_EQ(log.Count("White space interrupt"), 1) << "the blank after the finished >= ends nothing";
    EXPECT_TRUE(log.errors.empty());
}

TEST(Compiler, ATracingEvaluatorShowsItsStacksAndEveryCall) {
    Sample sample;
    InfixExpressionEvaluator tracing(true);
    tracing.RegisterObject("s", &sample, false);
    const Log::Capture log;
    EXPECT_TRUE(tracing.EvaluatePredicate("s:Note(2) >= 1 && !false"));
    // Steps count tokens from zero, so step 5 has just taken the 1 after >=. The argument 2 is
    // already folded into the call, which leaves two values.
    EXPECT_EQ(log.Count("step=5, pDepth=0\n## v stack ## *<intNum>'s:Note eval'[0]* *<intNum>'1'[0]* \n"), 1);
    EXPECT_EQ(log.Count("*<boolean>'eval op'moreOrEqual' of A='intNum'B='intNum''[0]* *<boolean>'not of 'false''[0]*"),
              1);
    // && binds more loosely than >= and !, so both its sides are already reduced and it is the
    // single operator left.
    EXPECT_EQ(log.Count("End remaining processing: 1"), 1);
    EXPECT_EQ(log.Count("Resulting values count: 1"), 1);
    EXPECT_EQ(log.Count("Eval: Call method 'Invoke' with ret type=Int32 and args=1"), 1);
    EXPECT_TRUE(tracing.EvaluatePredicate("s:Note(2) >= 1 && !false"));
    EXPECT_EQ(log.Count("Eval: Call method 'Invoke' with ret type=Int32 and args=1"), 2) << "once a call";
    EXPECT_EQ(log.Count("End remaining processing: "), 1) << "compiled once";

    // A text that failed to run is kept and fails again; one that failed to compile is compiled again.
    for (const char* text : {"s:Fail()", "s:Fail()", "1 +", "1 +"})
        EXPECT_ANY_THROW(tracing.EvaluatePredicate(text)) << text;
    // Starts from the 1 above: s:Fail() compiles once for its two runs, adding 1, while "1 +"
    // compiles on both tries, adding 2.
    EXPECT_EQ(log.Count("End remaining processing: "), 4);
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(EvaluatorTest, Computes) {
    // Two integers keep integer rules: (0 - 7) / 2 truncates to -3, 7 / 0 gives 0 and 2147483647 +
    // 1 wraps below zero. Powers group from the left, so 2 ^ 3 ^ 2 is 8 ^ 2 = 64. With 3 on the
    // left, == and != cut 3.9 to 3, whereas < and >= compare it whole. A null string adds nothing
    // when joined, yet differs from ''.
    const std::pair<const char*, float> cases[] = {
        {"", 0},
        {"1 + 2 * 3", 7},
        {"(1 + 2) * 3", 9},
        {"10 - 4 - 3", 3},
        {"2 ^ 3 ^ 2", 64},
        {"(0 - 7) / 2", -3},
        {"7.0 / 2", 3.5},
        {"7. / 2", 3.5},
        {"7 / 0", 0},
        {"7.0 / 0", INFINITY},
        {"2147483647 + 1 < 0", 1},
        {"(0 - 2147483647 - 1) / (0 - 1) < 0", 1},
        {"2 ^ 10", 1024},
        {"2 ^ (0 - 1)", 0},
        {"2 ^ 31 == 2147483647", 1},
        {"10 ^ 39 < 0", 1},
        {"3 == 3.9", 1},
        {"3 < 3.9", 1},
        {"3 >= 3.9 || 3 != 3.9", 0},
        {"'abc' == 'ABC'", 0},
        {"!(0.0 / 0)", 0},
        {"0 == 0.0 / 0", 1},
        {"1 == true", 0},
        {"'a' != 1", 1},
        {"'ab' + s.Nobody + 'c' == 'abc'", 1},
        {"s.Nobody == ''", 0},
        {"s.Nobody == s.Nobody", 1},
        {"!true || true", 1},
        {"!(true || true)", 0},
        {"!!0.5", 1},
        {"1 < 2 AND 3 < 4 or false", 1},
        {"!s.IsPayer", 0},
        {"s.Lives() * 2 + s.Lives", 15},
        {"s.Name == 'Fen'", 1},
        {"s:Minus(1 + 2, 3 * 4)", -9},
        {"s:Has('tower') && !s:Has('x')", 1},
        {"s:Note(, 1)", 1},
        {"s:Pick(1, 'a') * 10 + s:Pick('a', 1)", 12},
    };
    // The comparison is exact, and NaN equals nothing, so a NaN result can be tested only inside
    // another operator, as in !(0.0 / 0).
    for (const auto& [text, value] : cases) EXPECT_EQ(evaluator.EvaluateFloatExpression(text), value) << text;
}

TEST_F(EvaluatorTest, CallsInOrderAndOnlyWhatIsNeeded) {
    // The sides of + run left to right and note "12", but call arguments run last first, so Minus
    // notes "21". && and || skip a right side that can't change the result, which keeps s:Fail()
    // from throwing here. A number against a string is settled by kind, without calling Note.
    const std::pair<const char*, const char*> cases[] = {
        {"s:Note(1) + s:Note(2)", "12"}, {"s:Minus(s:Note(1), s:Note(2))", "21"},
        {"false && s:Note(1) > 0", ""},  {"true || s:Fail()", ""},
        {"s:Note(1) == 'a'", ""},        {"s:Reset()", "R"},
    };
    for (const auto& [text, notes] : cases) {
        sample.notes.clear();
        evaluator.EvaluatePredicate(text);
        EXPECT_EQ(sample.notes, notes) << text;
    }
}

TEST_F(EvaluatorTest, SaysWhyItFails) {
    std::string chain = "1";
    // This chain, like the 100,000 nots below, must be refused with an ordinary exception;
    // FailureOf could not catch a stack overflow.
    for (int i = 0; i < 100'000; ++i) chain += "+1";
    const std::pair<std::string, const char*> cases[] = {
        {"s.Lives>5", "Unidentified token type. Value: 's.Lives>5'"},
        {"3.5.1", "Value: '.1'"},
        {"'", "doesn't end with quote"},
        {"'a\"", "quotes are different"},
        {" ", "left in the stack: 0"},
        {"1 2", "left in the stack: 2"},
        {"-5", "Binary operator 'sub' expected 2 values in stack but got 1"},
        {"(1 + 2", "Unused operator left: parenthesisOpen"},
        {"1)", "not paired"},
        {"1, 2", "Coma token"},
        {"!()", "Operator not expected"},
        {"1 == !", "Unary operator 'not'"},
        {"2147483648", "too large"},
        {"s:Three(1, 2, 3)", "Unknown method identifier 's:Three'"},
        {"s:Count()", "Unknown method identifier 's:Count'"},
        {"s:Note(s.Lives)", "after method identifier"},
        {"s:Note(1 2)", "More than one value"},
        {"s:Note(,)", "not followed"},
        {"s:Has()", "count = 0, expected = 1"},
        {"s:Pick(1.5, 'a')", "Could't find method 's:Pick'"},
        {"s.Spent > 0", "Unexpected retType: Double"},
        {"s:Note('a')", "cannot be passed"},
        {"s:Note(s:Reset())", "Not a value token"},
        {"s:Pick(s:Reset())", "Not a value token"},
        {"s:Fail()", "on purpose"},
        {"1 + 'a'", "0Unexpected binary operation 'add' operands: a='intNum', b=stringConst"},
        {"'a' + 1", "2Unexpected"},
        {"'a' - 'b'", "6Unexpected"},
        {"true && 1", "16Unexpected"},
        {"'a' == s:Reset()", "35Unexpected"},
        {"s:Reset() != 1", "41Unexpected"},
        {"!'a'", "Not unary operator"},
        {"'a'", "1Can't convert token 'stringConst' into floatNum"},
        {chain, "too deeply"},
        {std::string(100'000, '!') + "1", "too deeply"},
    };
    for (const auto& [text, reason] : cases)
        EXPECT_THAT(FailureOf(text), testing::HasSubstr(reason)) << text.substr(0, 40);
}

TEST(Operations, RefuseWhatIsNoBinaryOperator) {
    for (const Expr::TokenType kind : {Expr::TokenType::not_, Expr::TokenType::coma, Expr::TokenType::none}) {
        try {
            (void)Expr::CreateExpressionForBinaryOperation(kind, Expr::Constant(1), Expr::Constant(2));
            // ADD_FAILURE records the miss and goes on, so the remaining kinds are still tried;
            // FAIL would return from the test.
            ADD_FAILURE() << NameOf(kind) << " was taken";
        } catch (const Expr::ExpressionError& error) {
            EXPECT_EQ(error.what(), "42Unexpected binary operator token: " + NameOf(kind));
        }
    }
}

TEST(Operations, ConvertEachKindIntoTheKindAsked) {
    using Expr::Constant;
    using Expr::TokenType;
    // The first argument just fixes T. std::get throws when the returned variant holds another
    // function type, so each check covers the resulting kind as well as the value.
    const auto as = []<class T>(T, Expr::Operation operation, TokenType kind) {
        return std::get<Expr::Function<T>>(Expr::ConvertExpressionToFuncWithType(std::move(operation), kind))();
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    // Fractions are cut toward zero and finite values out of range stop at the nearest limit, but
    // positive infinity gives INT32_MIN and NaN gives 0.
    const std::pair<float, int32_t> truncated[] = {{3.9f, 3},          {-3.9f, -3},         {nan, 0},
                                                   {3e10f, INT32_MAX}, {-3e10f, INT32_MIN}, {infinity, INT32_MIN}};
    for (const auto& [value, expected] : truncated)
        EXPECT_EQ(as(int32_t{}, Constant(value), TokenType::intNum), expected) << value;
    EXPECT_EQ(as(int32_t{}, Constant(true), TokenType::intNum), 1);
    EXPECT_EQ(as(int32_t{}, Constant(7), TokenType::intNum), 7);
    EXPECT_EQ(as(float{}, Constant(true), TokenType::floatNum), 1.0f);
    EXPECT_EQ(as(float{}, Constant(2), TokenType::floatNum), 2.0f);
    EXPECT_TRUE(as(bool{}, Constant(2), TokenType::boolean));
    EXPECT_FALSE(as(bool{}, Constant(0.0f), TokenType::boolean));
    EXPECT_FALSE(as(bool{}, Constant(Expr::String("yes")), TokenType::boolean));
    int calls = 0;
    // The function must run once even though it has no value to convert; the boolean is then
    // false.
    EXPECT_FALSE(as(bool{}, Expr::Function<void>([&] { ++calls; }), TokenType::boolean));
    EXPECT_EQ(calls, 1);

    // Strings and void calls, accepted as booleans above, have no numeric form. add is no value
    // kind, so even an integer is refused.
    const std::tuple<Expr::Operation, TokenType, std::string> refused[] = {
        {Constant(Expr::String("a")), TokenType::intNum, "0Can't convert token 'stringConst' into intNum"},
        {Expr::Function<void>([] {}), TokenType::intNum, "0Can't convert token 'voidToken' into intNum"},
        {Expr::Function<void>([] {}), TokenType::floatNum, "1Can't convert token 'voidToken' into floatNum"},
        {Constant(1), TokenType::add, "3Can't convert token 'intNum' into add"},
    };
    for (const auto& [operation, kind, message] : refused) {
        try {
            (void)Expr::ConvertExpressionToFuncWithType(operation, kind);
            ADD_FAILURE() << message;
        } catch (const Expr::ExpressionError& error) {
            EXPECT_EQ(error.what(), message);
        }
    }
}

TEST_F(EvaluatorTest, CachedExpressionsKeepTheirObject) {
    const Log::Capture log;
    evaluator.RegisterObject("", &sample, true);
    EXPECT_EQ(log.Count("Identifier can't be empty for registered instance."), 1);

    EXPECT_EQ(evaluator.EvaluateFloatExpression("s.Lives"), 5);
    auto other = std::make_unique<Sample>();
    other->Lives = 9;
    // Registering s again affects later compilations only: the cached text still reads sample and
    // gives 5 until the cache is cleared, then 9 from other.
    evaluator.RegisterObject("s", other.get(), true);
    EXPECT_EQ(log.Count("Already registered function 's.Lives'"), 1);
    EXPECT_EQ(evaluator.EvaluateFloatExpression("s.Lives"), 5);

    evaluator.ClearCachedExpressions();
    EXPECT_EQ(evaluator.EvaluateFloatExpression("s.Lives"), 9);
    // The expression just cached is bound to other, so its next run must fail cleanly and not read
    // a destroyed object.
    other.reset();
    EXPECT_THAT(FailureOf("s.Lives"), testing::HasSubstr("no object"));
}

}  // namespace
}  // namespace QFN
