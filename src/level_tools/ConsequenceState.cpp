/*
 * Keeps one weight per consequence and converts the set to an editable list and back. Both
 * conversions walk the entries in their stored order, so a round trip preserves it.
 */
#include "level_tools/ConsequenceState.h"

namespace QFN::Match3 {

void ConsequenceState::Add(ConsequenceType type, float value) {
    if (!_components.try_emplace(type, value).second)
        throw std::invalid_argument(fmt::format("{} already has a weight", type));
}

void ConsequenceState::Replace(ConsequenceType type, float value) {
    if (float* weight = _components.Find(type)) *weight = value;
}

void ConsequenceState::FillMissingWith(float value) {
    // An entry that exists is left as it is, so only types without a weight get this one.
    for (const ConsequenceType type : EnumValues<ConsequenceType>()) _components.try_emplace(type, value);
}

std::string ConsequenceState::ToString() const {
    std::string text;
    for (const auto& [type, value] : _components) text += fmt::format("{} : {}\n", type, value);
    return text;
}

float ConsequenceState::SqrDistanceBetween(const ConsequenceState& a, const ConsequenceState& b) {
    float sum = 0;
    // Goes through the whole enum so that a type weighted on one side only still counts.
    // Differences of 3 and 4 add up to 25, as no root is taken.
    for (const ConsequenceType type : EnumValues<ConsequenceType>()) {
        const float difference = a.Get(type) - b.Get(type);
        sum += difference * difference;
    }
    return sum;
}

void AiConfigObject::Replace(const ConsequenceState& state) {
    DataList.clear();
    for (const auto& [type, value] : state.TuplesEnum()) DataList.push_back({type, value});
}

ConsequenceState AiConfigObject::ToConsequenceState() const {
    ConsequenceState state;
    for (const auto& [type, value] : DataList) state.Add(type, value);
    return state;
}

}  // namespace QFN::Match3
