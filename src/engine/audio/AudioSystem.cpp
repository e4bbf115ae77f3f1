#include "engine/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <atomic>
#include <cstdio>
#include <cstring>

#include "base/Log.h"
#include "engine/audio/AudioSource.h"
#include "engine/runtime/Runtime.h"

namespace QFN {
namespace {

constexpr int DeviceRate = 44100;
constexpr int DeviceBufferFrames = 1024;

VoicePool::Settings SettingsOf(const AudioSource* source) {
    if (!source) return {};
    const float gain = source->mute ? 0 : source->volume * (source->mixer ? source->mixer->Gain() : 1);
    return {std::max(gain, 0.0f), std::clamp(source->pitch, 0.01f, 16.0f), source->loop};
}

/// Read by the device's thread.
std::atomic<bool> devicePaused = false;

void FillDevice(void* voices, Uint8* stream, int size) {
    if (devicePaused) return std::memset(stream, 0, size), void();
    static_cast<VoicePool*>(voices)->Mix({reinterpret_cast<int16_t*>(stream), size / sizeof(int16_t)});
}

/// The sound library of Linux prints its own lines for every device that it looks for and does not find, which is all
/// of them on a machine without sound. SDL loads it when it looks; loaded first, it is told to keep quiet.
void IgnoreAlsa(const char*, int, const char*, int, const char*, ...) {}

void QuietenAlsa() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!alsa) return;
    if (auto* setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler")))
        setHandler(IgnoreAlsa);
}

/// Any thread's, while the game makes no other call into the sound library.
bool OpenTheDevice() {
    QuietenAlsa();
    const bool hasDriver = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!hasDriver || Mix_OpenAudioDevice(DeviceRate, AUDIO_S16SYS, 2, DeviceBufferFrames, nullptr, 0) != 0) {
        // Standard error, which no log filter holds back: a player should know why it is quiet.
        std::fprintf(stderr, "No sound device, so the game plays silent (%s)\n", SDL_GetError());
        if (hasDriver) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

}  // namespace

AudioSystem::AudioSystem() { Runtime::Current().On(Phase::EndOfFrame).Add(this, &AudioSystem::Update); }

AudioSystem::~AudioSystem() {
    // One still opening is waited for, and closed.
    if (!_voices && !(_opening.valid() && _opening.get())) return;
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioSystem::OpenDevice() {
    if (_voices) return true;
    if (!(_opening.valid() ? _opening.get() : OpenTheDevice())) return false;
    UseDevice();
    return true;
}

void AudioSystem::OpenDeviceAside() {
    if (_voices || _opening.valid()) return;
    _opening = std::async(std::launch::async, [] {
        const bool opened = OpenTheDevice();
        // The sound library keeps a thread's error text until that thread tells it it is done, which one that the
        // library did not start must do itself.
        SDL_TLSCleanup();
        return opened;
    });
}

// SDL_mixer's own channels can change neither pitch nor, smoothly, volume, so the voices are mixed into its music hook.
void AudioSystem::UseDevice() {
    _voices = std::make_unique<VoicePool>(DeviceRate);
    for (const Playing& playing : _playing) _voices->Start(playing.voice, playing.clip, SettingsOf(playing.source));
    Mix_HookMusic(FillDevice, _voices.get());
}

void AudioSystem::SetPaused(bool paused) { devicePaused = paused; }

void AudioSystem::PlayNamed(std::string_view name) {
    if (soundRequested.HasListeners()) return soundRequested(name);
    Start(FindAsset<AudioClip>(name), nullptr);
}

uint64_t AudioSystem::Start(std::shared_ptr<const AudioClip> clip, AudioSource* source, double fromSeconds) {
    fromSeconds = std::max(fromSeconds, 0.0);
    if (!clip || clip->samples.empty() || fromSeconds >= clip->Length()) return 0;
    _playing.push_back({++_lastVoice, clip, source, fromSeconds});
    const double position = fromSeconds * clip->sampleRate;
    if (_voices) _voices->Start(_lastVoice, std::move(clip), SettingsOf(source), position);
    return _lastVoice;
}

void AudioSystem::Stop(uint64_t voice) {
    std::erase_if(_playing, [&](const Playing& playing) { return playing.voice == voice; });
    if (_voices) _voices->Stop(voice);
}

bool AudioSystem::IsPlaying(uint64_t voice) const { return std::ranges::count(_playing, voice, &Playing::voice) > 0; }

// A sound whose time is up is left to end by itself, since the device lags a little behind the clock.
void AudioSystem::Update() {
    if (_opening.valid() && _opening.wait_for(std::chrono::seconds(0)) == std::future_status::ready && _opening.get())
        UseDevice();
    for (Playing& playing : _playing) {
        const VoicePool::Settings settings = SettingsOf(playing.source);
        playing.time += Time::RealDelta() * settings.pitch;
        if (settings.loop) playing.time = std::fmod(playing.time, playing.clip->Length());
        if (_voices) _voices->Change(playing.voice, settings);
    }
    std::erase_if(_playing, [](const Playing& playing) { return playing.time >= playing.clip->Length(); });
}

}  // namespace QFN
