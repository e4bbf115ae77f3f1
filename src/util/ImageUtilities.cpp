/*
 * Recognises the picture format by its signature, then hands a reader placed just behind that
 * signature to the decoder of the format. For remote files the same decoding is repeated on a
 * growing prefix until it succeeds.
 */
#include "util/ImageUtilities.h"

#include "base/ImageFormat.h"
#include "base/Log.h"
#include "util/ByteReader.h"

namespace QFN::ImageUtilities {
namespace {

constexpr auto Unreadable = "Could not read image data";

Vec2 DecodeBitmap(ByteReader reader) {
    reader.Take(16);
    // A negative height only says that the rows run from the top.
    return glm::abs(Vec2{static_cast<int32_t>(reader.LittleEndian(4)), static_cast<int32_t>(reader.LittleEndian(4))});
}

Vec2 DecodeGif(ByteReader reader) { return Vec2{reader.LittleEndian(2), reader.LittleEndian(2)}; }

Vec2 DecodePng(ByteReader reader) {
    // Skips the length and the type of the first chunk, IHDR, which begins with the width and
    // height.
    reader.Take(8);
    return Vec2{reader.BigEndian(4), reader.BigEndian(4)};
}

Vec2 DecodeJpeg(ByteReader reader) {
    while (reader.Byte() == 0xFF) {
        const uint8_t marker = reader.Byte();
        const uint32_t length = reader.BigEndian(2);
        if (marker >= 0xC0 && marker <= 0xC2) {
            reader.Take(1);
            // JPEG stores the height before the width, so it is read into a variable first.
            const uint32_t height = reader.BigEndian(2);
            return Vec2{reader.BigEndian(2), height};
        }
        // A segment's length counts its own two bytes, which are already read.
        reader.Take(length - 2);
    }
    throw std::invalid_argument(Unreadable);
}

}  // namespace

Vec2 GetDimensions(ByteSpan bytes) {
    const ImageFormat format = SniffImageFormat(bytes);
    const ByteReader reader(bytes.subspan(SignatureLength(format)));
    switch (format) {
        case ImageFormat::Bmp: return DecodeBitmap(reader);
        case ImageFormat::Gif: return DecodeGif(reader);
        case ImageFormat::Png: return DecodePng(reader);
        case ImageFormat::Jpeg: return DecodeJpeg(reader);
        case ImageFormat::Unknown: break;
    }
    throw std::invalid_argument(Unreadable);
}

Vec2 GetWebDimensions(const GetSomeBytes& getSomeBytes) {
    constexpr int RangeSize = 1024;
    constexpr int LastRange = 11;
    Bytes fetched;
    for (int range = 0;; ++range) {
        const Bytes more = getSomeBytes(range * RangeSize, (range + 1) * RangeSize - 1);
        fetched.insert(fetched.end(), more.begin(), more.end());
        try {
            return GetDimensions(fetched);
        } catch (const std::logic_error& error) {
            // A short block means the end of the file or a failed fetch, so asking for more is
            // pointless.
            if (more.size() < RangeSize) return {};
            if (range < LastRange) continue;
            Log::Error("Failed to decode format in {} iterations", range);
            Log::Error("{}", error.what());
            return {};
        }
    }
}

}  // namespace QFN::ImageUtilities
