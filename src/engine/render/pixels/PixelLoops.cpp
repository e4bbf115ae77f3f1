/*
 * Works on raw pixel bytes for mipmaps, alpha, row order and distance fields. `HalfSize` blends
 * through the tables of `Taps`. `HalfSizeDistances` measures the distance to the shape and to the
 * space around it with `SquaredDistances`, which runs `Envelope` over the columns and then the
 * rows, and then averages blocks of two by two pixels.
 */
#include "engine/render/pixels/PixelLoops.h"

#include <algorithm>
#include <cmath>

namespace QFN::PixelLoops {
namespace {

// Stands for "no target found yet" and for the open ends of a line. It is finite because the
// difference of two infinities in `Crossing` would not be a number.
constexpr float Far = 1e9f;

/// Replaces each value of a row or column by the least of (another value + the squared distance to it), in linear time:
/// the values are the feet of parabolas, and the result is their lower envelope.
class Envelope {
public:
    // `_starts` has one more entry for the end mark behind the last parabola. The buffers are
    // reused by every `Apply`, so `count` must not exceed `longest`.
    explicit Envelope(int longest) : _values(longest), _feet(longest), _starts(longest + 1) {}

    void Apply(float* line, int count, int stride) {
        // Copied because the results overwrite the line while its old values are still needed.
        for (int i = 0; i < count; ++i) _values[i] = line[i * stride];
        int last = 0;
        _feet[0] = 0;
        _starts[0] = -Far;
        // Up to `last`, `_feet` holds the parabolas of the envelope from left to right, and
        // `_starts` where each becomes the lowest. A new one removes those that it undercuts from
        // their start on. For 0, Far, Far, 0 only the feet 0 and 3 remain, meeting at 1.5, and the
        // result is 0, 1, 1, 0.
        for (int i = 1; i < count; ++i) {
            while (last > 0 && Crossing(i, _feet[last]) <= _starts[last]) --last;
            _starts[last + 1] = Crossing(i, _feet[last]);
            _feet[++last] = i;
        }
        // Stops the search below at the last parabola.
        _starts[last + 1] = Far;
        // `current` only moves forward, which keeps this pass linear.
        for (int i = 0, current = 0; i < count; ++i) {
            while (_starts[current + 1] < float(i)) ++current;
            const int foot = _feet[current];
            line[i * stride] = _values[foot] + float((i - foot) * (i - foot));
        }
    }

private:
    [[nodiscard]] float Crossing(int a, int b) const {
        // Solves value a + (x - a)² = value b + (x - b)² for x. The feet must differ, or this
        // divides by zero.
        return (_values[a] - _values[b] + float(a * a - b * b)) / float(2 * (a - b));
    }

    std::vector<float> _values;
    std::vector<int> _feet;
    std::vector<float> _starts;
};

/// The squared distance from each pixel to the nearest one that `isTarget` picks by its coverage.
std::vector<float> SquaredDistances(std::span<const std::uint8_t> coverage, int width, int height, auto isTarget) {
    std::vector<float> grid(coverage.size());
    std::ranges::transform(coverage, grid.begin(), [&](std::uint8_t value) { return isTarget(value) ? 0 : Far; });
    Envelope envelope(std::max(width, height));
    // The columns leave squared vertical distances, to which the rows add the horizontal part: a
    // target 4 down and 3 across gives 16, then 25.
    for (int x = 0; x < width; ++x) envelope.Apply(&grid[x], height, width);
    for (int y = 0; y < height; ++y) envelope.Apply(&grid[y * width], width, 1);
    return grid;
}

/// Where a pixel of the smaller side samples the larger: the two pixels it blends and the second one's share, of 256.
struct Tap {
    int first, second, share;
};

std::vector<Tap> Taps(int from, int to) {
    std::vector<Tap> taps(to);
    for (int i = 0; i < to; ++i) {
        // Pixel middles are matched, hence the halves. From 5 to 2, pixel 0 samples at 0.75 and
        // blends 0 and 1 with share 192; pixel 1 samples at 3.25 and blends 3 and 4 with share 64.
        const float at =
            std::clamp((static_cast<float>(i) + 0.5f) * static_cast<float>(from) / static_cast<float>(to) - 0.5f, 0.0f,
                       static_cast<float>(from - 1));
        const int first = static_cast<int>(at);
        // At the far edge both taps are the last pixel, so a side of 1 stays readable.
        taps[i] = {first, std::min(first + 1, from - 1),
                   static_cast<int>(std::lround((at - static_cast<float>(first)) * 256))};
    }
    return taps;
}

}  // namespace

std::vector<std::uint8_t> HalfSize(std::span<const std::uint8_t> pixels, int width, int height, int channels) {
    const int halfWidth = std::max(width / 2, 1);
    const int halfHeight = std::max(height / 2, 1);
    const std::vector<Tap> across = Taps(width, halfWidth);
    const std::vector<Tap> up = Taps(height, halfHeight);
    const auto stride = static_cast<std::size_t>(width) * channels;
    std::vector<std::uint8_t> half(static_cast<std::size_t>(halfWidth) * halfHeight * channels);
    std::uint8_t* out = half.data();
    for (const Tap& row : up) {
        const std::uint8_t* top = pixels.data() + row.first * stride;
        const std::uint8_t* bottom = pixels.data() + row.second * stride;
        for (const Tap& column : across) {
            const int left = column.first * channels;
            const int right = column.second * channels;
            for (int channel = 0; channel < channels; ++channel) {
                // Each of the two blends scales by 256, so the sum is shifted by 16 bits, after
                // adding 32768 to round. The largest, 255 * 65536, still fits an int.
                const int upper = top[left + channel] * (256 - column.share) + top[right + channel] * column.share;
                const int lower =
                    bottom[left + channel] * (256 - column.share) + bottom[right + channel] * column.share;
                *out++ = static_cast<std::uint8_t>((upper * (256 - row.share) + lower * row.share + 32768) >> 16);
            }
        }
    }
    return half;
}

bool Premultiply(std::span<std::uint8_t> rgba) {
    bool opaque = true;
    // The step of 4 must meet `end` exactly, so the size has to be a multiple of 4.
    for (std::uint8_t *pixel = rgba.data(), *end = pixel + rgba.size(); pixel != end; pixel += 4) {
        const unsigned alpha = pixel[3];
        if (alpha == 255) continue;
        opaque = false;
        // Adding 127 rounds to the nearest: 200 at alpha 128 becomes 100.
        for (int channel = 0; channel < 3; ++channel) pixel[channel] = (pixel[channel] * alpha + 127) / 255;
    }
    return opaque;
}

void Unpremultiply(std::span<std::uint8_t> rgba) {
    for (std::uint8_t *pixel = rgba.data(), *end = pixel + rgba.size(); pixel != end; pixel += 4) {
        const unsigned alpha = pixel[3];
        // Alpha 0 would divide by zero, and its colour is lost anyway.
        if (alpha == 255 || alpha == 0) continue;
        // The limit catches colours above their alpha, such as 200 at alpha 100, which would give
        // 510. Rounding is not undone: 100 at alpha 128 returns as 199, not 200.
        for (int channel = 0; channel < 3; ++channel) pixel[channel] = std::min(pixel[channel] * 255 / alpha, 255u);
    }
}

void FlipRows(std::span<std::uint8_t> pixels, int rows) {
    // `rows` must not be 0. With an odd number the middle row stays where it is.
    const std::size_t length = pixels.size() / rows;
    for (int row = 0; row < rows / 2; ++row) {
        std::ranges::swap_ranges(pixels.subspan(row * length, length),
                                 pixels.subspan((rows - 1 - row) * length, length));
    }
}

std::vector<std::uint8_t> HalfSizeDistances(std::span<const std::uint8_t> coverage, int width, int height,
                                            float range) {
    const auto toShape = SquaredDistances(coverage, width, height, [](int value) { return value >= 128; });
    const auto toSpace = SquaredDistances(coverage, width, height, [](int value) { return value < 128; });
    // Signed distance from the edge in pixels of the full size, positive inside the shape.
    const auto inside = [&](int index) {
        // On the edge itself the coverage tells the distance more finely than whole pixels can.
        if (coverage[index] > 0 && coverage[index] < 255) return coverage[index] / 255.0f - 0.5f;
        return coverage[index] ? std::sqrt(toSpace[index]) - 0.4f : 0.4f - std::sqrt(toShape[index]);
    };
    std::vector<std::uint8_t> result;
    result.reserve(coverage.size() / 4);
    for (int y = 0; y < height; y += 2) {
        for (int index = y * width; index < (y + 1) * width; index += 2) {
            // With an odd side these reads would leave the row or the picture.
            const float sum = inside(index) + inside(index + 1) + inside(index + width) + inside(index + width + 1);
            // Dividing by 8 averages the four and halves the unit to result pixels. Four pixels
            // each 4 inside give 2, which at range 8 becomes 0.75 and is stored as 191.
            result.push_back(std::uint8_t(std::lround(std::clamp(0.5f + sum / 8 / range, 0.0f, 1.0f) * 255)));
        }
    }
    return result;
}

}  // namespace QFN::PixelLoops
