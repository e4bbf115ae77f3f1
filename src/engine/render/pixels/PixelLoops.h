#pragma once

#include <cstdint>
#include <span>
#include <vector>

/// Loops over every pixel of a picture, in a target of their own so that they are optimised in every preset.
namespace QFN::PixelLoops {

/// True when every pixel was opaque already.
bool Premultiply(std::span<std::uint8_t> rgba);
void Unpremultiply(std::span<std::uint8_t> rgba);
void FlipRows(std::span<std::uint8_t> pixels, int rows);

/// The next level of a mipmap: half as wide and as high (never under one pixel), each pixel the linear blend of the
/// larger picture at its middle, as a graphics driver makes them. `channels` bytes a pixel.
[[nodiscard]] std::vector<std::uint8_t> HalfSize(std::span<const std::uint8_t> pixels, int width, int height,
                                                 int channels);

/// Turns the coverage of a shape into distances from its edge, at half the resolution: 0 is `range / 2` result pixels
/// outside, 255 as far inside. Both sides must be even.
[[nodiscard]] std::vector<std::uint8_t> HalfSizeDistances(std::span<const std::uint8_t> coverage, int width, int height,
                                                          float range);

}  // namespace QFN::PixelLoops
