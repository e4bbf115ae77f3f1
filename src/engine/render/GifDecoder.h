#pragma once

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

    /// Nothing when the bytes are no GIF, are damaged or are absurdly large.
    [[nodiscard]] static std::optional<GifFrames> Decode(std::span<const std::uint8_t> bytes);
};

}  // namespace QFN
