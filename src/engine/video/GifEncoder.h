// Animated GIF files of recorded frames.
#pragma once

#include <span>

#include "base/Enum.h"
#include "base/Strings.h"

namespace QFN {

struct Bitmap;

/// How the colours of a clip are chosen: one fixed table for every clip, a table made from all the clip's frames before
/// the first is written, or a table of each frame's own.
QFN_ENUM(GifColorTable, int, GifColorTableFixed = 0, GifColorTableAnalyzeFirst = 1, GifColorTableDynamic = 2);

/// Encodes RGBA frames of one size, top row first, as a GIF that loops for ever, dithering each frame to its table.
/// Each frame stays `delayHundredths` hundredths of a second. Takes a while for a long clip: call it from a worker.
/// Throws std::invalid_argument for no frames or frames of different sizes, std::runtime_error when encoding fails.
[[nodiscard]] Bytes EncodeGif(std::span<const Bitmap> frames, int delayHundredths, GifColorTable table);

}  // namespace QFN
