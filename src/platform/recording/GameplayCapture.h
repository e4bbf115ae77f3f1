// The gameplay capture service: films the screen into short clips, previews them and shares them.
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "engine/render/Bitmap.h"
#include "engine/runtime/Promise.h"
#include "engine/runtime/Signal.h"
#include "engine/scene/Component.h"
#include "engine/video/GifEncoder.h"
#include "platform/recording/ReplayRecorderBase.h"

namespace QFN {

class RawImage;
class Texture;

QFN_ENUM(CaptureMethod, int, BLIT = 0, SCREEN = 1, RENDER = 2);
/// `MEDIA` shares the clip itself; `LINK` shares only the message and the data, as a link would carry them.
QFN_ENUM(SharingStrategy, int, MEDIA = 0, LINK = 1);

struct RecordingConfig {
    std::string recordingId;
    int frameRate = 30;
    /// When a recording is full, `overflowLatest` drops its oldest frames, else it stops taking new ones.
    int maxFrames = 900;
    bool overflowLatest = true;
    /// Seconds that the last frame of a clip stays.
    float lastFrameDelay = 0;
    int playbackFrameRate = 30;
};

struct ShareConfig {
    std::string recordingId;
    SharingStrategy strategy = SharingStrategy::MEDIA;
    std::string message;
    ShareData data;
};

/// A received share that was opened on this device.
struct OpenedShare {
    bool isFirstSession = false;
    ShareData data;
};

/// This machine's capture service. While a recording runs, the end of each frame draws a small copy of the screen at
/// the recording's frame rate; frames stay in memory until the recording is deleted. A run without a shown window has
/// no screen to film, unless its window's options let it be filmed headless (`WindowOptions::filmedHeadless`). A share
/// encodes the clip as a GIF on a worker and then hands it to the share sheet (`NativeShare`); its outcome arrives
/// later as one of the three share signals, a clip that could not be encoded as dismissed. Owned by the recorder that
/// uses it. Main thread only.
class GameplayCapture : public Object {
public:
    struct Recording {
        RecordingConfig config;
        std::deque<Bitmap> frames;
    };

    /// Frames are this wide at a scale factor of 1, and keep the screen's proportions.
    static constexpr int FrameWidth = 180;

    /// Once, before anything else.
    void Start();
    [[nodiscard]] bool IsStarted() const { return _started; }
    /// There is a screen to film now. While there is none, a recording takes no frames.
    [[nodiscard]] static bool CanFilm();

    CaptureMethod captureMethod = CaptureMethod::BLIT;
    GifColorTable colorTable = GifColorTable::GifColorTableDynamic;
    double scaleFactor = 1;

    /// Starts a new recording, or goes on with a paused one of the same id. Throws std::logic_error before `Start`.
    void StartRecording(const RecordingConfig& config);
    void PauseRecording() { _capturing = false; }
    void StopRecording();
    void DeleteRecording(const std::string& recordingId);
    /// A recording is open, paused or not.
    [[nodiscard]] bool IsRecording() const { return _open; }
    [[nodiscard]] const Recording* Find(const std::string& recordingId) const;

    /// Throws std::logic_error when there is no such recording or it holds no frame.
    void Share(const ShareConfig& config);

    /// The clip as a file, as a share sends it, encoded on a worker.
    [[nodiscard]] Promise<Bytes> Encode(const Recording& recording) const;

    /// The share sheet's answer to the last share.
    Signal<> shareCompleted, shareDismissed, sharePossiblyCompleted;
    /// Another player's shared clip was opened here. A clip shared from this machine is a file in the folder of
    /// shares, which leads back to no game, so nothing raises it yet.
    Signal<const OpenedShare&> shareOpened;

private:
    void OnFrameEnd();

    bool _started = false;
    bool _open = false;
    bool _capturing = false;
    double _sinceLastFrame = 0;
    std::unique_ptr<Recording> _recording;
};

/// Plays the frames of a recording, looped, in the RawImage of its node. Added by the recorder to the node where a
/// preview should show.
class CapturePreview : public Component {
public:
    static void Describe(TypeBuilder<CapturePreview>& type);

    void StartPreview(const GameplayCapture& capture, const std::string& recordingId);
    void StopPreview();

protected:
    void Update() override;

private:
    void Show(int frame);

    const GameplayCapture::Recording* _recording = nullptr;
    Owner _captureLife;
    std::shared_ptr<Texture> _texture;
    double _time = 0;
    int _shown = -1;
};

}  // namespace QFN
