#pragma once

#include <vector>

#include "match3/actions/HitWaitParams.h"
#include "match3/model/Grid.h"

namespace QFN::Match3 {

struct SimulationContext;

enum class ReactionType { None, SpawnTileAtRandomPosition, CollectGoal, SpawnSquareTiles };

/// Which part of a multi-cell piece a hit took, for the goal's flying icon.
struct PiecePart {
    Coords CoordsOffset{};
    std::optional<int> Skin{};
};

/// A death or a lost layer whose reaction is still to come.
struct TileReactRecord {
    Coords TileCoords;
    OptionalHit Hit{};
    int TileId = 0;
    TileSpeciality Speciality = TileSpeciality::None;
    TileState State = TileState::None;
    TileKinds Kind = TileKinds::None;
    PiecePart Part{};
};

/// What follows when a tile dies or loses a layer: goals are collected, creatures released, grass spread, and TNT
/// blocks and tuk-tuks count down and go off. Owned by the simulation's context.
class TileHitReactionHandler {
public:
    /// `mayHoldCollectorsOrBars` false, for a board known to hold no TNT block, tuk-tuk or bar, saves the walk that
    /// lists them.
    TileHitReactionHandler(SimulationContext& context, bool mayHoldCollectorsOrBars);
    TileHitReactionHandler(const TileHitReactionHandler&) = delete;
    ~TileHitReactionHandler();

    /// True when a TNT block or a tuk-tuk counted the tile.
    bool RegisterTileShouldReactOnDie(Coords coords, const Tile& tile, const OptionalHit& hit, PiecePart part = {});
    /// The same for a tile that a hit killed, as most are, which copies the hit only into its list.
    bool RegisterTileKilledByHit(Coords coords, const Tile& tile, const HitWaitParams& hit, PiecePart part);
    void RegisterTileShouldReactOnAdjacentHit(Coords coords, const Tile& tile, const HitWaitParams& hit,
                                              PiecePart part);
    void NotifyCollectorsOnCellOverlayDie(Coords coords, CellState cellState, const HitWaitParams& hit);

    /// One sub-step's work. TNT blocks and tuk-tuks go off only with `allowHitReactions`, on a quiet board.
    void HandleScheduledReactions(bool allowHitReactions);
    /// Tries to land the released creatures.
    void HandleDelayedReactions();
    /// These free the cells that a bar no longer covers.
    void HandleIceBar();
    void HandleMetalBar();
    /// Clears the board of scarabs once their goal is reached.
    void RemoveAllScarabs();

    [[nodiscard]] bool IsReactionCacheEmpty() const;
    /// How many more bees the hive at `coords` may release.
    [[nodiscard]] int CanHitBeehive(Coords coords) const;
    /// The registered deaths that will count for this goal.
    [[nodiscard]] int GetPendingGoalCollectionReactionsForGoal(GoalType goal) const;
    /// How many more plain tiles of this colour the TNT blocks or the tuk-tuks want.
    [[nodiscard]] int GetTilesLeftToCollect(TileKinds kind) const;

    [[nodiscard]] static ReactionType GetOnDieReactionFromSourceTile(TileState state, TileSpeciality speciality);
    [[nodiscard]] static bool IsTileMatchTargetType(TntTargetType targetType, TileKinds tntKind, TileAsset tileAsset,
                                                    TileKinds tileKind);

private:
    struct DelayedSpawnRecord {
        Coords From;
        Match3::Tile Tile;
        int SourceTileId;
        int FailedTries = 0;
    };

    /// `heldOnBoard` keeps what one walk of the board found of its tiles' states, or more, for a run of reactions in
    /// which no tile comes onto the board.
    void HandleReaction(const TileReactRecord& record, std::optional<TileState>& heldOnBoard);
    void HandleCollectGoal(const TileReactRecord& record, std::optional<TileState>& heldOnBoard);
    void HandleCollectGoal(const TileReactRecord& record) {
        std::optional<TileState> heldOnBoard;
        HandleCollectGoal(record, heldOnBoard);
    }
    void ReleaseTiles(const TileReactRecord& record);
    void SpawnSquareTiles(const TileReactRecord& record);
    bool TryDoSpawnTileAtPosition(const DelayedSpawnRecord& spawn);
    [[nodiscard]] int BeesLeftToRelease() const;
    /// The cells of the tiles with this modifier, behind a barrier in the log and busy.
    std::vector<Cell*> SyncCellsWith(TileState modifier);
    void MarkAllAsEmpty(TileState modifier, TileParamEnum flag);
    void KillAll(TileState modifier);

    bool NotifyCollectorsOnTileDie(Coords coords, const Tile& tile, const OptionalHit& hit);
    void NotifyTukTuk(Cell& tuktuk, Coords sourceCoords, const OptionalHit& hit);
    void HandleTnTDieReaction(Cell& cell);
    void HandleTuKTukDieReaction(Cell& cell, const OptionalHit& hit);

    SimulationContext& _context;
    std::vector<TileReactRecord> _dieReactionsCache;
    std::vector<TileReactRecord> _adjacentHitReactionsCache;
    std::vector<DelayedSpawnRecord> _delayedSpawnReactions;
    TileState _spawnedTilesOnCurrentStep = TileState::None;
    int _lastTurn = 0;
    /// No TNT block, tuk-tuk or bar appears during play, so only the cells that began with one are watched.
    std::vector<Cell*> _collectorCells;
    std::vector<Cell*> _barCells;
};

}  // namespace QFN::Match3
