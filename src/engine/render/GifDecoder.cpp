/*
 * Decodes an animated GIF with stb_image, and works out beforehand how much memory that takes.
 * `Decode` asks `BytesToDecode` first and gives up before the library allocates any frames if the
 * budget is too small. Both use `Walk`, which steps over the file's blocks without decompressing
 * them: one for the count of pictures, the other for the comment texts.
 */
#include "engine/render/GifDecoder.h"

#include <stb/stb_image.h>

#include <climits>
#include <memory>
#include <string_view>

#include "base/ImageFormat.h"

namespace QFN {
namespace {

constexpr int LargestSide = 8192;

/// What a walk of a GIF's blocks finds; a damaged file gives what lies before the damage.
struct Blocks {
    std::vector<std::string> comments;
    int pictures = 0;
};

Blocks Walk(std::span<const std::uint8_t> bytes) {
    Blocks found;
    std::vector<std::string>& comments = found.comments;
    // The 6 bytes of signature and 7 of screen description come first; byte 10 among them tells
    // whether a global colour table follows.
    std::size_t at = 13;
    if (bytes.size() < at) return found;
    const auto skipTable = [&](std::uint8_t packed) {
        // The low three bits give the table's size: 0x87 means 256 colours of 3 bytes, so 768
        // bytes are skipped.
        if (packed & 0x80) at += 3u * (1u << ((packed & 0x07) + 1));
    };
    // Sub-blocks run until one of length 0; their bytes go to the text, when one is given.
    const auto readBlocks = [&](std::string* text) {
        while (at < bytes.size()) {
            const std::size_t length = bytes[at++];
            if (length == 0) return true;
            // A comment cut short here is not kept, since the walk stops before it is added.
            if (at + length > bytes.size()) return false;
            if (text) text->append(bytes.begin() + at, bytes.begin() + at + length);
            at += length;
        }
        return false;
    };
    skipTable(bytes[10]);
    while (at < bytes.size()) {
        const std::uint8_t introducer = bytes[at++];
        if (introducer == 0x21) {
            if (at >= bytes.size()) break;
            const bool comment = bytes[at++] == 0xFE;
            std::string text;
            if (!readBlocks(comment ? &text : nullptr)) break;
            if (comment) comments.push_back(std::move(text));
        } else if (introducer == 0x2C) {
            if (at + 10 > bytes.size()) break;
            // Counted before its data is read, so a picture that breaks off still adds to the
            // memory estimate.
            ++found.pictures;
            const std::uint8_t packed = bytes[at + 8];
            at += 9;
            skipTable(packed);
            ++at;  // the code size of the picture's data
            if (!readBlocks(nullptr)) break;
        } else {
            break;  // the trailer, or damage
        }
    }
    return found;
}

}  // namespace

std::optional<std::int64_t> GifFrames::BytesToDecode(std::span<const std::uint8_t> bytes) {
    // The library takes the length as an `int`.
    if (bytes.size() < 6 || bytes.size() > INT_MAX) return std::nullopt;
    if (SniffImageFormat(bytes) != ImageFormat::Gif) return std::nullopt;
    int width = 0, height = 0;
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, nullptr) ||
        std::max(width, height) > LargestSide)
        return std::nullopt;
    const std::int64_t frame = std::int64_t{width} * height * 4;
    // A canvas of 100 by 50 takes 20,000 bytes, so 10 pictures need (20 + 3) * 20,000 = 460,000.
    return (2 * std::int64_t{Walk(bytes).pictures} + 3) * frame;
}

std::optional<GifFrames> GifFrames::Decode(std::span<const std::uint8_t> bytes, std::int64_t mostBytes) {
    const std::optional<std::int64_t> needed = BytesToDecode(bytes);
    if (!needed || *needed > mostBytes) return std::nullopt;
    int width = 0, height = 0, count = 0;
    int* delays = nullptr;
    const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(
        stbi_load_gif_from_memory(bytes.data(), static_cast<int>(bytes.size()), &delays, &width, &height, &count,
                                  nullptr, 4),
        stbi_image_free);
    // The delays come in a block of their own, owned from here on so that the early return frees
    // it too.
    const std::unique_ptr<int, decltype(&stbi_image_free)> ownedDelays(delays, stbi_image_free);
    if (!pixels) return std::nullopt;
    GifFrames result;
    const auto size = static_cast<std::size_t>(width) * height * 4;
    for (int frame = 0; frame < count; ++frame) {
        Bitmap bitmap;
        bitmap.width = width;
        bitmap.height = height;
        // The library returns one block with the frames end to end, so frame 2 starts at `size *
        // 2`.
        bitmap.pixels.assign(pixels.get() + size * frame, pixels.get() + size * (frame + 1));
        result.frames.push_back(std::move(bitmap));
        result.delaysMs.push_back(delays ? delays[frame] : 0);
    }
    result.comments = Walk(bytes).comments;
    return result;
}

}  // namespace QFN
