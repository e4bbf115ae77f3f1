/*
 * Builds a playable board from loose cells and refuses those that the rules could not handle.
 * BuildGrid first checks and adds each cell by itself, then checks teleports against the full
 * board, and finally sorts the cells and refreshes their multi-cell links. The other functions
 * help readers beforehand: they bring flags and counters into step, limit a tile's parameters and
 * pack colours into bits.
 */
#include "match3/model/LevelData.h"

namespace QFN::Match3 {
namespace {

void Require(bool holds, const Cell& cell, std::string_view fault) {
    if (!holds) throw LevelFormatError(fmt::format("Cell {} {}", cell.Coords.ToString(), fault));
}

// Kinds arrive as plain numbers cast to the enumeration, so values that name no enumerator are
// possible and have to be caught here.
bool IsStorable(TileKinds kind) {
    return kind == TileKinds::Undefined || (kind >= TileKinds::None && kind <= TileKinds::White);
}

void CheckContents(const Cell& cell) {
    Require(IsStorable(cell.TntKind), cell, "has TNT of an unknown colour");
    if (!cell.Tile) return;
    Require(IsStorable(cell.Tile->Kind), cell, "has a tile of an unknown colour");
    Require(std::ranges::count(EnumValues<TileSpeciality>(), cell.Tile->Speciality) > 0, cell,
            "has a tile of an unknown speciality");
    // The largest id let through is 1073741822, so the `Id + 1` in BuildGrid cannot overflow and
    // about half the range of int is left for tiles spawned later.
    Require(cell.Tile->Id >= 0 && cell.Tile->Id < INT32_MAX / 2, cell, "has a tile whose id is out of range");
    for (const TileParamEnum side : {TileParamEnum::SizeX, TileParamEnum::SizeY}) {
        // The cast turns a negative size into a huge one, -1 into 4294967295, so one comparison
        // covers both ends of the range. Zero passes.
        Require(unsigned(cell.Tile->GetParam(side)) <= MaxBoardSide, cell, "has a tile larger than the board");
    }
}

void CheckTeleport(const Grid& grid, const Cell& cell) {
    const CellTeleport link = cell.Teleport.value_or(CellTeleport{});
    // Contains goes first so that GetCell is asked only for a cell that exists.
    const auto leadsTo = [&grid](Coords coords, CellState end) {
        return grid.Contains(coords) && grid.GetCell(coords)->Is(end);
    };
    Require(!cell.Is(CellState::TeleportStart) || leadsTo(link.EndCoords, CellState::TeleportEnd), cell,
            "is a teleport without an exit");
    Require(!cell.Is(CellState::TeleportEnd) || leadsTo(link.StartCoords, CellState::TeleportStart), cell,
            "is a teleport without an entry");
}

// Sets whichever of the two is missing and never clears either.
void KeepInStep(Cell& cell, bool& status, CellState flag) {
    status = status || cell.Is(flag);
    if (status) cell.Add(flag);
}

}  // namespace

// A colour listed twice still sets its one bit: a sum would carry it into the next colour's.
int TileKindsToInt(std::span<const TileKinds> kinds) {
    int bits = 0;
    for (const TileKinds kind : kinds) {
        // Kinds that are no colour are skipped. Colours 1 and 3 give 1 | 4 = 5.
        if (IsColored(kind)) bits |= 1 << (int(kind) - 1);
    }
    return bits;
}

std::vector<TileKinds> TileKindsFromInt(int bits) {
    std::vector<TileKinds> kinds;
    for (int kind = int(TileKinds::Green); kind <= int(TileKinds::White); ++kind) {
        if (bits >> (kind - 1) & 1) kinds.push_back(TileKinds(kind));
    }
    // A bit beyond the seven colours names no kind that a board could hold.
    if (TileKindsToInt(kinds) != bits)
        throw LevelFormatError(fmt::format("UsedKindsTypes {} names an unknown colour", bits));
    return kinds;
}

Grid BuildGrid(std::span<const Cell> cells) {
    Grid grid;
    for (const Cell& cell : cells) {
        Require(FitsBoard(cell.Coords), cell, "lies outside the 11 by 11 board");
        // Has to precede AddCell, after which every cell would seem repeated.
        Require(!grid.Contains(cell.Coords), cell, "is repeated");
        CheckContents(cell);
        grid.AddCell(cell);
        grid.Width = std::max(grid.Width, cell.Coords.X + 1);
        grid.Height = std::max(grid.Height, cell.Coords.Y + 1);
        // Keeps the count above every id in use: with a highest id of 41 it becomes 42.
        if (cell.Tile) grid.TilesSpawnedCount = std::max(grid.TilesSpawnedCount, cell.Tile->Id + 1);
    }
    // A second pass, because a teleport's other end may come later in the list than the teleport
    // itself.
    for (const Cell& cell : cells) CheckTeleport(grid, cell);
    grid.SortCells();
    grid.RefrehsAllCellsMultisizeCaches();
    return grid;
}

void CompleteCellLayers(Cell& cell) {
    if (cell.IvyCount >= 1) cell.Add(CellState::Ivy);
    // A flag without a count stands for a single layer. The line above has already handled counts
    // from 1 up.
    if (cell.IvyCount == 0 && cell.Is(CellState::Ivy)) cell.IvyCount = 1;
    // A background flag that is already there wins over the count; the count only fills in a
    // missing one, so 2 adds BackDouble.
    if (!cell.IsBackState() && !cell.IsPetal()) {
        if (cell.BackgroundCount == 1) cell.Add(CellState::BackOne);
        if (cell.BackgroundCount == 2) cell.Add(CellState::BackDouble);
    }
    KeepInStep(cell, cell.IceBarStatus, CellState::IceBar);
    KeepInStep(cell, cell.MetalBarStatus, CellState::MetalBar);
    if (cell.HasDestructibleWall()) cell.Add(CellState::DestructibleWall);
}

void CheckStoredParamCount(std::size_t count) {
    // Four places stay free for parameters added during play.
    constexpr std::size_t limit = MaxTileParams - 4;
    if (count > limit) throw LevelFormatError(fmt::format("A tile has {} parameters; at most {} fit", count, limit));
}

}  // namespace QFN::Match3
