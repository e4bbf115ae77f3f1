// The text form of boards and levels, as JSON values: what the editor saves and how a board is reported. Enumerations
// are written as numbers and read as numbers or names; an absent member takes its default. Spawner uids are not part
// of it. Readers throw `DataError` for a malformed value and `LevelFormatError` for an unsound board.
#pragma once

#include "base/Data.h"
#include "match3/model/LevelData.h"

namespace QFN::Match3 {

namespace GridDto {

/// A snapshot: tiles keep their ids, whole state, speciality and hit points.
[[nodiscard]] Data ToDto(const Grid& grid);
/// Restores a snapshot. A tile without hit points is no tile.
[[nodiscard]] Grid FromDto(const Data& dto);
/// Builds the board as a level does: tiles are made afresh from asset, colour, modifiers and parameters, and numbered
/// from 0. Takes snapshots too. Empty for a record without cells.
[[nodiscard]] std::optional<Grid> ToGrid(const Data& dto);

}  // namespace GridDto

namespace LevelDto {

[[nodiscard]] Data FromLevel(const LevelData& level);
[[nodiscard]] LevelData ToLevel(const Data& dto);

}  // namespace LevelDto

/// Whether a played-back cell agrees with the simulated one. Walls, teleports and the TNT's target take no part.
[[nodiscard]] bool IntegrationEqualityCompare(const Cell& cell, const Cell& other);
/// The state and the order of the parameters take no part.
[[nodiscard]] bool IntegrationEqualityCompare(const Tile& tile, const Tile& other);

}  // namespace QFN::Match3
