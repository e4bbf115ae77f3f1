// The way of a hit: from the queue, through the filter and the cell's own layers, to the tile.
#include "match3/engine/PopSystem.h"

#include "match3/engine/M3SpawnSystem.h"
#include "match3/engine/Ordering.h"
#include "match3/engine/SimulationContext.h"
#include "match3/goals/GoalsSystem.h"
#include "match3/model/GondolaPath.h"
#include "match3/model/ThreadsSpare.h"

namespace QFN::Match3 {

using namespace Actions;

namespace {

/// Hits that may choose their target come last, so that they see what the others did. Not a strict weak order.
bool LandsBefore(const Hit& a, const Hit& b) {
    using enum DamageSource;
    if (a.Source() != b.Source()) {
        for (const DamageSource late : {Gondola, Propeller, Skunk, DTap}) {
            if (HasAny(a.Source(), late) != HasAny(b.Source(), late)) return HasAny(b.Source(), late);
        }
    }
    const bool bothArrows = HasAny(a.Source(), LineBreakerArrow) && HasAny(b.Source(), LineBreakerArrow);
    if (bothArrows && a.Params.HitDistance != b.Params.HitDistance) return a.Params.HitDistance < b.Params.HitDistance;
    return a.HitId < b.HitId;
}

/// A tile without a speciality in a cell that no piece or overlay covers, without grass, TNT or ivy: the cell's
/// layers take no hit, and the tile is its own main cell's.
bool IsBarePlainTile(const Cell& cell) {
    return cell.Tile && cell.Tile->Speciality == TileSpeciality::None && !cell.HasMultiSizeCellReference() &&
           cell.BackgroundCount < 1 && cell.TntCount < 1 && cell.IvyCount < 1;
}

/// A tile that the hit simply kills: a plain tile of one hit point, without armour, parameters or a modifier, in a
/// cell that holds nothing else, which no piece or overlay covers, hit by anything but an arrow, a propeller or the end
/// of the game, which do more on their way to a tile. It may be falling, or come from the assist.
bool IsPlainTileThatTheHitKills(const Cell& cell, DamageSource source, TileKinds sourceKind,
                                const ImmuneTiles& immuneTiles) {
    constexpr DamageSource DoMoreOnTheWay =
        DamageSource::LineBreakerArrow | DamageSource::Propeller | DamageSource::EndGame;
    constexpr TileState Marks = TileState::InTransition | TileState::AutomatchProduct | TileState::SupermatchProduct;
    if (HasAny(source, DoMoreOnTheWay) || !IsBarePlainTile(cell) || cell.HasMultiSizeCellReferenceWithCellOverlay()) {
        return false;
    }
    const Tile& tile = *cell.Tile;
    return tile.Asset == TileAsset::Simple && tile.IsNoneOf(~Marks) && tile.Hp == 1 && tile.Params().empty() &&
           tile.CanBeDamagedBy(source, sourceKind) && !IsImmune(immuneTiles, tile);
}

bool IsPlainTileThatTheHitKills(const Cell& cell, const Hit& hit) {
    return hit.CanApplyDamageToTile() &&
           IsPlainTileThatTheHitKills(cell, hit.Source(), hit.SourceKind, hit.ImmuneTiles);
}

/// Where in `_hitFilterBits` an identifier's source, uid and tile fall.
std::uint32_t FilterBit(const HitIdentifier& identifier) {
    const std::uint32_t key = std::uint32_t(identifier.HitSourceUid) * 0x9E3779B1u ^
                              std::uint32_t(identifier.TileId) * 0x85EBCA77u ^ std::uint32_t(identifier.DamageSource);
    return (key * 0xC2B2AE3Du) >> 24;
}

/// Where on a tile one source may hit once; empty for a tile that takes one hit on whichever cell.
std::optional<Coords> FilterCoords(const Cell& cell, const Cell& mainCell) {
    if (!mainCell.Tile) return cell.Coords;
    switch (mainCell.Tile->Speciality) {
        case TileSpeciality::Gondola: return {};
        case TileSpeciality::Shelf: return cell.Coords;
        case TileSpeciality::Toad: return cell.Is(CellState::Ivy) ? std::nullopt : std::optional(cell.Coords);
        case TileSpeciality::Bowling:
            return mainCell.Tile->GetParam(TileParamEnum::BowlingOpened) == 0 ? std::nullopt
                                                                              : std::optional(cell.Coords);
        default: return mainCell.Coords;
    }
}

/// The room of the thread's list of the jobs that come due in a pass, kept from move to move: most moves that set a
/// propeller off have such a job, and its list was made anew each time.
struct DueJobsRoom {
    std::vector<PreHitAction> Jobs;
};

/// The memory of the hit filter, which a simulation leaves for the thread's next, so that it grows once a thread, where
/// an attempt's own grew in each game.
struct HitFilterRoom {
    std::vector<HitIdentifier> Kept;
};

void Execute(const PreHitAction& action, SimulationContext& context, Queue& cellsToDamage) {
    if (const auto* unlock = std::get_if<RemoveFreezeLockPreHitAction>(&action)) {
        context.Settle.RemoveFreezeLock(unlock->LockId);
        return;
    }
    const auto& [coords, tile] = std::get<AddTilePreHitAction>(action);
    if (Cell* cell = context.Board.GetCell(coords)) {
        context.PowerUps.ClearAndBusyCell(cellsToDamage, *cell, {}, Match3Settings::BusyTime);
        context.Board.AddTile(*cell, tile);
        context.AddAction(ActionAddTile{coords, tile});
    }
}

}  // namespace

PopSystem::PopSystem(SimulationContext& context) : _context(context) {
    if (HitFilterRoom* room = ThreadsSpare<HitFilterRoom>::Get()) _hitFilter = std::move(room->Kept);
    _hitFilter.clear();
}

PopSystem::~PopSystem() {
    _hitFilter.clear();
    if (HitFilterRoom* room = ThreadsSpare<HitFilterRoom>::Get()) room->Kept = std::move(_hitFilter);
}

/// How many hits of one batch already chose a piece that can use only so many.
struct PopSystem::Redirections {
    int Gondolas = 0;
    int Hives = 0;
    int MagicHats = 0;
};

void PopSystem::ExecuteDuePreHitActions(Queue& queue) {
    std::vector<PreHitAction> jobs;
    if (DueJobsRoom* kept = ThreadsSpare<DueJobsRoom>::Get()) jobs.swap(kept->Jobs);
    queue.GetCurrentPreHitActions(jobs);
    // The jobs run from a list of their own: a job may queue more, and a pass that it sets off takes the kept room.
    for (const PreHitAction& action : jobs) Execute(action, _context, queue);
    if (DueJobsRoom* kept = ThreadsSpare<DueJobsRoom>::Get(); kept && kept->Jobs.capacity() < jobs.capacity()) {
        jobs.clear();
        kept->Jobs.swap(jobs);
    }
}

bool PopSystem::ApplyDamageToCells(const Pass& pass) {
    if (pass.CellsToDamage.HasDuePreHitActions()) ExecuteDuePreHitActions(pass.CellsToDamage);
    bool anyApplied = false;
    std::vector<NeighbourHit> neighbours;
    for (std::vector<Hit> batch; pass.CellsToDamage.TakeCurrentHits(batch, neighbours);) {
        // Among hits that neither choose their target nor fly as arrows, the order is that of their ids, in which the
        // neighbours' hits then fall in among the others; beside such hits they are hits like any.
        const bool byIdsAlone = std::ranges::none_of(batch, [](const Hit& hit) {
            using enum DamageSource;
            return HasAny(hit.Source(), Gondola | Propeller | Skunk | DTap | LineBreakerArrow);
        });
        if (!byIdsAlone || !std::ranges::is_sorted(neighbours, {}, &NeighbourHit::HitId)) {
            Queue::PutInPlace(batch, neighbours);
        }
        InsertionSort(batch, LandsBefore);
        Redirections redirections;
        auto neighbour = neighbours.begin();
        const auto deliverNeighbours = [&](int beforeId) {
            for (; neighbour != neighbours.end() && neighbour->HitId < beforeId; ++neighbour) {
                anyApplied |= DeliverNeighbourHit(*neighbour, pass);
            }
        };
        for (const Hit& hit : batch) {
            deliverNeighbours(hit.HitId);
            Cell* cell = hit.Target ? hit.Target : ChooseTarget(hit, redirections);
            const Cell& mainCell = _context.Board.GetMainCellReference(*cell);
            if (!ShouldHitBeFiltered(*cell, hit.Source(), hit.Params.HitSourceUid)) continue;
            anyApplied |= TryApplySingleCellDamage(*cell, hit, pass);
            ReportHitToCells(mainCell, *cell);
        }
        deliverNeighbours(std::numeric_limits<int>::max());
    }
    return anyApplied;
}

bool PopSystem::DeliverNeighbourHit(const NeighbourHit& hit, const Pass& pass) {
    Cell& cell = *hit.Target;
    const Cell& mainCell = _context.Board.GetMainCellReference(cell);
    // Most land on a plain tile in a cell without a layer of its own, which nothing takes them for. The filter passes
    // them and keeps a note that nothing reads: a match's uid deals each neighbour one such hit, and no other.
    if (TakesNothingFromANeighboursHit(cell, hit.SourceKind)) {
        ReportHitToCells(mainCell, cell);
        return false;
    }
    if (!ShouldHitBeFiltered(cell, DamageSource::Adjacent, hit.HitSourceUid)) return false;
    const bool applied = TryApplySingleCellDamage(cell, hit.ToHit(), pass);
    ReportHitToCells(mainCell, cell);
    return applied;
}

void PopSystem::ApplyFollowUps(Queue&& followUps, const Pass& pass) {
    // Most deaths set nothing off.
    if (followUps.IsEmpty()) return;
    if (followUps.HasCellsToDamage()) ApplyDamageToCells({followUps, pass.PowerUps});
    pass.CellsToDamage.Append(std::move(followUps));
}

Cell* PopSystem::ChooseTarget(const Hit& hit, Redirections& redirections) {
    const auto select = [&](TileSpeciality skipped) {
        return _context.PropellerTargets.SelectTarget(hit.Params.Coords, skipped, _context.Random);
    };
    Cell* cell = select(TileSpeciality::None);
    if (cell->HasSpeciality(TileSpeciality::Gondola) && hit.Source() != DamageSource::Gondola) {
        const int stepsLeft = static_cast<int>(GetGondolaPath(*cell, _context.Board).size()) - 2;
        if (redirections.Gondolas++ >= stepsLeft) cell = select(TileSpeciality::Gondola);
    }
    if (cell->HasSpeciality(TileSpeciality::Hive) &&
        redirections.Hives++ >= _context.Reactions.CanHitBeehive(cell->Coords)) {
        cell = select(TileSpeciality::Hive);
    }
    if (cell->HasSpeciality(TileSpeciality::MagicHat) &&
        redirections.MagicHats++ >= _context.Goals.GetLeftGoalCount(GoalType::MagicHat)) {
        cell = select(TileSpeciality::MagicHat);
    }
    if (hit.Source() == DamageSource::Propeller) {
        _context.Handler.DeferredTargetSelected(hit.Params.Boost<PropellerInfo>()->PropellerId, cell->Coords);
    } else if (hit.Source() == DamageSource::Skunk) {
        _context.Handler.DeferredTargetSelected(hit.Params.Boost<SkunkHitInfo>()->SkunkHitId, cell->Coords);
    }
    return cell;
}

bool PopSystem::ShouldHitBeFiltered(const Cell& cell, DamageSource source, int uid) {
    if (uid == -1) return true;
    const Cell& mainCell = _context.Board.GetMainCellReference(cell);
    if (!mainCell.Tile) {
        if (source == DamageSource::TukTuk) return true;
        // The source that took a tile does not go on to the layers under it.
        if (!mainCell.Is(CellState::Ivy) && mainCell.HitSourceUid == uid) return false;
        if (cell.HasMultiSizeCellReferenceWithMultiSizeTile()) {
            return std::ranges::none_of(_hitFilter, [&](const HitIdentifier& seen) {
                return seen.HitSourceUid == uid && seen.DamageSource == source && seen.Covers(mainCell.Coords);
            });
        }
    }
    const HitIdentifier identifier{source, uid, mainCell.Tile ? mainCell.Tile->Id : -1, FilterCoords(cell, mainCell)};
    // Only an entry of the same source and tile can match.
    const std::uint32_t bit = FilterBit(identifier);
    std::uint64_t& word = _hitFilterBits[bit / 64];
    const std::uint64_t mask = std::uint64_t{1} << (bit % 64);
    if ((word & mask) != 0 &&
        std::ranges::any_of(_hitFilter, [&](const HitIdentifier& seen) { return seen.Matches(identifier); }))
        return false;
    // A plain move delivers a few dozen hits; the filter's memory passes from move to move.
    constexpr std::size_t TypicalHitCount = 64;
    if (_hitFilter.empty()) _hitFilter.reserve(TypicalHitCount);
    _hitFilter.push_back(identifier);
    word |= mask;
    return true;
}

bool PopSystem::TryApplySingleCellDamage(Cell& cell, const Hit& hit, const Pass& pass) {
    if (TryKillPlainTile(cell, hit, pass)) return true;
    // Most hits of a plain move are those that a match deals its neighbours, and most of them land on a plain tile in
    // a cell without a layer of its own, which nothing takes them for: the way below, in short.
    if (hit.Source() == DamageSource::Adjacent && hit.CanApplyDamageToTile() && IsBarePlainTile(cell) &&
        !cell.Tile->CanBeDamagedBy(hit.Source(), hit.SourceKind)) {
        return false;
    }
    const auto* arrow =
        HasAny(hit.Source(), DamageSource::LineBreakerArrow) ? hit.Params.Boost<LineBreakerInfo>() : nullptr;
    const auto stopArrowAt = [&](const Cell& holder) {
        if (arrow && holder.IsStopsLineBreaker()) _blockedLineBreakers.push_back(*arrow);
    };
    if (arrow && std::ranges::count(_blockedLineBreakers, *arrow) > 0) return false;

    if (hit.Source() == DamageSource::Propeller) {
        const int propellerId = hit.Params.Boost<PropellerInfo>()->PropellerId;
        _context.AddAction(ActionPropellerExplosion{propellerId, cell.Coords});
        _context.Spawner.RemoveFreezeLock(propellerId);
    } else if (hit.Source() == DamageSource::EndGame) {
        _context.AddAction(ActionEndTurnCheckpoint{});
    }
    if (cell.HasMultiSizeCellReferenceWithCellOverlay()) {
        stopArrowAt(cell);
        return false;
    }

    const bool usedUp = TryApplyDirectDamageToCell(cell, hit.Params);
    if (!hit.CanApplyDamageToTile()) {
        ApplyFollowUps(HandleAdditionalHitEffects(cell, hit), pass);
        return true;
    }
    Cell& mainCell = _context.Board.GetMainCellReference(cell);
    if (usedUp || !mainCell.Tile) return true;

    stopArrowAt(mainCell);
    const Tile& seen = *mainCell.Tile;
    const bool isBareShelf = seen.Speciality == TileSpeciality::Shelf && cell.ShelfMugCount < 1;
    if (!seen.CanBeDamagedBy(hit.Source(), hit.SourceKind) || isBareShelf || seen.IsDead() ||
        IsImmune(hit.ImmuneTiles, seen)) {
        return false;
    }
    ApplySingleDamageToTile(
        {hit, cell, mainCell, _context.Board.MutableTile(mainCell), {cell.Coords - mainCell.Coords}}, pass);
    return true;
}

bool PopSystem::TryKillPlainTile(Cell& cell, const Hit& hit, const Pass& pass) {
    // Most hits of a move land on such tiles. On the general way below the cell's layers take nothing from them, no
    // rule for a blocker applies and the hit takes the tile's one hit point, which it cannot get back: it dies.
    if (!IsPlainTileThatTheHitKills(cell, hit)) return false;
    Tile& tile = _context.Board.MutableTile(cell);
    tile.MarkAsDead();
    const Coords source = pass.PowerUps ? pass.PowerUps->GetSourceCoordIfAny(cell.Coords) : cell.Coords;
    const bool isCollected = _context.Reactions.RegisterTileKilledByHit(source, tile, hit.Params, {});
    FinishOffPlainTile(cell, tile, hit, isCollected, pass);
    return true;
}

bool PopSystem::IsPlainTileThatItsMatchKills(const Cell& cell, DamageSource source, const ImmuneTiles& immuneTiles) {
    return cell.Tile && IsPlainTileThatTheHitKills(cell, source, cell.Tile->Kind, immuneTiles);
}

bool PopSystem::TakesNothingFromANeighboursHit(const Cell& cell, TileKinds sourceKind) {
    return IsBarePlainTile(cell) && !cell.Tile->CanBeDamagedBy(DamageSource::Adjacent, sourceKind);
}

bool PopSystem::TryApplyDirectDamageToCell(Cell& cell, const HitWaitParams& params) {
    const DamageSource source = params.DamageSource;
    if (HasAny(source, DamageSource::AdjacentGeneral) && !cell.Tile &&
        !cell.CanReceiveAdjacentDamageWhenCellIsEmpty()) {
        return false;
    }
    if (cell.CanCellReceiveDirectDamage(source, _context.Board)) {
        if (cell.Is(CellState::Tnt) || TryApplyCellStateHit(_context, cell, CellLayers::Ivy, params)) return true;
        const bool reachesFloor =
            cell.Tile ? cell.HasSpeciality(TileSpeciality::ColorBomb) : !HasAny(source, DamageSource::Adjacent);
        if (!reachesFloor) return false;
    } else {
        if (!cell.CanCellReceiveDropItemDamage()) return false;
        const TileState removed = _context.Board.MutableTile(cell).ReduceHitPoints();
        _context.AddAction(ActionRemoveHp{cell.Coords, cell.Tile->Id, params});
        ReportRemovedFlags(cell, removed, params);
        if (removed != TileState::None) return true;
        if (source != DamageSource::TukTuk) return false;
    }
    return TryApplyCellStateHit(_context, cell, CellLayers::Background, params);
}

void PopSystem::ApplySingleDamageToTile(TileHit hit, const Pass& pass) {
    Tile& tile = hit.Tile;
    const HitWaitParams& params = hit.Hit.Params;
    const Coords coords = hit.MainCell.Coords;

    // Skunks never tire, so two that sprayed back at each other would never let the board rest.
    if (tile.Speciality == TileSpeciality::Skunk && !HasAny(hit.Hit.Source(), DamageSource::Skunk)) {
        pass.CellsToDamage.Append(_context.PowerUps.RemoveWithSkunkHit(tile, hit.Hit, hit.HitCell));
    }
    if (TryApplyBowlingPinCurtainDamage(hit) || TryApplyGondolaDamage(hit, pass) || TryApplyAdjacentTileDamage(hit))
        return;
    if (TryApplySquidTileDamage(hit, false)) {
        _context.Goals.OnGoalsReceived(GoalActionRemoveAdjacentLayer(tile.Speciality, coords + hit.Part.CoordsOffset));
    }
    if (tile.Speciality == TileSpeciality::TukTuk) {
        if (params.DamageSource != DamageSource::TukTuk || tile.GetParam(TileParamEnum::TukTukCount) != 0) return;
        tile.MarkAsDead();
    }

    const TileState removed = tile.ReduceHitPoints();
    bool isCollected = false;
    if (tile.OnBeforeDieReaction() && tile.IsNoneOf(TileState::SandMod)) {
        const Coords source = pass.PowerUps ? pass.PowerUps->GetSourceCoordIfAny(coords) : coords;
        isCollected = _context.Reactions.RegisterTileKilledByHit(source, tile, params, hit.Part);
    }
    if (tile.IsDead()) {
        FinishOffTile(hit, removed, isCollected, pass);
    } else {
        _context.AddAction(ActionRemoveHp{coords, tile.Id, params});
        ReportRemovedFlags(hit.MainCell, removed, params);
    }
}

void PopSystem::ReportRemovedFlags(const Cell& cell, TileState removed, const HitWaitParams& params) {
    if (removed == TileState::None) return;
    const GoalType goal = _context.Goals.ReduceGoalOnModRemoveIfNeeded(removed);
    _context.AddAction(ActionRemoveState{cell.Tile->Id, cell.Coords, removed, params, goal});
}

Queue PopSystem::HandleAdditionalHitEffects(Cell& cell, const Hit& hit) {
    SpecialTileSystem& powerUps = _context.PowerUps;
    switch (hit.AdditionalEffect) {
        case AdditionalEffect::RowClearer: return powerUps.PopRowBreaker(hit.ImmuneTiles, cell, hit.Params);
        case AdditionalEffect::ColumnClearer: return powerUps.PopColumnBreaker(hit.ImmuneTiles, cell, hit.Params);
        case AdditionalEffect::SquareClearer:
            return powerUps.PopSquareClearer(cell, nullptr, Match3Settings::DefaultBombRadius, hit.Params);
        case AdditionalEffect::None: break;
    }
    return {};
}

bool PopSystem::DamageEndTileAndCell() {
    const std::optional<EndHit> end = _context.MainQueue.GetEndHit(_context.Board);
    if (!end) return false;
    const Hit& hit = end->Hit;
    Cell& cell = *hit.Target;
    if (end->TileId) {
        const bool skipsDestroyAnim = cell.Tile->IsBoost() || _context.Goals.GetTilesLeftToFly(cell.Tile->Kind) > 0 ||
                                      HasAny(hit.Source(), DamageSource::ForceSkipDestroyAnim);
        KillTile(cell, hit.Params, skipsDestroyAnim);
    } else {
        TryApplySingleCellDamage(cell, hit, {_context.MainQueue});
        ReportHitToCells(_context.Board.GetMainCellReference(cell), cell);
    }
    return true;
}

void PopSystem::ReportHitToCells(const Cell& mainCell, const Cell& cell) {
    const Grid& board = _context.Board;
    if (!mainCell.HasReferencedCells()) return board.ReportHitToCell(cell);
    for (const Cell& covered : board.ReferencedCells(mainCell)) board.ReportHitToCell(covered);
}

}  // namespace QFN::Match3
