/*
 * Turns the bytes of a level file into a LevelData and back, with PBLevel records as the step
 * between. Reading decodes the bytes, hashes them, converts the cells in file order and hands them
 * to BuildGrid, which checks them as a whole; writing mirrors the conversion without those checks.
 * Tile ids are not stored: one counter, passed from cell to cell, gives them out again on reading.
 */
#include "match3/model/LevelBinarySerializer.h"

#include <xxhash.h>

#include "codec/Codec.h"
#include "log/BDebug.h"
#include "match3/model/PBLevel.h"
#include "match3/model/TileFactory.h"

namespace QFN::Match3::LevelBinarySerializer {
namespace {

Coords ToCoords(const ::PBLevel::PBCoords& record) { return {record.X, record.Y}; }

::PBLevel::PBCoords ToPBCoords(Coords coords) { return {coords.X, coords.Y}; }

Tile ToTile(const ::PBLevel::PBTile& record, int id) {
    // Counted before any parameter is copied, so an overlong list is refused with a
    // LevelFormatError before `params` starts to fill.
    CheckStoredParamCount(record.TileParams.size());
    TileParams params;
    for (const auto& [param, value] : record.TileParams) params.push_back({TileParamEnum(param), value});
    return TileFactory::CreateStoredTile(id, TileAsset(record.Asset), TileState(record.Mod), TileKinds(record.Kind),
                                         params);
}

::PBLevel::PBTile ToPBTile(const Tile& tile) {
    ::PBLevel::PBTile record{int(tile.Asset), int(tile.Kind), ToUnderlying(tile.State & ModStates())};
    for (const auto& [param, value] : tile.Params()) record.TileParams.push_back({int(param), value});
    return record;
}

CellTeleport ToTeleport(const ::PBLevel::PBTeleport& record) {
    // Only the presence of both ends is checked here. Whether they lead to fitting cells can be
    // told only once the whole board is known, in BuildGrid.
    if (!record.StartCoords || !record.EndCoords) throw LevelFormatError("A teleport lacks one of its ends");
    return {ToCoords(*record.StartCoords), ToCoords(*record.EndCoords), record.ColorId};
}

// Entries are matched to sides by position and their stored side number is not read, so ToPBCell
// has to write them in the order 0 to 3. An empty list means no such walls, and entries past the
// fourth are ignored.
DestructibleWalls ToDestructibleWalls(const std::vector<::PBLevel::PBDestructibleWalls>& sides) {
    if (sides.empty()) return {};
    if (sides.size() < 4) throw LevelFormatError("Destructible walls need an entry for each of the four sides");
    return {{sides[0].Count, sides[1].Count, sides[2].Count, sides[3].Count}};
}

// `nextTileId` advances only for a cell that has a tile, so ids run from 0 without gaps: cells
// with a tile, none, and a tile give ids 0 and 1.
Cell ToCell(const ::PBLevel::PBCell& record, int& nextTileId) {
    Cell cell({record.X, record.Y});
    cell.State = CellState(record.State);
    cell.BackgroundCount = record.BackgroundCount;
    cell.IvyCount = record.IvyCount;
    cell.IceBarStatus = record.IceBarStatus;
    cell.MetalBarStatus = record.MetalBarStatus;
    cell.SpawnerUid = record.SpawnerConfigIndex;
    cell.SizeX = record.SizeX;
    cell.SizeY = record.SizeY;
    cell.TntCount = record.TntCount;
    // The cast accepts any number; BuildGrid later refuses a TNT or tile colour outside the known
    // range.
    cell.TntKind = TileKinds(record.TntTileKind);
    cell.TntTarget = TntTargetType(record.TntTarget);
    cell.ShelfMugCount = record.ShelfMugCount;
    cell.Walls = CardinalDirections(record.CellWalls);
    cell.InvisibleWalls = CardinalDirections(record.CellInvisibleWalls);
    cell.DestructibleWalls = ToDestructibleWalls(record.CellDestructibleWalls);
    if (cell.State == CellState::Tnt) BDebug::Log(LogCat::Match3, "Set cell sizeX: {}", cell.SizeX);
    if (record.Teleport) cell.Teleport = ToTeleport(*record.Teleport);
    if (record.Tile) cell.SetTileOffBoard(ToTile(*record.Tile, nextTileId++));
    // Has to come last: it compares the flags in `State` with the counters, bar statuses and
    // destructible walls set above.
    CompleteCellLayers(cell);
    return cell;
}

::PBLevel::PBCell ToPBCell(const Cell& cell) {
    ::PBLevel::PBCell record{.X = cell.Coords.X,
                             .Y = cell.Coords.Y,
                             .BackgroundCount = cell.BackgroundCount,
                             .State = int(cell.State),
                             .CellWalls = int(cell.Walls),
                             .SpawnerConfigIndex = cell.SpawnerUid,
                             .SizeX = cell.SizeX,
                             .SizeY = cell.SizeY,
                             .TntCount = cell.TntCount,
                             .TntTileKind = int(cell.TntKind),
                             .TntTarget = int(cell.TntTarget),
                             .CellInvisibleWalls = int(cell.InvisibleWalls),
                             .IvyCount = cell.IvyCount,
                             .IceBarStatus = cell.IceBarStatus,
                             .MetalBarStatus = cell.MetalBarStatus,
                             .ShelfMugCount = cell.ShelfMugCount};
    if (cell.Tile) record.Tile = ToPBTile(*cell.Tile);
    if (const auto& link = cell.Teleport)
        record.Teleport = {ToPBCoords(link->StartCoords), ToPBCoords(link->EndCoords), link->ColorId};
    // Walls without any count are left out, which reads back as the same default. Otherwise all
    // four sides are written, even those with a count of 0, because the reader refuses a shorter
    // list.
    if (cell.DestructibleWalls != DestructibleWalls{}) {
        for (int side = 0; side < 4; ++side)
            record.CellDestructibleWalls.push_back({side, cell.DestructibleWalls.Counts[side]});
    }
    return record;
}

::PBLevel::PBLevel Decode(ByteSpan data) try {
    return Codec::Decode<::PBLevel::PBLevel>(data);
} catch (const Codec::CodecError& error) {
    // Translates the codec's own error, so that callers meet damaged bytes and an unsound board as
    // the same exception type.
    throw LevelFormatError(fmt::format("The level file is damaged: {}", error.what()));
}

}  // namespace

LevelData Deserialize(ByteSpan data) {
    if (data.empty()) throw LevelFormatError("Null or empty data argument");
    const auto record = Decode(data);
    // Taken over the raw bytes, not the decoded record, so two files that encode the same level
    // differently get different hashes. Each half is padded to 16 digits, which makes the text 32
    // characters long.
    const XXH128_hash_t hash = XXH3_128bits(data.data(), data.size());
    LevelData level{.UsedKinds = TileKindsFromInt(record.UsedKindsTypes),
                    .LitterSkin = LitterSkin(record.LitterSkin),
                    .StickerSkin = StickerSkin(record.StickerSkin),
                    .AssetHash = fmt::format("{:016x}{:016x}", hash.high64, hash.low64)};
    // A new LevelData starts with seven default skins. They are cleared only if the file brings
    // its own list, which would otherwise be appended after them.
    if (!record.TileSkinMap.empty()) level.TileSkinsMap.clear();
    for (const int skin : record.TileSkinMap) level.TileSkinsMap.push_back(TileSkins(skin));

    // A file without cells still yields a level, but its `Grid` stays empty and Serialize would
    // refuse it.
    if (record.Grid && !record.Grid->Cells.empty()) {
        std::vector<Cell> cells;
        int nextTileId = 0;
        // Cells keep the file's order here because the tile ids depend on it; BuildGrid sorts the
        // board only afterwards.
        for (const ::PBLevel::PBCell& cell : record.Grid->Cells) cells.push_back(ToCell(cell, nextTileId));
        level.Grid = BuildGrid(cells);
    }
    return level;
}

Bytes Serialize(const LevelData& level) {
    if (!level.Grid) throw LevelFormatError("Grid not found in the Level");
    ::PBLevel::PBLevel record{.Grid = ::PBLevel::PBGrid{},
                              .LitterSkin = int(level.LitterSkin),
                              .UsedKindsTypes = TileKindsToInt(level.UsedKinds),
                              .StickerSkin = int(level.StickerSkin)};
    for (const Cell& cell : level.Grid->Cells()) record.Grid->Cells.push_back(ToPBCell(cell));
    for (const TileSkins skin : level.TileSkinsMap) record.TileSkinMap.push_back(int(skin));
    return Codec::Encode(record);
}

}  // namespace QFN::Match3::LevelBinarySerializer
