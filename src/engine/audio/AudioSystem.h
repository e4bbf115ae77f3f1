#pragma once

#include <future>
#include <map>

#include "base/OrderedMap.h"
#include "engine/audio/VoicePool.h"
#include "engine/runtime/Signal.h"

namespace QFN {

class AudioSource;

/// Keeps the time of every playing sound and, once a device is open, has it heard. A system of the runtime.
class AudioSystem : public Object {
public:
    AudioSystem();
    ~AudioSystem() override;

    /// False if the machine has none, which is told in one line; the game then runs silent.
    bool OpenDevice();
    /// Opens the device on a thread of its own, where the machine's sound system may take a tenth of a second to be
    /// found, or to be found missing, so that the first frames need not wait for it. What plays meanwhile is heard
    /// from the frame at whose end the device is open.
    void OpenDeviceAside();
    /// Holds every sound and the music where they are, and lets them go on from there.
    void SetPaused(bool paused);

    /// How templates sound (clips, buttons): through the listeners of `soundRequested`, which the game adds so that its
    /// mixers and toggles apply, or else the asset of that name as it is.
    void PlayNamed(std::string_view name);
    /// How many sounds are playing, heard or not.
    [[nodiscard]] int PlayingCount() const { return static_cast<int>(_playing.size()); }

    Signal<std::string_view> soundRequested;

private:
    friend class AudioSource;
    friend struct AudioMixer;

    struct Playing {
        uint64_t voice;
        std::shared_ptr<const AudioClip> clip;
        Ref<AudioSource> source;
        double time = 0;
    };

    /// 0 without a clip, or from past its end.
    uint64_t Start(std::shared_ptr<const AudioClip> clip, AudioSource* source, double fromSeconds = 0);
    void Stop(uint64_t voice);
    [[nodiscard]] bool IsPlaying(uint64_t voice) const;
    void Update();
    /// Mixes into the device that was just opened, and has it play what plays already.
    void UseDevice();

    std::vector<Playing> _playing;
    uint64_t _lastVoice = 0;
    std::map<std::string, OrderedMap<std::string, float>> _mixerValues;
    /// Only while a device is open.
    std::unique_ptr<VoicePool> _voices;
    /// While `OpenDeviceAside` opens one: whether it did.
    std::future<bool> _opening;
};

}  // namespace QFN
