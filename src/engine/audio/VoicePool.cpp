/*
 * Mixes up to 48 clips into 16-bit stereo and resamples each for its pitch. Start, Change and Stop
 * only alter a voice under the lock; Mix holds the same lock while it advances the voices in
 * blocks, sums them and limits the sum. A stopped voice stays busy until its gain has glided to 0.
 */
#include "engine/audio/VoicePool.h"

namespace QFN {
namespace {

constexpr float FullScale = 32767;
constexpr float GlideSeconds = 0.008f;
constexpr float Ceiling = 0.95f;
constexpr float LimiterRecoverySeconds = 0.25f;
constexpr size_t BlockFrames = 256;

}  // namespace

void VoicePool::Start(uint64_t id, std::shared_ptr<const AudioClip> clip, Settings settings, double position) {
    if (!clip || position < 0 || position >= static_cast<double>(clip->samples.size())) return;
    const std::scoped_lock lock(_mutex);
    // The smallest tuple wins and false sorts before true: first a voice that is not busy, then
    // one that does not loop, then the lowest id. If all are busy loops, the oldest loop gives
    // way.
    const auto worth = [](const Voice& voice) { return std::tuple(voice.isBusy, voice.settings.loop, voice.id); };
    *std::ranges::min_element(_voices, {}, worth) = {id, std::move(clip), settings, settings.gain, position, true};
}

void VoicePool::Change(uint64_t id, Settings settings) {
    const std::scoped_lock lock(_mutex);
    const auto voice = std::ranges::find(_voices, id, &Voice::id);
    if (voice != _voices.end()) voice->settings = settings;
}

void VoicePool::Stop(uint64_t id) {
    const std::scoped_lock lock(_mutex);
    const auto voice = std::ranges::find(_voices, id, &Voice::id);
    if (voice != _voices.end()) voice->isStopping = true;
}

float VoicePool::Voice::Next(int sampleRate) {
    // The largest change of gain per output sample. At 44100 Hz the glide from 0 to 1 takes 0.008
    // * 44100, about 353 samples.
    const float glide = 1 / (GlideSeconds * static_cast<float>(sampleRate));
    gain += std::clamp((isStopping ? 0 : settings.gain) - gain, -glide, glide);

    const int16_t* samples = clip->samples.data();
    const size_t count = clip->samples.size();
    const auto index = static_cast<size_t>(position);
    const float now = samples[index];
    // The last sample blends into the first of a loop, or into silence.
    const float next = index + 1 < count ? samples[index + 1] : settings.loop ? samples[0] : 0;
    const float sample = now + (next - now) * static_cast<float>(position - static_cast<double>(index));

    // A 22050 Hz clip at pitch 2 on a 44100 Hz device moves on by 2 * 22050 / 44100 = 1 sample.
    position += static_cast<double>(settings.pitch) * clip->sampleRate / sampleRate;
    if (settings.loop && position >= count) position = std::fmod(position, count);
    isBusy = position < count && !(isStopping && gain <= 0);
    return sample * gain / FullScale;
}

void VoicePool::Mix(std::span<int16_t> stereo) {
    const std::scoped_lock lock(_mutex);
    const float recovery = 1 / (LimiterRecoverySeconds * static_cast<float>(_sampleRate));
    while (stereo.size() >= 2) {
        const size_t frames = std::min(stereo.size() / 2, BlockFrames);
        float sums[BlockFrames]{};
        for (Voice& voice : _voices) {
            for (size_t i = 0; i < frames && voice.isBusy; ++i) sums[i] += voice.Next(_sampleRate);
        }
        for (size_t i = 0; i < frames; ++i) {
            // The gain drops at once but recovers by small steps, 0.25 seconds from 0 to 1. A sum
            // of 1.9 gives 0.95 / 1.9 = 0.5 and so comes out at 0.95; for sums up to 0.95 the
            // quotient is 1, which caps the recovery.
            _limiterGain = std::min(_limiterGain + recovery, Ceiling / std::max(std::abs(sums[i]), Ceiling));
            stereo[2 * i] = stereo[2 * i + 1] = static_cast<int16_t>(sums[i] * _limiterGain * FullScale);
        }
        stereo = stereo.subspan(2 * frames);
    }
}

}  // namespace QFN
