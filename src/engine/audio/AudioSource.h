#pragma once

#include "engine/animation/Tween.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/scene/Component.h"

namespace QFN {

/// Plays one clip at a time, until it is disabled. Owned by its node. Its settings may change while it plays. Whether
/// it is playing follows the runtime's real clock, with or without a device.
class AudioSource : public Component {
public:
    static void Describe(TypeBuilder<AudioSource>& type);

    /// From the start.
    void Play() { PlayFrom(0); }
    /// From that many seconds into the clip, where a film's sound goes on after a seek.
    void PlayFrom(double seconds);
    void Stop();
    [[nodiscard]] bool IsPlaying() const;
    /// In place of an earlier fade. Runs on the real clock.
    Tween FadeTo(float targetVolume, float seconds);

    Asset<AudioClip> clip;
    Asset<AudioMixer> mixer;
    float volume = 1;
    /// 2 is an octave higher, and twice as fast.
    float pitch = 1;
    bool loop = false;
    bool mute = false;
    bool playOnEnable = false;

protected:
    void OnEnable() override;
    void OnDisable() override { Stop(); }

private:
    uint64_t _voice = 0;
    Tween _fade;
};

}  // namespace QFN
