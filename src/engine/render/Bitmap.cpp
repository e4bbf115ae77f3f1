/*
 * Turns PNG and JPEG bytes into RGBA bitmaps, tells their size and memory cost beforehand, and
 * writes, resizes and pastes bitmaps. Decoding begins with the header check in `Measure`, which
 * bounds the sides before a pixel is allocated, and then splits by format: JPEGs go through
 * libjpeg, which shrinks while it decodes, and PNGs through libpng, whole or with their pixels
 * averaged row by row. Both libraries report errors by jumping out, so the readers are classes
 * whose destructors free the library's state. Failures come back as an empty optional. The cost
 * estimates follow the buffers of the decoders and must change with them.
 */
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

// At this limit a picture is at most 8192 * 8192 * 4 = 268,435,456 bytes, so sizes and offsets
// counted in `int` stay in range.
constexpr int LargestSide = 8192;

/// The side of a picture read so many times smaller, rounded up as the JPEG library rounds it.
std::int64_t Shrunk(std::int64_t side, int shrink) { return (side + shrink - 1) / shrink; }

// These are scales that libjpeg takes as 1/shrink, and 8 keeps the 16-bit sums of the PNG reader
// in range: 8 * 8 * 255 = 16,320. Refusing the rest also keeps a zero out of the divisions in
// `Shrunk`.
bool IsShrink(int shrink) { return shrink == 1 || shrink == 2 || shrink == 4 || shrink == 8; }

// Checks no size limit itself, so `Bitmap::Decode` must have measured the bytes first.
std::optional<Bitmap> DecodePng(std::span<const std::uint8_t> bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return std::nullopt;
    // Reading the header filled in the file's own format. Overwriting it before the finishing call
    // makes libpng convert palettes, greys and 16-bit samples to four bytes a pixel, which is what
    // the bitmap is sized for.
    image.format = PNG_FORMAT_RGBA;
    Bitmap bitmap(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!png_image_finish_read(&image, nullptr, bitmap.pixels.data(), 0, nullptr)) return std::nullopt;
    return bitmap;
}

/// JPEGs come from cameras, galleries and downloads, so they are read by the library that is hardened for them. Its
/// errors jump back here, over nothing that needs destroying.
class JpegReader {
public:
    // The library keeps a pointer to the bytes and does not copy them, so they must outlive the
    // reader.
    explicit JpegReader(std::span<const std::uint8_t> bytes) {
        // The error manager goes in before the decompressor is created, because creation already
        // reports through it.
        _reader.err = jpeg_std_error(&_error.manager);
        // libjpeg requires that this handler does not return; the jump lands at the `setjmp` of
        // the method that is running.
        _error.manager.error_exit = [](j_common_ptr reader) {
            std::longjmp(reinterpret_cast<Error*>(reader->err)->jump, 1);
        };
        // Replaces the default, which prints to stderr. Warnings do not fail a read; only errors
        // reach `error_exit`.
        _error.manager.output_message = [](j_common_ptr) {};
        jpeg_create_decompress(&_reader);
        jpeg_mem_src(&_reader, bytes.data(), static_cast<unsigned long>(bytes.size()));
    }
    ~JpegReader() { jpeg_destroy_decompress(&_reader); }
    JpegReader(const JpegReader&) = delete;
    JpegReader& operator=(const JpegReader&) = delete;

    std::optional<PixelSize> Measure() {
        // `setjmp` gives 0 when first called, and 1 when an error in the library jumps back here.
        if (setjmp(_error.jump)) return std::nullopt;
        return ReadHeader();
    }

    /// What decoding at the shrink takes: the rows of pixels, the library's working rows, and, for several scans,
    /// every coefficient of every component, as its buffer of the whole picture rounds them.
    std::optional<std::int64_t> BytesToDecode(int shrink) {
        if (setjmp(_error.jump) || !ReadHeader()) return std::nullopt;
        const std::int64_t width = _reader.image_width, height = _reader.image_height;
        // The working rows count at full width whatever the shrink. A single-scan JPEG of 4000 by
        // 3000 with 3 components at shrink 2 takes 2000 * 1500 * 4 + 4000 * 3 * 64 = 12,768,000
        // bytes.
        std::int64_t bytes = Shrunk(width, shrink) * Shrunk(height, shrink) * 4 + width * _reader.num_components * 64;
        // This part does not fall with the shrink. For 4000 by 3000 with colour halved on both
        // sides, brightness has 500 by 375 blocks, rounded to 500 by 376, and the two colour
        // components 250 by 188 each: 282,000 blocks of 64 two-byte coefficients, 36,096,000
        // bytes.
        if (jpeg_has_multiple_scans(&_reader)) {
            for (int index = 0; index < _reader.num_components; ++index) {
                const jpeg_component_info& component = _reader.comp_info[index];
                const auto roundUp = [](std::int64_t count, std::int64_t step) {
                    return (count + step - 1) / step * step;
                };
                bytes += roundUp(component.width_in_blocks, component.h_samp_factor) *
                         roundUp(component.height_in_blocks, component.v_samp_factor) * DCTSIZE2 *
                         std::int64_t{sizeof(JCOEF)};
            }
        }
        return bytes;
    }

    /// Into `bitmap`, made before the jump point so that a failure leaves it whole. The library scales by eighths.
    bool Decode(Bitmap& bitmap, int shrink) {
        if (setjmp(_error.jump) || !ReadHeader()) return false;
        _reader.out_color_space = JCS_EXT_RGBA;
        _reader.scale_num = 1;
        _reader.scale_denom = static_cast<unsigned>(shrink);
        jpeg_start_decompress(&_reader);
        // The output size is known only once decompression has started. The temporary is gone
        // before the next library call, so a jump from there skips no destructor.
        bitmap = Bitmap(static_cast<int>(_reader.output_width), static_cast<int>(_reader.output_height));
        while (_reader.output_scanline < _reader.output_height) {
            // The library writes straight into the bitmap's row and moves `output_scanline` on,
            // which ends the loop.
            JSAMPROW row = bitmap.At(0, static_cast<int>(_reader.output_scanline));
            jpeg_read_scanlines(&_reader, &row, 1);
        }
        jpeg_finish_decompress(&_reader);
        return true;
    }

private:
    struct Error {
        // Must stay the first member: the error handler gets a pointer to the manager and casts it
        // to the whole `Error`.
        jpeg_error_mgr manager;
        std::jmp_buf jump;
    };

    /// Only under a jump point.
    std::optional<PixelSize> ReadHeader() {
        if (jpeg_read_header(&_reader, TRUE) != JPEG_HEADER_OK) return std::nullopt;
        const PixelSize size{static_cast<int>(_reader.image_width), static_cast<int>(_reader.image_height)};
        // Repeated for every use of the reader, so that `Decode` allocates nothing for an
        // oversized header even without `Measure`.
        if (size.width <= 0 || size.height <= 0 || std::max(size.width, size.height) > LargestSide) return std::nullopt;
        return size;
    }

    jpeg_decompress_struct _reader{};
    Error _error{};
};

std::optional<Bitmap> DecodeJpeg(std::span<const std::uint8_t> bytes, int shrink) {
    Bitmap bitmap;
    JpegReader reader(bytes);
    if (!reader.Decode(bitmap, shrink)) return std::nullopt;
    return bitmap;
}

/// Whether a PNG's header says that its rows come interlaced, in seven passes.
bool IsInterlacedPng(std::span<const std::uint8_t> bytes) { return bytes.size() > 28 && bytes[28] != 0; }

/// A PNG read row by row, each pixel added to the cell of the shrunk picture that it falls in, so that only a row and
/// the sums of a row of cells are held. An interlaced one comes pass by pass, each row of a pass a sparse row of the
/// picture, and holds the sums of every cell.
class ShrinkingPngReader {
public:
    // A failed creation leaves null pointers, which the destructor passes on harmlessly and
    // `Decode` tests for.
    explicit ShrinkingPngReader(std::span<const std::uint8_t> bytes) : _bytes(bytes) {
        _png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        if (_png) _info = png_create_info_struct(_png);
    }
    ~ShrinkingPngReader() { png_destroy_read_struct(&_png, &_info, nullptr); }
    ShrinkingPngReader(const ShrinkingPngReader&) = delete;
    ShrinkingPngReader& operator=(const ShrinkingPngReader&) = delete;

    /// Into `bitmap`, made before the jump point so that a failure leaves it whole. Sums of up to 8 by 8 pixels fit
    /// in 16 bits.
    bool Decode(Bitmap& bitmap, int shrink) {
        // `_info` exists only if `_png` does, so this one test covers both.
        if (!_info || setjmp(png_jmpbuf(_png))) return false;
        png_set_read_fn(_png, this, [](png_structp png, png_bytep into, size_t count) {
            auto& reader = *static_cast<ShrinkingPngReader*>(png_get_io_ptr(png));
            // `png_error` does not return, so the copy and the `subspan` below stay within the
            // bytes that are left.
            if (count > reader._bytes.size()) png_error(png, "cut short");
            std::copy_n(reader._bytes.data(), count, into);
            reader._bytes = reader._bytes.subspan(count);
        });
        png_set_error_fn(
            _png, nullptr, [](png_structp png, png_const_charp) { png_longjmp(png, 1); },
            [](png_structp, png_const_charp) {});
        png_read_info(_png, _info);
        const auto width = static_cast<int>(png_get_image_width(_png, _info));
        const auto height = static_cast<int>(png_get_image_height(_png, _info));
        if (width <= 0 || height <= 0 || std::max(width, height) > LargestSide) return false;
        // Together these bring every PNG colour type to 8-bit RGBA: palettes, low depths and
        // transparency chunks are expanded, 16-bit samples cut to 8, greys tripled, and opaque
        // alpha added where there is none. `png_read_update_info` then makes the row size reflect
        // them.
        png_set_expand(_png);
        png_set_strip_16(_png);
        png_set_gray_to_rgb(_png);
        png_set_add_alpha(_png, 0xff, PNG_FILLER_AFTER);
        png_read_update_info(_png, _info);
        // `png_read_row` writes this many bytes into `_row`, so a different layout would overrun
        // the buffer or be summed into the wrong channels.
        if (png_get_rowbytes(_png, _info) != static_cast<size_t>(width) * 4) return false;

        const int columns = static_cast<int>(Shrunk(width, shrink)), rows = static_cast<int>(Shrunk(height, shrink));
        bitmap = Bitmap(columns, rows);
        const bool interlaced = png_get_interlace_type(_png, _info) == PNG_INTERLACE_ADAM7;
        const size_t rowOfCells = static_cast<size_t>(columns) * 4;
        std::vector<std::uint16_t>& sums = _sums;
        std::vector<std::uint8_t>& row = _row;
        // Row by row, one row of cells is reused down the picture. Interlaced passes return to the
        // same cells, so those sums must all stay until the end.
        sums.assign(rowOfCells * (interlaced ? rows : 1), 0);
        row.resize(static_cast<size_t>(width) * 4);
        const auto average = [&](int cellRow, const std::uint16_t* cells) {
            // Cells at the right and bottom edges may be smaller. With 10 by 9 pixels at shrink 4
            // there are 3 by 3 cells, and the corner one holds 2 * 1 = 2 pixels. Rounding the
            // sides up leaves at least one pixel in a cell, so `count` is not zero.
            const int tall = std::min(shrink, height - cellRow * shrink);
            for (int x = 0; x < columns; ++x) {
                const int count = std::min(shrink, width - x * shrink) * tall;
                for (int channel = 0; channel < 4; ++channel)
                    bitmap.At(x, cellRow)[channel] =
                        static_cast<std::uint8_t>((cells[x * 4 + channel] + count / 2) / count);
            }
        };
        // Interlace handling is not switched on in libpng, so it delivers the narrow rows of each
        // pass as stored, and the macros below give their place in the picture.
        for (int pass = 0; pass < (interlaced ? 7 : 1); ++pass) {
            const int passWidth = interlaced ? static_cast<int>(PNG_PASS_COLS(width, pass)) : width;
            const int passHeight = interlaced ? static_cast<int>(PNG_PASS_ROWS(height, pass)) : height;
            // The library skips a pass that holds no pixel.
            if (passWidth == 0 || passHeight == 0) continue;
            for (int passRow = 0; passRow < passHeight; ++passRow) {
                png_read_row(_png, row.data(), nullptr);
                const int y = interlaced ? static_cast<int>(PNG_ROW_FROM_PASS_ROW(passRow, pass)) : passRow;
                std::uint16_t* cells = &sums[interlaced ? static_cast<size_t>(y / shrink) * rowOfCells : 0];
                for (int passColumn = 0; passColumn < passWidth; ++passColumn) {
                    // In pass 1, which starts at column 4 and steps by 8, the pixel at
                    // `passColumn` 1 belongs at x = 12, and at shrink 4 adds to cell 3.
                    const int x = interlaced ? static_cast<int>(PNG_COL_FROM_PASS_COL(passColumn, pass)) : passColumn;
                    for (int channel = 0; channel < 4; ++channel)
                        cells[(x / shrink) * 4 + channel] += row[static_cast<size_t>(passColumn) * 4 + channel];
                }
                // A row of cells is complete after `shrink` rows or at the last row: for height 10
                // at shrink 4, after rows 3, 7 and 9. The sums are then cleared, or they would run
                // on into the next cells.
                if (!interlaced && (y % shrink == shrink - 1 || y == height - 1)) {
                    average(y / shrink, cells);
                    std::ranges::fill(sums, 0);
                }
            }
        }
        if (interlaced)
            for (int y = 0; y < rows; ++y) average(y, &sums[static_cast<size_t>(y) * rowOfCells]);
        return true;
    }

private:
    // What libpng has not read yet.
    std::span<const std::uint8_t> _bytes;
    // Members, which a jump out of the library does not skip.
    std::vector<std::uint16_t> _sums;
    // Sized for a full row, which also holds the shorter rows of a pass.
    std::vector<std::uint8_t> _row;
    png_structp _png = nullptr;
    png_infop _info = nullptr;
};

}  // namespace

// `Offset(0, height)` is the size of all the pixels. It reads the members `width` and `channels`,
// so they must stay declared before `pixels`.
Bitmap::Bitmap(int width, int height, int channels, std::uint8_t fill)
    : width(width), height(height), channels(channels), pixels(Offset(0, height), fill) {}

std::optional<PixelSize> Bitmap::Measure(std::span<const std::uint8_t> bytes) {
    // stb takes the length as an `int`.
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

std::optional<Bitmap> Bitmap::Decode(std::span<const std::uint8_t> bytes, int shrink) {
    if (!IsShrink(shrink) || !Measure(bytes)) return std::nullopt;
    // `Measure` lets only PNG and JPEG through, so what is not a PNG here is a JPEG.
    if (SniffImageFormat(bytes) != ImageFormat::Png) return DecodeJpeg(bytes, shrink);
    if (shrink == 1) return DecodePng(bytes);
    Bitmap bitmap;
    if (!ShrinkingPngReader(bytes).Decode(bitmap, shrink)) return std::nullopt;
    return bitmap;
}

std::optional<std::int64_t> Bitmap::BytesToDecode(std::span<const std::uint8_t> bytes, int shrink) {
    if (!IsShrink(shrink)) return std::nullopt;
    const std::optional<PixelSize> size = Measure(bytes);
    if (!size) return std::nullopt;
    if (SniffImageFormat(bytes) == ImageFormat::Jpeg) return JpegReader(bytes).BytesToDecode(shrink);
    // A PNG of 4000 by 3000 at shrink 4 has 750,000 cells: 3,000,000 bytes of pixels, 16,000 for
    // the row and 8,000 for sums, 3,024,000 in all. Interlaced, the sums take 6,000,000. The 8 is
    // four 16-bit sums a cell.
    const std::int64_t columns = Shrunk(size->width, shrink), shrunk = columns * Shrunk(size->height, shrink);
    if (shrink == 1) return shrunk * 4;
    // The pixels, a row read, and the sums of a row of cells, or of every cell where the rows come in passes.
    return shrunk * 4 + std::int64_t{size->width} * 4 + (IsInterlacedPng(bytes) ? shrunk : columns) * 8;
}

std::optional<int> Bitmap::ShrinkWithin(std::span<const std::uint8_t> bytes, std::int64_t mostBytes, int leastShrink) {
    // Doubling from a power of two visits only shrinks that `BytesToDecode` takes; starting from
    // 3, say, gives nothing. With 20,000,000 bytes allowed, a plain PNG of 4000 by 3000 needs
    // 48,000,000 at 1 and 12,032,000 at 2, so the answer is 2.
    for (int shrink = std::max(leastShrink, 1); shrink <= 8; shrink *= 2) {
        const std::optional<std::int64_t> needed = BytesToDecode(bytes, shrink);
        if (!needed) return std::nullopt;
        if (*needed <= mostBytes) return shrink;
    }
    return std::nullopt;
}

std::vector<std::uint8_t> Bitmap::EncodePng() const {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = channels == 1 ? PNG_FORMAT_GRAY : PNG_FORMAT_RGBA;
    image.flags = PNG_IMAGE_FLAG_FAST;
    // An upper bound on the encoded size, so a single write is enough; the call then sets `size`
    // to what it used. A failed write gives an empty vector.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    std::vector<std::uint8_t> bytes(size);
    bytes.resize(png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr) ? size : 0);
    return bytes;
}

std::vector<std::uint8_t> Bitmap::EncodeJpeg(int quality) const {
    std::vector<std::uint8_t> bytes;
    // stb hands over the file in pieces, so they are added at the end.
    const auto append = [](void* target, void* data, int size) {
        const auto* first = static_cast<const std::uint8_t*>(data);
        std::copy_n(first, size, std::back_inserter(*static_cast<std::vector<std::uint8_t>*>(target)));
    };
    stbi_write_jpg_to_func(append, &bytes, width, height, channels, pixels.data(), quality);
    return bytes;
}

Bitmap Bitmap::Resized(int newWidth, int newHeight) const {
    Bitmap result(newWidth, newHeight, channels);
    // A side of zero on either bitmap leaves nothing to sample; the result keeps its size, filled
    // with zeros.
    if (pixels.empty() || result.pixels.empty()) return result;
    // Naming channel 3 as alpha weights the colours by it, so that transparent pixels do not bleed
    // into the edges. The linear colour space filters the bytes as they stand, without a gamma
    // conversion.
    stbir_resize_uint8_generic(pixels.data(), width, height, 0, result.pixels.data(), newWidth, newHeight, 0, channels,
                               channels == 4 ? 3 : STBIR_ALPHA_CHANNEL_NONE, 0, STBIR_EDGE_CLAMP, STBIR_FILTER_DEFAULT,
                               STBIR_COLORSPACE_LINEAR, nullptr);
    return result;
}

void Bitmap::Paste(const Bitmap& source, int x, int y) {
    // Clips to this bitmap's columns. A source 10 wide pasted at x = -3 gives left 0 and right 7,
    // so 7 pixels are copied from its column 3 on.
    const int left = std::max(x, 0);
    const int right = std::min(x + source.width, width);
    // Without the second test, a source wholly to one side would give `At` a column outside the
    // bitmap. A differing channel count makes the call do nothing.
    if (source.channels != channels || left >= right) return;
    for (int row = std::max(y, 0); row < std::min(y + source.height, height); ++row) {
        std::copy_n(source.At(left - x, row - y), (right - left) * channels, At(left, row));
    }
}

}  // namespace QFN
