#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/render/Bitmap.h"

namespace QFN {

/// The frames of an animated GIF.
struct GifFrames {
    /// Every frame as it shows, composed on the picture's whole canvas, in file order.
    std::vector<Bitmap> frames;
    /// How long each stays, in milliseconds as the file gives it.
    std::vector<int> delaysMs;
    /// The texts of the file's comment blocks, in file order.
    std::vector<std::string> comments;

    /// Nothing when the bytes are no GIF, are damaged or are absurdly large, or when decoding would take more than
    /// `mostBytes` (see `BytesToDecode`).
    [[nodiscard]] static std::optional<GifFrames> Decode(std::span<const std::uint8_t> bytes,
                                                         std::int64_t mostBytes = INT64_MAX);
    /// The most memory that decoding takes, from the picture's size and its count of frames alone: the library's
    /// canvases, every frame twice, as it grows its one block of them and as they are copied out. Nothing for no GIF.
    [[nodiscard]] static std::optional<std::int64_t> BytesToDecode(std::span<const std::uint8_t> bytes);
};

}  // namespace QFN
