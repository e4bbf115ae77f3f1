/*
 * Deaths and lost layers are noted as records when they happen and worked off later, so a reaction
 * never runs in the middle of the hit that caused it. HandleScheduledReactions picks each death's
 * reaction from the tile's state: it collects goals, spreads grass or petals, or queues creatures,
 * and it holds deaths on TNT and tuk-tuk cells back until the caller allows them. Queued creatures
 * are on no cell until HandleDelayedReactions lands them. Goal counts act back on the board, as a
 * finished goal can empty hats and hives or kill toads and scarabs.
 */
#include "match3/engine/TileHitReactionHandler.h"

#include "match3/engine/SimulationContext.h"
#include "match3/goals/GoalsSystem.h"
#include "match3/model/ThreadsSpare.h"
#include "match3/model/TileFactory.h"

namespace QFN::Match3 {

using namespace Actions;

namespace {

// One try is made a turn, so a creature waits through 49 failures and is given up at the 50th.
constexpr int MaxLandingTries = 50;
constexpr int BusyTimeOfLanding = 2;

/// Walks the records present now from the newest to the oldest and removes those that `handle` answers true for.
/// Records that it adds meanwhile wait for the next walk.
template <class Record>
void WorkOff(std::vector<Record>& records, auto handle) {
    // The index only falls, so records appended during the walk are not reached. With three
    // records, handling index 2 may append one at 3; the erase shifts it to 2, and the walk goes
    // on at 1.
    for (std::size_t index = records.size(); index-- > 0;) {
        // A copy, because `handle` may append to this same vector, and a reallocation would leave
        // a reference dangling.
        Record record = records[index];
        if (handle(record)) {
            records.erase(records.begin() + index);
        } else {
            // Stores what `handle` changed in its copy; the count of failed landings lives on from
            // turn to turn through this line.
            records[index] = record;
        }
    }
}

int GetTileCreateCountFromReaction(TileState source) {
    return HasAny(source, TileState::HenMod) ? 3 : HasAny(source, TileState::GiantPinataMod) ? 4 : 1;
}

// The first matching state wins, and any source without one of these four gives a pinata. `skin`
// is the index within the release, so a hen's three chickens get skins 0, 1 and 2.
Tile CreateTileFromReaction(TileState source, int id, TileOrigin origin, int skin) {
    if (HasAny(source, TileState::EggMod)) return TileFactory::CreateBird(id, origin);
    if (HasAny(source, TileState::MonkeyMod)) return TileFactory::CreateBanana(id, origin);
    if (HasAny(source, TileState::HenMod)) return TileFactory::CreateChicken(id, origin, skin);
    if (HasAny(source, TileState::HiveMod)) return TileFactory::CreateBee(id, origin, skin);
    return TileFactory::CreatePinata(id, origin);
}

// A tile qualifies only with no state flag at all, so a landing creature replaces nothing but a
// plain piece.
bool IsCellWithRegularTileOrEmpty(const Cell& cell) {
    if (!cell.IsBaseCellMatchable() || cell.IsAnyOf(CellState::Water | CellState::FlagEnd)) return false;
    return cell.Tile ? cell.Tile->Asset == TileAsset::Simple && cell.Tile->State == TileState::None
                     : cell.CanAcceptTile();
}

// The tile is looked up through the main cell, so every cell under a multi-cell piece follows that
// piece's flag.
bool IsCellSuitableForSpawn(const Grid& grid, const Cell& cell) {
    return !cell.IsBackState() && cell.IsNoneOf(CellState::Petal | CellState::Water | CellState::FlagEnd) &&
           !grid.GetMainCellReference(cell).HasTileState(TileState::GrassSpawnDisallowedAMod);
}

bool ShouldTileSkipDestroyAnimOnGoalCollect(TileSpeciality speciality, DamageSource source) {
    return speciality == TileSpeciality::DropItem || speciality == TileSpeciality::Propeller ||
           source == DamageSource::PropellerCombo;
}

bool IsCollector(const Cell& cell) { return cell.Is(CellState::Tnt) || cell.HasSpeciality(TileSpeciality::TukTuk); }

// Frees a listed cell once its main cell no longer holds the bar. Either the state or the status
// flag is enough to qualify, and both are cleared here, so a later call passes the cell over and
// the action is logged once.
template <class FreeUpAction>
void FreeUpBarCells(SimulationContext& context, std::span<Cell* const> cells, TileSpeciality bar, CellState state,
                    bool Cell::* status) {
    for (Cell* cell : cells) {
        if ((!cell->Is(state) && !(cell->*status)) || context.Board.GetMainCellReference(*cell).HasSpeciality(bar))
            continue;
        cell->*status = false;
        context.Board.RemoveState(*cell, state);
        context.AddAction(FreeUpAction{cell->Coords});
    }
}

}  // namespace

namespace {

/// The memory of the list of deaths to react to, which a simulation leaves for the thread's next, so that it grows once
/// a thread, where an attempt's own grew in each game.
struct DieReactionsRoom {
    std::vector<TileReactRecord> Kept;
};

}  // namespace

TileHitReactionHandler::TileHitReactionHandler(SimulationContext& context, bool mayHoldCollectorsOrBars)
    : _context(context) {
    // About a dozen tiles die in a typical move.
    if (DieReactionsRoom* room = ThreadsSpare<DieReactionsRoom>::Get()) _dieReactionsCache = std::move(room->Kept);
    _dieReactionsCache.clear();
    // Costs nothing when the memory taken over from the thread's spare already has this capacity.
    _dieReactionsCache.reserve(16);
    // Most boards hold neither a TNT block, a tuk-tuk nor a bar, as the walk of the move's start tells.
    if (!mayHoldCollectorsOrBars) return;
    for (Cell& cell : context.Board.Cells()) {
        // Most cells hold neither a TNT block, a tuk-tuk nor a bar.
        const bool isTukTuk = cell.HasSpeciality(TileSpeciality::TukTuk);
        // The status flags are tested beside the states, since FreeUpBarCells accepts either as
        // the sign of a covered cell.
        if (!isTukTuk && !cell.IsAnyOf(CellState::Tnt | CellState::IceBar | CellState::MetalBar) &&
            !(cell.IceBarStatus | cell.MetalBarStatus))
            continue;
        // Both lists keep pointers into the board, so its cells must stay where they are for as
        // long as this handler lives. One cell may be in both.
        if (isTukTuk || cell.Is(CellState::Tnt)) _collectorCells.push_back(&cell);
        if (cell.IceBarStatus || cell.MetalBarStatus || cell.IsAnyOf(CellState::IceBar | CellState::MetalBar)) {
            _barCells.push_back(&cell);
        }
    }
}

TileHitReactionHandler::~TileHitReactionHandler() {
    // Emptied before it is handed on: only the capacity passes to the next simulation, no record
    // of this one.
    _dieReactionsCache.clear();
    if (DieReactionsRoom* room = ThreadsSpare<DieReactionsRoom>::Get()) room->Kept = std::move(_dieReactionsCache);
}

// The order of the tests is the rule. A spawning state beats everything, and an animal is
// collected even if it also carries NoDieReactionMod, because it is tested first.
ReactionType TileHitReactionHandler::GetOnDieReactionFromSourceTile(TileState state, TileSpeciality speciality) {
    if (HasAny(state, TileState::SpawnTileAtRandomPositionMod)) return ReactionType::SpawnTileAtRandomPosition;
    if (HasAny(state, TileState::SpawnSquareTilesMod)) return ReactionType::SpawnSquareTiles;
    if (HasAny(state, TileState::AnimalMod)) return ReactionType::CollectGoal;
    return HasAny(state, TileState::NoDieReactionMod) || speciality == TileSpeciality::Frame
               ? ReactionType::None
               : ReactionType::CollectGoal;
}

bool TileHitReactionHandler::RegisterTileShouldReactOnDie(Coords coords, const Tile& tile, const OptionalHit& hit,
                                                          PiecePart part) {
    // Collectors count the tile at once, while its own reaction waits for
    // HandleScheduledReactions. The record copies the tile's fields, so the tile may leave the
    // board in between.
    const bool counted = NotifyCollectorsOnTileDie(coords, tile, hit);
    _dieReactionsCache.push_back({coords, hit, tile.Id, tile.Speciality, tile.State, tile.Kind, part});
    return counted;
}

bool TileHitReactionHandler::RegisterTileKilledByHit(Coords coords, const Tile& tile, const HitWaitParams& hit,
                                                     PiecePart part) {
    // Without TNT blocks or tuk-tuks nothing counts the tile.
    const bool counted = !_collectorCells.empty() && NotifyCollectorsOnTileDie(coords, tile, hit);
    _dieReactionsCache.emplace_back(coords, hit, tile.Id, tile.Speciality, tile.State, tile.Kind, part);
    return counted;
}

void TileHitReactionHandler::RegisterTileShouldReactOnAdjacentHit(Coords coords, const Tile& tile,
                                                                  const HitWaitParams& hit, PiecePart part) {
    // The kind is recorded as None, so a lost layer carries no colour into the goals.
    _adjacentHitReactionsCache.push_back({coords, hit, tile.Id, tile.Speciality, tile.State, TileKinds::None, part});
}

// Creatures still looking for a place to land count as pending too, as do deaths held back on TNT
// and tuk-tuk cells.
bool TileHitReactionHandler::IsReactionCacheEmpty() const {
    return _dieReactionsCache.empty() && _adjacentHitReactionsCache.empty() && _delayedSpawnReactions.empty();
}

// Only deaths that collect are counted: a dead hive or egg that releases a creature is not, nor
// are lost layers or waiting creatures.
int TileHitReactionHandler::GetPendingGoalCollectionReactionsForGoal(GoalType goal) const {
    return static_cast<int>(std::ranges::count_if(_dieReactionsCache, [goal](const TileReactRecord& record) {
        return GetOnDieReactionFromSourceTile(record.State, record.Speciality) == ReactionType::CollectGoal &&
               IsTileGridBasedGoalRelatedItem(record.Speciality, record.State, record.Kind, goal);
    }));
}

void TileHitReactionHandler::HandleScheduledReactions(bool allowHitReactions) {
    const auto cellOf = [&](const TileReactRecord& record) -> Cell& {
        return *_context.Board.GetCell(record.TileCoords);
    };
    // No tile comes onto the board while these are handled, and the toads that a goal kills leave: what the first walk
    // finds on the board still covers all that is there for the others.
    std::optional<TileState> heldOnBoard;
    WorkOff(_dieReactionsCache, [&](const TileReactRecord& record) {
        // Answering false keeps the record in the list, for the walk below or, without
        // `allowHitReactions`, for a later call.
        if (IsCollector(cellOf(record))) return false;
        HandleReaction(record, heldOnBoard);
        return true;
    });
    if (allowHitReactions) {
        WorkOff(_dieReactionsCache, [&](const TileReactRecord& record) {
            Cell& cell = cellOf(record);
            if (!IsCollector(cell)) return false;
            if (cell.Is(CellState::Tnt)) {
                HandleTnTDieReaction(cell);
            } else {
                HandleTuKTukDieReaction(cell, record.Hit);
            }
            return true;
        });
    }
    WorkOff(_adjacentHitReactionsCache, [&](const TileReactRecord& record) {
        // Records without this state are dropped with no effect, so the list is emptied of all
        // that it held at the start.
        if (HasAny(record.State, TileState::AdjacentHitReactionMod)) HandleCollectGoal(record);
        return true;
    });
    // The exchange resets the states on each call, whether or not a hive is among them. The check
    // comes after all releases, so the bees just queued are counted: with 5 bees left to collect,
    // 2 waiting and 3 on the board, nothing is left to release and the hives are marked empty.
    if (HasAny(std::exchange(_spawnedTilesOnCurrentStep, TileState::None), TileState::HiveMod) &&
        BeesLeftToRelease() <= 0) {
        MarkAllAsEmpty(TileState::HiveMod, TileParamEnum::BeeHiveOutOfBeesFlag);
    }
}

void TileHitReactionHandler::HandleReaction(const TileReactRecord& record, std::optional<TileState>& heldOnBoard) {
    switch (GetOnDieReactionFromSourceTile(record.State, record.Speciality)) {
        case ReactionType::SpawnTileAtRandomPosition: return ReleaseTiles(record);
        case ReactionType::SpawnSquareTiles: return SpawnSquareTiles(record);
        case ReactionType::CollectGoal: return HandleCollectGoal(record, heldOnBoard);
        case ReactionType::None: return;
    }
}

void TileHitReactionHandler::HandleCollectGoal(const TileReactRecord& record, std::optional<TileState>& heldOnBoard) {
    GoalsSystem& goals = _context.Goals;
    // One tile may serve several goals, and each gets its own action. If it serves none, the
    // checks for finished goals below are skipped as well.
    const auto affected = goals.ReduceGoalsOnTileDestroyIfNeeded(record.Speciality, record.State, record.Kind);
    if (affected.empty()) return;
    for (const GoalType goal : affected) {
        // Made in the log itself, which copies the hit once.
        _context.Handler.EmplaceAction<ActionCollectGoal>(goal, record.TileCoords, record.TileId, record.Part.Skin,
                                                          record.Part.CoordsOffset, record.Hit, record.Kind);
    }
    if (ShouldTileSkipDestroyAnimOnGoalCollect(record.Speciality, SourceOf(record.Hit)))
        goals.AddTileSkipDestroyAnim(record.TileId);
    const bool hatsDone = goals.GetLeftGoalCount(GoalType::MagicHat) < 1;
    const bool toadsDone = goals.GetLeftGoalCount(GoalType::Toad) < 1;
    if (!hatsDone && !toadsDone) return;
    // Most boards hold neither: one walk without a branch a cell tells, where each walk below tests every cell.
    if (!heldOnBoard) {
        TileState held = TileState::None;
        for (const Cell& cell : std::as_const(_context.Board).StoredCells())
            held = held | (cell.Tile ? cell.Tile->State : TileState::None);
        // Kept for the caller's next reactions, so a run of them walks the board once at most.
        heldOnBoard = held;
    }
    const TileState held = *heldOnBoard;
    if (hatsDone && HasAny(held, TileState::MagicHatMod))
        MarkAllAsEmpty(TileState::MagicHatMod, TileParamEnum::MagicHatOutOfRabbitsFlag);
    // `held` may still name toads that an earlier reaction killed; SyncCellsWith then finds no
    // cell and logs nothing.
    if (toadsDone && HasAny(held, TileState::ToadMod)) KillAll(TileState::ToadMod);
}

void TileHitReactionHandler::ReleaseTiles(const TileReactRecord& record) {
    // Checked before anything is noted, so a hive that may not release leaves no trace. With 1 bee
    // left to collect, the first of two hives queues it, and the second finds 1 - 1 = 0 and stops
    // here.
    if (HasAny(record.State, TileState::HiveMod) && CanHitBeehive(record.TileCoords) < 1) return;
    Grid& board = _context.Board;
    _spawnedTilesOnCurrentStep |= record.State;
    for (int index = 0; index < GetTileCreateCountFromReaction(record.State); ++index) {
        const Tile tile =
            CreateTileFromReaction(record.State, board.NextTileId(), {Creator::Item, board.Cells()[0].Coords}, index);
        _delayedSpawnReactions.push_back({record.TileCoords, tile, record.TileId});
    }
}

void TileHitReactionHandler::HandleDelayedReactions() {
    // Lets the sub-steps of one turn make a single round of tries. As `_lastTurn` starts at 0,
    // nothing lands before turn 1.
    if (_context.Handler.CurrentTurn() <= _lastTurn) return;
    _lastTurn = _context.Handler.CurrentTurn();
    WorkOff(_delayedSpawnReactions, [&](DelayedSpawnRecord& spawn) {
        if (TryDoSpawnTileAtPosition(spawn)) return true;
        if (++spawn.FailedTries < MaxLandingTries) return false;
        // With nowhere to land it counts as collected, or the level could not be won.
        HandleCollectGoal({spawn.From, {}, spawn.Tile.Id, spawn.Tile.Speciality, spawn.Tile.State, spawn.Tile.Kind});
        return true;
    });
}

bool TileHitReactionHandler::TryDoSpawnTileAtPosition(const DelayedSpawnRecord& spawn) {
    Cell* cell = _context.Board.GetRandomCellWithCustomCondition(_context.Random, IsCellWithRegularTileOrEmpty);
    if (!cell) return false;
    // Read before the replacement, after which the cell holds a tile in either case.
    const bool replaces = cell->HasTile();
    // Has to precede ReplaceTile, while the cell still holds the old tile.
    if (replaces) _context.Pop.DefineTileKindOnDie(_context.Board.MutableTile(*cell));
    _context.Board.ReplaceTile(*cell, spawn.Tile);
    _context.AddAction(ActionSpawnTileFromAnotherTile{spawn.SourceTileId, spawn.From, cell->Coords, *cell->Tile});
    if (replaces) {
        _context.AddAction(ActionReplace{cell->Coords, *cell->Tile});
    } else {
        _context.AddAction(ActionSpawn{cell->Coords, *cell->Tile});
    }
    _context.MakeBusy(*cell, BusyTimeOfLanding);
    return true;
}

void TileHitReactionHandler::SpawnSquareTiles(const TileReactRecord& record) {
    const bool petals = record.Speciality == TileSpeciality::FlowerPot;
    // A flower pot covers the 3x3 square around it. Anything else covers 4x4, from -1 to 2: from a
    // source at (5, 5) that is 4 to 7 on both axes, a ring around the 2x2 block that starts at the
    // source.
    const int reach = petals ? 1 : 2;
    ActionSpawnInCells action{.SourceCoords = record.TileCoords,
                              .State = petals ? CellState::Petal : CellState::BackOne,
                              .Goal = petals ? GoalType::Petal : GoalType::Backgrounds,
                              .Hit = record.Hit};
    for (int x = -1; x <= reach; ++x) {
        for (int y = -1; y <= reach; ++y) {
            Cell* cell = _context.Board.GetCell(record.TileCoords + Coords{x, y});
            if (!cell || !IsCellSuitableForSpawn(_context.Board, *cell)) continue;
            cell->BackgroundCount = 1;
            _context.Board.AddState(*cell, action.State);
            // Called once for each cell covered, so the goal can keep pace with what was added to
            // the board.
            _context.Goals.TryAddGoalIfNeeded(action.Goal);
            action.Cells.push_back(cell->Coords);
        }
    }
    _context.AddAction(std::move(action));
}

// The result can be negative, as BeesLeftToRelease is not clamped, so compare it with 1 and not
// with 0 for equality.
int TileHitReactionHandler::CanHitBeehive(Coords coords) const {
    const Tile* hive = _context.Board.GetTile(coords);
    return (hive && hive->IsBeehiveEmpty()) || _context.Goals.GetLeftGoalCount(GoalType::Bee) <= 0
               ? 0
               : BeesLeftToRelease();
}

// Bees on the board or waiting to land are already spoken for, so they are taken off the goal's
// count.
int TileHitReactionHandler::BeesLeftToRelease() const {
    const auto isBee = [](const Tile& tile) { return tile.Is(TileState::BeeMod); };
    const auto waiting = std::ranges::count_if(_delayedSpawnReactions, isBee, &DelayedSpawnRecord::Tile);
    return _context.Goals.GetLeftGoalCount(GoalType::Bee) - static_cast<int>(waiting) -
           _context.Board.CountAllTiles(isBee);
}

// Gathers the cells before the callers change any tile, so killing tiles cannot disturb the walk.
// The single barrier is logged ahead of the actions that the callers add for each tile, and not at
// all when no cell matches.
std::vector<Cell*> TileHitReactionHandler::SyncCellsWith(TileState modifier) {
    std::vector<Cell*> cells;
    ActionSyncCoords barrier;
    for (Cell& cell : _context.Board.Cells()) {
        if (!cell.HasTileState(modifier)) continue;
        cells.push_back(&cell);
        barrier.Cells.push_back(cell.Coords);
        _context.MainQueue.AddBusyCell(cell);
    }
    if (!cells.empty()) _context.AddAction(std::move(barrier));
    return cells;
}

void TileHitReactionHandler::MarkAllAsEmpty(TileState modifier, TileParamEnum flag) {
    for (Cell* cell : SyncCellsWith(modifier)) {
        _context.Board.MutableTile(*cell).SetParam(flag, 1);
        _context.AddAction(ActionChangeTileParam{cell->Tile->Id, cell->Coords, {{flag, 1}}});
    }
}

void TileHitReactionHandler::KillAll(TileState modifier) {
    for (Cell* cell : SyncCellsWith(modifier)) _context.Pop.KillTile(*cell, {.Coords = cell->Coords}, false);
}

void TileHitReactionHandler::RemoveAllScarabs() {
    // May be called again at no harm to the log: once no scarab is left, nothing is added.
    if (_context.Goals.GetLeftGoalCount(GoalType::GoldenScarab) <= 0) KillAll(TileState::GoldenScarabMod);
}

void TileHitReactionHandler::HandleIceBar() {
    // The cells come from the constructor's walk, so this does nothing when that walk was skipped.
    FreeUpBarCells<ActionFreeUpIceBarCells>(_context, _barCells, TileSpeciality::IceBar, CellState::IceBar,
                                            &Cell::IceBarStatus);
}

void TileHitReactionHandler::HandleMetalBar() {
    FreeUpBarCells<ActionFreeUpMetalBarCells>(_context, _barCells, TileSpeciality::MetalBar, CellState::MetalBar,
                                              &Cell::MetalBarStatus);
}

}  // namespace QFN::Match3
