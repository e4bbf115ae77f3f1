#pragma once

#include <memory>
#include <string>

#include "base/Strings.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Bitmap.h"
#include "engine/system/FileSystem.h"

namespace QFN {

/// A film, in memory or in a file: its sound is decoded whole when it opens, and its pictures are read and decoded as
/// they are asked for, so that only the picture shown and the next one are held, whatever the film's length. Opening
/// may take a while and can run on a worker; everything after that belongs to one thread.
class VideoDecoder {
public:
    /// What one film may take to play: its sound, and its pictures as the decoder, the scaler and the texture hold
    /// them. A film whose header asks for more is refused before anything of it is decoded; one larger than 1280 by
    /// 720 is shown shrunk.
    static constexpr size_t MostPlayingBytes = 48 << 20;

    /// Throws std::runtime_error for bytes that hold no film with a picture that can be decoded, or one that would
    /// take more than `MostPlayingBytes`.
    explicit VideoDecoder(Bytes file, std::string name = {});
    /// The same, read from the file a piece at a time, through the file layer where there is one.
    VideoDecoder(const Path& file, const FileSystem* files, std::string name = {});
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

    /// A still of a film of the player's own: its first picture, shrunk to fit `maxSide` and encoded as PNG. Nothing
    /// when it has none. Neither its sound nor the rest of it is read, so that it has no bound.
    [[nodiscard]] static std::optional<Bytes> Thumbnail(const Path& file, const FileSystem* files, int maxSide);
    /// The size of the pictures of such a film. Nothing when it is no film.
    [[nodiscard]] static std::optional<PixelSize> Measure(const Path& file, const FileSystem* files);

private:
    struct State;
    VideoDecoder(const Path& file, const FileSystem* files, std::string name, bool still);
    void Open(bool still);

    std::unique_ptr<State> _state;
};

}  // namespace QFN
