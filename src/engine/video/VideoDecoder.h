#pragma once

#include <memory>
#include <string>

#include "base/Strings.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Bitmap.h"

namespace QFN {

/// A film in memory: its packets are read once, its sound is decoded whole, and its pictures are decoded as they are
/// asked for. Opening may take a while and can run on a worker; everything after that belongs to one thread.
class VideoDecoder {
public:
    /// Throws std::runtime_error for bytes that hold no film with a picture that can be decoded.
    explicit VideoDecoder(Bytes file, std::string name = {});
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;
    ~VideoDecoder();

    /// Of the pictures, as shown.
    [[nodiscard]] PixelSize Size() const;
    /// Seconds.
    [[nodiscard]] double Duration() const;
    /// Mono, at the device's rate; null for a film without sound.
    [[nodiscard]] const std::shared_ptr<const AudioClip>& Sound() const;

    /// Paints the picture that is shown at that time into `pixels` (RGBA of `Size()`). Going forward decodes on from
    /// the last picture; going back starts again from the key picture before. False when nothing could be decoded.
    bool PictureAt(double seconds, Bitmap& pixels);

    /// A still of the film: its first picture, shrunk to fit `maxSide` and encoded as PNG. Nothing when it has none.
    [[nodiscard]] static std::optional<Bytes> Thumbnail(Bytes file, int maxSide);

private:
    struct State;
    std::unique_ptr<State> _state;
};

}  // namespace QFN
