// Animated GIFs of the team chat: a player that downloads, decodes and loops one, and the decoding helpers.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Enum.h"
#include "base/Strings.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"

namespace QFN {

class RawImage;
class Texture;

struct GifUtils {
    struct Decoded {
        std::vector<std::shared_ptr<Texture>> frames;
        /// Seconds each frame stays, parallel to `frames`.
        std::vector<float> delays;
    };

    /// Every frame, in file order; throws std::runtime_error when the bytes are no GIF that can be read, or when they
    /// and the frames would take more than a picture may (`ContentUtils::MostDecodingBytes`).
    [[nodiscard]] static Decoded DecodeGif(ByteSpan bytes);
    /// The first frame of a GIF file; none for a file that holds no picture. Throws std::runtime_error when it cannot
    /// be read.
    [[nodiscard]] static std::shared_ptr<Texture> GetFirstFrame(const std::string& path);
    /// A frame's time from its delay in hundredths of a second: 0 and 1 stand for a tenth.
    [[nodiscard]] static float FrameDelay(int hundredths);
};

/// Plays a GIF from its address: downloads it whole, decodes every frame up front, and loops the frames with their
/// own delays for ever.
class AsyncGif : public Component {
public:
    QFN_ENUM(State, int, None = 0, Loading = 1, Ready = 2, Playing = 3, Pause = 4);

    static void Describe(TypeBuilder<AsyncGif>& type);

    /// Replaces the GIF shown, and plays it once decoded when `autoPlay` is set.
    void Load(const std::string& url, bool autoPlay);
    void Play();
    void Pause();
    void ResetLoadingRoutine();
    void ReleaseCurrentFrames();

    [[nodiscard]] State CurrentState() const { return _state; }
    [[nodiscard]] size_t FrameCount() const { return _frames.size(); }

protected:
    void Update() override;
    void OnDisable() override { ResetLoadingRoutine(); }
    void OnDestroy() override;

private:
    Routine LoadRoutine(std::string url);

    Ref<Node> _loadingHolder;
    Ref<RawImage> _frameImage;
    bool _shouldAutoPlay = false;
    int _currentFrame = -1;
    double _currentDelayTime = 0;
    std::vector<std::shared_ptr<Texture>> _frames;
    std::vector<float> _frameDelays;
    State _state = State::None;
    std::optional<RoutineHandle> _loadingRoutine;
};

}  // namespace QFN
