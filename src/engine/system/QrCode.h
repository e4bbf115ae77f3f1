// QR codes in pictures: the camera's decoder, and the drawing of one.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/render/Bitmap.h"

namespace QFN::QrCode {

/// The text of a QR code found among 32-bit RGBA pixels (one `uint32_t` each, red in the lowest byte), or nothing.
[[nodiscard]] std::optional<std::string> Decode(std::span<const std::uint32_t> pixels, int width, int height);

/// A black code on white, `size` pixels square with a quiet zone; throws std::invalid_argument for a text that does
/// not fit a code.
[[nodiscard]] Bitmap Draw(const std::string& text, int size);

}  // namespace QFN::QrCode
