#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace QFN {

struct PixelSize {
    int width = 0;
    int height = 0;

    bool operator==(const PixelSize&) const = default;
};

/// Pixels in memory, top row first: four bytes each (RGBA, alpha not premultiplied), or one for a mask.
struct Bitmap {
    Bitmap() = default;
    Bitmap(int width, int height, int channels = 4, std::uint8_t fill = 0);

    /// Reads a PNG or JPEG as RGBA. Nothing when the bytes are damaged or the picture is absurdly large. A `shrink` of
    /// 2, 4 or 8 reads it that many times smaller on each side, rounded up, without ever holding it whole.
    [[nodiscard]] static std::optional<Bitmap> Decode(std::span<const std::uint8_t> bytes, int shrink = 1);
    /// The size of a PNG or JPEG, from its header alone.
    [[nodiscard]] static std::optional<PixelSize> Measure(std::span<const std::uint8_t> bytes);
    /// The most memory that `Decode` takes for the picture at that shrink, from its header alone: its pixels, and for
    /// a JPEG of several scans (a progressive one) all its coefficients, which it holds whatever the shrink.
    [[nodiscard]] static std::optional<std::int64_t> BytesToDecode(std::span<const std::uint8_t> bytes, int shrink = 1);
    /// The least shrink, from `leastShrink` up to 8, at which decoding takes at most `mostBytes`; nothing if none does.
    [[nodiscard]] static std::optional<int> ShrinkWithin(std::span<const std::uint8_t> bytes, std::int64_t mostBytes,
                                                         int leastShrink = 1);

    [[nodiscard]] std::vector<std::uint8_t> EncodePng() const;
    [[nodiscard]] std::vector<std::uint8_t> EncodeJpeg(int quality = 75) const;

    [[nodiscard]] bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    /// The channels of one pixel, which must lie inside.
    [[nodiscard]] std::uint8_t* At(int x, int y) { return &pixels[Offset(x, y)]; }
    [[nodiscard]] const std::uint8_t* At(int x, int y) const { return &pixels[Offset(x, y)]; }

    /// A copy stretched or shrunk to another size.
    [[nodiscard]] Bitmap Resized(int newWidth, int newHeight) const;
    /// Copies a bitmap of as many channels over this one. What falls outside is dropped.
    void Paste(const Bitmap& source, int x, int y);

    int width = 0;
    int height = 0;
    int channels = 4;
    std::vector<std::uint8_t> pixels;

private:
    [[nodiscard]] std::size_t Offset(int x, int y) const {
        return (static_cast<std::size_t>(y) * width + x) * channels;
    }
};

}  // namespace QFN
