#pragma once

#include "engine/animation/Clip.h"

namespace QFN {

/// The states of an Animator and the ways between them. Shared by the instances of a template, and never changed.
struct StateMachine {
    /// "Flag", "!Flag", "Trigger" or "Count > 2".
    struct Condition {
        [[nodiscard]] bool Holds(float actual) const;

        std::string parameter;
        std::string comparison = "!=";
        float value = 0;
    };

    struct Transition {
        std::string target;
        std::vector<Condition> conditions;
        /// Waits for the end of the clip, or of its present lap.
        bool atEnd = false;
    };

    struct State {
        SharedClip clip;
        std::vector<Transition> transitions;
        float speed = 1;
        std::string speedParameter;
        float blend = 0;
        bool keep = false;
        std::vector<std::string> behaviours;
    };

    /// Throws DataError.
    [[nodiscard]] static StateMachine Read(const Data& states);

    [[nodiscard]] const State* Find(std::string_view name) const;

    OrderedMap<std::string, State> states;
    /// From any state.
    std::vector<Transition> anywhere;
    /// Every parameter that a condition or a speed names.
    OrderedSet<std::string> parameters;
};

/// A state machine as a component's field.
struct SharedStateMachine {
    [[nodiscard]] static SharedStateMachine FromData(const Data& states);

    const StateMachine* operator->() const;

    std::shared_ptr<const StateMachine> machine;
};

}  // namespace QFN
