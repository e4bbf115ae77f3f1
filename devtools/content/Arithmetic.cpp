/*
 * Evaluates an expression while reading it, by recursive descent: Sum calls Product, Product calls
 * Factor, and Factor calls Sum for what stands in brackets. They all consume the one view `rest`,
 * so calls must follow the order of the text.
 */
#include "content/Arithmetic.h"

#include "base/Strings.h"

namespace QFN::Content {
namespace {

constexpr double NotANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double Degree = std::numbers::pi / 180;

// The opening bracket is part of each token, so "sin (30)" with a space does not match. Angles are
// in degrees.
constexpr std::pair<std::string_view, double (*)(double)> Brackets[] = {
    {"(", [](double x) { return x; }},
    {"sin(", [](double x) { return std::sin(x * Degree); }},
    {"cos(", [](double x) { return std::cos(x * Degree); }},
    {"abs(", [](double x) { return std::abs(x); }},
    {"floor(", [](double x) { return std::floor(x); }},
};

/// A malformed part is not a number, which spreads to the result.
struct Calculator {
    std::string_view rest;

    bool Take(std::string_view token) {
        // Trims even when the token does not match, so trailing spaces are gone before Calculate
        // checks for leftovers.
        rest = Trim(rest);
        if (!rest.starts_with(token)) return false;
        rest.remove_prefix(token.size());
        return true;
    }

    double Sum() {
        // Folds from the left: "10 - 4 - 3" is 3. In "2 + 3 * 4" the second Product takes "3 * 4"
        // whole, which gives 14.
        for (double value = Product();;) {
            if (Take("+")) {
                value += Product();
            } else if (Take("-")) {
                value -= Product();
            } else {
                return value;
            }
        }
    }

    double Product() {
        for (double value = Factor();;) {
            if (Take("*")) {
                value *= Factor();
            } else if (Take("/")) {
                value /= Factor();
            } else if (Take("%")) {
                value = std::fmod(value, Factor());
            } else {
                return value;
            }
        }
    }

    double Factor() {
        // The sign binds tighter than the operators: "-7 % 4" is fmod(-7, 4), or -3.
        if (Take("-")) return -Factor();
        for (const auto& [opening, function] : Brackets) {
            if (!Take(opening)) continue;
            const double inside = Sum();
            return Take(")") ? function(inside) : NotANumber;
        }
        double value = NotANumber;
        // When no number can be read, from_chars consumes nothing and leaves value as NaN.
        rest.remove_prefix(std::from_chars(rest.data(), rest.data() + rest.size(), value).ptr - rest.data());
        return value;
    }
};

}  // namespace

std::optional<double> Calculate(std::string_view text) {
    Calculator calculator{text};
    const double value = calculator.Sum();
    // Text left over also fails: "2 3" stops after 2 and gives no result.
    return std::isfinite(value) && calculator.rest.empty() ? std::optional(value) : std::nullopt;
}

}  // namespace QFN::Content
