#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "match3/model/Grid.h"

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
    explicit SettleTilesSystem(SimulationContext& context) : _context(context) { _settledTiles.reserve(MaxBoardSide); }

    /// Moves each loose tile by at most one step and takes arrived drop items off. Leaves the board's cells sorted by
    /// row, with each row's power-ups first.
    SettleResult SettleOneTurn();

    /// Nothing falls until the lock, whose id this answers, is removed.
    [[nodiscard]] int AddFreezeLock() { return _freezeLocks.emplace_back(_nextLockId++); }
    void RemoveFreezeLock(int lockId) { std::erase(_freezeLocks, lockId); }

private:
    /// What a turn needs of one row of the board, bit X for column X.
    struct Row {
        /// A tile that falls when it can.
        std::uint16_t Loose = 0;
        /// Such a tile that has not landed yet.
        std::uint16_t Landing = 0;
        /// Such a tile, a drop item, on a despawner.
        std::uint16_t Leaving = 0;
        /// No tile and no cover: room for one unless the cell is busy or cracked.
        std::uint16_t Empty = 0;

        bool operator==(const Row&) const = default;
    };
    using Rows = std::array<Row, MaxBoardSide>;

    /// Brings `_rows` in line with the board, reading again the cells that it noted since the last turn.
    void FollowBoard();
    /// Adds the cell to the rows, where its bits are clear.
    void Add(Coords coords, const Cell& cell);
    /// A turn over the cells in board order.
    bool SettleEveryCell();
    /// The same turn over only the cells where a tile can fall, land or leave, and the empty ones.
    bool SettleWhereTilesCanMove();
    /// One cell's part of a turn. Bit X + 1 of `columnsWithRoom` is set once column X has had a free cell; only
    /// tiles in or beside such a column need routing.
    bool SettleCell(Cell& cell, unsigned& columnsWithRoom);
    bool TryTeleport(Cell& cell);
    bool TryFall(Cell& cell);
    bool DiagMove(Cell& cell, CellDir side);
    void Despawn(Cell& cell);
    void Land(Cell& cell);
    [[nodiscard]] bool CheckIfColumnIsBusyByOtherTile(Coords startCoords) const;
    [[nodiscard]] bool AnySettledAboveNoMatch() const;

    SimulationContext& _context;
    Grid::ChangeMark _mark;
    Rows _rows{};
    /// Each row's power-ups, which come first in it.
    std::array<std::uint16_t, MaxBoardSide> _powerUps{};
    /// Those by which this last put the board's cells in order.
    std::array<std::uint16_t, MaxBoardSide> _sortedBy{};
    bool _isSorted = false;
    /// Teleports, or cells outside the board's size: every turn walks every cell.
    bool _walksEveryCell = false;
    std::unordered_map<int, int> _teleportationCounterMap;
    std::vector<Coords> _settledTiles;
    std::vector<int> _freezeLocks;
    int _nextLockId = 0;
};

}  // namespace QFN::Match3
