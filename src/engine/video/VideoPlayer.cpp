#include "engine/video/VideoPlayer.h"

#include <fstream>

#include "base/Log.h"
#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Tasks.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/system/FileSystem.h"
#include "engine/system/Http.h"
#include "engine/ui/Image.h"
#include "engine/video/VideoDecoder.h"

namespace QFN {
namespace {

Bytes ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error(fmt::format("the film '{}' cannot be opened", path));
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

bool IsWebAddress(std::string_view address) {
    return address.starts_with("http://") || address.starts_with("https://");
}

/// A film of the game's own goes by its name.
std::string Resolve(const std::string& address) {
    if (address.empty() || IsWebAddress(address) || address.find('/') != std::string::npos) return address;
    const Path name = Path(address).has_extension() ? Path(address) : Path(address + ".mp4");
    return (Engine::BuiltFilmsDir() / name).string();
}

}  // namespace

void VideoPlayer::Describe(TypeBuilder<VideoPlayer>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(target, mixer, loop, address, playOnEnable);
    type.Optional({"target", "mixer"});
}

void VideoPlayer::OnEnable() {
    if (playOnEnable && !address.empty()) Open(address, true);
}

void VideoPlayer::Open(const std::string& given, bool autoPlay) {
    Close();
    const std::string address = Resolve(given);
    _address = address;
    _autoPlay = autoPlay;
    _isLoading = true;
    const uint64_t opening = _opening;
    const auto decode = [this, opening, address](Bytes bytes) {
        RunTask([bytes = std::move(bytes), address]() mutable {
            return std::make_shared<VideoDecoder>(std::move(bytes), address);
        }).Then(this, [this, opening](std::shared_ptr<VideoDecoder> decoder) {
              Opened(std::move(decoder), opening);
          }).Catch(this, [this, opening](const std::exception& error) {
            if (opening != _opening) return;
            _isLoading = false;
            Log::Warning("The video cannot be played: {}", error.what());
            events(VideoEvent::Failed);
        });
    };
    if (IsWebAddress(address)) {
        System<Http>().Send({.url = address}).response.Then(this, [this, opening, decode](const HttpResponse& answer) {
            if (opening != _opening) return;
            if (answer.IsSuccess()) return decode(answer.body);
            _isLoading = false;
            Log::Warning("The video {} cannot be downloaded: {}", _address, answer.error);
            events(VideoEvent::Failed);
        });
    } else {
        // Through the file layer where there is one, which neither waits on a pipe nor follows a link of the data
        // folder, where downloaded films and the player's own lie.
        RunTask(
            [address, files = Runtime::Current().Find<FileSystem>()] {
                return files ? files->Read(address) : ReadFile(address);
            },
            Lane::Files)
            .Then(this,
                  [this, opening, decode](Bytes bytes) {
                      if (opening == _opening) decode(std::move(bytes));
                  })
            .Catch(this, [this, opening](const std::exception& error) {
                if (opening != _opening) return;
                _isLoading = false;
                Log::Warning("{}", error.what());
                events(VideoEvent::Failed);
            });
    }
}

void VideoPlayer::Opened(std::shared_ptr<VideoDecoder> decoder, uint64_t opening) {
    if (opening != _opening || !decoder) return;
    _isLoading = false;
    _decoder = std::move(decoder);
    const PixelSize size = _decoder->Size();
    _picture = std::make_shared<Texture>(Bitmap(size.width, size.height, 4, 0), TextureOptions{.mipmaps = false});
    if (target) target->texture = Asset<Texture>(_picture);
    _time = 0;
    Paint();
    events(VideoEvent::MetaDataReady);
    if (_autoPlay) Play();
}

void VideoPlayer::Close() {
    ++_opening;
    StopSound();
    _decoder.reset();
    if (target && _picture && target->texture.Get() == _picture.get()) target->texture = nullptr;
    _picture.reset();
    _address.clear();
    _time = 0;
    _isLoading = _isPlaying = _isFinished = _isSeeking = false;
}

double VideoPlayer::Duration() const { return _decoder ? _decoder->Duration() : 0; }

bool VideoPlayer::IsSoundPlaying() const { return _sound && _sound->IsPlaying(); }

void VideoPlayer::Play() {
    if (!_decoder) {
        _autoPlay = _isLoading;
        return;
    }
    if (_isFinished || _time >= Duration()) _time = 0;
    _isFinished = false;
    const bool wasPlaying = std::exchange(_isPlaying, true);
    StartSound();
    if (!wasPlaying) events(VideoEvent::Started);
}

void VideoPlayer::Pause() {
    _autoPlay = false;
    _isPlaying = false;
    StopSound();
}

void VideoPlayer::Seek(double seconds) {
    if (!_decoder) return;
    _isSeeking = true;
    events(VideoEvent::StartedSeeking);
    _time = std::clamp(seconds, 0.0, Duration());
    _isFinished = false;
    Paint();
    if (_isPlaying) StartSound();
}

void VideoPlayer::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    if (_sound) _sound->volume = _volume;
}

void VideoPlayer::Update() {
    if (!_decoder) return;
    if (std::exchange(_isSeeking, false)) events(VideoEvent::FinishedSeeking);
    if (!_isPlaying) return;
    _time += Time::RealDelta();
    if (_time >= Duration()) {
        if (loop) {
            _time = 0;
            StartSound();
        } else {
            _time = Duration();
            _isPlaying = false;
            _isFinished = true;
            StopSound();
            Paint();
            events(VideoEvent::FinishedPlaying);
            return;
        }
    }
    Paint();
}

void VideoPlayer::OnDisable() { Pause(); }

void VideoPlayer::Paint() {
    if (!_decoder || !_picture) return;
    // The last picture stands until the end: a film's length runs past its last picture's time.
    if (!_decoder->PictureAt(_time, _picture->Edit())) return;
}

AudioSource& VideoPlayer::Sound() {
    if (!_sound) _sound = &GetNode().Add<AudioSource>();
    return *_sound;
}

void VideoPlayer::StartSound() {
    StopSound();
    if (!_decoder || !_decoder->Sound() || !IsActiveAndEnabled()) return;
    const AudioClip& whole = *_decoder->Sound();
    const auto from = std::min(whole.samples.size(), static_cast<size_t>(_time * whole.sampleRate));
    if (from >= whole.samples.size()) return;
    auto rest = std::make_shared<AudioClip>(whole.name, whole.sampleRate,
                                            std::vector<int16_t>(whole.samples.begin() + from, whole.samples.end()));
    AudioSource& sound = Sound();
    sound.clip = Asset<AudioClip>(std::move(rest));
    sound.mixer = mixer;
    sound.volume = _volume;
    sound.Play();
}

void VideoPlayer::StopSound() {
    if (_sound) _sound->Stop();
}

}  // namespace QFN
