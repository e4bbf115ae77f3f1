/*
 * Turns a map of written states into a state machine and answers whether a condition holds. Each
 * state is read as a clip, whose settings then give its transitions, speed, blend and behaviours.
 * Parameter names are gathered along the way from conditions and speeds. Equal data shares one
 * machine through ReadOnce while someone still holds it.
 */
#include "engine/animation/StateMachine.h"

#include "engine/animation/ReadOnce.h"
#include "engine/runtime/ValueTraits.h"

namespace QFN {
namespace {

StateMachine::Condition ReadCondition(std::string_view text, const Data& place) {
    if (text.starts_with('!')) return {std::string(Trim(text.substr(1))), "==", 0};
    // Two-character comparisons come first: `speed<=2` split at `<` would leave `=2`, which is no
    // number.
    for (const std::string_view comparison : {"==", "!=", "<=", ">=", "<", ">"}) {
        const size_t at = text.find(comparison);
        if (at == text.npos) continue;
        const auto value = ParseNumber<float>(text.substr(at + comparison.size()));
        if (!value) place.Fail(fmt::format("the condition '{}' must compare with a number", text));
        return {std::string(Trim(text.substr(0, at))), std::string(comparison), *value};
    }
    return {std::string(text)};
}

/// One transition for each alternative; an alternative is conditions joined by `&`.
void ReadTransitions(const std::string& target, const Data& written, std::vector<StateMachine::Transition>& into,
                     OrderedSet<std::string>& parameters) {
    std::vector<std::string> alternatives;
    Detail::ReadValue(alternatives, written, nullptr);
    for (const std::string& alternative : alternatives) {
        StateMachine::Transition transition{.target = target};
        for (const std::string_view term : Split(alternative, '&')) {
            // `end` is a flag and not a parameter: `speed>2 & end` gives one transition with
            // `atEnd` set and one condition, and adds only `speed` to the parameters.
            if (Trim(term) == "end") {
                transition.atEnd = true;
            } else {
                parameters.insert(transition.conditions.emplace_back(ReadCondition(Trim(term), written)).parameter);
            }
        }
        into.push_back(std::move(transition));
    }
}

}  // namespace

bool StateMachine::Condition::Holds(float actual) const {
    if (comparison == "!=") return actual != value;
    // Equal values satisfy `==`, `<=` and `>=`, which end in `=`; `!=` does too and so is handled
    // before. For 1 against 2 only comparisons starting with `<` hold, so `==` fails.
    return actual == value ? comparison.ends_with('=') : comparison.starts_with(actual < value ? '<' : '>');
}

StateMachine StateMachine::Read(const Data& written) {
    StateMachine machine;
    for (const auto& [name, value] : written.AsMap()) {
        State state{.clip = SharedClip::FromData(value)};
        const Data& settings = state.clip->settings;
        // `when` leads into this state from anywhere, while `to` and `next` lead out of it.
        ReadTransitions(name, settings["when"], machine.anywhere, machine.parameters);
        for (const auto& [target, conditions] : settings["to"].AsMap()) {
            ReadTransitions(target, conditions, state.transitions, machine.parameters);
        }
        if (const Data* next = settings.Find("next")) state.transitions.push_back({next->AsString(), {}, true});
        for (const Transition& transition : state.transitions) {
            // Looks in the written data because states further on are not in the machine yet.
            if (written.Find(transition.target)) continue;
            value.Fail(fmt::format("the state '{}' leads to '{}', which is no state", name, transition.target));
        }
        // A number sets the speed itself; a string names the parameter for it.
        if (settings["speed"].IsNumber()) state.speed = settings["speed"].AsFloat();
        if (settings["speed"].IsString())
            machine.parameters.insert(state.speedParameter = settings["speed"].AsString());
        if (const Data* blend = settings.Find("blend")) state.blend = blend->AsFloat();
        if (const Data* keep = settings.Find("keep")) state.keep = keep->AsBool();
        Detail::ReadValue(state.behaviours, settings["behaviours"], nullptr);
        machine.states.insert_or_assign(name, std::move(state));
    }
    return machine;
}

const StateMachine::State* StateMachine::Find(std::string_view name) const {
    const auto found = states.find(name);
    return found == states.end() ? nullptr : &found->second;
}

SharedStateMachine SharedStateMachine::FromData(const Data& states) { return {ReadOnce<StateMachine>(states)}; }

// Without a machine this gives an empty one, in which Find returns null for every name.
const StateMachine* SharedStateMachine::operator->() const {
    static const StateMachine empty;
    return machine ? machine.get() : &empty;
}

}  // namespace QFN
