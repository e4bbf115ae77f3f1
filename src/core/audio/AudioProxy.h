#pragma once

#include <string>
#include <string_view>

#include "engine/runtime/Object.h"

namespace QFN {

struct AudioClipInfo;
struct AudioContextSettings;

class IAudioConfigurable {
public:
    virtual ~IAudioConfigurable() = default;
    virtual void AddContext(const AudioContextSettings* settings) = 0;
    virtual void RemoveContext(const AudioContextSettings* settings) = 0;
    /// In decibels.
    virtual void SetMixerValue(std::string_view mixerName, std::string_view valueName, float value) = 0;
    [[nodiscard]] virtual float GetMixerValue(std::string_view mixerName, std::string_view valueName) const = 0;
};

class IMusicPlayer {
public:
    virtual ~IMusicPlayer() = default;
    /// Empty when there is none.
    [[nodiscard]] virtual std::string CurrentMusicId() const = 0;
    virtual void PlayMusic(std::string_view musicId, bool loop) = 0;
    virtual void StopMusic() = 0;
    virtual void MuteMusic(bool value) = 0;
};

class ISoundsPlayer {
public:
    virtual ~ISoundsPlayer() = default;
    virtual void PlayRandomSound(std::string_view startingWith, bool loop) = 0;
    virtual void PlaySound(std::string_view soundId, bool loop, bool allowDuplicate) = 0;
    virtual void StopSound(std::string_view soundId) = 0;
    virtual void StopAllSounds() = 0;
};

/// Hears what the player does. This one ignores it all.
class IAudioLogger {
public:
    virtual ~IAudioLogger() = default;
    virtual void LogSound(std::string_view soundId, const AudioClipInfo& soundClipInfo, bool loop) {}
    virtual void Log(std::string_view message) {}
    virtual void LogWarning(std::string_view message) {}
    virtual void LogError(std::string_view message) {}
};

/// All the game's sound goes through here. While there is no player, every call does nothing.
namespace AudioProxy {

/// The roles are Objects, and are held weakly.
void SetInstances(IAudioConfigurable* audioConf, IMusicPlayer* music, ISoundsPlayer* sounds);
[[nodiscard]] bool IsInitialized();

/// A repeat within a tenth of a second is always dropped; without `allowDuplicate`, any while it still plays.
void PlaySound(std::string_view soundId, bool loop = false, bool allowDuplicate = true);
/// One of the listed sounds whose ids begin so.
void PlayRandomSound(std::string_view startingWith, bool loop = false);
void StopSound(std::string_view soundId);
void StopAllSounds();

/// Music fades out and in.
void PlayMusic(std::string_view musicId, bool loop = true);
void StopMusic();
void MuteMusic(bool value);
[[nodiscard]] std::string CurrentMusicId();

[[nodiscard]] float GetMixerValue(std::string_view mixerName, std::string_view valueName);
/// 0 is silence and 1 full volume.
void SetMixerVolume(std::string_view mixerName, std::string_view paramName, float linearValue);

void AddContext(const AudioContextSettings* settings);
void RemoveContext(const AudioContextSettings* settings);

}  // namespace AudioProxy
}  // namespace QFN
