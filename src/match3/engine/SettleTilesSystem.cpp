#include "match3/engine/SettleTilesSystem.h"

#include "match3/engine/RoutingCellSystem.h"
#include "match3/engine/SearchMatchesSystem.h"
#include "match3/engine/SimulationContext.h"
#include "match3/model/DirectionSteps.h"
#include "match3/model/M3Debug.h"
#include "match3/model/ThreadsSpare.h"

namespace QFN::Match3 {

using namespace Actions;

namespace {

bool HoldsLooseTile(const Cell& cell) { return cell.Tile && cell.Tile->IsNoneOf(TileState::ZeroGravity); }

/// What `FallReading::Row::Plain` says of a cell.
bool IsPlain(const Cell& cell) {
    using enum CellState;
    return !cell.HasMultiSizeCellReference() &&
           cell.IsNoneOf(Wall | InvisibleWall | DestructibleWall | Water | FlagEnd | NotAcceptingTiles);
}

/// Sets bit X + 1 of `columnsWithRoom` where the cell, in column X, can take a tile.
void NoteRoom(const Cell& cell, unsigned& columnsWithRoom) {
    if (cell.CanAcceptTile()) columnsWithRoom |= 2u << cell.Coords.X;
}

/// Off the board, or a cell of its own that a fall stops at and that holds a tile: no tile goes there.
bool IsPlainlyTaken(const Grid& board, Coords coords) {
    if (board.IsOutsideGridBounds(coords.X, coords.Y)) return true;
    const Cell* cell = board.GetCell(coords);
    return cell && cell->Tile && !cell->HasMultiSizeCellReference() &&
           cell->IsNoneOf(CellState::Water | CellState::FlagEnd);
}

/// The cell at `coords` when a fall plainly stops there, as `FreeCoordsToMove` answers for a cell of its own without
/// water or a flag's end: the first step of the walks past holes and open water, which most falls need no further.
Cell* PlainStop(Grid& board, Coords coords) {
    Cell* cell = board.GetCell(coords);
    return cell && !cell->HasMultiSizeCellReference() && cell->IsNoneOf(CellState::Water | CellState::FlagEnd)
               ? cell
               : nullptr;
}

/// `GoNorthDirectionExtruded`, without its walk where the cell above plainly stops a fall.
Coords AboveFall(Grid& board, Coords coords) {
    const Coords above = coords + Coords{0, 1};
    return PlainStop(board, above) ? above : GoNorthDirectionExtruded(coords, board);
}

}  // namespace

namespace {

/// The memory of the fall's lists, which a simulation leaves for the thread's next: a thread plays its moves, and its
/// games, one after another, so the lists grow once a thread, where an attempt's own grew in each game.
struct FallRoom {
    std::vector<Coords> SettledTiles;
    std::vector<int> FreezeLocks;
};

}  // namespace

SettleTilesSystem::SettleTilesSystem(SimulationContext& context) : _context(context), _reading(context.Attempt.Fall) {
    if (FallRoom* kept = ThreadsSpare<FallRoom>::Get()) {
        _settledTiles = std::move(kept->SettledTiles);
        _freezeLocks = std::move(kept->FreezeLocks);
    }
    _settledTiles.clear();
    // A turn lands at most a tile a cell, so the list never grows past its first room.
    _settledTiles.reserve(MaxBoardCells);
    _freezeLocks.clear();
    // A power-up holds the fall with a lock for each of its freezing hits, some of them with more than eight at once.
    _freezeLocks.reserve(32);
}

SettleTilesSystem::~SettleTilesSystem() {
    if (FallRoom* kept = ThreadsSpare<FallRoom>::Get()) {
        _settledTiles.clear();
        kept->SettledTiles = std::move(_settledTiles);
        _freezeLocks.clear();
        kept->FreezeLocks = std::move(_freezeLocks);
    }
}

template <class Step>
void SettleTilesSystem::Move(Cell& from, Cell& to) {
    Tile& tile = _context.Board.MoveTile(from, to);
    _context.AddAction(Step{from.Coords, to.Coords, tile.Id});
    _context.Handler.HandleMovementAction(tile, from.Coords, std::is_same_v<Step, ActionTeleport> ? 1 : 0);
    ReadLeft(from);
    ReadReached(to, tile);
}

template <class Step>
bool SettleTilesSystem::CheckAndMove(Cell& from, Cell* to) {
    if (!to || !to->CanAcceptTile()) return false;
    Move<Step>(from, *to);
    return true;
}

void SettleTilesSystem::Reread(const Cell& cell) {
    const Coords coords = cell.Coords;
    const auto keep = std::uint16_t(~(1u << coords.X));
    _reading.Rows[std::size_t(coords.Y)].Keep(keep);
    _reading.PowerUps[std::size_t(coords.Y)] &= keep;
    Add(_reading, coords, cell);
}

void SettleTilesSystem::ReadLeft(const Cell& cell) {
    const Coords coords = cell.Coords;
    Row& row = _reading.Rows[std::size_t(coords.Y)];
    const auto bit = std::uint16_t(1u << coords.X);
    const auto keep = std::uint16_t(~bit);
    // What `Add` reads of a cell without a tile. The cell's own flags stay as they were, and with them whether a turn
    // walks every cell, which the reading set when it last read the cell.
    row.Loose &= keep;
    row.Landing &= keep;
    row.Leaving &= keep;
    row.DropItems &= keep;
    if (!cell.HasMultiSizeCellReference()) row.Empty |= bit;
    _reading.PowerUps[std::size_t(coords.Y)] &= keep;
}

void SettleTilesSystem::ReadReached(const Cell& cell, const Tile& tile) {
    const Coords coords = cell.Coords;
    Row& row = _reading.Rows[std::size_t(coords.Y)];
    const auto bit = std::uint16_t(1u << coords.X);
    // What `Add` reads of a cell that took a loose tile, now falling: the cell could take it, so it was empty and is
    // covered by nothing, and the fall has put the tile in transition. The cell's flags are as the reading found them.
    row.Loose |= bit;
    row.Landing |= bit;
    if (tile.Speciality == TileSpeciality::DropItem) {
        row.DropItems |= bit;
        if (cell.Is(CellState::Despawner)) row.Leaving |= bit;
    }
    row.Empty &= std::uint16_t(~bit);
    if (tile.IsBoost()) _reading.PowerUps[std::size_t(coords.Y)] |= bit;
}

SettleResult SettleTilesSystem::SettleOneTurn() {
    if (!_freezeLocks.empty()) return {.IsTileFrozen = true};
    _settledTiles.clear();
    FollowBoard();
    // Row by row from the bottom; in a row, power-ups first, then from the west.
    const auto& powerUps = _reading.PowerUps;
    if (!_isSorted || _sortedBy != powerUps) {
        // Most turns find no power-up, and the order is then the board's, made without reading a cell.
        if (powerUps == decltype(_sortedBy){}) {
            _context.Board.SortCells();
        } else {
            _context.Board.SortCellsByRowBits(powerUps);
        }
        _sortedBy = powerUps;
        _isSorted = true;
    }
    const bool moved = _reading.WalksEveryCell ? SettleEveryCell() : SettleWhereTilesCanMove();
    // The reading followed each cell that the turn changed as it changed it, so the turn's own notes are taken here,
    // unread: the next look reads only what changed after the turn.
    std::ignore = _context.Board.TakeChangedCells(_reading.Mark);
    return {.IsTileMoved = moved, .IsTileSettled = AnySettledAboveNoMatch()};
}

void SettleTilesSystem::FollowBoard() {
    Grid& board = _context.Board;
    FallReading& reading = _reading;
    const std::optional<BoardMask> changed = board.TakeChangedCells(reading.Mark);
    if (!changed) {
        reading.Rows = {};
        reading.PowerUps = {};
        reading.WalksEveryCell = false;
        for (const Cell& cell : board.Cells()) {
            reading.WalksEveryCell |= board.IsOutsideGridBounds(cell.Coords.X, cell.Coords.Y);
            Add(reading, cell.Coords, cell);
        }
    } else {
        // Row by row up to the last that holds a changed cell.
        int left = changed->Count();
        for (int y = left != 0 ? changed->First().Y : MaxBoardSide; left != 0; ++y) {
            unsigned cells = changed->Row(y);
            if (cells == 0) continue;
            left -= std::popcount(cells);
            const auto keep = std::uint16_t(~cells);
            reading.Rows[std::size_t(y)].Keep(keep);
            reading.PowerUps[std::size_t(y)] &= keep;
            for (; cells != 0; cells &= cells - 1) {
                const Coords coords{std::countr_zero(cells), y};
                if (const Cell* cell = board.GetCell(coords)) Add(reading, coords, *cell);
            }
        }
    }
#ifndef NDEBUG
    FallReading fresh;
    for (const Cell& cell : board.Cells()) Add(fresh, cell.Coords, cell);
    if (fresh.Rows != reading.Rows || fresh.PowerUps != reading.PowerUps)
        M3Debug::LogError("The fall's rows of the board differ from its cells");
    reading.Rows = fresh.Rows;
    reading.PowerUps = fresh.PowerUps;
#endif
}

void SettleTilesSystem::Add(FallReading& reading, Coords coords, const Cell& cell) {
    Row& row = reading.Rows[std::size_t(coords.Y)];
    const auto bit = std::uint16_t(1u << coords.X);
    reading.WalksEveryCell |= cell.Is(CellState::TeleportStart);
    if (IsPlain(cell)) row.Plain |= bit;
    if (!cell.Tile) {
        if (!cell.HasMultiSizeCellReference()) row.Empty |= bit;
        return;
    }
    if (cell.Tile->IsBoost()) reading.PowerUps[std::size_t(coords.Y)] |= bit;
    if (!HoldsLooseTile(cell)) return;
    row.Loose |= bit;
    if (cell.Tile->IsAnyOf(TileState::InTransition)) row.Landing |= bit;
    if (cell.Tile->Speciality == TileSpeciality::DropItem) {
        row.DropItems |= bit;
        if (cell.Is(CellState::Despawner)) row.Leaving |= bit;
    }
}

bool SettleTilesSystem::SettleEveryCell() {
    const auto cells = _context.Board.Cells();
    bool moved = false;
    for (Cell& cell : cells) {
        if (cell.Is(CellState::TeleportStart) && HoldsLooseTile(cell)) moved |= TryTeleport(cell);
    }
    unsigned columnsWithRoom = 0;
    for (Cell& cell : cells) moved |= SettleCell(cell, columnsWithRoom);
    return moved;
}

// A turn changes only the cell that it visits and those below it, so each row is as it was when the turn began until
// the turn reaches it. A loose tile does nothing there unless it is landing, leaves, or lies in or beside a column
// that has had a free cell before it.
bool SettleTilesSystem::SettleWhereTilesCanMove() {
    Grid& board = _context.Board;
    bool moved = false;
    unsigned columnsWithRoom = 0;
    const unsigned outside = ~0u << board.Width;
    for (int y = 0; y < board.Height; ++y) {
        // Held apart from the reading, which no cell's part of the turn changes.
        const Row row = _reading.Rows[std::size_t(y)];
        const unsigned loose = row.Loose;
        const unsigned cells = loose | row.Empty;
        if (cells == 0) continue;
        const unsigned due = unsigned(row.Landing) | row.Leaving | row.Empty;
        // The loose tiles that a step may take.
        unsigned movable = loose;
        const auto visited = [&](unsigned part) {
            const unsigned room = columnsWithRoom;
            return part & (due | (movable & (room | room >> 1 | room >> 2)));
        };
        // Most rows of a board at rest have nothing to visit; only a visit gives a column room.
        if (visited(cells) == 0) continue;
        unsigned stuck = StuckTiles(y, outside);
        movable = loose & ~stuck;
        const unsigned powerUps = _reading.PowerUps[std::size_t(y)];
        for (unsigned part : {cells & powerUps, cells & ~powerUps}) {
            for (;;) {
                const unsigned next = visited(part);
                if (next == 0) break;
                const int x = std::countr_zero(next);
                part &= ~0u << (x + 1);
                // The reading sets a row's bits only where the board has a cell, so the cell is looked up unchecked.
                Cell& cell = board.CellAt({x, y});
                // An empty cell stays empty until its visit, since a turn moves tiles only down from the cell that it
                // visits: all that its visit does is give its column room.
                if ((row.Empty >> x & 1) != 0) {
                    NoteRoom(cell, columnsWithRoom);
                } else if ((stuck >> x & 1) != 0) {
                    // A landing tile that no step can take lands, as `SettleCell` would have it after `TryFall`.
                    Land(cell);
                } else if (SettleCell(cell, columnsWithRoom)) {
                    moved = true;
                    // The tiles beside may have given way to the tile that left. A step into the plain cell below, or
                    // a slide from a tile resting there, leaves that cell taken, which still stops their slides; a
                    // tile that left any other way may have opened their way.
                    if ((TakenBelow(y) >> x & 1) == 0) {
                        stuck &= ~(5u << x >> 1);
                        movable = loose & ~stuck;
                    }
                }
            }
        }
    }
    return moved;
}

unsigned SettleTilesSystem::StuckTiles(int y, unsigned outside) const {
    const Row& row = _reading.Rows[std::size_t(y)];
    // Beyond the board's sides a slide finds no cell.
    const unsigned taken = TakenBelow(y) | outside;
    // `GivesWay`'s first answer: the plain cell beside holds a loose tile.
    const unsigned shut = taken | (unsigned(row.Plain) & row.Loose);
    const unsigned westShut = shut << 1 | 1u;
    const unsigned eastShut = shut >> 1;
    return unsigned(row.Loose) & ~unsigned(row.Leaving | row.DropItems) & taken & westShut & eastShut;
}

unsigned SettleTilesSystem::TakenBelow(int y) const {
    if (y == 0) return ~0u;
    const Row& below = _reading.Rows[std::size_t(y - 1)];
    return unsigned(below.Plain) & ~unsigned(below.Empty);
}

bool SettleTilesSystem::SettleCell(Cell& cell, unsigned& columnsWithRoom) {
    bool moved = false;
    if (HoldsLooseTile(cell)) {
        if (cell.Is(CellState::Despawner) && cell.HasSpeciality(TileSpeciality::DropItem)) {
            Despawn(cell);
            moved = true;
        } else if ((columnsWithRoom >> cell.Coords.X & 0b111) != 0 && TryFall(cell)) {
            moved = true;
        } else {
            Land(cell);
        }
    }
    NoteRoom(cell, columnsWithRoom);
    return moved;
}

bool SettleTilesSystem::TryTeleport(Cell& cell) {
    int& teleports = _teleportationCounterMap[cell.Tile->Id];
    if (teleports >= Match3Settings::TeleportationsAllowedInOneTurn) {
        Land(cell);
        return false;
    }
    Cell* exit = cell.Teleport ? _context.Board.GetCell(cell.Teleport->EndCoords) : nullptr;
    if (!CheckAndMove<ActionTeleport>(cell, exit)) return false;
    ++teleports;
    return true;
}

bool SettleTilesSystem::TryFall(Cell& cell) {
    if (cell.Is(CellState::TeleportStart)) return false;
    Grid& board = _context.Board;
    const Coords down = cell.Coords + Coords{0, -1};
    Cell* below = PlainStop(board, down);
    // Most loose tiles rest on a tile, from where only a slide moves them, and never into a diagonal cell that is
    // plainly taken: `DiagMove` finds no room there, so the tiles beside it need not be asked whether it gives way.
    // With both diagonal cells taken, the routes need not be looked at at all.
    const bool restsBelow = below ? bool(below->Tile) : board.IsOutsideGridBounds(down.X, down.Y);
    bool mayReachSW = true;
    bool mayReachSE = true;
    if (restsBelow) {
        mayReachSW = !IsPlainlyTaken(board, down + Coords{-1, 0});
        mayReachSE = !IsPlainlyTaken(board, down + Coords{1, 0});
        if (!mayReachSW && !mayReachSE) return false;
    } else {
        if (!below) below = board.GetCell(GoSouthDirectionExtruded(cell.Coords, board).Target);
        if (below && below->CanAcceptTile() && !RoutingCellSystem::SouthDirBlocked(cell, below)) {
            Move<ActionMove>(cell, *below);
            return true;
        }
    }
    const bool isDropItem = cell.HasSpeciality(TileSpeciality::DropItem);
    const auto slides = [&](CellDir side) {
        return (side == CellDir::SE ? mayReachSE : mayReachSW) && (isDropItem || !GivesWay(cell, side)) &&
               DiagMove(cell, side);
    };
    if (!slides(cell.CellDir) && !slides(Opposite(cell.CellDir))) return false;
    cell.SwitchCellDir();
    return true;
}

bool SettleTilesSystem::GivesWay(const Cell& cell, CellDir side) const {
    Grid& board = _context.Board;
    const int x = cell.Coords.X + (side == CellDir::SE ? 1 : -1);
    // Beyond the board's sides a slide finds no cell.
    if (unsigned(x) >= unsigned(board.Width)) return true;
    // Most often the cell beside holds a loose tile, at which the walk up the column stops at once.
    const Cell* beside = PlainStop(board, {x, cell.Coords.Y});
    if (beside && HoldsLooseTile(*beside) && beside->IsNoneOf(CellState::NotAcceptingTiles) &&
        !beside->HasAnyWall(CardinalDirections::S)) {
        return true;
    }
    return CheckIfColumnIsBusyByOtherTile(
        AboveFall(board, StepFrom(cell.Coords, static_cast<CardinalDirections>(side))));
}

bool SettleTilesSystem::DiagMove(Cell& cell, CellDir side) {
    Grid& board = _context.Board;
    const auto direction = static_cast<CardinalDirections>(side);
    Cell* destination = PlainStop(board, StepFrom(cell.Coords, direction));
    const bool isPlainDiagonal = destination != nullptr;
    if (!destination) destination = board.GetCell(GoDiagDirectionExtruded(cell.Coords, board, direction));
    if (!destination || !destination->CanAcceptTile()) return false;

    const auto isAtDeadEnd = [&] {
        const Cell* below = board.GetCell(cell.Coords + ToXY(CardinalDirections::S));
        return !below || RoutingCellSystem::RouteCell(board, *below).State == PathState::Blocked;
    };
    // A drop item at a dead end slides without giving way to the tiles that come down the next column.
    const auto mayGo = [&] {
        return (cell.HasSpeciality(TileSpeciality::DropItem) && isAtDeadEnd()) ||
               !CheckIfColumnIsBusyByOtherTile(AboveFall(board, cell.Coords + ToXY(direction)));
    };
    const auto isBlocked = [&] { return RoutingCellSystem::DiagDirBlocked(board, cell, direction); };
    // Both only ask. Most slides into the diagonal cell give way to a tile that comes down its column, so that is asked
    // first; past holes or water the column is looked up only where the way is open, as it always was.
    if (isPlainDiagonal ? !mayGo() || isBlocked() : isBlocked() || !mayGo()) return false;
    return CheckAndMove<ActionMove>(cell, destination);
}

bool SettleTilesSystem::CheckIfColumnIsBusyByOtherTile(Coords startCoords) const {
    // A walk longer than the board goes round a ring of empty teleports, from which nothing will come.
    const Cell* cell = _context.Board.GetCell(startCoords);
    for (int steps = 0; steps < MaxBoardCells; ++steps) {
        if (RoutingCellSystem::IsCellHardBlocked(cell) || cell->HasAnyWall(CardinalDirections::S)) return false;
        if (cell->Tile) return HoldsLooseTile(*cell);
        if (cell->Is(CellState::Spawner)) return true;
        if (cell->HasAnyWall(CardinalDirections::N)) return false;
        const bool isExit = cell->Is(CellState::TeleportEnd) && cell->Teleport;
        cell =
            _context.Board.GetCell(isExit ? cell->Teleport->StartCoords : cell->Coords + ToXY(CardinalDirections::N));
    }
    return false;
}

void SettleTilesSystem::Despawn(Cell& cell) {
    _context.Reactions.RegisterTileShouldReactOnDie(cell.Coords, *cell.Tile, {});
    _context.AddAction(ActionVisualizeTileDestroy{cell.Coords, cell.Tile->Id, {}});
    _context.StopFalling(cell);
    _context.AddAction(ActionRemoveTile(cell.Coords, *cell.Tile, {}));
    _context.Board.HardRemoveTile(cell, 0);
    Reread(cell);
}

void SettleTilesSystem::Land(Cell& cell) {
    if (!cell.HasTileState(TileState::InTransition)) return;
    _context.StopFalling(cell);
    // The tile has landed; nothing else of the cell changed.
    _reading.Rows[std::size_t(cell.Coords.Y)].Landing &= std::uint16_t(~(1u << cell.Coords.X));
    _settledTiles.push_back(cell.Coords);
}

// A tile that landed on a match will fall again, and so will everything above it.
bool SettleTilesSystem::AnySettledAboveNoMatch() const {
    const auto landedOnMatch = [&](Coords coords) {
        const Cell* below = _context.Board.GetCell(coords + ToXY(CardinalDirections::S));
        return below && SearchMatchesSystem::HasMatchForCell(_context.Board, *below);
    };
    return std::ranges::any_of(_settledTiles, [&](Coords settled) {
        return std::ranges::none_of(_settledTiles, [&](Coords other) {
            return other.X == settled.X && other.Y <= settled.Y && landedOnMatch(other);
        });
    });
}

}  // namespace QFN::Match3
