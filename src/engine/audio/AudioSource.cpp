/*
 * Plays a clip as one voice of the AudioSystem and keeps only that voice's number, where 0 means
 * none. PlayFrom always stops the old voice before it asks for a new one.
 */
#include "engine/audio/AudioSource.h"

#include "engine/animation/Tweens.h"
#include "engine/audio/AudioSystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"

namespace QFN {

void AudioSource::Describe(TypeBuilder<AudioSource>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(clip, mixer, volume, pitch, loop, mute, playOnEnable, Play, Stop);
    type.Optional({"clip", "mixer"});
}

void AudioSource::PlayFrom(double seconds) {
    Stop();
    // Start gives 0 when there is nothing to play, which leaves the source simply not playing.
    if (IsActiveAndEnabled()) _voice = System<AudioSystem>().Start(clip.Shared(), this, seconds);
}

void AudioSource::Stop() {
    if (_voice) System<AudioSystem>().Stop(std::exchange(_voice, 0));
}

bool AudioSource::IsPlaying() const { return _voice && System<AudioSystem>().IsPlaying(_voice); }

Tween AudioSource::FadeTo(float targetVolume, float seconds) {
    // The earlier fade must end first, or two tweens would write the volume in turn.
    _fade.Kill();
    _fade =
        Tweens::Property(this, [this] { return volume; }, [this](float now) { volume = now; }, targetVolume, seconds);
    return _fade.UseRealTime();
}

void AudioSource::OnEnable() {
    if (playOnEnable) Play();
}

}  // namespace QFN
