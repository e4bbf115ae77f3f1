#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "match3/engine/FallReading.h"

namespace QFN::Match3 {

struct SimulationContext;

struct SettleResult {
    bool IsTileMoved = false;
    /// An effect holds the board still.
    bool IsTileFrozen = false;
    /// A tile came to rest somewhere that is not about to be matched away.
    bool IsTileSettled = false;
};

/// Gravity, one step at a time. Owned by the simulation's context.
class SettleTilesSystem {
public:
    explicit SettleTilesSystem(SimulationContext& context);
    SettleTilesSystem(const SettleTilesSystem&) = delete;
    /// Hands the memory of its lists on to the next move.
    ~SettleTilesSystem();

    /// Moves each loose tile by at most one step and takes arrived drop items off. Leaves the board's cells sorted by
    /// row, with each row's power-ups first.
    SettleResult SettleOneTurn();

    /// Nothing falls until the lock, whose id this answers, is removed.
    [[nodiscard]] int AddFreezeLock() { return _freezeLocks.emplace_back(_nextLockId++); }
    void RemoveFreezeLock(int lockId) { std::erase(_freezeLocks, lockId); }

private:
    using Row = FallReading::Row;

    /// Brings the kept reading in line with the board, reading again the cells that it noted since the last look.
    void FollowBoard();
    /// Adds the cell to the rows, where its bits are clear.
    static void Add(FallReading& reading, Coords coords, const Cell& cell);
    /// Reads the cell again into the rows, as the next look would.
    void Reread(const Cell& cell);
    /// `Reread` of a cell that a loose tile has just left, which needs only the cell's own bits.
    void ReadLeft(const Cell& cell);
    /// `Reread` of a cell that has just taken a loose tile that falls on: the tile is loose and landing, and only
    /// whether it is a power-up and leaves there needs reading.
    void ReadReached(const Cell& cell, const Tile& tile);
    /// Moves the tile to `to`, which can take it, logs that as a `Step` and reads both cells again.
    template <class Step>
    void Move(Cell& from, Cell& to);
    /// Moves the tile when `to` can take it.
    template <class Step>
    bool CheckAndMove(Cell& from, Cell* to);
    /// A turn over the cells in board order.
    bool SettleEveryCell();
    /// The same turn over only the cells where a tile can fall, land or leave, and the empty ones.
    bool SettleWhereTilesCanMove();
    /// The loose tiles of row `y`, neither leaving nor drop items, that no step of this turn can take, as the rows
    /// stand: each rests on a tile, and on each side the cell diagonally below plainly takes no tile, or the plain cell
    /// beside holds a loose tile, to which `GivesWay` answers that it gives way. `TryFall` would find no step for them:
    /// such a tile lands if it is landing and is otherwise left alone, since a cell with a tile gives no room. A visit
    /// only fills the row below; one that moves a tile off the row can open the way of the tiles beside it. `outside`
    /// holds the bits of the columns beyond the board.
    [[nodiscard]] unsigned StuckTiles(int y, unsigned outside) const;
    /// Bit X: the cell below (X, y) plainly takes no tile, as the rows stand: a plain cell with a tile, or the board's
    /// end below the bottom row.
    [[nodiscard]] unsigned TakenBelow(int y) const;
    /// One cell's part of a turn. Bit X + 1 of `columnsWithRoom` is set once column X has had a free cell; only
    /// tiles in or beside such a column need routing.
    bool SettleCell(Cell& cell, unsigned& columnsWithRoom);
    bool TryTeleport(Cell& cell);
    bool TryFall(Cell& cell);
    /// Whether a tile that is not a drop item stays where `DiagMove` towards `side` would leave it, for a side beyond
    /// the board or a tile that comes down the diagonal cell's column first; only asks.
    [[nodiscard]] bool GivesWay(const Cell& cell, CellDir side) const;
    bool DiagMove(Cell& cell, CellDir side);
    void Despawn(Cell& cell);
    void Land(Cell& cell);
    [[nodiscard]] bool CheckIfColumnIsBusyByOtherTile(Coords startCoords) const;
    [[nodiscard]] bool AnySettledAboveNoMatch() const;

    SimulationContext& _context;
    /// Kept by the attempt from move to move.
    FallReading& _reading;
    /// The power-ups by which this last put the board's cells in order; a move's end puts them back in board order.
    std::array<std::uint16_t, MaxBoardSide> _sortedBy{};
    bool _isSorted = false;
    std::unordered_map<int, int> _teleportationCounterMap;
    std::vector<Coords> _settledTiles;
    std::vector<int> _freezeLocks;
    int _nextLockId = 0;
};

}  // namespace QFN::Match3
