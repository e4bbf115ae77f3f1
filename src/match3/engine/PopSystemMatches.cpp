// How a batch of matches becomes hits, scores and an animation.
#include "match3/engine/Ordering.h"
#include "match3/engine/SimulationContext.h"
#include "match3/goals/GoalsSystem.h"
#include "match3/model/DirectionSteps.h"

namespace QFN::Match3 {

using namespace Actions;

namespace {

std::array<std::uint8_t, 8> CountUncoveredTilesByColor(const Grid& grid, std::span<const Match> matches) {
    std::array<std::uint8_t, 8> counts{};
    // Each matched cell once, in the matches' order: the counts do not depend on it, and the cells need no walk of
    // a set of them afterwards.
    BoardMask counted;
    for (const Match& match : matches) {
        for (const Coords coords : match.GetAllCoords()) {
            const Tile* tile = counted.Add(coords) ? grid.GetTile(coords) : nullptr;
            if (!tile || std::size_t(tile->Kind) >= counts.size()) continue;
            if (tile->GetParam(TileParamEnum::IceLayerCount) < 1 &&
                tile->GetParam(TileParamEnum::ChainLayerCount) < 1) {
                ++counts[std::size_t(tile->Kind)];
            }
        }
    }
    return counts;
}

/// The ids of the match's loose tiles, which its hits carry.
InlineVector<int, MaxBoardSide> MatchIdsOf(const Grid& grid, std::span<const Coords> cells) {
    InlineVector<int, MaxBoardSide> ids;
    for (const Coords coords : cells) {
        // A matched cell holds a tile.
        const Tile& tile = *grid.GetTile(coords);
        if (tile.IsNoneOf(TileState::ZeroGravity)) ids.push_back(tile.Id);
    }
    return ids;
}

}  // namespace

bool PopSystem::ProcessNewMatches(std::span<const Match> matches, bool explicitHelpSpawns,
                                  std::span<const Coords> preferredCoords, bool inputMatches) {
    // Most sub-steps make no match and have no hit due, and then nothing here has anything to do.
    const Queue& queue = _context.MainQueue;
    if (matches.empty() && !queue.HasDueHits() && !queue.HasDuePreHitActions() && _hiddenAnimals.empty()) return false;
    const SpecialTileCalculationResult& powerUps =
        _context.PowerUpMaker.CalculateSpecialTiles(matches, preferredCoords, explicitHelpSpawns);
    bool cleared = false;
    if (!matches.empty()) {
        for (const Match& match : matches) {
            const Coords display = match.GetSpawnCoord(preferredCoords, _context.Handler.LastSettledTileIds(),
                                                       _context.Board, _context.Random);
            _context.Goals.OnGoalsReceived(GoalActionMatch(display, match));
        }
        const DamageSource source = inputMatches ? DamageSource::InputMatch : DamageSource::AutoMatch;
        cleared = AreClearedDirectly(matches, powerUps, source);
        // Into the main queue itself when nothing there is due, as appending a queue of its own would leave it, where
        // the queue keeps its room from batch to batch.
        if (cleared) {
            // Their hits are dealt below, after the animation's entries, where the queue's hits would land.
        } else if (!_context.MainQueue.HasDueHits()) {
            AddSimpleMatchesToQueue(matches, powerUps, inputMatches, _context.MainQueue);
        } else {
            Queue queue;
            AddSimpleMatchesToQueue(matches, powerUps, inputMatches, queue);
            _context.MainQueue.Append(std::move(queue));
        }
        const Match& longest = *std::ranges::max_element(matches, {}, &Match::Length);
        _context.AddAction(
            ActionMatchesSound{_matchesCounter++, longest.Length, powerUps.ContainsCornerMatch(longest)});
        FormMatchesAnimationAction(matches, powerUps, inputMatches);
        if (cleared) ClearPlainMatches(matches, powerUps, source);
    }
    const bool damaged = ApplyDamageToCells({_context.MainQueue, &powerUps});
    HandleAnimals();
    for (const auto& powerUp : powerUps.TilesToSpawn()) SpawnPendingSpecialTile(powerUp.Tile, inputMatches);
    return damaged || cleared || !powerUps.IsEmpty();
}

bool PopSystem::AreClearedDirectly(std::span<const Match> matches, const SpecialTileCalculationResult& powerUps,
                                   DamageSource source) const {
    // With a hit or a job due, the matches' hits would fall in among theirs; a power-up takes its tiles its own way.
    const Queue& queue = _context.MainQueue;
    if (queue.HasDueHits() || queue.HasDuePreHitActions() || !powerUps.TilesToSpawn().empty()) return false;
    // Each cell once, as matches that share one would share their uid and meet a second hit there.
    const Grid& board = _context.Board;
    BoardMask matched;
    for (const Match& match : matches) {
        const ImmuneTiles immuneTiles = powerUps.GetImmuneTilesForMatch(match);
        for (const Coords coords : match.GetAllCoords()) {
            const Cell* cell = board.GetCell(coords);
            if (!cell || !matched.Add(coords) || !IsPlainTileThatItsMatchKills(*cell, source, immuneTiles))
                return false;
        }
    }
    // A matched neighbour would be empty by the time that the hit from beside came, had its own hit come first.
    for (const Match& match : matches) {
        for (const Coords coords : match.GetAllCoords()) {
            const TileKinds kind = board.GetTile(coords)->Kind;
            for (const CardinalDirections direction : SplitIntoSingleDirections(match.GetMatchAdjacentShape(coords))) {
                const Cell* neighbour = board.GetCell(coords + StepOf(direction));
                if (neighbour &&
                    (matched.Contains(neighbour->Coords) || !TakesNothingFromANeighboursHit(*neighbour, kind)))
                    return false;
            }
        }
    }
    return true;
}

void PopSystem::ClearPlainMatches(std::span<const Match> matches, const SpecialTileCalculationResult& powerUps,
                                  DamageSource source) {
    // The queue's way would deal the same hits in the order made: each cell's own, then those of its neighbours, which
    // only report the hit, since `AreClearedDirectly` found them plain and a plain tile's death changes no other cell.
    // It gives each neighbour's hit an id, which only orders the hits of one batch: one without them orders the others
    // the same way.
    Grid& board = _context.Board;
    const auto sameTileCounts = CountUncoveredTilesByColor(board, matches);
    const Pass pass{_context.MainQueue, &powerUps};
    const auto report = [&](const Cell& cell) { ReportHitToCells(board.GetMainCellReference(cell), cell); };
    for (const Match& match : matches) {
        // The uid that the queue's way gives a match that shares no cell with another; only the neighbours' hits,
        // which pass no filter here, would carry it.
        ++_matchHitSourceUid;
        const ImmuneTiles immuneTiles = powerUps.GetImmuneTilesForMatch(match);
        const auto cells = match.GetAllCoords();
        const auto matchIds = MatchIdsOf(board, cells);
        for (const Coords coords : cells) {
            Cell& cell = *board.GetCell(coords);
            TryKillPlainTile(cell, MatchHit(cell, source, immuneTiles, matchIds, sameTileCounts), pass);
            report(cell);
            for (const CardinalDirections direction : SplitIntoSingleDirections(match.GetMatchAdjacentShape(coords))) {
                if (const Cell* neighbour = board.GetCell(coords + StepOf(direction))) report(*neighbour);
            }
        }
    }
}

Hit PopSystem::MatchHit(Cell& cell, DamageSource source, const ImmuneTiles& immuneTiles,
                        const InlineVector<int, MaxBoardSide>& matchIds,
                        const std::array<std::uint8_t, 8>& sameTileCounts) {
    Hit hit = _context.NewHit(cell, source, Match3Settings::BusyTimeSimple);
    hit.ImmuneTiles = immuneTiles;
    hit.SourceKind = cell.Tile->Kind;
    hit.Params.MatchIds = matchIds;
    hit.Params.SameTileMatchSet = sameTileCounts;
    return hit;
}

void PopSystem::AddSimpleMatchesToQueue(std::span<const Match> matches, const SpecialTileCalculationResult& powerUps,
                                        bool inputMatches, Queue& queue) {
    Grid& board = _context.Board;
    const DamageSource source = inputMatches ? DamageSource::InputMatch : DamageSource::AutoMatch;
    const auto sameTileCounts = CountUncoveredTilesByColor(board, matches);

    // Overlapping matches share a uid, so that a blocker beside an L or a T takes one hit from it. A board of 11 by 11
    // holds at most 66 lines and 100 squares at once.
    struct FirstOfUid {
        const Match* First;
        int Uid;
    };
    InlineVector<FirstOfUid, 2 * MaxBoardCells> uids;
    const auto getMatchHitSourceUid = [&](const Match& match) {
        for (const auto& [other, uid] : uids) {
            if (match.AnyOverlap(*other)) return uid;
        }
        uids.push_back({&match, _matchHitSourceUid++});
        return uids.back().Uid;
    };

    for (const Match& match : matches) {
        const ImmuneTiles immuneTiles = powerUps.GetImmuneTilesForMatch(match);
        const int uid = getMatchHitSourceUid(match);
        const auto cells = match.GetAllCoords();
        const auto matchIds = MatchIdsOf(board, cells);
        for (const Coords coords : cells) {
            Cell& cell = *board.GetCell(coords);
            queue.AppendHit(0, MatchHit(cell, source, immuneTiles, matchIds, sameTileCounts));
            _context.AppendAdjacentHits(queue, cell, source, match.GetMatchAdjacentShape(coords), uid);
        }
    }
}

void PopSystem::FormMatchesAnimationAction(std::span<const Match> matches, const SpecialTileCalculationResult& powerUps,
                                           bool inputMatches) {
    IRootSimulationHandler& log = _context.Handler;
    auto& action =
        log.AddActionInLogMemory(ActionAnimateMatches{.BoostConvergeEvents = log.NewList<BoostConvergeEvent>(),
                                                      .SimpleMatchCoords = log.NewList<Coords>(),
                                                      .FlyingCoords = log.NewList<Coords>(),
                                                      .AdjacentCoords = log.NewList<Coords>(),
                                                      .InputMatches = inputMatches});
    action.BoostConvergeEvents.reserve(powerUps.TilesToSpawn().size());
    for (const auto& [tile, formation] : powerUps.TilesToSpawn()) {
        auto& event =
            action.BoostConvergeEvents.emplace_back(BoostConvergeEvent{tile.Origin.Cell, log.NewList<Coords>()});
        event.SourceCoords.assign(formation.begin(), formation.end());
        SortByDistance(event.SourceCoords, tile.Origin.Cell);
    }

    // The lists are gathered here and copied once, at their length: growing each a cell at a time allocated several
    // times a move.
    std::size_t matchedCells = 0;
    for (const Match& match : matches) matchedCells += std::size_t(std::max(match.Length, 0));
    action.AdjacentCoords.reserve(4 * matchedCells);
    BoardMask flying;
    BoardMask shrinking;
    InlineVector<Coords, MaxBoardCells> flyingCells;
    InlineVector<Coords, MaxBoardCells> shrinkingCells;
    for (const Match& match : matches) {
        const int leftToCollect = _context.Reactions.GetTilesLeftToCollect(match.Kind);
        int leftToFly = std::max(_context.Goals.GetTilesLeftToFly(match.Kind), leftToCollect);
        auto cells = match.GetAllCoords();
        if (leftToCollect < 1) std::ranges::reverse(cells);
        for (const Coords coords : cells) {
            if (powerUps.HashFormationCoord(coords)) continue;
            if (leftToFly-- > 0) {
                if (flying.Add(coords)) flyingCells.push_back(coords);
            } else if (shrinking.Add(coords)) {
                shrinkingCells.push_back(coords);
            }
        }
    }
    AppendCellsBesideMatches(matches, action.AdjacentCoords);
    action.FlyingCoords.assign(flyingCells.begin(), flyingCells.end());
    action.SimpleMatchCoords.assign(shrinkingCells.begin(), shrinkingCells.end());
}

void PopSystem::SpawnPendingSpecialTile(const Tile& powerUp, bool inputMatches) {
    Cell& cell = *_context.Board.GetCell(powerUp.Origin.Cell);
    const HitWaitParams params{.Coords = cell.Coords,
                               .DamageSource = inputMatches ? DamageSource::InputMatch : DamageSource::AutoMatch};
    // A matched tile that its armour saved gives way.
    if (cell.Tile) {
        _context.Reactions.RegisterTileShouldReactOnDie(cell.Coords, *cell.Tile, params);
        _context.AddAction(ActionNotifyNearCellAboutMatch{cell.Coords, params});
        _context.AddAction(ActionVisualizeTileDestroy{cell.Coords, cell.Tile->Id, params});
        _context.StopFalling(cell);
        _context.AddAction(ActionRemoveTile(cell.Coords, *cell.Tile, params));
        _context.Board.HardRemoveTile(cell, 0, params.DamageSource, params.HitSourceUid);
    }
    _context.Board.AddTile(cell, powerUp);
    _context.AddAction(ActionSpawn{cell.Coords, powerUp, params});
}

}  // namespace QFN::Match3
