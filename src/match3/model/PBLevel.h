// The messages of a level file, which is one `PBLevel` and nothing else.
#pragma once

#include "codec/Record.h"

namespace PBLevel {

struct PBCoords {
    int X = 0;
    int Y = 0;
};
QFN_RECORD(PBCoords);

struct PBTileParam {
    int Param = 0;
    int Value = 0;
};
QFN_RECORD(PBTileParam);

struct PBTile {
    int Asset = 0;
    int Kind = 0;
    std::uint64_t Mod = 0;
    std::vector<PBTileParam> TileParams;
};
QFN_RECORD(PBTile);

struct PBTeleport {
    std::optional<PBCoords> StartCoords;
    std::optional<PBCoords> EndCoords;
    int ColorId = 0;
};
QFN_RECORD(PBTeleport);

struct PBDestructibleWalls {
    int CardinalDirection = 0;  ///< an index: north, east, west, south
    int Count = 0;
};
QFN_RECORD(PBDestructibleWalls);

struct PBCell {
    int X = 0;
    int Y = 0;
    std::optional<PBTile> Tile;
    int BackgroundCount = 0;
    int State = 0;
    int CellWalls = 0;
    std::optional<PBTeleport> Teleport;
    int SpawnerConfigIndex = 0;
    int SizeX = 0;
    int SizeY = 0;
    int TntCount = 0;
    int TntTileKind = 0;
    int TntTarget = 0;
    int CellInvisibleWalls = 0;
    int IvyCount = 0;
    bool IceBarStatus = false;
    bool MetalBarStatus = false;
    int ShelfMugCount = 0;
    std::vector<PBDestructibleWalls> CellDestructibleWalls;  ///< none, or one for each side
};
QFN_RECORD(PBCell);

/// Part of the format; the game neither reads nor writes it.
struct PBDropItem {
    std::vector<PBCoords> Spawners;
    int Moves = 0;
};
QFN_RECORD(PBDropItem);

struct PBGrid {
    std::vector<PBCell> Cells;
    std::vector<PBDropItem> DropItems;
};
QFN_RECORD(PBGrid);

struct PBLevel {
    std::optional<PBGrid> Grid;
    int LitterSkin = 0;
    std::vector<int> TileSkinMap;
    int UsedKindsTypes = 0;
    int StickerSkin = 0;
};
QFN_RECORD(PBLevel);

}  // namespace PBLevel
