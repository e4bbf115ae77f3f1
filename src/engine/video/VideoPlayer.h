#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "base/Enum.h"
#include "engine/audio/AudioMixer.h"
#include "engine/runtime/Signal.h"
#include "engine/scene/Component.h"
#include "engine/system/Http.h"

namespace QFN {

class AudioSource;
class RawImage;
class Texture;
class VideoDecoder;

QFN_ENUM(VideoEvent, int, MetaDataReady = 0, Started = 1, FinishedPlaying = 2, Stalled = 3, Unstalled = 4,
         StartedSeeking = 5, FinishedSeeking = 6, Failed = 7);

/// Plays a film from a file or an HTTP address into a texture, with its sound through an `AudioSource` on its node.
/// It fetches and opens the film on workers, and then follows the real clock while it plays. What happens is told
/// through `events`, each in the frame it happens, but for the end of a seek, which is told in the next frame.
class VideoPlayer : public Component {
public:
    static void Describe(TypeBuilder<VideoPlayer>& type);

    /// The largest film that is taken by its address: that of the largest upload.
    static constexpr size_t MostDownloadBytes = 100 << 20;

    /// Replaces the film, and plays it once it is open when `autoPlay` is set. A bare name is a film that the build
    /// made, such as "team_clip".
    void Open(const std::string& address, bool autoPlay);
    /// Stops and forgets the film.
    void Close();
    void Play();
    void Pause();
    /// Seconds; kept within the film.
    void Seek(double seconds);

    [[nodiscard]] bool HasMedia() const { return _decoder != nullptr; }
    [[nodiscard]] bool IsLoading() const { return _isLoading; }
    [[nodiscard]] bool IsPlaying() const { return _isPlaying; }
    [[nodiscard]] bool IsFinished() const { return _isFinished; }
    [[nodiscard]] bool IsSeeking() const { return _isSeeking; }
    /// Seconds.
    [[nodiscard]] double Time() const { return _time; }
    [[nodiscard]] double Duration() const;
    [[nodiscard]] const std::string& Address() const { return _address; }
    /// Null until a film is open.
    [[nodiscard]] const std::shared_ptr<Texture>& Picture() const { return _picture; }
    /// Whether the film's sound is being heard now.
    [[nodiscard]] bool IsSoundPlaying() const;

    void SetVolume(float volume);

    Signal<VideoEvent> events;
    /// Shows the picture; the film's size is the texture's.
    Ref<RawImage> target;
    /// That of the sound.
    Asset<AudioMixer> mixer;
    bool loop = false;
    /// Opened and played whenever the player is enabled, when it is set.
    std::string address;
    bool playOnEnable = false;

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override { Close(); }

private:
    void Opened(std::shared_ptr<VideoDecoder> decoder, uint64_t opening);
    void Paint();
    void StartSound();
    void StopSound();
    void RemoveDownload();
    AudioSource& Sound();

    std::string _address;
    HttpTransfer _transfer;
    std::shared_ptr<bool> _downloadLive;
    /// The cache's copy of a film that came by its address, removed with the film.
    std::filesystem::path _download;
    std::shared_ptr<VideoDecoder> _decoder;
    std::shared_ptr<Texture> _picture;
    Ref<AudioSource> _sound;
    uint64_t _opening = 0;
    double _time = 0;
    float _volume = 1;
    bool _autoPlay = false, _isLoading = false, _isPlaying = false, _isFinished = false, _isSeeking = false;
};

}  // namespace QFN
