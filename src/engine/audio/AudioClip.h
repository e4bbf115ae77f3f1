#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Strings.h"

namespace QFN {

/// A sound in memory, in one channel. An asset, shared by all who play it.
struct AudioClip {
    /// Reads 16-bit mono WAV, which is what the content compiler writes. Throws std::runtime_error on anything else.
    [[nodiscard]] static std::shared_ptr<AudioClip> FromWav(ByteSpan wav, std::string name);

    /// Seconds.
    [[nodiscard]] float Length() const { return static_cast<float>(samples.size()) / static_cast<float>(sampleRate); }

    std::string name;
    int sampleRate = 44100;
    std::vector<int16_t> samples;
};

}  // namespace QFN
