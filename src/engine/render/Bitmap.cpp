#include "engine/render/Bitmap.h"

#include <png.h>
#include <stb/stb_image.h>
#include <stb/stb_image_resize.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <climits>
#include <memory>

namespace QFN {
namespace {

constexpr int LargestSide = 8192;

bool IsPng(std::span<const std::uint8_t> bytes) { return bytes.size() > 8 && png_sig_cmp(bytes.data(), 0, 8) == 0; }

bool IsJpeg(std::span<const std::uint8_t> bytes) { return bytes.size() > 2 && bytes[0] == 0xFF && bytes[1] == 0xD8; }

std::optional<Bitmap> DecodePng(std::span<const std::uint8_t> bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return std::nullopt;
    image.format = PNG_FORMAT_RGBA;
    Bitmap bitmap(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!png_image_finish_read(&image, nullptr, bitmap.pixels.data(), 0, nullptr)) return std::nullopt;
    return bitmap;
}

std::optional<Bitmap> DecodeJpeg(std::span<const std::uint8_t> bytes) {
    Bitmap bitmap;
    const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &bitmap.width, &bitmap.height, nullptr, 4),
        stbi_image_free);
    if (!pixels) return std::nullopt;
    bitmap.pixels.assign(pixels.get(), pixels.get() + static_cast<std::size_t>(bitmap.width) * bitmap.height * 4);
    return bitmap;
}

}  // namespace

Bitmap::Bitmap(int width, int height, int channels, std::uint8_t fill)
    : width(width), height(height), channels(channels), pixels(Offset(0, height), fill) {}

std::optional<PixelSize> Bitmap::Measure(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > INT_MAX || !(IsPng(bytes) || IsJpeg(bytes))) return std::nullopt;
    PixelSize size;
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &size.width, &size.height, nullptr)) {
        return std::nullopt;
    }
    if (std::max(size.width, size.height) > LargestSide) return std::nullopt;
    return size;
}

std::optional<Bitmap> Bitmap::Decode(std::span<const std::uint8_t> bytes) {
    if (!Measure(bytes)) return std::nullopt;
    return IsPng(bytes) ? DecodePng(bytes) : DecodeJpeg(bytes);
}

std::vector<std::uint8_t> Bitmap::EncodePng() const {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = channels == 1 ? PNG_FORMAT_GRAY : PNG_FORMAT_RGBA;
    image.flags = PNG_IMAGE_FLAG_FAST;
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    std::vector<std::uint8_t> bytes(size);
    bytes.resize(png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr) ? size : 0);
    return bytes;
}

std::vector<std::uint8_t> Bitmap::EncodeJpeg(int quality) const {
    std::vector<std::uint8_t> bytes;
    const auto append = [](void* target, void* data, int size) {
        const auto* first = static_cast<const std::uint8_t*>(data);
        std::copy_n(first, size, std::back_inserter(*static_cast<std::vector<std::uint8_t>*>(target)));
    };
    stbi_write_jpg_to_func(append, &bytes, width, height, channels, pixels.data(), quality);
    return bytes;
}

Bitmap Bitmap::Resized(int newWidth, int newHeight) const {
    Bitmap result(newWidth, newHeight, channels);
    if (pixels.empty() || result.pixels.empty()) return result;
    stbir_resize_uint8_generic(pixels.data(), width, height, 0, result.pixels.data(), newWidth, newHeight, 0, channels,
                               channels == 4 ? 3 : STBIR_ALPHA_CHANNEL_NONE, 0, STBIR_EDGE_CLAMP, STBIR_FILTER_DEFAULT,
                               STBIR_COLORSPACE_LINEAR, nullptr);
    return result;
}

void Bitmap::Paste(const Bitmap& source, int x, int y) {
    const int left = std::max(x, 0);
    const int right = std::min(x + source.width, width);
    if (source.channels != channels || left >= right) return;
    for (int row = std::max(y, 0); row < std::min(y + source.height, height); ++row) {
        std::copy_n(source.At(left - x, row - y), (right - left) * channels, At(left, row));
    }
}

}  // namespace QFN
