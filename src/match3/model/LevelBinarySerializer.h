// Reads and writes level files.
#pragma once

#include "base/Strings.h"
#include "match3/model/LevelData.h"

namespace QFN::Match3::LevelBinarySerializer {

/// Tile ids follow the file's order. Throws `LevelFormatError` for bytes that are no level or no sound board.
[[nodiscard]] LevelData Deserialize(ByteSpan data);
/// Of a tile's state only the modifiers are stored. Throws `LevelFormatError` for a level without a board.
[[nodiscard]] Bytes Serialize(const LevelData& level);

}  // namespace QFN::Match3::LevelBinarySerializer
