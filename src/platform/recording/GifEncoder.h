// Animated GIF files of recorded frames.
#pragma once

#include <span>

#include "base/Enum.h"
#include "base/Strings.h"

namespace QFN {

struct Bitmap;

/// How the colours of a clip are chosen: one fixed table for every clip, a table made from the first frame, or a table
/// of each frame's own.
QFN_ENUM(GifColorTable, int, GifColorTableFixed = 0, GifColorTableAnalyzeFirst = 1, GifColorTableDynamic = 2);

/// Encodes RGBA frames of one size, top row first, as a GIF that loops for ever. Each frame stays `delayHundredths`
/// hundredths of a second. Throws std::invalid_argument for no frames or frames of different sizes.
[[nodiscard]] Bytes EncodeGif(std::span<const Bitmap> frames, int delayHundredths, GifColorTable table);

}  // namespace QFN
