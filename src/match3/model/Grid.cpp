/*
 * Stores a board's cells and answers questions about them by position, by tile and by area. Cells
 * stay in the slots where they were added: one table leads from a position to its slot, and a
 * separate list of slots gives the order of walking, so sorting moves no cell. Changes gather in a
 * mask that `TakeChangedCells` hands out by generation. Pieces and TNT overlays larger than a cell
 * are linked from the covered cells to their main cell, and these links are only as fresh as the
 * last `RefrehsAllCellsMultisizeCaches`.
 */
#include "match3/model/Grid.h"

#include <algorithm>
#include <stdexcept>

#include "match3/model/DirectionSteps.h"
#include "match3/model/M3Debug.h"
#include "match3/model/TileKindCounts.h"

namespace QFN::Match3 {
namespace {

/// The columns and rows that a tile covers from its main cell; negative towards west and south, 0 for a single cell.
Coords Footprint(const Tile& tile) {
    using enum TileParamEnum;
    // A size of 0 or less on either side makes the whole footprint zero, which callers read as a
    // single cell.
    const int width = std::clamp(tile.GetParam(SizeX), 0, MaxBoardSide);
    const int height = std::clamp(tile.GetParam(SizeY), 0, MaxBoardSide);
    if (width == 0 || height == 0) return {};
    // A 1 by 2 gondola at 270 gives (1, -2) and reaches south from its main cell; at 90 it gives
    // (-1, 2) and reaches north.
    const auto turned = [&](TileParamEnum orientation, int downwards) {
        const int angle = tile.GetParam(orientation);
        return angle == 0 || angle == downwards ? Coords{width, -height} : Coords{-width, height};
    };
    switch (tile.Speciality) {
        case TileSpeciality::Gondola: return turned(GondolaOrientation, 270);
        case TileSpeciality::TukTuk: return turned(TukTukOrientation, 270);
        case TileSpeciality::IceBar: return turned(IceBarOrientation, -90);
        case TileSpeciality::MetalBar: return turned(MetalBarOrientation, -90);
        case TileSpeciality::Shelf: return {width, -height};
        default: return {width, height};
    }
}

/// Answers whether the cell's flags changed.
bool FlagBar(Cell& main) {
    // Only `State` is compared, so setting the bar's status again on a bar that is already flagged
    // does not count as a change.
    const CellState before = main.State;
    if (main.HasSpeciality(TileSpeciality::IceBar)) {
        main.Add(CellState::IceBar);
        main.IceBarStatus = true;
    } else if (main.HasSpeciality(TileSpeciality::MetalBar)) {
        main.Add(CellState::MetalBar);
        main.MetalBarStatus = true;
    }
    return main.State != before;
}

/// Whether a cell is the main cell of a TNT overlay or holds a tile with parameters, as pieces and bars have. A count
/// of TNT counts too, as a level may give one to a cell without its overlay, and the refill gives that TNT its colour.
bool HasPiece(const Cell& cell) {
    return cell.Is(CellState::Tnt) || cell.TntCount >= 1 || (cell.Tile && !cell.Tile->Params().empty());
}

}  // namespace

// The size is capped from above only; a negative width or height is kept, which is why later uses
// clamp it to 0.
Grid::Grid(int width, int height, int tilesSpawnedCount)
    : Width(std::min(width, MaxDimensionX)),
      Height(std::min(height, MaxDimensionY)),
      TilesSpawnedCount(tilesSpawnedCount) {
    // Slot numbers start at 0, so an empty position needs a mark of its own.
    _slots.fill(Hole);
}

// Only the copy forgets; this board keeps its memory for the rest of the move.
Grid Grid::Clone() const {
    Grid clone = *this;
    clone.ForgetGonePieces();
    return clone;
}

void Grid::ForgetGonePieces() {
    // A main cell remembers the cells of a piece that is gone, for the reactions of the same move. A new move must not.
    // A board on which no cell has covered others since the last time (most boards, on which no piece ever stood) has
    // nothing to forget.
#ifndef NDEBUG
    if (!_mayRememberPieces && std::ranges::any_of(_cells, &Cell::HasReferencedCells)) {
        M3Debug::LogError("A cell covers others on a board that had no piece");
        // With the flag raised, the loop below still runs and clears what was missed.
        _mayRememberPieces = true;
    }
#endif
    if (!_mayRememberPieces) return;
    // Lowered first and raised again by each cover that survives, so the flag ends up exact.
    _mayRememberPieces = false;
    for (Cell& cell : _cells) {
        if (cell.HasReferencedCells() && (!cell.Tile || Footprint(*cell.Tile) == Coords::Zero)) {
            cell._coverX = cell._coverY = 0;
        }
        _mayRememberPieces = _mayRememberPieces || cell.HasReferencedCells();
    }
}

// Tiles that cannot be shuffled keep their kind. The work happens on a clone, so this board's
// order and notes stay as they are.
Grid Grid::CloneIntoUndefinedShuffleable() const {
    Grid clone = Clone();
    for (Cell& cell : clone._cells) {
        if (cell.IsShuffable()) clone.MutableTile(cell).Kind = TileKinds::Undefined;
    }
    clone.RefrehsAllCellsMultisizeCaches();
    return clone;
}

// Both checks come before the first change, so a throw leaves the board as it was.
Cell& Grid::AddCell(const Cell& cell) {
    if (!FitsBoard(cell.Coords)) {
        throw std::out_of_range("[Grid] Cell " + cell.Coords.ToString() + " lies outside the 11 by 11 board");
    }
    if (Contains(cell.Coords)) throw std::invalid_argument("[Grid] Cell " + cell.Coords.ToString() + " is repeated");
    const Cell added = cell;
    // With room for the full board, the emplace at the end moves no cell and earlier references
    // stay good. A copied board may have less room, so this is asked each time.
    _cells.reserve(MaxBoardCells);
    // The present size is the index that the new cell will get, so it must be read before the
    // emplace.
    _slots[std::size_t(BoardIndex(added.Coords))] = std::uint8_t(_cells.size());
    _order.push_back(std::uint8_t(_cells.size()));
    // The new slot goes to the end of the order, whatever its position, so neither the sorted
    // order nor the known row starts hold any longer.
    _isInBoardOrder = false;
    _rowOrder.reset();
    // A cell copied from another board may bring links or a remembered cover. These flags must
    // know of them, or the refresh and `ForgetGonePieces` would return early.
    _hasLinks = _hasLinks || added._isCovered;
    _mayRememberPieces = _mayRememberPieces || added.HasReferencedCells();
    _piecesMayHaveCome = true;
    _changed.Add(added.Coords);
    NoteHeld(added);
    return _cells.emplace_back(added);
}

// Rebuilds the board without the cell, as the slots after it move up by one. References to cells
// taken before the call no longer point at the same cells.
void Grid::RemoveCell(Coords coords) {
    if (!Contains(coords)) return;
    // `AddCell` refills the very arrays that are cleared here, so the cells are read from a copy.
    const Grid before = *this;
    _cells.clear();
    _order.clear();
    _rowOrder.reset();
    _slots.fill(Hole);
    _withTiles = {};
    for (const Cell& cell : before.Cells()) {
        if (cell.Coords != coords) AddCell(cell);
    }
    // `AddCell` has noted the cells that stay; the position that was emptied needs its own note.
    _changed.Add(coords);
}

// Gives the cells changed since `mark` was last taken and moves the mark up to now. Several marks
// can follow one board, as a taken mask is kept for the others. No value means that the changes
// are not known, because the mark belongs to another board or is too old; the caller must then
// treat every cell as changed.
std::optional<BoardMask> Grid::TakeChangedCells(ChangeMark& mark) {
#ifndef NDEBUG
    // The checks compare against `_changed`, so they must run before it is emptied below.
    CheckFlagNotes();
    CheckCellsWithTiles();
#endif
    std::optional<BoardMask> changed;
    // `_earlier` is a ring, so masks further back than `KeptGenerations` have been overwritten. A
    // mark at generation 5 on a board at 7 collects the masks of 5 and 6 and the current one.
    if (mark.Board == GridUniqueId.Value() && _generation - mark.Generation <= KeptGenerations) {
        changed = _changed;
        for (std::uint32_t generation = mark.Generation; generation != _generation; ++generation) {
            *changed |= _earlier[generation % KeptGenerations];
        }
    }
    // A call without changes opens no generation, so frequent calls do not push older masks out of
    // the ring.
    if (!_changed.IsEmpty()) {
        _earlier[_generation % KeptGenerations] = _changed;
        _changed = {};
        ++_generation;
    }
    mark = {GridUniqueId.Value(), _generation};
    return changed;
}

#ifndef NDEBUG
// Compares each cell's flags with those of the last check; a difference is expected only where
// `_changed` has the position. It logs and does not add the missing note.
void Grid::CheckFlagNotes() {
    bool unnoted = false;
    for (const Cell& cell : _cells) {
        const int index = BoardIndex(cell.Coords);
        CellState& seen = _statesSeen[std::size_t(index)];
        unnoted = unnoted || (cell.State != seen && !_changed.HasIndex(index));
        // Taken over even after a miss, so one miss is reported once.
        seen = cell.State;
    }
    if (unnoted) M3Debug::LogError("A cell's flags changed without a note");
}

// Counts the cells with tiles afresh and, after logging a difference, takes over the true mask.
void Grid::CheckCellsWithTiles() {
    BoardMask withTiles;
    for (const Cell& cell : _cells) {
        if (cell.Tile) withTiles.AddOnBoard(cell.Coords);
    }
    if (withTiles == _withTiles) return;
    M3Debug::LogError("A cell's tile came or went past the board's setters");
    _withTiles = withTiles;
}
#endif

void Grid::SortCells() {
    if (_isInBoardOrder) return;
    // Board order is row by row, each row from the west.
    PlaceRows({});
    _isInBoardOrder = true;
}

// The size is compared at each call and the mask rebuilt only when it differs. A width of 5 gives
// the column bits 31. A position in the mask need not have a cell.
const BoardMask& Grid::CellsWithinSize() {
    if (_withinSize.Width != Width || _withinSize.Height != Height) {
        const int rows = std::clamp(Height, 0, MaxBoardSide);
        _withinSize = {BoardMask::Rows(rows, (1u << std::clamp(Width, 0, MaxBoardSide)) - 1), Width, Height};
    }
    return _withinSize.Cells;
}

// Rewrites the order of walking row by row from the south. Bit x of `firsts[y]` puts column x
// ahead of the rest of its row: in a full row of 5 with bits 2 and 4 set, the columns come as 2,
// 4, 0, 1, 3.
void Grid::PlaceRows(const std::array<std::uint16_t, MaxBoardSide>& firsts) {
    const int width = std::clamp(Width, 0, MaxBoardSide);
    const int height = std::clamp(Height, 0, MaxBoardSide);
    // The cells of row `y` within `columns`, first those of `lead`, each part from the west; answers how many.
    const auto placeRow = [&](std::uint8_t* placed, int y, unsigned lead, unsigned columns) {
        const std::uint8_t* row = &_slots[std::size_t(y) * MaxBoardSide];
        std::uint8_t* next = placed;
        for (const unsigned part : {lead & columns, ~lead & columns}) {
            // Takes the lowest set bit and clears it, which goes from west to east.
            for (unsigned bits = part; bits != 0; bits &= bits - 1) {
                const std::uint8_t slot = row[std::countr_zero(bits)];
                if (slot != Hole) *next++ = slot;
            }
        }
        return std::size_t(next - placed);
    };
    const unsigned inRow = (1u << width) - 1;
    // `AddCell` and `RemoveCell` drop `_rowOrder`, so while it is there each row has the same
    // cells and the same start. Only rows with a different lead are written again, in place.
    if (_rowOrder && _rowOrder->Width == width && _rowOrder->Height == height) {
        for (int y = 0; y < height; ++y) {
            const std::size_t row = std::size_t(y);
            if (_rowOrder->Firsts[row] != firsts[row]) placeRow(&_order[_rowOrder->Starts[row]], y, firsts[row], inRow);
        }
        _rowOrder->Firsts = firsts;
        return;
    }
    // Built aside, as the number placed must be compared with `_order` before anything is
    // overwritten.
    std::array<std::uint8_t, MaxBoardCells> order;
    RowOrder rows{.Firsts = firsts, .Width = width, .Height = height};
    std::size_t placed = 0;
    for (int y = 0; y < height; ++y) {
        rows.Starts[std::size_t(y)] = std::uint8_t(placed);
        placed += placeRow(&order[placed], y, firsts[std::size_t(y)], inRow);
    }
    // Fewer placed than there are cells means that some lie beyond the width or height. The row
    // starts then stay unknown, and the next call does the full work again.
    if (placed == _order.size()) {
        _rowOrder = rows;
    } else {
        // Cells outside the board's size: every position in turn.
        _rowOrder.reset();
        placed = 0;
        for (int y = 0; y < MaxBoardSide; ++y) {
            placed += placeRow(&order[placed], y, firsts[std::size_t(y)], (1u << MaxBoardSide) - 1);
        }
    }
    std::copy_n(order.begin(), placed, _order.begin());
}

// Negative counts run west or south from `corner`, which is itself the first position: from (4,4),
// -2 columns and 1 row give (4,4) and (3,4). Positions without a cell are left out, and a count of
// 0 gives nothing.
Grid::Slots Grid::Area(Coords corner, int columns, int rows) const {
    Slots slots;
    for (int column = 0; column < std::abs(columns); ++column) {
        for (int row = 0; row < std::abs(rows); ++row) {
            const Coords coords = corner + Coords{columns < 0 ? -column : column, rows < 0 ? -row : row};
            if (GetCell(coords)) slots.push_back(SlotAt(coords));
        }
    }
    return slots;
}

// An even side grows to the next odd one: 3 gives 3 by 3, while 4 has a reach of 2 and gives 5 by
// 5. Sides 0 and 1 give the centre alone.
Grid::Slots Grid::Square(Coords centre, int side) const {
    const int reach = side / 2;
    return reach < 0 ? Slots{} : Area(centre - Coords{reach, reach}, 2 * reach + 1, 2 * reach + 1);
}

// East, south, west, north; walls are not looked at.
Grid::Slots Grid::Neighbours(Coords coords) const {
    Slots slots;
    for (const Coords step : {Coords{1, 0}, Coords{0, -1}, Coords{-1, 0}, Coords{0, 1}}) {
        if (GetCell(coords + step)) slots.push_back(SlotAt(coords + step));
    }
    return slots;
}

// Shuffles a copy of the order, so the result depends on the present order as well as on `random`.
Grid::Slots Grid::Shuffled(RandomSystem& random) const {
    Slots slots = _order;
    random.DeterministicShuffle(slots);
    return slots;
}

const Cell* Grid::FindCellByTileId(int tileId) const {
    for (const Cell& cell : Cells()) {
        if (cell.Tile && cell.Tile->Id == tileId) return &cell;
    }
    return nullptr;
}

Coords Grid::GetTileCoords(const Tile& tile) const {
    const Cell* cell = FindCellByTileId(tile.Id);
    return cell ? cell->Coords : Coords::OutOfGrid;
}

InlineVector<const Tile*, 4> Grid::GetAdjacentTiles(Coords coords) const {
    InlineVector<const Tile*, 4> tiles;
    for (const Cell& cell : GetAdjacentCells(coords)) {
        if (cell.Tile) tiles.push_back(&*cell.Tile);
    }
    return tiles;
}

// The centre's own tile is included, and the tiles come row by row from the south-west.
InlineVector<const Tile*, 9> Grid::GetTilesAround(Coords coords) const {
    InlineVector<const Tile*, 9> tiles;
    for (int y = -1; y <= 1; ++y) {
        for (int x = -1; x <= 1; ++x) {
            if (const Tile* tile = GetTile(coords + Coords{x, y})) tiles.push_back(tile);
        }
    }
    return tiles;
}

// A despawner is enough, even with no drop item on the board.
bool Grid::HasDropItems() const {
    return Cells().Any(
        [](const Cell& cell) { return cell.Is(CellState::Despawner) || cell.HasSpeciality(TileSpeciality::DropItem); });
}

bool Grid::HasAnyUndefinedTile() const {
    return IsAnyTile([](const Tile& tile) { return tile.Kind == TileKinds::Undefined; });
}

// Not the opposite of `HasAnyUndefinedTile`: a mixed board answers true to both, a board without
// tiles false to both.
bool Grid::HasAnyDefinedTile() const {
    return IsAnyTile([](const Tile& tile) { return tile.Kind != TileKinds::Undefined; });
}

// Both tests must be true only for cells that hold a tile, as the tile is read without a further
// check.
TileKinds Grid::GetTileKindWithMaxCount(bool checkIfColorBombTargetable) const {
    TileKindCounts counts;
    for (const Cell& cell : Cells()) {
        if (checkIfColorBombTargetable ? cell.IsColorBombTargetable() : IsSimple(cell.Tile))
            counts.Add(cell.Tile->Kind);
    }
    return counts.MostFrequent().Kind;
}

// The midpoint of the first and last cell in the present order, so it needs the board order. A
// sorted full board from (0,0) to (8,8) gives (4,4).
Vec2 Grid::GetCenterVec2() const {
    if (_order.empty()) throw std::out_of_range("[Grid] A board without cells has no centre");
    return (_cells[_order.front()].Coords + _cells[_order.back()].Coords).ToVector2() / 2.0f;
}

// Both corners are included; the first match serves as both, and no match gives no value.
std::optional<Grid::Bounds> Grid::GetBoundingRect(TileKinds kind) const {
    std::optional<Bounds> bounds;
    for (const Cell& cell : _cells) {
        if (!cell.IsTileKind(kind)) continue;
        const auto [x, y] = cell.Coords;
        const auto [min, max] = bounds.value_or(Bounds{cell.Coords, cell.Coords});
        bounds = Bounds{{std::min(min.X, x), std::min(min.Y, y)}, {std::max(max.X, x), std::max(max.Y, y)}};
    }
    return bounds;
}

bool Grid::IsKindAt(Coords coords, TileKinds kind) const {
    const Tile* tile = GetTile(coords);
    return tile && tile->Kind == kind;
}

bool Grid::HasStateAt(Coords coords, TileState anyOf) const {
    const Tile* tile = GetTile(coords);
    return tile && tile->IsAnyOf(anyOf);
}

bool Grid::HasSpecAt(Coords coords, TileSpeciality speciality) const {
    const Tile* tile = GetTile(coords);
    return tile && tile->Speciality == speciality;
}

// No value when either tile is absent or the kinds differ. Two undefined tiles count as the same
// kind.
std::optional<TileKinds> Grid::IsSameKind(Coords first, Coords second) const {
    const Tile* tile = GetTile(first);
    return tile && IsKindAt(second, tile->Kind) ? std::optional(tile->Kind) : std::nullopt;
}

// A wall is recorded on both of its sides: a change to the east of (2,3) is also made to the west
// of (3,3). With `needsNeighbour`, a missing neighbour leaves the cell unchanged as well.
bool Grid::ChangeWall(Coords coords, CardinalDirections direction, void (Cell::*change)(CardinalDirections),
                      bool needsNeighbour) {
    CheckForSingleCardinalDirection(direction);
    Cell* cell = GetCell(coords);
    Cell* neighbour = GetCell(GoSingleCardinalDirection(coords, direction));
    if (!cell || (needsNeighbour && !neighbour)) return false;
    Note(*cell);
    (cell->*change)(direction);
    if (neighbour) {
        Note(*neighbour);
        (neighbour->*change)(Reversed(direction));
    }
    return true;
}

bool Grid::AddWallBetween(Coords coords, CardinalDirections direction) {
    return ChangeWall(coords, direction, &Cell::AddWall, true);
}

// Unlike a visible wall, this one may stand at the board's edge, where only the one cell records
// it.
bool Grid::AddInvisibleWallBetween(Coords coords, CardinalDirections direction) {
    return ChangeWall(coords, direction, &Cell::AddInvisibleWall, false);
}

bool Grid::RemoveWallBetween(Coords coords, CardinalDirections direction) {
    return ChangeWall(coords, direction, &Cell::RemoveWall, true);
}

bool Grid::RemoveInvisibleWallBetween(Coords coords, CardinalDirections direction) {
    return ChangeWall(coords, direction, &Cell::RemoveInvisibleWall, false);
}

// Follows a way down from `source`, in its own column or to the one beside it. In the same column,
// a wall or a hive below blocks. Towards the next column, it is blocked when walls part the
// columns in every row above the target's, or when a row has a wall both to that side and below.
// Columns further apart answer false.
bool Grid::IsRouteBlocked(Coords source, Coords target) const {
    if (std::abs(source.X - target.X) > 1) return false;
    const bool sameColumn = source.X == target.X;
    bool walledAllTheWay = !sameColumn;
    // A target level with or above the source skips the loop: its own column is then open and a
    // neighbouring one blocked.
    for (int y = source.Y; y > target.Y; --y) {
        const Coords here{source.X, y};
        const Coords below{source.X, y - 1};
        if (sameColumn) {
            if (HasWallBetween(here, below) || HasStateAt(below, TileState::HiveMod)) return true;
        } else if (!HasWallBetween(here, {target.X, y})) {
            walledAllTheWay = false;
        } else if (HasWallBetween(here, below)) {
            return true;
        }
    }
    return walledAllTheWay;
}

// Both ends are looked up before either is changed. Each assignment replaces all the teleport data
// that the cell had, its `ColorId` included.
bool Grid::CreateTeleportFromTo(Coords start, Coords end) {
    Cell* entry = GetCell(start);
    Cell* exit = GetCell(end);
    if (!entry || !exit) return false;
    AddState(*entry, CellState::TeleportStart);
    entry->Teleport = CellTeleport{.EndCoords = end};
    AddState(*exit, CellState::TeleportEnd);
    exit->Teleport = CellTeleport{.StartCoords = start};
    return true;
}

// Numbers the entries from 0 in the order of walking and gives each exit the number of its entry,
// so the ids depend on the present order.
void Grid::RecalculateTeleportIds() {
    int nextId = 0;
    for (Cell& entry : Cells()) {
        if (!entry.Is(CellState::TeleportStart) || !entry.Teleport) continue;
        entry.Teleport->ColorId = nextId++;
        if (Cell* exit = GetCell(entry.Teleport->EndCoords); exit && exit->Teleport) {
            exit->Teleport->ColorId = entry.Teleport->ColorId;
        }
    }
}

// `covered` includes the main cell itself. A cell under both an overlay and a piece collects both
// main cells, which `FindMainCell` tells apart.
void Grid::Link(const Cell& main, const Slots& covered) {
    const bool isOverlay = main.Is(CellState::Tnt);
    for (Cell& cell : View(covered)) {
        cell._mainCells.Add(main.Coords);
        cell._isCovered = _hasLinks = true;
        (isOverlay ? cell._isReferencedMultiSizeCellOverlayType : cell._isCoveredByTile) = true;
    }
}

bool Grid::MayHaveGainedPieces() const {
    // A board that had no piece, overlay or bar at the last refresh gains one only through a setter that puts a tile
    // with parameters or the TNT flag on a cell, with a cell that is added (a cell takes a TNT overlay or count only
    // before it is on a board), or through a tile of its own that takes its first parameter in place, which every tile
    // counts. A board that is copied or assigned takes these with the cells that they describe.
    const bool may = _hasLinks || _hasPieces || _piecesMayHaveCome || _tilesGivenParamsSeen != Tile::TilesGivenParams();
#ifndef NDEBUG
    if (!may && std::ranges::any_of(_cells, HasPiece)) {
        M3Debug::LogError("A piece or an overlay came onto the board unseen");
        // Answering true makes the refresh do its full walk in spite of the missed note.
        return true;
    }
#endif
    return may;
}

void Grid::RefrehsAllCellsMultisizeCaches() {
    // With nothing to link before and nothing come since, the walk below would change nothing.
    if (!MayHaveGainedPieces()) return;
    _piecesMayHaveCome = false;
    _tilesGivenParamsSeen = Tile::TilesGivenParams();
    BoardMask coveredBefore;
    // Lowered here and raised again by `Link`, so a board whose last piece has gone ends without
    // links.
    if (std::exchange(_hasLinks, false)) {
        for (Cell& cell : _cells) {
            if (cell._isCovered) coveredBefore.AddOnBoard(cell.Coords);
            cell._mainCells = {};
            cell._isCovered = cell._isReferencedMultiSizeCellOverlayType = cell._isCoveredByTile = false;
        }
    }
    BoardMask coveredNow;
    const auto link = [&](const Cell& main, const Slots& covered) {
        Link(main, covered);
        for (const std::uint8_t slot : covered) coveredNow.AddOnBoard(_cells[slot].Coords);
    };
    _hasPieces = false;
    for (Cell& main : _cells) {
        // A piece found now keeps the next call from returning early, so the links can follow when
        // it changes or goes.
        _hasPieces = _hasPieces || HasPiece(main);
        if (main.Is(CellState::Tnt)) {
            // An overlay reaches east and north from its main cell, and a size below 1 still
            // covers that cell.
            link(main,
                 Area(main.Coords, std::clamp(main.SizeX, 1, MaxBoardSide), std::clamp(main.SizeY, 1, MaxBoardSide)));
        }
        if (!main.Tile || main.Tile->Params().empty()) continue;
        if (FlagBar(main)) Note(main);
        if (const Coords footprint = Footprint(*main.Tile); footprint != Coords::Zero) {
            // The cover stays on the main cell after the piece has gone, until `ForgetGonePieces`
            // clears it.
            main._coverX = std::int8_t(footprint.X);
            main._coverY = std::int8_t(footprint.Y);
            _mayRememberPieces = true;
            link(main, Covered(main));
        }
    }
    // A piece that moves from columns 2 and 3 to columns 3 and 4 notes 2 and 4 here, but not 3,
    // which stays covered.
    if (coveredNow != coveredBefore) {
        // The cells that a piece or an overlay began or ceased to cover.
        for (const Coords coords : coveredNow) {
            if (!coveredBefore.Contains(coords)) _changed.AddOnBoard(coords);
        }
        for (const Coords coords : coveredBefore) {
            if (!coveredNow.Contains(coords)) _changed.AddOnBoard(coords);
        }
    }
}

// Finds the main cell of the overlay or of the piece over `cell`, and answers `cell` itself when
// there is none. Under an overlay, the main cells are told apart by `TntCount`: with one at 3 and
// one at 0, `isCellOverlay` picks the first and its absence the second.
const Cell& Grid::FindMainCell(const Cell& cell, bool isCellOverlay) const {
    const bool underOverlay = cell._isReferencedMultiSizeCellOverlayType;
    if (isCellOverlay && !underOverlay) return cell;
    for (const Coords coords : cell._mainCells) {
        const Cell* main = GetCell(coords);
        if (main && (!underOverlay || (main->TntCount > 0) == isCellOverlay)) return *main;
    }
    return cell;
}

// The top row comes first, as Y grows northwards. `entry` gets null for a position without a cell.
std::string Grid::Draw(const std::function<std::string(const Cell*)>& entry) const {
    std::string text;
    for (int y = Height - 1; y >= 0; --y) {
        for (int x = 0; x < Width; ++x) text += entry(GetCell({x, y}));
        text += '\n';
    }
    return text;
}

std::string Grid::ToString() const {
    return Draw([](const Cell* cell) { return cell && cell->Tile ? cell->Tile->ToString() : "[No]"; });
}

// Also tells how many positions were passed over: from row 5 to a free row 2 it is 2, for rows 4
// and 3. With no free position the answer is row -1 and 0.
ExtrudedStep CardinalDirectionsHelper::GoSouthDirectionExtruded(Coords coords, const Grid& grid) {
    for (int y = coords.Y - 1; y >= 0; --y) {
        if (FreeCoordsToMove(grid, {coords.X, y})) return {{coords.X, y}, coords.Y - 1 - y};
    }
    return {{coords.X, -1}, 0};
}

// With no free position the answer is the row just above the board, so callers must expect a
// target without a cell.
Coords CardinalDirectionsHelper::GoNorthDirectionExtruded(Coords coords, const Grid& grid) {
    Coords target{coords.X, coords.Y + 1};
    while (target.Y < grid.Height && !FreeCoordsToMove(grid, target)) ++target.Y;
    return target;
}

// One diagonal step, then straight down past positions that are not free. The result may lie
// outside the board.
Coords CardinalDirectionsHelper::GoDiagDirectionExtruded(Coords coords, const Grid& grid, CardinalDirections diagonal) {
    Coords target = StepFrom(coords, diagonal);
    while (!grid.IsOutsideGridBounds(target.X, target.Y) && !FreeCoordsToMove(grid, target)) --target.Y;
    return target;
}

void CoordsHelper::AddElement(BoardMask& set, const Grid& grid, Coords coords, CardinalDirections direction,
                              int distance) {
    const Coords target = GoSingleCardinalDirection(coords, direction, distance);
    // Positions without a cell are dropped silently, so the set receives only places on the board.
    if (grid.Contains(target)) set.Add(target);
}

}  // namespace QFN::Match3
