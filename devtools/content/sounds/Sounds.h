#pragma once

#include "content/Build.h"
#include "content/sounds/Synthesiser.h"

namespace QFN::Content {

/// The step that turns the recipes of sounds/ into sounds.
void CompileSounds(Build& build);

/// Reads the notation of docs/motion.md, once `extends` is merged in. Throws DataError.
[[nodiscard]] Recipe ReadRecipe(const Data& written);

/// 16-bit mono WAV.
[[nodiscard]] Bytes EncodeWav(std::span<const float> samples);

}  // namespace QFN::Content
