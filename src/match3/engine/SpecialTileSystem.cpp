// Single power-ups, and the effects of blockers that work like them.
#include "match3/engine/SpecialTileSystem.h"

#include "match3/engine/M3SpawnSystem.h"
#include "match3/engine/Ordering.h"
#include "match3/engine/SimulationContext.h"
#include "match3/goals/GoalsSystem.h"

namespace QFN::Match3 {

using namespace Actions;

namespace {

/// Visits the positions exactly `ring` steps around the centre, column by column from the south-west, without a list
/// of them: a bomb deals its square ring by ring.
void ForEachInRing(Coords centre, int ring, const auto& visit) {
    // Ring 0 is the centre alone: x equals -ring there, so the step is 1 and the inner loop ends
    // after one visit, where a step of 2 * ring would be 0 and never end. Ring 1 visits 3 + 2 + 3
    // = 8 positions. Positions may lie off the board, so the visitor has to check them.
    for (int x = -ring; x <= ring; ++x) {
        // The ring's side columns lie wholly on it; of a column between them only the two ends do.
        const int step = x == -ring || x == ring ? 1 : 2 * ring;
        for (int y = -ring; y <= ring; y += step) visit(centre + Coords{x, y});
    }
}

}  // namespace

TileKinds SpecialTileSystem::KindOn(const Cell& cell) { return cell.Tile ? cell.Tile->Kind : TileKinds::None; }

void SpecialTileSystem::ClearAndBusyCell(Queue& queue, Cell& cell, const OptionalHit& cause, int busyTime,
                                         bool applyCellStateHit) {
    // A tile that is already dead skips the reaction and the remove action, so neither is issued a
    // second time, yet it still goes through the steps below.
    if (cell.Tile && !cell.Tile->IsDead()) {
        _context.Reactions.RegisterTileShouldReactOnDie(cell.Coords, *cell.Tile, {});
        _context.StopFalling(cell);
        _context.AddAction(ActionRemoveTile(cell.Coords, *cell.Tile, cause));
    }
    // This has to come before HardRemoveTile, because the tile itself decides whether the damage
    // source reaches the cell's background.
    if (cell.Tile && cause && applyCellStateHit && cell.Tile->IsAffectingCellState(cause->DamageSource, false)) {
        TryApplyCellStateHit(_context, cell, CellLayers::Background, *cause);
    }
    if (busyTime > 0) queue.AddBusyCell(cell);
    // Without a cause the removal is recorded with -1 in place of a hit source uid.
    _context.Board.HardRemoveTile(cell, busyTime, SourceOf(cause), cause ? cause->HitSourceUid : -1);
}

// The lock is taken now, while the effect is being queued, and its release is queued for the same
// delay as the hit. Both must use the same delay: an earlier release would let the board move
// before the hit lands, a later one would hold it longer than needed. The queue has to be run, or
// the lock stays taken.
void SpecialTileSystem::AppendFreezingHit(Queue& queue, int delay, Hit hit) {
    queue.AddPreHitAction(delay, RemoveFreezeLockPreHitAction{_context.Settle.AddFreezeLock()});
    queue.AppendHit(delay, std::move(hit));
}

// An empty partner or one without a colour, such as another power-up, is passed over without a
// report.
void SpecialTileSystem::ReportPartner(Coords displayCoords, const std::optional<Tile>& partner) {
    if (partner && IsColored(partner->Kind)) {
        _context.Goals.OnGoalsReceived(GoalActionRemovedTile(displayCoords, *partner, DamageSource::None));
    }
}

Queue SpecialTileSystem::PopRowBreaker(const ImmuneTiles& immuneTiles, Cell& cell, const OptionalHit& cause) {
    _context.Goals.OnGoalsReceived(GoalActionSpecial(cell.Coords, GoalActionType::Rowbreaker, KindOn(cell)));
    return PopLineBreaker(immuneTiles, cell.Coords, CardinalDirections::E_W, cause);
}

Queue SpecialTileSystem::PopColumnBreaker(const ImmuneTiles& immuneTiles, Cell& cell, const OptionalHit& cause) {
    _context.Goals.OnGoalsReceived(GoalActionSpecial(cell.Coords, GoalActionType::Columnbreaker, KindOn(cell)));
    return PopLineBreaker(immuneTiles, cell.Coords, CardinalDirections::N_S, cause);
}

// Rockets fly to the board's edge over holes and through walls; a tile that stops them does so when it is hit.
Queue SpecialTileSystem::PopLineBreaker(const ImmuneTiles& immuneTiles, Coords coords, CardinalDirections directions,
                                        const OptionalHit& cause) {
    // One effect id joins all hits of this rocket pair with the action that shows them. The hits
    // are queued with delay 0, and only their HitDistance tells how far along the flight each cell
    // lies.
    Grid& board = _context.Board;
    const int id = _context.NewEffectId();
    const bool horizontal = HasAny(directions, CardinalDirections::E_W);
    Queue queue;
    const auto hitCell = [&](Cell& cell, CardinalDirections direction, int distance) {
        Hit hit =
            _context.NewHit(cell, horizontal ? DamageSource::LineBreakerArrowHor : DamageSource::LineBreakerArrowVer,
                            Match3Settings::BusyTimeLineBreaker, LineBreakerInfo{id, direction, coords}, id);
        hit.ImmuneTiles = immuneTiles;
        hit.Params.HitDistance = distance;
        queue.AppendHit(0, std::move(hit));
    };
    // The rocket's own cell is hit at distance 0, and only once, under the first direction of the
    // axis. A cell that has no tile and is matchable is left out.
    if (Cell* own = board.GetCell(coords); own && (own->Tile || !own->IsBaseCellMatchable())) {
        hitCell(*own, horizontal ? CardinalDirections::E : CardinalDirections::N, 0);
    }

    ActionLinebreakers action{.Origin = coords, .RocketId = id, .Hit = cause};
    CardinalDirections flying = directions;
    // Both directions advance in step until each has left the grid. On a board with columns 0 to
    // 8, a rocket at column 2 leaves westwards at distance 3 and eastwards at distance 7, so the
    // loop runs seven times and the last four passes serve the east alone.
    for (int distance = 1; flying != CardinalDirections::None; ++distance) {
        for (const CardinalDirections direction : SplitIntoSingleDirections(flying)) {
            const Coords at = GoSingleCardinalDirection(coords, direction, distance);
            if (Cell* cell = board.GetCell(at)) {
                // The distance of the hit that set this rocket off is added, so distances keep
                // growing along a chain: a rocket struck at distance 3 hits the cell two steps
                // away with distance 5.
                hitCell(*cell, direction, distance + (cause ? cause->HitDistance : 0));
            } else if (board.IsOutsideGridBounds(at.X, at.Y)) {
                // A missing cell inside the bounds is a hole and the flight goes on. Only leaving
                // the bounds ends a direction, and the distance stored is the first one outside,
                // without the cause's share.
                action.Distances.push_back({direction, distance});
                flying &= ~direction;
            }
        }
    }
    _context.AddAction(std::move(action));
    return queue;
}

Queue SpecialTileSystem::PopSquareClearer(Cell& targetCell, const Cell* otherCell, int radius,
                                          const OptionalHit& cause) {
    // The bombs of a colour bomb combination share its uid, so together they hit each tile once.
    const bool fromBolt = HasAny(SourceOf(cause), DamageSource::RemoveColorTiles | DamageSource::MultiBomb);
    // The bomb keeps an id of its own for the action and BombInfo even when its hits carry the uid
    // of the cause. That branch dereferences the cause, so it relies on SourceOf giving neither of
    // the two flags for an empty one.
    const int bombId = _context.NewEffectId();
    ActionBomb action{bombId, targetCell.Coords, radius, KindOn(targetCell), _context.Handler.NewList<Coords>(), cause};
    const int side = 2 * radius + 1;
    // Radius 2 gives a side of 5, hence 25 positions in the square and two extra entries for the
    // cells named up front. The centre is therefore listed twice, here and again as ring 0.
    action.DamageArea.reserve(2 + std::size_t(side * side));
    action.DamageArea.push_back(targetCell.Coords);
    if (otherCell) action.DamageArea.push_back(otherCell->Coords);

    Queue queue;
    queue.ReserveDueHits(std::size_t(side) * std::size_t(side));
    for (int ring = 0; ring <= radius; ++ring) {
        ForEachInRing(targetCell.Coords, ring, [&](Coords coords) {
            // The area takes in positions off the board and holes too, since it is filled before
            // the cell is looked up; hits go only to cells that exist.
            action.DamageArea.push_back(coords);
            Cell* cell = _context.Board.GetCell(coords);
            if (!cell) return;
            queue.AppendHit(0, _context.NewHit(*cell, fromBolt ? DamageSource::MultiBomb : DamageSource::Bomb,
                                               Match3Settings::BusyTimeBomb, BombInfo{bombId, fromBolt},
                                               fromBolt ? cause->HitSourceUid : bombId));
        });
    }
    _context.Handler.AddActionInLogMemory(std::move(action));
    // The radius alone decides the score: 2 or more counts as a pair of bombs, whether or not
    // otherCell is given.
    const GoalActionType scoredAs = radius > 1 ? GoalActionType::BombAndBomb : GoalActionType::Bomb;
    _context.Goals.OnGoalsReceived(GoalActionSpecial(targetCell.Coords, scoredAs, KindOn(targetCell)));
    if (otherCell) ReportPartner(otherCell->Coords, otherCell->Tile);
    return queue;
}

Queue SpecialTileSystem::PopSmallCross(const ImmuneTiles& immuneTiles, Cell& cell, bool noRealDamage) {
    Queue queue;
    const auto hitCell = [&](Cell& target) {
        // Without real damage the queue comes back empty, while the action and the goal report
        // below are still made.
        if (noRealDamage) return;
        Hit hit = _context.NewHit(target, DamageSource::SmallCross, Match3Settings::BusyTimeSmallCross);
        hit.ImmuneTiles = immuneTiles;
        queue.AppendHit(0, std::move(hit));
    };
    hitCell(cell);
    // The action is logged first and then filled through the returned reference as the neighbours
    // are visited.
    auto& action = _context.Handler.AddActionInLogMemory(
        ActionSmallCrossExplosion{.Origin = cell.Coords, .CrossCoords = _context.Handler.NewList<Coords>()});
    action.CrossCoords.reserve(4);
    for (Cell& neighbour : _context.Board.GetAdjacentCells(cell.Coords)) {
        // CrossCoords names only neighbours that hold a tile, whereas the directions and the hits
        // cover empty neighbours as well.
        if (neighbour.Tile) action.CrossCoords.push_back(neighbour.Coords);
        action.DirsToInclude |= GetCardinalDirectionFromCoords(cell.Coords, neighbour.Coords);
        hitCell(neighbour);
    }
    _context.Goals.OnGoalsReceived(GoalActionSpecial(cell.Coords, GoalActionType::SmallCross, TileKinds::None));
    return queue;
}

Queue SpecialTileSystem::RemoveWithPropellerAttack(const ImmuneTiles& immuneTiles, int sourceTileId,
                                                   Coords sourceCoords, const OptionalHit& cause,
                                                   int propellerComboIndex) {
    const int id = _context.NewEffectId();
    Hit hit = _context.NewTargetlessHit(sourceCoords, DamageSource::Propeller,
                                        Match3Settings::BusyTimeRemoveAllColorTiles, PropellerInfo{id});
    hit.ImmuneTiles = immuneTiles;
    // The spawner's lock is keyed by the flight's id, which the hit's PropellerInfo and the flight
    // action carry too. It is separate from the lock that AppendFreezingHit takes on settling.
    _context.Spawner.AddFreezeLock(id);
    // The test for a missing cause must stay first, as the others dereference it. A propeller
    // without a cause, or one set off by a bolt or a power-up, lands at delay 2; with another
    // cause, it lands at delay 1.
    const bool amidBlasts = !cause || cause->Boost<BoltInfo>() || HasAny(cause->DamageSource, DamageSource::PowerUp);
    Queue queue;
    AppendFreezingHit(queue, amidBlasts ? 2 : 1, std::move(hit));
    _context.AddAction(ActionPropellerFlight{sourceTileId, sourceCoords, id, cause, propellerComboIndex});
    return queue;
}

Queue SpecialTileSystem::RemoveAllColorTiles(const ImmuneTiles& immuneTiles, Cell& colorBombCell, TileKinds kind) {
    const Coords origin = colorBombCell.Coords;
    // Room for every cell of the board at once, and below for the hits: growing them one at a time allocated several
    // times a bolt.
    std::vector<Cell*> targets;
    targets.reserve(MaxBoardCells);
    for (Cell& cell : _context.Board.Cells()) {
        // CanBoltStrike has to be asked first: it is what ensures there is a tile for IsImmune to
        // look at.
        if (CanBoltStrike(cell, kind) && !IsImmune(immuneTiles, *cell.Tile)) targets.push_back(&cell);
    }
    const BoltBoosterComboAnimSettings& settings = _context.Params.Settings.BoltRegularTileCombine;
    const float delay = settings.minDuration + settings.additionalDelayForBoltRegular;
    _context.AddAction(ActionCombineBoltRegularTile{origin, delay});

    Queue queue;
    // The bolt's neighbours, then each struck cell with its neighbours, the bolt's own cell among them.
    queue.ReserveDueHits(4 + 5 * (targets.size() + 1));
    for (const CardinalDirections direction :
         {CardinalDirections::N, CardinalDirections::E, CardinalDirections::S, CardinalDirections::W}) {
        Cell* neighbour = _context.Board.GetCell(origin + ToXY(direction));
        if (!neighbour) continue;
        Hit hit =
            _context.NewHit(*neighbour, DamageSource::AdjacentFromBoost, Match3Settings::BusyTimeRemoveAllColorTiles);
        hit.SourceKind = kind;
        queue.AppendHit(0, std::move(hit));
    }
    // The colour bomb goes before its own cell is struck below, so that strike meets a cell whose
    // tile has already been removed. With no cause given, the cell's background is not hit here.
    ClearAndBusyCell(queue, colorBombCell, {}, Match3Settings::BusyTimeRemoveAllColorTiles);
    // The number of targets must be read before the strikes, which empty the list.
    _context.CollectForRace(origin, delay, static_cast<int>(targets.size()));

    const int boltId = _context.NewEffectId();
    // The strikes extend this action in place, so the order of its cells is the random order in
    // which the hits are queued.
    auto& chain = _context.AddAction(ActionSpawnLightningBoltsChain{boltId, {}, delay, kind});
    chain.Cells.reserve(targets.size() + 1);  // the bolt's own cell, then each target
    const auto strike = [&](Cell& cell) {
        chain.Cells.push_back(cell.Coords);
        Hit hit = _context.NewHit(cell, DamageSource::RemoveColorTiles, Match3Settings::BusyTimeRemoveAllColorTiles,
                                  BoltInfo{boltId, false}, boltId);
        hit.SourceKind = kind;
        // Each strike takes a freeze lock of its own and queues its own release: ten targets and
        // the bolt's cell make eleven locks, and the board stays still until the last is gone.
        AppendFreezingHit(queue, 0, std::move(hit));
        _context.AppendAdjacentHits(queue, cell, DamageSource::RemoveColorTiles, CardinalDirections::N_E_S_W, boltId);
    };
    // The bolt's own cell comes first and so heads the chain; the targets follow until none is
    // left.
    strike(colorBombCell);
    while (!targets.empty()) strike(*TakeRandom(targets, _context.Random));
    _context.Goals.OnGoalsReceived(GoalActionSpecial(origin, GoalActionType::ColorBombAndSimpleTile, TileKinds::None));
    return queue;
}

// The tile is dereferenced in the last test, which relies on the two before it failing for a cell
// without one.
bool SpecialTileSystem::CanBoltStrike(const Cell& cell, TileKinds kind) {
    return cell.IsTileKind(kind) && cell.IsColorBombTargetable() &&
           cell.Tile->IsNoneOf(TileState::IgnoreColorBombTargeting);
}

std::vector<Coords> SpecialTileSystem::ApplyWhirlpoolToGrid(Queue& queue, int whirlpoolId, Coords first,
                                                            Coords second) {
    CoordsList swept;
    for (Cell& cell : _context.Board.Cells()) {
        // Cells that refer to a multi-size overlay are skipped along with the two centres. A
        // caller with a single centre passes it twice. Cells without a tile are hit like the
        // others.
        if (cell.HasMultiSizeCellReferenceWithCellOverlay() || cell.Coords == first || cell.Coords == second) continue;
        AppendFreezingHit(queue, 0,
                          _context.NewHit(cell, DamageSource::Whirlpool, Match3Settings::BusyTimeWhirlpool,
                                          WhirlpoolInfo{whirlpoolId}, whirlpoolId));
        swept.push_back(cell.Coords);
    }
    return swept;
}

void SpecialTileSystem::ClearWhirlpoolCentre(Queue& queue, Cell& cell, int whirlpoolId, bool applyCellStateHit) {
    // This hit is never queued. It is built for its Params, which serve as the cause when the
    // centre is cleared directly.
    const Hit hit =
        _context.NewHit(cell, DamageSource::Whirlpool, Match3Settings::BusyTimeWhirlpool, WhirlpoolInfo{whirlpoolId});
    ClearAndBusyCell(queue, cell, hit.Params, Match3Settings::BusyTimeWhirlpool, applyCellStateHit);
}

Queue SpecialTileSystem::DynamiteBlastAllTiles(Cell& cell) {
    const int id = _context.NewEffectId();
    Queue queue;
    ApplyWhirlpoolToGrid(queue, id, cell.Coords, cell.Coords);
    _context.AddAction(ActionDynamiteBlast{cell.Coords});
    // The grid pass left this cell out, so it is cleared here; false keeps its background from
    // being hit.
    ClearWhirlpoolCentre(queue, cell, id, false);
    return queue;
}

Queue SpecialTileSystem::RemoveWithSkunkHit(const Tile& skunk, const Hit& hit, const Cell& cell) {
    const int id = _context.NewEffectId();
    // The spray inherits the busy time and the immune tiles of the hit that struck the skunk, and
    // its id links it to the action below. It names no target, only the cell it starts from.
    Hit spray = _context.NewTargetlessHit(cell.Coords, DamageSource::Skunk, hit.BusyWait, SkunkHitInfo{id});
    spray.ImmuneTiles = hit.ImmuneTiles;
    Queue queue;
    AppendFreezingHit(queue, 1, std::move(spray));
    _context.AddAction(ActionPlaySkunkHit{id, cell.Coords, hit.Params, skunk.Id});
    return queue;
}

Queue SpecialTileSystem::AlmostEmptyRemoveAllTiles() {
    // The sub-step has applied its hits by the time the board is found almost empty, so these land in the next one,
    // and hold the board still until then: a hit that is due while tiles come to rest would be dropped.
    constexpr int NextSubStep = 1;
    Queue queue;
    for (Cell& cell : _context.Board.Cells()) {
        if (cell.HasMultiSizeCellReferenceWithCellOverlay() || !cell.Tile) continue;
        // A tile qualifies by accepting whirlpool damage, although the hit itself is dealt as a
        // bomb's.
        if (HasAny(cell.Tile->AllowedDamageSource, DamageSource::Whirlpool)) {
            queue.AppendHit(NextSubStep, _context.NewHit(cell, DamageSource::Bomb, Match3Settings::BusyTime));
        }
    }
    // One lock covers the whole batch, unlike AppendFreezingHit, which takes one per hit. It is
    // taken only when something was queued, so an empty answer leaves no lock behind.
    if (queue.HasCellsToDamage())
        queue.AddPreHitAction(NextSubStep, RemoveFreezeLockPreHitAction{_context.Settle.AddFreezeLock()});
    return queue;
}

}  // namespace QFN::Match3
