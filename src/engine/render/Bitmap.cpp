#include "engine/render/Bitmap.h"

#include <jpeglib.h>
#include <png.h>
#include <stb/stb_image.h>
#include <stb/stb_image_resize.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <climits>
#include <csetjmp>
#include <memory>

#include "base/ImageFormat.h"

namespace QFN {
namespace {

constexpr int LargestSide = 8192;

std::optional<Bitmap> DecodePng(std::span<const std::uint8_t> bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return std::nullopt;
    image.format = PNG_FORMAT_RGBA;
    Bitmap bitmap(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!png_image_finish_read(&image, nullptr, bitmap.pixels.data(), 0, nullptr)) return std::nullopt;
    return bitmap;
}

/// JPEGs come from cameras, galleries and downloads, so they are read by the library that is hardened for them. Its
/// errors jump back here, over nothing that needs destroying.
class JpegReader {
public:
    explicit JpegReader(std::span<const std::uint8_t> bytes) {
        _reader.err = jpeg_std_error(&_error.manager);
        _error.manager.error_exit = [](j_common_ptr reader) {
            std::longjmp(reinterpret_cast<Error*>(reader->err)->jump, 1);
        };
        _error.manager.output_message = [](j_common_ptr) {};
        jpeg_create_decompress(&_reader);
        jpeg_mem_src(&_reader, bytes.data(), static_cast<unsigned long>(bytes.size()));
    }
    ~JpegReader() { jpeg_destroy_decompress(&_reader); }
    JpegReader(const JpegReader&) = delete;
    JpegReader& operator=(const JpegReader&) = delete;

    std::optional<PixelSize> Measure() {
        if (setjmp(_error.jump)) return std::nullopt;
        return ReadHeader();
    }

    /// Into `bitmap`, made before the jump point so that a failure leaves it whole.
    bool Decode(Bitmap& bitmap) {
        if (setjmp(_error.jump) || !ReadHeader()) return false;
        _reader.out_color_space = JCS_EXT_RGBA;
        jpeg_start_decompress(&_reader);
        bitmap = Bitmap(static_cast<int>(_reader.output_width), static_cast<int>(_reader.output_height));
        while (_reader.output_scanline < _reader.output_height) {
            JSAMPROW row = bitmap.At(0, static_cast<int>(_reader.output_scanline));
            jpeg_read_scanlines(&_reader, &row, 1);
        }
        jpeg_finish_decompress(&_reader);
        return true;
    }

private:
    struct Error {
        jpeg_error_mgr manager;
        std::jmp_buf jump;
    };

    /// Only under a jump point.
    std::optional<PixelSize> ReadHeader() {
        if (jpeg_read_header(&_reader, TRUE) != JPEG_HEADER_OK) return std::nullopt;
        const PixelSize size{static_cast<int>(_reader.image_width), static_cast<int>(_reader.image_height)};
        if (size.width <= 0 || size.height <= 0 || std::max(size.width, size.height) > LargestSide) return std::nullopt;
        return size;
    }

    jpeg_decompress_struct _reader{};
    Error _error{};
};

std::optional<Bitmap> DecodeJpeg(std::span<const std::uint8_t> bytes) {
    Bitmap bitmap;
    JpegReader reader(bytes);
    if (!reader.Decode(bitmap)) return std::nullopt;
    return bitmap;
}

}  // namespace

Bitmap::Bitmap(int width, int height, int channels, std::uint8_t fill)
    : width(width), height(height), channels(channels), pixels(Offset(0, height), fill) {}

std::optional<PixelSize> Bitmap::Measure(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > INT_MAX) return std::nullopt;
    const ImageFormat format = SniffImageFormat(bytes);
    if (format == ImageFormat::Jpeg) return JpegReader(bytes).Measure();
    if (format != ImageFormat::Png) return std::nullopt;
    PixelSize size;
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &size.width, &size.height, nullptr)) {
        return std::nullopt;
    }
    if (std::max(size.width, size.height) > LargestSide) return std::nullopt;
    return size;
}

std::optional<Bitmap> Bitmap::Decode(std::span<const std::uint8_t> bytes) {
    if (!Measure(bytes)) return std::nullopt;
    return SniffImageFormat(bytes) == ImageFormat::Png ? DecodePng(bytes) : DecodeJpeg(bytes);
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
