/*
 * Encodes a small synthetic picture, decodes it at several shrink factors and compares the result
 * with a reference worked out here by plain averaging. PNG results must match that reference byte
 * for byte, whether the rows were stored plainly or interlaced. JPEG loses detail, so there the
 * size and one strong colour are checked. The tests also cover the memory estimate for a decode
 * and the choice of a shrink that fits a limit.
 */
#include <gmock/gmock.h>
#include <png.h>

#include "engine/render/Bitmap.h"

namespace QFN {
namespace {

/// Four colours in quadrants and a ramp across, at a size that no shrink divides.
Bitmap Sample() {
    // At 37 by 23 the ramps stay within a byte: blue reaches 36 * 7 = 252 and alpha falls to 255 -
    // 22 * 5 = 145.
    Bitmap picture(37, 23);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            std::uint8_t* pixel = picture.At(x, y);
            pixel[0] = x < 18 ? 250 : 10;
            pixel[1] = y < 11 ? 240 : 20;
            pixel[2] = static_cast<std::uint8_t>(x * 7);
            pixel[3] = static_cast<std::uint8_t>(255 - y * 5);
        }
    return picture;
}

std::vector<std::uint8_t> InterlacedPng(const Bitmap& picture) {
    std::vector<std::uint8_t> bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng hands over its output in pieces, and the callback appends them to the vector passed
    // as the io pointer.
    png_set_write_fn(
        png, &bytes,
        [](png_structp writer, png_bytep data, size_t count) {
            auto& out = *static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(writer));
            out.insert(out.end(), data, data + count);
        },
        nullptr);
    png_set_IHDR(png, info, picture.width, picture.height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_ADAM7,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Adam7 takes seven passes, and libpng wants every row again in each; it picks out the pixels
    // that belong to the pass.
    for (int pass = 0, passes = png_set_interlace_handling(png); pass < passes; ++pass)
        for (int y = 0; y < picture.height; ++y) png_write_row(png, picture.At(0, y));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

/// Each cell of `shrink` pixels a side the rounded mean of its pixels, as far as the picture reaches.
Bitmap Averaged(const Bitmap& picture, int shrink) {
    // Sizes round up so that a partial cell at the edge still gets a pixel: shrunk 8 times, 37 by
    // 23 becomes 5 by 3.
    Bitmap result((picture.width + shrink - 1) / shrink, (picture.height + shrink - 1) / shrink);
    for (int y = 0; y < result.height; ++y)
        for (int x = 0; x < result.width; ++x)
            for (int channel = 0; channel < 4; ++channel) {
                int sum = 0, count = 0;
                // The last cell at shrink 8 covers columns 32 to 36 and rows 16 to 22, so its mean
                // is over 35 pixels, not 64.
                for (int v = y * shrink; v < std::min((y + 1) * shrink, picture.height); ++v)
                    for (int u = x * shrink; u < std::min((x + 1) * shrink, picture.width); ++u, ++count)
                        sum += picture.At(u, v)[channel];
                // Adding half the count rounds to nearest: a sum of 7 over 4 pixels gives (7 + 2)
                // / 4 = 2.
                result.At(x, y)[channel] = static_cast<std::uint8_t>((sum + count / 2) / count);
            }
    return result;
}

TEST(BitmapTest, ReadsAPngShrunkAsTheMeanOfEachCellInterlacedOrNot) {
    const Bitmap picture = Sample();
    for (const auto& [name, png] : {std::pair{"plain", picture.EncodePng()}, {"interlaced", InterlacedPng(picture)}}) {
        for (const int shrink : {1, 2, 4, 8}) {
            SCOPED_TRACE(fmt::format("{}, shrunk {} times", name, shrink));
            const std::optional<Bitmap> read = Bitmap::Decode(png, shrink);
            ASSERT_TRUE(read);
            const Bitmap expected = Averaged(picture, shrink);
            EXPECT_EQ(read->width, expected.width);
            EXPECT_EQ(read->height, expected.height);
            EXPECT_EQ(read->pixels, expected.pixels);
            // Shrinking may need a little more working memory than a full decode: a row of 37 * 4
            // bytes and 320 bytes besides.
            EXPECT_LE(Bitmap::BytesToDecode(png, shrink).value(),
                      Bitmap::BytesToDecode(png, 1).value() + 37 * 4 + 8 * 5 * 8);
        }
        EXPECT_FALSE(Bitmap::Decode(png, 3)) << "a shrink is a power of two up to 8";
    }
}

TEST(BitmapTest, ReadsAJpegShrunkByItsLibrary) {
    const std::vector<std::uint8_t> jpeg = Sample().EncodeJpeg(95);
    for (const int shrink : {2, 8}) {
        const std::optional<Bitmap> read = Bitmap::Decode(jpeg, shrink);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->width, (37 + shrink - 1) / shrink);
        EXPECT_EQ(read->height, (23 + shrink - 1) / shrink);
        // The top left quadrant's red stays red.
        EXPECT_GT(read->At(0, 0)[0], 200);
    }
    // A generous limit needs no shrinking, while a limit of 1 cannot be met by any shrink and
    // gives no value.
    EXPECT_EQ(Bitmap::ShrinkWithin(jpeg, 1 << 20), 1);
    EXPECT_EQ(Bitmap::ShrinkWithin(jpeg, 1), std::nullopt);
}

}  // namespace
}  // namespace QFN
