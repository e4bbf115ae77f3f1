#include "engine/video/VideoPlayer.h"

#include <atomic>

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

/// A film that comes by its address goes to a file of the cache before it plays, a piece at a time, and never whole
/// through memory: this much of it is held before it is written.
constexpr size_t DownloadPieceBytes = 1 << 20;

/// Where a film that comes by its address is written while it plays. What an earlier run left there goes with the
/// first download of this one.
Path DownloadPath(FileSystem& files, const std::string& address) {
    static std::atomic<uint64_t> downloads = 0;
    const Path folder = files.CacheFolder() / "films";
    const uint64_t number = downloads++;
    if (number == 0) files.Remove(folder);
    return folder / fmt::format("{:016x}-{}.mp4", std::hash<std::string>()(address), number);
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
    const auto fail = [this, opening](std::string_view why) {
        if (opening != _opening) return;
        _isLoading = false;
        RemoveDownload();
        Log::Warning("The video cannot be played: {}", why);
        events(VideoEvent::Failed);
    };
    // Through the file layer where there is one, which neither waits on a pipe nor follows a link of the data folder,
    // where downloaded films and the player's own lie. The film is read from its file as it plays.
    FileSystem* files = Runtime::Current().Find<FileSystem>();
    const auto decode = [this, opening, fail, files](Path file) {
        RunTask([file = std::move(file), files, name = _address] {
            return std::make_shared<VideoDecoder>(file, files, name);
        }).Then(this, [this, opening](std::shared_ptr<VideoDecoder> decoder) {
              Opened(std::move(decoder), opening);
          }).Catch(this, [fail](const std::exception& error) { fail(error.what()); });
    };
    if (!IsWebAddress(address)) return decode(address);
    if (!files) return fail("there is no cache folder to download it to");

    Path file;
    try {
        file = DownloadPath(*files, address);
        files->Write(file, {});
    } catch (const FileError& error) {
        return fail(error.what());
    }
    _download = file;
    // Written a piece at a time on the main thread as the bytes arrive; nothing more is written once it is closed.
    auto piece = std::make_shared<Bytes>();
    const auto flush = [files, file, piece] {
        files->Append(file, *piece);
        piece->clear();
    };
    HttpRequest request{.url = address, .maxResponseBytes = MostDownloadBytes};
    // The transfer may be handed bytes after the player is gone, until the client lets it go.
    auto live = std::make_shared<bool>(true);
    _downloadLive = live;
    request.onData = [live, piece, flush](ByteSpan bytes) {
        if (!*live) return false;
        piece->insert(piece->end(), bytes.begin(), bytes.end());
        if (piece->size() < DownloadPieceBytes) return true;
        try {
            flush();
            return true;
        } catch (const FileError&) {
            return false;
        }
    };
    _transfer = System<Http>().Send(std::move(request));
    _transfer.response.Then(this, [this, opening, decode, fail, flush, file](const HttpResponse& answer) {
        if (opening != _opening) return;
        if (!answer.IsSuccess()) return fail(fmt::format("{} cannot be downloaded: {}", _address, answer.error));
        try {
            flush();
        } catch (const FileError& error) {
            return fail(error.what());
        }
        decode(file);
    });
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
    std::exchange(_transfer, {}).Abort();
    if (_downloadLive) *std::exchange(_downloadLive, nullptr) = false;
    RemoveDownload();
    if (target && _picture && target->texture.Get() == _picture.get()) target->texture = nullptr;
    _picture.reset();
    _address.clear();
    _time = 0;
    _isLoading = _isPlaying = _isFinished = _isSeeking = false;
}

void VideoPlayer::RemoveDownload() {
    const Path file = std::exchange(_download, {});
    auto* files = Runtime::Current().Find<FileSystem>();
    if (file.empty() || !files) return;
    try {
        files->Remove(file);
    } catch (const FileError& error) {
        Log::Warning("{}", error.what());
    }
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
    // The whole sound, heard from where the film is: it is held once.
    const std::shared_ptr<const AudioClip>& whole = _decoder->Sound();
    if (_time >= whole->Length()) return;
    AudioSource& sound = Sound();
    sound.clip = Asset<AudioClip>(whole);
    sound.mixer = mixer;
    sound.volume = _volume;
    sound.PlayFrom(_time);
}

void VideoPlayer::StopSound() {
    if (_sound) _sound->Stop();
}

}  // namespace QFN
