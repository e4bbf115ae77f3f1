/*
 * Forwards sound, music and mixer calls to three separately held roles, so callers need no player
 * of their own. Each function checks just the role it uses, which means that one missing role
 * silences its own calls and leaves the others working.
 */
#include "core/audio/AudioProxy.h"

#include "util/Numeric.h"

namespace QFN::AudioProxy {
namespace {

Ref<IAudioConfigurable> configurable;
Ref<IMusicPlayer> musicPlayer;
Ref<ISoundsPlayer> soundsPlayer;

}  // namespace

// Replaces all three roles at once; passing null for one turns its calls into no-ops.
void SetInstances(IAudioConfigurable* audioConf, IMusicPlayer* music, ISoundsPlayer* sounds) {
    configurable = audioConf;
    musicPlayer = music;
    soundsPlayer = sounds;
}

// True only while all three roles are alive, though single calls can work without that.
bool IsInitialized() { return configurable && musicPlayer && soundsPlayer; }

void PlaySound(std::string_view soundId, bool loop, bool allowDuplicate) {
    if (soundsPlayer) soundsPlayer->PlaySound(soundId, loop, allowDuplicate);
}

void PlayRandomSound(std::string_view startingWith, bool loop) {
    if (soundsPlayer) soundsPlayer->PlayRandomSound(startingWith, loop);
}

void StopSound(std::string_view soundId) {
    if (soundsPlayer) soundsPlayer->StopSound(soundId);
}

void StopAllSounds() {
    if (soundsPlayer) soundsPlayer->StopAllSounds();
}

void PlayMusic(std::string_view musicId, bool loop) {
    if (musicPlayer) musicPlayer->PlayMusic(musicId, loop);
}

void StopMusic() {
    if (musicPlayer) musicPlayer->StopMusic();
}

void MuteMusic(bool value) {
    if (musicPlayer) musicPlayer->MuteMusic(value);
}

void AddContext(const AudioContextSettings* settings) {
    if (configurable) configurable->AddContext(settings);
}

void RemoveContext(const AudioContextSettings* settings) {
    if (configurable) configurable->RemoveContext(settings);
}

std::string CurrentMusicId() { return musicPlayer ? musicPlayer->CurrentMusicId() : ""; }

// Returns the mixer's own decibel value, not the linear one that SetMixerVolume takes. Without a
// player the result is 0, which is also a valid reading.
float GetMixerValue(std::string_view mixerName, std::string_view valueName) {
    return configurable ? configurable->GetMixerValue(mixerName, valueName) : 0;
}

// Converts to the range of -80 to 0 decibels before the call, because SetMixerValue expects
// decibels.
void SetMixerVolume(std::string_view mixerName, std::string_view paramName, float linearValue) {
    if (configurable)
        configurable->SetMixerValue(mixerName, paramName, SliderUtility::LinearToDecibel(linearValue, -80, 0));
}

}  // namespace QFN::AudioProxy
