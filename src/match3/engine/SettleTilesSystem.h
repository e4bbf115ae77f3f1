#pragma once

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
    bool TryTeleport(Cell& cell);
    bool TryFall(Cell& cell);
    bool DiagMove(Cell& cell, CellDir side);
    void Despawn(Cell& cell);
    void Land(Cell& cell);
    [[nodiscard]] bool CheckIfColumnIsBusyByOtherTile(Coords startCoords) const;
    [[nodiscard]] bool AnySettledAboveNoMatch() const;

    SimulationContext& _context;
    std::unordered_map<int, int> _teleportationCounterMap;
    std::vector<Coords> _settledTiles;
    std::vector<int> _freezeLocks;
    int _nextLockId = 0;
};

}  // namespace QFN::Match3
