/*
 * Decodes a WAV in memory through SDL into an AudioClip with its own copy of the samples.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

namespace QFN {

std::shared_ptr<AudioClip> AudioClip::FromWav(ByteSpan wav, std::string name) {
    SDL_AudioSpec format{};
    Uint8* bytes = nullptr;
    Uint32 size = 0;
    SDL_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1, &format, &bytes, &size);
    // Owns SDL's buffer before the checks, so that the throw below frees it too.
    const std::unique_ptr<Uint8, void (*)(Uint8*)> owned(bytes, SDL_FreeWAV);
    if (!bytes || format.format != AUDIO_S16SYS || format.channels != 1 || format.freq <= 0) {
        throw std::runtime_error(fmt::format("the sound '{}' is no 16-bit mono WAV", name));
    }
    const auto* samples = reinterpret_cast<const int16_t*>(bytes);
    // The size is in bytes: 88200 of them are 44100 samples.
    return std::make_shared<AudioClip>(std::move(name), format.freq, std::vector(samples, samples + size / 2));
}

}  // namespace QFN
