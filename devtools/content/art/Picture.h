#pragma once

#include "base/Strings.h"

namespace QFN::Content {

/// A rectangle of pixels, from the top left corner.
struct PixelBox {
    int x = 0, y = 0, width = 0, height = 0;
};

/// Pixels on their way into an atlas: ARGB words, alpha premultiplied, top row first.
struct Picture {
    Picture() = default;
    Picture(int width, int height) : width(width), height(height), pixels(size_t(width) * height) {}

    /// Stretches a drawing over that many pixels. Throws if it is malformed.
    [[nodiscard]] static Picture FromSvg(std::string_view svg, int width, int height);
    /// The form that the cache keeps.
    [[nodiscard]] static Picture FromBytes(ByteSpan bytes);
    [[nodiscard]] Bytes ToBytes() const;
    [[nodiscard]] Bytes ToPng() const;

    [[nodiscard]] uint32_t& At(int x, int y) { return pixels[size_t(y) * width + x]; }
    [[nodiscard]] uint32_t At(int x, int y) const { return pixels[size_t(y) * width + x]; }

    /// What is not transparent, and a clear pixel around it where there is one.
    [[nodiscard]] PixelBox Ink() const;
    /// Copies a part of another picture to (x, y) and repeats its edges `bleed` pixels outwards, so that filtering
    /// never mixes in a neighbour. All of it must fit.
    void Paste(const Picture& source, PixelBox part, int x, int y, int bleed);

    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

}  // namespace QFN::Content
