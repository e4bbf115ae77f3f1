#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace QFN {

enum class ImageFormat { Unknown, Png, Jpeg, Gif, Bmp };

/// What the first bytes of a file say that it is: the one place that tells pictures apart. Eight bytes are enough.
[[nodiscard]] constexpr ImageFormat SniffImageFormat(std::span<const std::uint8_t> head) {
    const auto startsWith = [head](std::string_view signature) {
        if (head.size() < signature.size()) return false;
        for (std::size_t i = 0; i < signature.size(); ++i)
            if (head[i] != static_cast<std::uint8_t>(signature[i])) return false;
        return true;
    };
    if (startsWith("\x89PNG\r\n\x1A\n")) return ImageFormat::Png;
    if (startsWith("\xFF\xD8\xFF")) return ImageFormat::Jpeg;
    if (startsWith("GIF87a") || startsWith("GIF89a")) return ImageFormat::Gif;
    if (startsWith("BM")) return ImageFormat::Bmp;
    return ImageFormat::Unknown;
}

/// How many bytes of the file the format's signature takes.
[[nodiscard]] constexpr std::size_t SignatureLength(ImageFormat format) {
    switch (format) {
        case ImageFormat::Png: return 8;
        case ImageFormat::Jpeg: return 2;
        case ImageFormat::Gif: return 6;
        case ImageFormat::Bmp: return 2;
        case ImageFormat::Unknown: break;
    }
    return 0;
}

}  // namespace QFN
