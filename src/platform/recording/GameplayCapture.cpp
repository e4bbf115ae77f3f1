/*
 * Takes small screenshots at the end of frames into one recording held in memory, and plays that
 * recording back or shares it. Start must come first, as it hooks the frame end; after that the
 * open and capturing flags decide whether frames are taken. Stopping keeps the frames, so that a
 * preview or a share can still find them by id. The preview reads the recording in place, while
 * the encoder works on a copy on another thread.
 */
#include "platform/recording/GameplayCapture.h"

#include <stdexcept>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Tasks.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/system/Window.h"
#include "engine/ui/Image.h"
#include "log/BDebug.h"
#include "platform/share/NativeShare.h"

namespace QFN {

void GameplayCapture::Start() {
    // A second call does nothing, else the frame end would be handled twice.
    if (std::exchange(_started, true)) return;
    Runtime::Current().On(Phase::EndOfFrame).Add(this, &GameplayCapture::OnFrameEnd);
}

bool GameplayCapture::CanFilm() { return System<Window>().CanBeFilmed(); }

void GameplayCapture::StartRecording(const RecordingConfig& config) {
    if (!_started) throw std::logic_error("[GameplayCapture] Start the capture before recording");
    // The same id keeps its frames, even after StopRecording. Another id replaces the recording,
    // and a deleted one starts empty.
    if (!_recording || _recording->config.recordingId != config.recordingId) {
        _recording = std::make_unique<Recording>();
    }
    _recording->config = config;
    _open = _capturing = true;
    // The first frame is taken at once.
    _sinceLastFrame = 1.0 / std::max(config.frameRate, 1);
}

void GameplayCapture::StopRecording() { _open = _capturing = false; }

void GameplayCapture::DeleteRecording(const std::string& recordingId) {
    if (!_recording || _recording->config.recordingId != recordingId) return;
    _recording.reset();
    _open = _capturing = false;
}

const GameplayCapture::Recording* GameplayCapture::Find(const std::string& recordingId) const {
    return _recording && _recording->config.recordingId == recordingId ? _recording.get() : nullptr;
}

void GameplayCapture::OnFrameEnd() {
    // Time does not add up while paused or without a screen, so a pause leaves no gap to catch up.
    if (!_capturing || !_recording || !CanFilm()) return;
    const RecordingConfig& config = _recording->config;
    _sinceLastFrame += Runtime::Current().clocks.realDelta;
    if (_sinceLastFrame < 1.0 / std::max(config.frameRate, 1)) return;
    // The rest is dropped, so the real rate may be lower than the one asked for: with frames of
    // 0.02 s and a rate of 30, a picture is due after 0.033 s and taken at 0.04 s, which makes 25
    // a second.
    _sinceLastFrame = 0;
    auto& frames = _recording->frames;
    if (static_cast<int>(frames.size()) >= config.maxFrames) {
        // The check for empty keeps pop_front from an empty deque when maxFrames is 0 or less.
        if (!config.overflowLatest || frames.empty()) return;
        frames.pop_front();
    }
    const PixelSize screen = System<Window>().Size();
    // The sign is ignored. On a screen of 1080 x 1920, a factor of 1 gives 180 x 320 and -2 gives
    // 360 x 640.
    const double scale = std::clamp(std::abs(scaleFactor), 0.1, 4.0);
    const int width = std::max(1, static_cast<int>(FrameWidth * scale));
    const int height = std::max(1, width * screen.height / screen.width);
    Bitmap frame = System<Renderer>().Screenshot({width, height});
    // A screenshot without a size is left out, since the encoder refuses a clip whose frames
    // differ in size.
    if (frame.width > 0 && frame.height > 0) frames.push_back(std::move(frame));
}

Promise<Bytes> GameplayCapture::Encode(const Recording& recording) const {
    // The worker has a copy of its own, since the recording may be deleted or taken again while it encodes.
    std::vector<Bitmap> frames(recording.frames.begin(), recording.frames.end());
    // GIF delays are whole hundredths of a second: a rate of 30 gives 3, and 60 gives 1, which is
    // raised to 2.
    const int delay = std::max(2, 100 / std::max(recording.config.playbackFrameRate, 1));
    return RunTask([frames = std::move(frames), delay, table = colorTable] { return EncodeGif(frames, delay, table); });
}

void GameplayCapture::Share(const ShareConfig& config) {
    const Recording* recording = Find(config.recordingId);
    if (!recording || recording->frames.empty())
        throw std::logic_error("[GameplayCapture] No recording to share: " + config.recordingId);
    // A copy, because the config may be gone by the time the clip is encoded.
    std::string message = config.message;
    auto done = [this](ShareSheetResult result) {
        switch (result) {
            case ShareSheetResult::Shared: shareCompleted.Emit(); break;
            case ShareSheetResult::NotShared: shareDismissed.Emit(); break;
            default: sharePossiblyCompleted.Emit(); break;
        }
    };
    if (config.strategy == SharingStrategy::LINK) {
        // Adds a line for each entry of the data. Nothing is encoded here, though the recording
        // must still hold a frame to get this far.
        for (const auto& [key, value] : config.data) message += fmt::format("\n{}={}", key, value);
        return NativeShare::ShareFile(this, AsBytes(message), config.recordingId + ".txt", message, done);
    }
    Encode(*recording)
        .Then(this, [this, name = config.recordingId + ".gif", message,
                     done](const Bytes& clip) { NativeShare::ShareFile(this, clip, name, message, done); })
        .Catch(this, [this](const std::exception& error) {
            BDebug::LogError(LogCat::General, "The clip could not be encoded: {}", error.what());
            // A listener that waits for the outcome gets one after a failure too.
            shareDismissed.Emit();
        });
}

void CapturePreview::Describe(TypeBuilder<CapturePreview>& type) { type.Extends<Component>(); }

void CapturePreview::StartPreview(const GameplayCapture& capture, const std::string& recordingId) {
    _recording = capture.Find(recordingId);
    _captureLife = Owner(static_cast<const Object&>(capture));
    _time = 0;
    // No frame has this index, so the first Show draws even frame 0.
    _shown = -1;
    if (_recording && !_recording->frames.empty()) Show(0);
}

void CapturePreview::StopPreview() {
    _recording = nullptr;
    _shown = -1;
    if (auto* image = GetNode().Get<RawImage>()) image->texture = nullptr;
}

void CapturePreview::Update() {
    if (!_recording) return;
    // The capture owns the recording, so its life is checked before the pointer is followed.
    if (!_captureLife.IsAlive()) return StopPreview();
    const auto& frames = _recording->frames;
    // The clock stands still until the first frame arrives, so a recording that fills later plays
    // from its start.
    if (frames.empty()) return;
    _time += Runtime::Current().clocks.realDelta;
    const int rate = std::max(_recording->config.playbackFrameRate, 1);
    const double length = static_cast<double>(frames.size()) / rate + _recording->config.lastFrameDelay;
    const double at = std::fmod(_time, length);
    // The cap holds the last frame through its extra delay: 90 frames at 30 with a delay of 0.5
    // last 3.5 s, and at 3.2 s the index 96 becomes 89.
    Show(std::min(static_cast<int>(at * rate), static_cast<int>(frames.size()) - 1));
}

void CapturePreview::Show(int frame) {
    if (frame == _shown) return;
    _shown = frame;
    const Bitmap& pixels = _recording->frames[frame];
    // The texture is used again while the size stays the same; Replace only swaps its pixels.
    if (!_texture || _texture->Width() != pixels.width || _texture->Height() != pixels.height) {
        _texture = std::make_shared<Texture>(pixels, TextureOptions{.mipmaps = false});
    } else {
        _texture->Replace(pixels);
    }
    if (auto* image = GetNode().Get<RawImage>()) image->texture = Asset<Texture>(_texture);
}

}  // namespace QFN
