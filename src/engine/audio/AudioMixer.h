#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/Asset.h"

namespace QFN {

template <class T>
class TypeBuilder;

/// A stage that sounds play through, with named volumes in decibels that all start at 0. A data asset; the AudioSystem
/// keeps the values, so they outlive it. Its own "Volume" applies to all that passes through.
struct AudioMixer {
    static constexpr float Silence = -80;

    static void Describe(TypeBuilder<AudioMixer>& type);

    /// False, and nothing, for a parameter that it does not have.
    bool SetFloat(std::string_view parameter, float decibels) const;
    [[nodiscard]] std::optional<float> GetFloat(std::string_view parameter) const;
    /// The factor on a sound, from here to the speakers.
    [[nodiscard]] float Gain() const;

    std::string name;
    std::vector<std::string> parameters{"Volume"};
    /// The mixer that this one plays into, and the parameter of that mixer that applies to it.
    Asset<AudioMixer> output;
    std::string outputParameter;
};

}  // namespace QFN
