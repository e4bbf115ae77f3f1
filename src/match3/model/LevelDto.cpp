/*
 * Converts boards and levels to JSON-like values and back, in two forms that share the same code.
 * A snapshot keeps each tile as it stands, while the level form keeps only what is needed to make
 * the tile afresh. `Form` is passed down from the public functions to the tile functions, where
 * most of the difference lies. Both forms are read through BuildGrid, so the same board checks
 * apply to each.
 */
#include "match3/model/LevelDto.h"

#include "match3/model/DataReader.h"
#include "match3/model/TileFactory.h"

namespace QFN::Match3 {
namespace {

// Level drops a tile's speciality, hit points and unstored state on writing, and renumbers tiles
// on reading; Snapshot keeps all of these.
enum class Form { Level, Snapshot };

/// Hands `visit` the members of a cell that are written as they are, in two runs.
void VisitLayers(auto& cell, auto& visit) {
    visit("BackgroundCount", cell.BackgroundCount)("IvyCount", cell.IvyCount);
    visit("IceBarStatus", cell.IceBarStatus)("MetalBarStatus", cell.MetalBarStatus)("State", cell.State);
}

// Like VisitLayers, this serves both directions: a const cell with a writer, or a mutable cell
// with a reader. A member added here is therefore written and read under the same name. The two
// runs are separate because WriteGrid puts the walls and the teleport between them.
void VisitOverlays(auto& cell, auto& visit) {
    visit("SizeX", cell.SizeX)("SizeY", cell.SizeY)("TntCount", cell.TntCount)("TntKind", cell.TntKind);
    visit("TntTarget", cell.TntTarget)("ShelfMugCount", cell.ShelfMugCount);
}

Data WriteCoords(Coords coords) { return DataWriter{}("X", coords.X)("Y", coords.Y); }

Coords ReadCoords(const Data& dto) {
    Coords coords;
    DataReader{dto}("X", coords.X)("Y", coords.Y).Finish();
    return coords;
}

Data WriteWalls(CardinalDirections sides) {
    return sides == CardinalDirections::None ? Data{} : Data(DataWriter{}("directions", sides));
}

CardinalDirections ReadWalls(const Data& dto) {
    auto sides = CardinalDirections::None;
    DataReader{dto}("directions", sides).Finish();
    return sides;
}

// The sides go out in the order of GetAllStraight, and ReadDestructibleWalls takes them back by
// index, so that order has to match the order of `Counts`.
Data WriteDestructibleWalls(const DestructibleWalls& walls) {
    if (walls == DestructibleWalls{}) return {};
    Data::List sides;
    for (const CardinalDirections side : GetAllStraight())
        sides.push_back(DataWriter{}("Directions", side)("Count", walls[side]));
    return DataWriter{}("DestructibleWall", sides);
}

// Null means no walls. `Directions` is not consulted: the first entry fills `Counts[0]` whatever
// side it names, and entries past the fourth are ignored.
DestructibleWalls ReadDestructibleWalls(const Data& dto) {
    DestructibleWalls walls;
    if (dto.IsNull()) return walls;
    const Data::List& sides = dto["DestructibleWall"].AsList();
    if (sides.size() < 4) throw LevelFormatError("Destructible walls need an entry for each of the four sides");
    for (std::size_t side = 0; side < 4; ++side) DataReader{sides[side]}("Count", walls.Counts[side]);
    return walls;
}

Data WriteTeleport(const std::optional<CellTeleport>& link) {
    if (!link) return {};
    return DataWriter{}("StartCoords", WriteCoords(link->StartCoords))("EndCoords", WriteCoords(link->EndCoords))(
        "ColorId", link->ColorId);
}

std::optional<CellTeleport> ReadTeleport(const Data& dto) {
    if (dto.IsNull()) return std::nullopt;
    DataReader read(dto);
    CellTeleport link{ReadCoords(read["StartCoords"]), ReadCoords(read["EndCoords"])};
    read("ColorId", link.ColorId).Finish();
    return link;
}

// `Id` is written in both forms, but reading as a level replaces it with a fresh number.
Data WriteTile(const Tile& tile, Form form) {
    const bool whole = form == Form::Snapshot;
    Data params;
    for (const auto& [param, value] : tile.Params())
        params.AsList().push_back(DataWriter{}("Param", param)("Value", value));
    DataWriter write;
    write("Id", tile.Id)("Asset", tile.Asset)("Kind", tile.Kind)("State",
                                                                 whole ? tile.State : tile.State & ModStates());
    write("TileParams", params)("Speciality", whole ? tile.Speciality : TileSpeciality::None);
    // The first two are placeholders: ReadTile derives both from the speciality. Their names, like
    // all the others, have to match those in ReadTile letter for letter.
    return write("AllowedDamangeSource", 0)("BoostersApplicability", 0)("hp", whole ? tile.Hp : 0);
}

std::optional<Tile> ReadTile(const Data& dto, Form form, int& nextTileId) {
    if (dto.IsNull()) return std::nullopt;
    DataReader read(dto);
    const Data::List& entries = read["TileParams"].AsList();
    // A level's tile must leave room for parameters added in play, but a snapshot may already hold
    // those and can use the full MaxTileParams. Above that the call is sure to throw, as its own
    // limit is lower still.
    if (form == Form::Level || entries.size() > MaxTileParams) CheckStoredParamCount(entries.size());
    TileParams params;
    for (const Data& entry : entries) {
        TileParam param;
        DataReader{entry}("Param", param.Param)("Value", param.Value).Finish();
        params.push_back(param);
    }

    Tile tile(0, TileAsset::Undefined, {}, TileKinds::None, params);
    // Starts out dead, so the tile counts as living only if the record's `hp` makes it so.
    tile.MarkAsDead();
    read("Id", tile.Id)("Asset", tile.Asset)("Kind", tile.Kind)("State", tile.State)("Speciality", tile.Speciality)(
        "hp", tile.Hp);
    read("AllowedDamangeSource", tile.AllowedDamageSource)("BoostersApplicability", tile.BoostersApplicability)
        .Finish();
    // Returns before the check for dead tiles below, because the level form writes `hp` as 0 for
    // every tile. The stored id, speciality and hit points are not passed on.
    if (form == Form::Level)
        return TileFactory::CreateStoredTile(nextTileId++, tile.Asset, tile.State, tile.Kind, params);

    // Replaces whatever was just read for these two, so the zeros that WriteTile stores never take
    // effect.
    tile.AllowedDamageSource = GetTileSpecialityAllowedDamageSource(tile.Speciality);
    tile.BoostersApplicability = GetAssetDefaultBoosterApplicability(tile.Speciality);
    // A dead tile leaves its cell empty, and so its id does not count towards the board's
    // TilesSpawnedCount in BuildGrid.
    return tile.IsDead() ? std::nullopt : std::optional(tile);
}

Data WriteGrid(const Grid& grid, Form form) {
    Data::List cells;
    for (const Cell& cell : grid.Cells()) {
        DataWriter write;
        write("X", cell.Coords.X)("Y", cell.Coords.Y)("TileDto", cell.Tile ? WriteTile(*cell.Tile, form) : Data{});
        VisitLayers(cell, write);
        write("Walls", WriteWalls(cell.Walls))("InvisibleWalls", WriteWalls(cell.InvisibleWalls));
        write("DestructibleWalls", WriteDestructibleWalls(cell.DestructibleWalls))("Teleport",
                                                                                   WriteTeleport(cell.Teleport));
        VisitOverlays(cell, write);
        cells.push_back(write);
    }
    // A level starts its count anew from its own tiles, so 0 is stored for it.
    return DataWriter{}("CellDtos", cells)("tilesSpawnedCount", form == Form::Snapshot ? grid.TilesSpawnedCount : 0);
}

Grid ReadGrid(const Data& dto, Form form) {
    DataReader readGrid(dto);
    std::vector<Cell> cells;
    int nextTileId = 0;
    for (const Data& record : readGrid["CellDtos"].AsList()) {
        // The reference holds only until the next emplace_back, which may move the cells; nothing
        // may keep it beyond this pass of the loop.
        Cell& cell = cells.emplace_back();
        DataReader read(record);
        read("X", cell.Coords.X)("Y", cell.Coords.Y);
        VisitLayers(cell, read);
        VisitOverlays(cell, read);
        // In the level form the tile ids follow the order of this list, and a null `TileDto` uses
        // up no number.
        cell.SetTileOffBoard(ReadTile(read["TileDto"], form, nextTileId));
        cell.Walls = ReadWalls(read["Walls"]);
        cell.InvisibleWalls = ReadWalls(read["InvisibleWalls"]);
        cell.DestructibleWalls = ReadDestructibleWalls(read["DestructibleWalls"]);
        cell.Teleport = ReadTeleport(read["Teleport"]);
        read.Finish();
    }
    int spawned = 0;
    readGrid("tilesSpawnedCount", spawned).Finish();
    Grid grid = BuildGrid(cells);
    // BuildGrid knows only the tiles still on the board. If their highest id is 41 it counts 42,
    // but a stored 60 tells of later tiles that are gone, and keeping 60 prevents their ids from
    // being given out again. A stored value below 42 changes nothing.
    if (form == Form::Snapshot) grid.TilesSpawnedCount = std::max(grid.TilesSpawnedCount, spawned);
    return grid;
}

}  // namespace

Data GridDto::ToDto(const Grid& grid) { return WriteGrid(grid, Form::Snapshot); }

Grid GridDto::FromDto(const Data& dto) { return ReadGrid(dto, Form::Snapshot); }

std::optional<Grid> GridDto::ToGrid(const Data& dto) {
    Grid grid = ReadGrid(dto, Form::Level);
    // The cells are looked at before the board is moved out, so the test never touches a
    // moved-from grid.
    return grid.Cells().empty() ? std::nullopt : std::optional(std::move(grid));
}

// The asset hash is not written, so a level read back by ToLevel has an empty one.
Data LevelDto::FromLevel(const LevelData& level) {
    if (!level.Grid) throw LevelFormatError("Grid not found in the Level");
    Data::List skins;
    for (const TileSkins skin : level.TileSkinsMap) skins.emplace_back(int(skin));
    DataWriter write;
    write("GridDto", WriteGrid(*level.Grid, Form::Level))(
        "Goals", Data(DataWriter{}("UsedKindsTypes", TileKindsToInt(level.UsedKinds))));
    return write("LitterSkin", level.LitterSkin)("TileSkinsMap", skins)("StickerSkin", level.StickerSkin);
}

LevelData LevelDto::ToLevel(const Data& dto) {
    DataReader read(dto);
    // Stays 0 when no colours are given, which TileKindsFromInt turns into an empty list.
    int usedKinds = 0;
    DataReader{read["Goals"]}("UsedKindsTypes", usedKinds);
    LevelData level{.Grid = GridDto::ToGrid(read["GridDto"]), .UsedKinds = TileKindsFromInt(usedKinds)};
    const Data::List& skins = read["TileSkinsMap"].AsList();
    // Clears the seven default skins only when the record has its own, which would otherwise be
    // added behind them.
    if (!skins.empty()) level.TileSkinsMap.clear();
    for (const Data& skin : skins) level.TileSkinsMap.push_back(DataReader::As<TileSkins>(skin));
    read("LitterSkin", level.LitterSkin)("StickerSkin", level.StickerSkin).Finish();
    return level;
}

// A dead tile counts as no tile, so a cell with one equals a cell without any.
bool IntegrationEqualityCompare(const Cell& cell, const Cell& other) {
    const auto compared = [](const Cell& c) {
        return std::tuple(c.Coords, c.State, c.BackgroundCount, c.IvyCount, c.IceBarStatus, c.MetalBarStatus,
                          c.ShelfMugCount, c.SizeX, c.SizeY, c.TntCount, c.TntKind, c.Tile && !c.Tile->IsDead());
    };
    if (compared(cell) != compared(other)) return false;
    // `other.Tile` can be dereferenced here because the tuples have just shown that both cells
    // hold a living tile or neither does.
    return !cell.Tile || cell.Tile->IsDead() || IntegrationEqualityCompare(*cell.Tile, *other.Tile);
}

bool IntegrationEqualityCompare(const Tile& tile, const Tile& other) {
    const auto compared = [](const Tile& t) { return std::tuple(t.Id, t.Asset, t.Kind, t.Speciality, t.Hp); };
    // A permutation compares how often each parameter occurs as well, so a repeated one has to be
    // repeated on both sides.
    return compared(tile) == compared(other) && std::ranges::is_permutation(tile.Params(), other.Params());
}

}  // namespace QFN::Match3
