#pragma once

#include <optional>
#include <vector>

#include "core/audio/AudioProxy.h"
#include "core/audio/AudioSettings.h"
#include "engine/audio/AudioSource.h"

namespace QFN {

/// The idle sources of the audio player, which all sit on its node.
class AudioSourcePool : public Component {
public:
    void Prewarm(int count);
    [[nodiscard]] bool IsEmpty() const { return _audioSourcesStack.empty(); }
    /// A new one when none is idle.
    [[nodiscard]] AudioSource& Spawn();
    void Release(AudioSource* source);
    /// Destroys the idle ones.
    void Clear();

private:
    std::vector<Ref<AudioSource>> _audioSourcesStack;
};

/// Plays the game's sounds and music, and those that templates ask for by name. It lives on a root node of its own from
/// Create to Restart, and is used through AudioProxy.
class StandardAudioPlayer : public Component, public IMusicPlayer, public ISoundsPlayer, public IAudioConfigurable {
public:
    /// When there is a player already, that one, emptied, with the mixers and the logger that it has.
    static StandardAudioPlayer& Create(const std::vector<Asset<AudioMixer>>& mixers,
                                       std::shared_ptr<IAudioLogger> logger);
    static void Restart();

    StandardAudioPlayer(const std::vector<Asset<AudioMixer>>& mixers, std::shared_ptr<IAudioLogger> logger);

    void AddContext(const AudioContextSettings* settings) override { _audioSettings.AddContext(settings); }
    void RemoveContext(const AudioContextSettings* settings) override {
        _audioSettings.RemoveExternalContext(settings);
    }
    void SetMixerValue(std::string_view mixerName, std::string_view valueName, float value) override;
    [[nodiscard]] float GetMixerValue(std::string_view mixerName, std::string_view valueName) const override;

    void PlaySound(std::string_view soundId, bool loop, bool allowDuplicate) override;
    void PlayRandomSound(std::string_view startingWith, bool loop) override;
    void StopSound(std::string_view soundId) override;
    void StopAllSounds() override;

    [[nodiscard]] std::string CurrentMusicId() const override { return _currentMusicId; }
    void PlayMusic(std::string_view musicId, bool loop) override;
    void StopMusic() override;
    void MuteMusic(bool value) override;

private:
    struct ActiveAudioSource {
        static constexpr double BeingNearTolerance = 0.1;
        static constexpr double ExpirationTolerance = 0.5;

        [[nodiscard]] bool IsExpired() const;

        std::string SoundId;
        Ref<AudioSource> Source;
        double CreationTimestamp;
    };

    void OnWake() override;
    void Update() override;
    void Clear();
    void StopWhere(const std::function<bool(const ActiveAudioSource&)>& isMeant);
    void StartMusic(const std::string& musicId, const AudioClipInfo& info);
    Tween FadeMusicTo(float volume);

    static inline Ref<StandardAudioPlayer> _instance;

    AudioSettings _audioSettings;
    std::shared_ptr<IAudioLogger> _logger;
    Ref<AudioSource> _musicSource;
    std::string _currentMusicId;
    Ref<AudioSourcePool> _soundSourcePool;
    /// In the order of starting.
    std::vector<ActiveAudioSource> _activeSources;
};

}  // namespace QFN
