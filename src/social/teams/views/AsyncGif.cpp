/*
 * Downloads a GIF over HTTP, decodes all its frames into textures at once, and shows them in turn
 * on an image until it is paused or destroyed. Load starts a routine that fills two parallel
 * lists, frames and delays, and moves the state from Loading to Ready, or to None on failure.
 * Update does the looping while the state is Playing. Play and Pause during a download only change
 * the autoplay wish, which is read when decoding ends.
 */
#include "social/teams/views/AsyncGif.h"

#include "assets/images/ContentTask.h"
#include "engine/render/GifDecoder.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/scene/Node.h"
#include "engine/system/FileSystem.h"
#include "engine/system/Http.h"
#include "engine/ui/Image.h"
#include "log/BDebug.h"

namespace QFN {
namespace {

// A quarter of the decoding bound, because DecodeGif counts the file and its decoded frames
// together: a download at this limit still leaves three quarters for the frames.
constexpr size_t MostGifBytes = ContentUtils::MostDecodingBytes / 4;

}  // namespace

float GifUtils::FrameDelay(int hundredths) { return hundredths <= 1 ? 0.1f : static_cast<float>(hundredths) / 100; }

GifUtils::Decoded GifUtils::DecodeGif(ByteSpan bytes) {
    // Another player's, which a few kilobytes can make huge: read within the bound of a picture.
    auto decoded = GifFrames::Decode(bytes, ContentUtils::MostDecodingBytes - static_cast<std::int64_t>(bytes.size()));
    if (!decoded) {
        // Tells the two failures apart. An unknown decoded size counts as 0, which leaves a file
        // that is itself within the bound to the "no GIF" error below.
        if (GifFrames::BytesToDecode(bytes).value_or(0) + static_cast<std::int64_t>(bytes.size()) >
            ContentUtils::MostDecodingBytes)
            throw std::runtime_error(
                fmt::format("The GIF would take more than {} MB to read", ContentUtils::MostDecodingBytes >> 20));
        throw std::runtime_error("The file is no GIF that can be read");
    }
    for (const std::string& comment : decoded->comments) BDebug::Log(LogCat::Social, comment);
    Decoded result;
    for (size_t i = 0; i < decoded->frames.size(); ++i) {
        result.frames.push_back(std::make_shared<Texture>(std::move(decoded->frames[i])));
        // Whole division: 25 ms becomes 2 and gives 0.02 s, while 15 ms becomes 1 and gives 0.1 s.
        // One delay is pushed per frame, since Update uses the same index for both lists.
        result.delays.push_back(FrameDelay(decoded->delaysMs[i] / 10));
    }
    return result;
}

std::shared_ptr<Texture> GifUtils::GetFirstFrame(const std::string& path) {
    auto decoded = GifFrames::Decode(System<FileSystem>().Read(path));
    if (!decoded) throw std::runtime_error("The file is no GIF that can be read: " + path);
    if (decoded->frames.empty()) return nullptr;
    return std::make_shared<Texture>(std::move(decoded->frames.front()));
}

void AsyncGif::Describe(TypeBuilder<AsyncGif>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_loadingHolder, _frameImage);
}

void AsyncGif::Load(const std::string& url, bool autoPlay) {
    _shouldAutoPlay = autoPlay;
    // The old routine has to end before the new one starts, or both would write the same frames
    // and state.
    ResetLoadingRoutine();
    _frameImage->SetActive(false);
    _frameImage->texture = nullptr;
    _loadingRoutine = StartRoutine(LoadRoutine(url));
}

// The address is taken by value because the routine lives on across its waits, after the caller's
// string may be gone.
Routine AsyncGif::LoadRoutine(std::string url) {
    _loadingHolder->SetActive(true);
    _state = State::Loading;
    _currentFrame = -1;
    ReleaseCurrentFrames();
    // With its frames, within the bound of a picture.
    HttpTransfer transfer = System<Http>().Send({.url = url, .maxResponseBytes = MostGifBytes});
    while (transfer.response.IsPending()) co_await NextFrame();
    const HttpResponse& response = transfer.response.Value();
    if (response.IsSuccess()) {
        try {
            GifUtils::Decoded decoded = GifUtils::DecodeGif(response.body);
            _frames = std::move(decoded.frames);
            _frameDelays = std::move(decoded.delays);
            // Ready has to be set before Play, which during Loading would only note the wish
            // again.
            _state = State::Ready;
            if (_shouldAutoPlay) Play();
        } catch (const std::exception& error) {
            BDebug::LogWarning(LogCat::Social, "File load error.\n{}", error.what());
            _state = State::None;
        }
    } else {
        BDebug::LogWarning(LogCat::Social, "File load error.\n{}", response.error);
        _state = State::None;
    }
    _loadingRoutine.reset();
}

void AsyncGif::Play() {
    if (_state == State::Loading) {
        _shouldAutoPlay = true;
    } else if (_state == State::Ready || _state == State::Pause) {
        _state = State::Playing;
        _loadingHolder->SetActive(false);
    }
}

void AsyncGif::Pause() {
    if (_state == State::Loading)
        _shouldAutoPlay = false;
    else if (_state == State::Playing)
        _state = State::Pause;
}

void AsyncGif::ResetLoadingRoutine() {
    if (_loadingRoutine) _loadingRoutine->Stop();
    _loadingRoutine.reset();
}

void AsyncGif::ReleaseCurrentFrames() {
    _frames.clear();
    _frameDelays.clear();
    if (_frameImage) _frameImage->texture = nullptr;
}

void AsyncGif::OnDestroy() {
    ResetLoadingRoutine();
    ReleaseCurrentFrames();
}

void AsyncGif::Update() {
    if (_state != State::Playing || _frames.empty()) return;
    const double now = Time::Now();
    if (_currentDelayTime >= now) return;
    // Starting from -1, three frames run 0, 1, 2, 0. The next change is counted from now and not
    // from the time that was due, so after a long hitch no frame is skipped.
    _currentFrame = _currentFrame + 1 < static_cast<int>(_frames.size()) ? _currentFrame + 1 : 0;
    _currentDelayTime = now + _frameDelays[_currentFrame];
    _frameImage->texture = Asset<Texture>(_frames[_currentFrame]);
    // Load hid the image; it returns together with its first frame, so an empty picture is not
    // seen.
    if (!_frameImage->GetNode().IsActive()) _frameImage->SetActive(true);
}

}  // namespace QFN
