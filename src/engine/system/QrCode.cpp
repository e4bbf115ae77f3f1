// Reads and draws QR codes through ZXing: decoding yields text or nothing, while a failure in
// drawing is thrown on as std::invalid_argument.
#define ZX_USE_UTF8 1
#include "engine/system/QrCode.h"

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>
#include <ZXing/ReadBarcode.h>

#include <stdexcept>

namespace QFN::QrCode {

std::optional<std::string> Decode(std::span<const std::uint32_t> pixels, int width, int height) {
    // The sign tests come first, as a negative size would turn huge in size_t; the cast keeps the
    // product from overflowing int. Spare pixels pass: 2 by 3 needs at least 6.
    if (width <= 0 || height <= 0 || pixels.size() < static_cast<size_t>(width) * height) return std::nullopt;
    const ZXing::ImageView image(reinterpret_cast<const std::uint8_t*>(pixels.data()), width, height,
                                 ZXing::ImageFormat::RGBX);
    const ZXing::Result result =
        ZXing::ReadBarcode(image, ZXing::DecodeHints().setFormats(ZXing::BarcodeFormat::QRCode).setTryRotate(true));
    if (!result.isValid()) return std::nullopt;
    return result.text();
}

Bitmap Draw(const std::string& text, int size) {
    try {
        const ZXing::BitMatrix matrix =
            ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode).setMargin(4).encode(text, size, size);
        // All bytes start at 255; a dark module clears three of its pixel's four, so the last
        // stays 255.
        Bitmap picture(matrix.width(), matrix.height(), 4, 255);
        for (int y = 0; y < matrix.height(); ++y)
            for (int x = 0; x < matrix.width(); ++x)
                if (matrix.get(x, y)) std::fill_n(picture.At(x, y), 3, 0);
        return picture;
    } catch (const std::exception& error) {
        throw std::invalid_argument(std::string("[QrCode] ") + error.what());
    }
}

}  // namespace QFN::QrCode
