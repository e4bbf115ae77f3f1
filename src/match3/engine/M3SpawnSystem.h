#pragma once

#include <functional>

#include "match3/goals/GoalsSystem.h"
#include "match3/model/BoardMask.h"
#include "match3/model/SpawnerSettings.h"

namespace QFN::Match3 {

/// Fills empty spawner cells. Owned by the attempt, because the tiles queued for each cell are used up over the
/// level. A value: a copy has its own queues, so looking ahead on one costs the real game nothing.
class M3SpawnSystem {
public:
    /// What one round of spawning works on.
    struct Context {
        Grid& Board;
        RandomSystem& Random;
        GoalsSystem& Goals;
        IRootSimulationHandler& Handler;
        /// How many collections of a goal are under way and not yet counted.
        std::function<int(GoalType)> PendingGoalCollections;
    };

    /// True during the board set-up, which spawns only tiles without a colour.
    bool IsPreStartSpawnStage = false;

    /// Without `spawners` every cell spawns plain tiles whose colours the assist chooses.
    void Setup(std::vector<TileKinds> usedKinds, std::string levelUid, SharedSpawnerSettings spawners);
    /// At the start of every simulation: groups the spawner cells and shuffles each group. The set-up
    /// (`initialLoop`) also fills the queues, taking tile ids from the board.
    void UpdateSpawnerCache(Grid& grid, RandomSystem& random, bool initialLoop);
    /// At most one tile a cell; true when any was spawned. Once the level is won, weighted spawners give plain tiles.
    bool TrySpawnNewTilesFromSpawners(const Context& context, bool tweakSpecificSpawnersOnWin);

    /// Whether a spawner of the board may yet bring a drop item, from its queue or by its settings.
    [[nodiscard]] bool MaySpawnDropItems() const;
    /// Nothing spawns while a lock is held.
    void AddFreezeLock(int lockId) { _freezeLocks.insert(lockId); }
    void RemoveFreezeLock(int lockId) { _freezeLocks.erase(lockId); }

private:
    struct SpawnerGroup {
        const SpawnerSettings* Settings;
        /// In the order in which they spawn.
        InlineVector<Coords, MaxBoardCells> Cells;
        /// The same cells as a set.
        BoardMask Positions;
        /// The group's one tile setting when it makes a plain tile and is always allowed: the weighted choice then
        /// takes it without a draw, and the tile needs nothing that `CreateUnspecifiedTile` adds.
        const TileSpawnSettings* PlainOnly = nullptr;
    };

    void GroupSpawnerCells(const Grid& grid);
    void RefillPredeterminedSpawners(Grid& grid);
    [[nodiscard]] std::optional<Tile> CreateTileFor(const Context& context, const SpawnerGroup& group, Coords coords,
                                                    bool won);
    /// Whether the weighted choice always takes `tile` alone: it is the spawner's one setting, makes a plain tile, and
    /// no cap, goal or colour of the level can leave it out.
    [[nodiscard]] bool IsAlwaysPlain(const SpawnerSettings& spawner) const;
    [[nodiscard]] std::optional<Tile> GenerateWeightedRandomTileForSpawning(const Context& context,
                                                                            const SpawnerSettings& spawner,
                                                                            TileOrigin origin) const;
    [[nodiscard]] bool IsAllowed(const Context& context, const TileSpawnSettings& tile) const;

    SharedSpawnerSettings _spawners;
    std::vector<TileKinds> _usedKinds;
    std::string _levelUid;
    /// In the order in which the attempt first met each spawner.
    std::vector<SpawnerGroup> _spawnersOnGrid;
    /// The tiles queued for each cell, the next one last.
    OrderedMap<Coords, std::vector<Tile>> _predeterminedSpaners;
    OrderedSet<int> _freezeLocks;
};

}  // namespace QFN::Match3
