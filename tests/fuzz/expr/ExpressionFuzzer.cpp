/*
 * Turns raw bytes into expression text and evaluates it as a predicate, then as a float; a
 * std::runtime_error is an accepted outcome, while other exceptions escape.
 */
#include "expressions/support/Sample.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Bytes above 127 stand for bound names, which mutation alone would seldom spell.
    static constexpr std::array Names{"s.Lives ", "s.Nobody ", "s:Note(",   "s:Minus(",
                                      "s:Pick(",  "s:Has(",    "s:Reset()", "true"};
    std::string text;
    for (const uint8_t byte : std::span(data, size)) {
        // Byte 130 gives Names[130 % 8], which is "s:Note("; bytes from 192 up go in unchanged.
        text += byte >= 128 && byte < 192 ? Names[byte % Names.size()] : std::string(1, static_cast<char>(byte));
    }

    QFN::Sample sample;
    QFN::InfixExpressionEvaluator evaluator;
    evaluator.RegisterObject("s", &sample, false);
    try {
        evaluator.EvaluatePredicate(text);
        evaluator.EvaluateFloatExpression(text);
    } catch (const std::runtime_error&) {
    }
    return 0;
}
