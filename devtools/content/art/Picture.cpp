/*
 * Renders SVG text into pixels with librsvg and cairo, and gives Picture its conversions, trimming
 * and pasting. FromSvg makes the pixels, ToBytes and FromBytes carry them through the cache, Ink
 * finds the part worth packing, and Paste and ToPng build a page. Pixels stay premultiplied until
 * ToPng divides the alpha out.
 */
#include "content/art/Picture.h"

#include <librsvg/rsvg.h>
#include <png.h>

#include "content/art/Svg.h"

namespace QFN::Content {
namespace {

/// Up to here a drawing is rendered at twice its size and shrunk, which smooths the seams between its shapes.
constexpr int LargestOversampled = 640 * 640;

Picture Render(std::string_view drawing, int width, int height) {
    const Vec2 size(width, height);
    const std::string svg = Svg::Document(size, Svg::Nested(drawing, {0, 0, size.x, size.y}, true, ""));
    Picture picture(width, height);
    GError* error = nullptr;
    GInputStream* stream = g_memory_input_stream_new_from_data(svg.data(), std::ssize(svg), nullptr);
    RsvgHandle* handle = rsvg_handle_new_from_stream_sync(stream, nullptr, RSVG_HANDLE_FLAG_UNLIMITED, nullptr, &error);
    g_object_unref(stream);
    if (handle) {
        // Cairo draws straight into the picture's own words: its ARGB32 format is the same
        // premultiplied layout, and rows of width * 4 bytes have no padding.
        cairo_surface_t* surface = cairo_image_surface_create_for_data(
            reinterpret_cast<unsigned char*>(picture.pixels.data()), CAIRO_FORMAT_ARGB32, width, height, width * 4);
        cairo_t* cairo = cairo_create(surface);
        const RsvgRectangle viewport{0, 0, size.x, size.y};
        rsvg_handle_render_document(handle, cairo, &viewport, &error);
        cairo_destroy(cairo);
        cairo_surface_destroy(surface);
        g_object_unref(handle);
    }
    if (!error) return picture;
    const std::string reason(Trim(error->message));
    g_error_free(error);
    throw std::runtime_error(reason);
}

Picture Halved(const Picture& large) {
    Picture half(large.width / 2, large.height / 2);
    for (int y = 0; y < half.height; ++y) {
        for (int x = 0; x < half.width; ++x) {
            // Two channels at a time, each with a byte of room.
            for (const int shift : {0, 8}) {
                // Starts each of the two sums at 2, so that dividing by 4 rounds: 10, 10, 11, 11
                // give (42 + 2) / 4 = 11. The most a sum can reach is 1022, which stays clear of
                // the other channel.
                uint32_t sum = 0x00020002;
                for (int corner = 0; corner < 4; ++corner) {
                    sum += large.At(x * 2 + corner % 2, y * 2 + corner / 2) >> shift & 0x00FF00FF;
                }
                half.At(x, y) |= (sum >> 2 & 0x00FF00FF) << shift;
            }
        }
    }
    return half;
}

}  // namespace

Picture Picture::FromSvg(std::string_view svg, int width, int height) {
    // A 512x512 icon, 262144 pixels, is under the limit of 409600 and is drawn at 1024x1024 first.
    return width * height > LargestOversampled ? Render(svg, width, height)
                                               : Halved(Render(svg, width * 2, height * 2));
}

Picture Picture::FromBytes(ByteSpan bytes) {
    int width = 0;
    std::memcpy(&width, bytes.data(), sizeof width);
    // The height follows from the length: 204 bytes with a width of 10 hold 200 / 4 / 10 = 5 rows.
    // The width must not be 0.
    Picture picture(width, static_cast<int>((bytes.size() - sizeof width) / 4 / width));
    std::memcpy(picture.pixels.data(), bytes.data() + sizeof width, picture.pixels.size() * 4);
    return picture;
}

Bytes Picture::ToBytes() const {
    Bytes bytes(sizeof width + pixels.size() * 4);
    std::memcpy(bytes.data(), &width, sizeof width);
    std::memcpy(bytes.data() + sizeof width, pixels.data(), pixels.size() * 4);
    return bytes;
}

Bytes Picture::ToPng() const {
    Bytes rgba(pixels.size() * 4);
    for (uint8_t* out = rgba.data(); const uint32_t pixel : pixels) {
        const uint32_t alpha = pixel >> 24;
        // Undoes the premultiplication with rounding: a channel of 64 under an alpha of 128
        // becomes (16320 + 64) / 128 = 128.
        for (const int shift : {16, 8, 0}) {
            *out++ = alpha == 0 ? 0 : std::min(255u, ((pixel >> shift & 255) * 255 + alpha / 2) / alpha);
        }
        *out++ = alpha;
    }
    png_image image{.version = PNG_IMAGE_VERSION,
                    .width = png_uint_32(width),
                    .height = png_uint_32(height),
                    .format = PNG_FORMAT_RGBA,
                    .flags = PNG_IMAGE_FLAG_FAST};
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    Bytes png(size);
    if (!png_image_write_to_memory(&image, png.data(), &size, 0, rgba.data(), 0, nullptr)) {
        throw std::runtime_error(image.message);
    }
    png.resize(size);
    return png;
}

PixelBox Picture::Ink() const {
    int left = width, top = height, right = -1, bottom = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (At(x, y) >> 24 == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = y;
        }
    }
    // A fully clear picture keeps one pixel, since Paste needs a part that is not empty.
    if (right < 0) return {0, 0, 1, 1};
    left = std::max(left - 1, 0);
    top = std::max(top - 1, 0);
    // One of the two is the clear pixel, the other makes the edge exclusive: ink in columns 3 to 6
    // of 10 gives left 2 and width 8 - 2 = 6.
    return {left, top, std::min(right + 2, width) - left, std::min(bottom + 2, height) - top};
}

void Picture::Paste(const Picture& source, PixelBox part, int x, int y, int bleed) {
    for (int row = -bleed; row < part.height + bleed; ++row) {
        const int sourceY = part.y + std::clamp(row, 0, part.height - 1);
        for (int column = -bleed; column < part.width + bleed; ++column) {
            At(x + column, y + row) = source.At(part.x + std::clamp(column, 0, part.width - 1), sourceY);
        }
    }
}

}  // namespace QFN::Content
