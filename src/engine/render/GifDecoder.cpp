#include "engine/render/GifDecoder.h"

#include <stb/stb_image.h>

#include <climits>
#include <memory>
#include <string_view>

#include "base/ImageFormat.h"

namespace QFN {
namespace {

constexpr int LargestSide = 8192;

}  // namespace

std::optional<GifFrames> GifFrames::Decode(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 6 || bytes.size() > INT_MAX) return std::nullopt;
    if (SniffImageFormat(bytes) != ImageFormat::Gif) return std::nullopt;
    int width = 0, height = 0, count = 0;
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, nullptr) ||
        std::max(width, height) > LargestSide)
        return std::nullopt;
    int* delays = nullptr;
    const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(
        stbi_load_gif_from_memory(bytes.data(), static_cast<int>(bytes.size()), &delays, &width, &height, &count,
                                  nullptr, 4),
        stbi_image_free);
    const std::unique_ptr<int, decltype(&stbi_image_free)> ownedDelays(delays, stbi_image_free);
    if (!pixels) return std::nullopt;
    GifFrames result;
    const auto size = static_cast<std::size_t>(width) * height * 4;
    for (int frame = 0; frame < count; ++frame) {
        Bitmap bitmap;
        bitmap.width = width;
        bitmap.height = height;
        bitmap.pixels.assign(pixels.get() + size * frame, pixels.get() + size * (frame + 1));
        result.frames.push_back(std::move(bitmap));
        result.delaysMs.push_back(delays ? delays[frame] : 0);
    }
    return result;
}

}  // namespace QFN
