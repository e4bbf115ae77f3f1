#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "match3/engine/Queue.h"
#include "match3/engine/SpecialTileCalculationResult.h"
#include "match3/engine/TileHitReactionHandler.h"

namespace QFN::Match3 {

/// Turns matches and queued hits into damage: first to a cell's own layers, then to its tile, up to the tile's death
/// and what that sets off. Owned by the simulation's context.
class PopSystem {
public:
    explicit PopSystem(SimulationContext& context);
    PopSystem(const PopSystem&) = delete;
    /// Hands the hit filter's memory on to the next move.
    ~PopSystem();

    /// Scores and hits the matches, applies every hit that is due and places the power-ups that the matches made.
    /// True when anything was hit or placed.
    bool ProcessNewMatches(std::span<const Match> matches, bool explicitHelpSpawns,
                           std::span<const Coords> preferredCoords, bool inputMatches);
    /// Delivers one of the hits that waited for a quiet board; false when none was left.
    bool DamageEndTileAndCell();
    /// Kills the cell's tile whatever its hit points, and registers no reaction.
    void KillTile(Cell& cell, const HitWaitParams& params, bool forceSkipDestroyAnim);
    /// Gives a tile that leaves the board undefined one of the level's colours.
    void DefineTileKindOnDie(Tile& tile);

private:
    /// The queue whose hits are being applied, and the power-ups that the same sub-step forms.
    struct Pass {
        Queue& CellsToDamage;
        const SpecialTileCalculationResult* PowerUps = nullptr;
    };

    /// One hit arriving at a tile. `Tile` lives in `MainCell`, which for a multi-cell piece may not be `HitCell`.
    struct TileHit {
        const Match3::Hit& Hit;
        Cell& HitCell;
        Cell& MainCell;
        Match3::Tile& Tile;
        PiecePart Part;
    };

    struct HiddenAnimal {
        int TileId;
        Coords Position;
        HitWaitParams Params;
    };

    // Matches.
    /// Appends the matches' hits to `queue`, which holds no hit due now.
    void AddSimpleMatchesToQueue(std::span<const Match> matches, const SpecialTileCalculationResult& powerUps,
                                 bool inputMatches, Queue& queue);
    /// Whether the matches' hits would do nothing but kill plain tiles and tell the cells beside them of a hit that
    /// they take nothing from, so that `ClearPlainMatches` may do it in their place.
    [[nodiscard]] bool AreClearedDirectly(std::span<const Match> matches, const SpecialTileCalculationResult& powerUps,
                                          DamageSource source) const;
    /// What the matches' hits and their neighbours' would do when `AreClearedDirectly`, in the same order, without
    /// queueing them.
    void ClearPlainMatches(std::span<const Match> matches, const SpecialTileCalculationResult& powerUps,
                           DamageSource source);
    /// The hit that a match deals one of its cells.
    [[nodiscard]] Hit MatchHit(Cell& cell, DamageSource source, const ImmuneTiles& immuneTiles,
                               const InlineVector<int, MaxBoardSide>& matchIds,
                               const std::array<std::uint8_t, 8>& sameTileCounts);
    void FormMatchesAnimationAction(std::span<const Match> matches, const SpecialTileCalculationResult& powerUps,
                                    bool inputMatches);
    void SpawnPendingSpecialTile(const Tile& powerUp, bool inputMatches);

    // The way of a hit.
    struct Redirections;
    bool ApplyDamageToCells(const Pass& pass);
    /// Runs the queue's jobs that are due now, before its hits.
    void ExecuteDuePreHitActions(Queue& queue);
    void ApplyFollowUps(Queue&& followUps, const Pass& pass);
    [[nodiscard]] Cell* ChooseTarget(const Hit& hit, Redirections& redirections);
    /// A neighbour's hit, the way of any hit with its target at hand; true when something took it.
    bool DeliverNeighbourHit(const NeighbourHit& hit, const Pass& pass);
    /// True when the hit passes the filter and is to be applied; the filter notes what it lets through.
    [[nodiscard]] bool ShouldHitBeFiltered(const Cell& cell, DamageSource source, int uid);
    bool TryApplySingleCellDamage(Cell& cell, const Hit& hit, const Pass& pass);
    /// The short way of a hit that kills a plain tile which nothing else in its cell takes it for; false, having done
    /// nothing, for any other hit.
    bool TryKillPlainTile(Cell& cell, const Hit& hit, const Pass& pass);
    /// A tile that the match hit on its cell would kill in `TryKillPlainTile`.
    [[nodiscard]] static bool IsPlainTileThatItsMatchKills(const Cell& cell, DamageSource source,
                                                           const ImmuneTiles& immuneTiles);
    /// A plain tile that a match's hit on its neighbour leaves as it is: `DeliverNeighbourHit` only reports the hit.
    [[nodiscard]] static bool TakesNothingFromANeighboursHit(const Cell& cell, TileKinds sourceKind);
    bool TryApplyDirectDamageToCell(Cell& cell, const HitWaitParams& params);
    void ApplySingleDamageToTile(TileHit hit, const Pass& pass);
    [[nodiscard]] Queue HandleAdditionalHitEffects(Cell& cell, const Hit& hit);
    void ReportRemovedFlags(const Cell& cell, TileState removed, const HitWaitParams& params);
    void ReportHitToCells(const Cell& mainCell, const Cell& cell);

    // Blockers. A rule answers true when it used the hit up.
    bool TryApplyAdjacentTileDamage(TileHit& hit);
    bool TryTakeColorSlot(TileHit& hit, TileParamEnum colorsParam, TileParamEnum countParam, int slotCount);
    bool TryApplySquidTileDamage(TileHit& hit, bool asSingleSquid);
    bool TryApplyGoldenScarabDamage(TileHit& hit, int reducedAdjacentHp);
    bool TryApplyIceBarTileDamage(TileHit& hit, int adjacentHp);
    bool TryApplyGondolaDamage(TileHit& hit, const Pass& pass);
    bool TryApplyBowlingPinCurtainDamage(TileHit& hit);
    void ApplyShelfTileDamage(TileHit& hit, int reducedAdjacentHp);
    void RecolorJellyFish(TileHit& hit, int reducedAdjacentHp);
    /// Sets the tile's parameters and logs the change.
    void ChangeParams(Cell& cell, std::vector<TileParam> changes, const HitWaitParams& params,
                      std::optional<Coords> secondCoords = {});

    // Death.
    void FinishOffTile(TileHit& hit, TileState removed, bool isCollected, const Pass& pass);
    /// `FinishOffTile` for the cell's tile that `TryKillPlainTile` killed: a plain tile takes no flag with it, closes
    /// no other cell, sets nothing off and passes the hit on to the cell's layers. The same steps in the same order,
    /// without the tests and the copy of the tile that the others need.
    void FinishOffPlainTile(Cell& cell, Tile& tile, const Hit& hit, bool isCollected, const Pass& pass);
    void RemoveAssistMarkerIfDone(const Tile& tile, Cell& cell);
    /// A tile that flies to a goal or a collector, or forms a power-up, does not simply burst.
    [[nodiscard]] bool LeavesItsOwnWay(const Tile& tile, Coords coords, DamageSource source, const Pass& pass) const;
    /// The records that show the tile burst, unless it leaves its own way; and the end of its fall.
    void LogDestroyAnimation(Cell& cell, const HitWaitParams& params, bool forceSkipDestroyAnim);
    /// A tile that an arrow or a tuk-tuk takes without its burst holds the line a moment.
    void PauseAfterLineHit(const Cell& cell, DamageSource source, bool skipsDestroyAnim);
    /// Takes the dead tile off the board and scores it; `tile` may be the cell's own.
    void RemoveDeadTile(Cell& cell, const Tile& tile, int busyTime, const HitWaitParams& params);
    /// What the death sets off; nothing for a tile whose death sets nothing off, as most do, which saves making and
    /// dropping an empty queue for each of them.
    [[nodiscard]] std::optional<Queue> HandleTileDeath(Cell& cell, const ImmuneTiles& immuneTiles, int busyTime,
                                                       const HitWaitParams& params, bool forceSkipDestroyAnim);
    [[nodiscard]] std::optional<Queue> FireDeathEffect(Cell& cell, const ImmuneTiles& immuneTiles,
                                                       const HitWaitParams& params);
    void HandleAnimals();
    bool TryToPutAnimalInRandomCellAround(Coords from);
    bool TryToPutAnimalInCell(Coords to, Coords from);
    void RemoveAllFrames(const HitWaitParams& params);

    SimulationContext& _context;
    int _matchesCounter = 0;
    int _matchHitSourceUid = 0;
    std::vector<LineBreakerInfo> _blockedLineBreakers;
    std::vector<HitIdentifier> _hitFilter;
    /// A bit for each source and tile that `_hitFilter` holds, by `FilterBit`: most hits find theirs clear, and pass
    /// without a search of the filter.
    std::array<std::uint64_t, 4> _hitFilterBits{};
    std::vector<HiddenAnimal> _hiddenAnimals;
};

/// Which of a cell's own layers a hit may take: the ivy in front of the tile, or the grass, petals and walls behind it.
enum class CellLayers { Ivy, Background };

/// Takes one step off those layers; false when the hit changed nothing.
bool TryApplyCellStateHit(SimulationContext& context, Cell& cell, CellLayers layers, const HitWaitParams& params);
/// Whether the cell holds grass, petals or a destructible wall: without them, the background is one on which
/// `TryApplyCellStateHit` changes nothing.
[[nodiscard]] inline bool HasBackgroundLayers(const Cell& cell) {
    return cell.IsAnyOf(CellState::BackOne | CellState::BackDouble | CellState::Petal | CellState::DestructibleWall);
}

}  // namespace QFN::Match3
