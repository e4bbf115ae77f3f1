/*
 * Gives the members of each message of a level file their field numbers, for the codec's tables.
 * Within a message the numbers start at 1 and follow the order in which the struct declares its
 * members.
 */
#include "match3/model/PBLevel.h"

#include "codec/Table.h"

namespace PBLevel {

QFN_FIELDS(PBCoords, (1, X), (2, Y));
QFN_FIELDS(PBTileParam, (1, Param), (2, Value));
QFN_FIELDS(PBTile, (1, Asset), (2, Kind), (3, Mod), (4, TileParams));
QFN_FIELDS(PBTeleport, (1, StartCoords), (2, EndCoords), (3, ColorId));
QFN_FIELDS(PBDestructibleWalls, (1, CardinalDirection), (2, Count));
QFN_FIELDS(PBCell, (1, X), (2, Y), (3, Tile), (4, BackgroundCount), (5, State), (6, CellWalls), (7, Teleport),
           (8, SpawnerConfigIndex), (9, SizeX), (10, SizeY), (11, TntCount), (12, TntTileKind), (13, TntTarget),
           (14, CellInvisibleWalls), (15, IvyCount), (16, IceBarStatus), (17, MetalBarStatus), (18, ShelfMugCount),
           (19, CellDestructibleWalls));
QFN_FIELDS(PBDropItem, (1, Spawners), (2, Moves));
QFN_FIELDS(PBGrid, (1, Cells), (2, DropItems));
// The root message: cells, and through them tiles, teleports and walls, are reached by way of
// `Grid`.
QFN_FIELDS(PBLevel, (1, Grid), (2, LitterSkin), (3, TileSkinMap), (4, UsedKindsTypes), (5, StickerSkin));

}  // namespace PBLevel
