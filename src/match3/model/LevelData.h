#pragma once

#include <optional>
#include <span>
#include <vector>

#include "match3/model/Grid.h"

namespace QFN::Match3 {

/// What a level file holds: the board and its look. Moves, goals and rewards come from the level's config.
struct LevelData {
    /// Empty for a file without cells.
    std::optional<Match3::Grid> Grid;
    std::vector<TileKinds> UsedKinds;
    Match3::LitterSkin LitterSkin = Match3::LitterSkin::Green;
    Match3::StickerSkin StickerSkin = Match3::StickerSkin::Crate;
    /// One for each colour.
    std::vector<TileSkins> TileSkinsMap = std::vector<TileSkins>(7);
    /// The 128-bit hash of the file, in hexadecimal; replays store it.
    std::string AssetHash;
};

/// A board that the rules could not play on.
class LevelFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Bit k - 1 stands for colour k.
[[nodiscard]] int TileKindsToInt(std::span<const TileKinds> kinds);
/// Throws `LevelFormatError` for a bit that is no colour.
[[nodiscard]] std::vector<TileKinds> TileKindsFromInt(int bits);

/// The board that just holds these cells, sorted, with its multi-cell pieces linked and `TilesSpawnedCount` above
/// every tile's id. Every reader ends here. Throws `LevelFormatError` for a cell that is repeated or outside 11 by
/// 11, half a teleport, and a tile that cannot exist.
[[nodiscard]] Grid BuildGrid(std::span<const Cell> cells);

/// Makes a stored cell's flags and counters agree, where a level gave only one of the two.
void CompleteCellLayers(Cell& cell);

/// A stored tile leaves room for the parameters that play adds. Throws `LevelFormatError` for a longer list.
void CheckStoredParamCount(std::size_t count);

}  // namespace QFN::Match3
