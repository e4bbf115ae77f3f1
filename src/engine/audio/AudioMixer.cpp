/*
 * Looks up a mixer's volumes in decibels and multiplies them along the chain of outputs into one
 * linear factor. The values lie in the AudioSystem under the mixer's name, so mixers of the same
 * name share them.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/AudioSystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"

namespace QFN {
namespace {

/// Ends a chain of mixers that leads round in a circle.
constexpr int LongestChain = 8;

// No value leaves the sound as it is, and -20 dB gives 10^-1 = 0.1. At Silence or below the factor
// is exactly 0, where the formula would still give 0.0001 for -80.
float GainOf(std::optional<float> decibels) {
    return !decibels ? 1 : *decibels <= AudioMixer::Silence ? 0 : std::pow(10.0f, *decibels / 20);
}

}  // namespace

void AudioMixer::Describe(TypeBuilder<AudioMixer>& type) {
    QFN_MEMBERS(name, parameters, output, outputParameter);
    type.Optional({"output"});
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) const {
    if (!GetFloat(parameter)) return false;
    System<AudioSystem>()._mixerValues[name].insert_or_assign(std::string(parameter), decibels);
    return true;
}

std::optional<float> AudioMixer::GetFloat(std::string_view parameter) const {
    if (std::ranges::count(parameters, parameter) == 0) return std::nullopt;
    return System<AudioSystem>()._mixerValues[name].GetOr(parameter);
}

float AudioMixer::Gain() const {
    float gain = 1;
    const AudioMixer* mixer = this;
    for (int depth = 0; mixer && depth < LongestChain; ++depth, mixer = mixer->output.Get()) {
        gain *= GainOf(mixer->GetFloat("Volume"));
        if (mixer->output) gain *= GainOf(mixer->output->GetFloat(mixer->outputParameter));
    }
    return gain;
}

}  // namespace QFN
