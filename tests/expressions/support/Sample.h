/*
 * Gives expressions an object whose members have both usable and refused shapes, and records calls
 * to Note and Reset in notes so that tests can read their order.
 */
#pragma once

#include "expressions/InfixExpressionEvaluator.h"

namespace QFN {

/// Something to bind, with a member of every shape.
struct Sample : Object {
    static void Describe(TypeBuilder<Sample>& type) {
        QFN_MEMBERS(Lives, IsPayer, Spent, Name, Nobody, Note, Minus, Has, Reset, Fail, Three, Count);
        // Both overloads share one name and return 1 or 2, which shows the one chosen by argument
        // types.
        type.Method("Pick", &Sample::PickByNumber).Method("Pick", &Sample::PickByName);
    }

    int Note(int value) {
        notes += std::to_string(value);
        return value;
    }
    float Minus(float a, float b) const { return a - b; }
    bool Has(std::string_view uid) const { return uid == "tower"; }
    void Reset() { notes += "R"; }
    bool Fail() const { throw std::runtime_error("on purpose"); }
    // Three and Count are listed in Describe, yet expressions are expected to find neither name.
    int Three(int, int, int) const { return 3; }
    int Count(const std::vector<int>& values) const { return static_cast<int>(values.size()); }
    int PickByNumber(int, const std::string&) const { return 1; }
    int PickByName(const std::string&, int) const { return 2; }

    int Lives = 5;
    bool IsPayer = true;
    double Spent = 1;
    std::string Name = "Fen";
    std::optional<std::string> Nobody;
    std::string notes;
};

}  // namespace QFN
