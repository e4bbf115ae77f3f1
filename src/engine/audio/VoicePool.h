#pragma once

#include <array>
#include <memory>
#include <mutex>
#include <span>

#include "engine/audio/AudioClip.h"

namespace QFN {

/// Adds up the sounds that are heard. Owned by the AudioSystem; Mix runs on the device's thread, and neither takes nor
/// frees memory.
class VoicePool {
public:
    struct Settings {
        float gain = 1;
        float pitch = 1;
        bool loop = false;
    };

    explicit VoicePool(int sampleRate) : _sampleRate(sampleRate) {}

    /// When every voice is busy, the oldest that does not loop gives way.
    /// `position` is the clip's sample to start at.
    void Start(uint64_t id, std::shared_ptr<const AudioClip> clip, Settings settings, double position = 0);
    /// Gains glide over a few milliseconds, so that neither of these clicks.
    void Change(uint64_t id, Settings settings);
    void Stop(uint64_t id);

    /// Fills interleaved stereo. Loud sums are squeezed rather than clipped.
    void Mix(std::span<int16_t> stereo);

private:
    struct Voice {
        /// The next sample, from -1 to 1.
        float Next(int sampleRate);

        uint64_t id = 0;
        std::shared_ptr<const AudioClip> clip;
        Settings settings;
        float gain = 0;
        double position = 0;
        bool isBusy = false, isStopping = false;
    };

    const int _sampleRate;
    std::mutex _mutex;
    std::array<Voice, 48> _voices;
    float _limiterGain = 1;
};

}  // namespace QFN
