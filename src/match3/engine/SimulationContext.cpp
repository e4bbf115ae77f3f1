/*
 * Builds and tears down the state that one simulation shares between its systems, and gives them
 * the common steps for logging, matches, busy cells and hits. What the steps record goes to
 * `Handler`, which stamps it with the current turn, while hits and busy cells go to `MainQueue`.
 * Hits made here draw their ids from one counter. The constructor takes list memory from a spare
 * kept by the thread, and the destructor puts it back.
 */
#include "match3/engine/SimulationContext.h"

#include "match3/engine/M3SpawnSystem.h"
#include "match3/engine/SearchMatchesSystem.h"
#include "match3/goals/GoalsSystem.h"
#include "match3/model/DirectionSteps.h"
#include "match3/model/ThreadsSpare.h"

namespace QFN::Match3 {
namespace {

/// The memory of the lists of the log's pen and of the main queue's hits that are due, which a simulation leaves for
/// the thread's next: a thread plays its moves, and its games, one after another, and nothing of these lists is read
/// after the move, so they grow once a thread, where an attempt's own grew in each game.
struct Room {
    IRootSimulationHandler::Memory Log;
    Queue::Room DueHits;
};

}  // namespace

// Members are initialised in the order the header declares them, not in this list's order: `Board`
// and `Attempt` must stay declared before `StartSurvey`, and that before `Reactions` and
// `PropellerTargets`, which use it.
SimulationContext::SimulationContext(Grid& board, const SimulationInputParams& params, GoalsSystem& goals,
                                     M3SpawnSystem& spawner, AttemptState& attempt, GameSimulation& log)
    : Board(board),
      Params(params),
      Goals(goals),
      Spawner(spawner),
      Attempt(attempt),
      Random(attempt.Random),
      Handler(log),
      PropellerTargets(board, goals, params.Settings.PropellerSettings, StartSurvey, spawner.MaySpawnDropItems()) {
    Room* kept = ThreadsSpare<Room>::Get();
    Handler.Adopt(kept ? std::move(kept->Log) : IRootSimulationHandler::Memory{});
    MainQueue.AdoptRoom(kept ? std::move(kept->DueHits) : Queue::Room{});
}

SimulationContext::~SimulationContext() {
    // The members still exist while this body runs, so their lists can be moved out before they
    // are destroyed.
    if (Room* kept = ThreadsSpare<Room>::Get()) {
        kept->Log = Handler.Release();
        kept->DueHits = MainQueue.ReleaseRoom();
    }
}

void SimulationContext::IncrementCurrentTurn(int steps) {
    // Must come before the turn advances, or the texts would be logged one step too late.
    Goals.PushGeneratedVisualActions(Handler);
    Handler.AdvanceTurn(steps);
}

void SimulationContext::StopFalling(Cell& cell) {
    if (cell.HasTileState(TileState::InTransition))
        Handler.FinalHandleMovementAction(Board.MutableTile(cell), cell.Coords);
}

void SimulationContext::ReplaceWithPowerUp(Cell& cell, TileSpeciality speciality, Creator creator) {
    Board.ReplaceTile(cell, CreatePowerUp(speciality, Board.NextTileId(), {creator, cell.Coords}));
    // Logged after the replacement, so `cell.Tile` is already the power-up.
    AddAction(Actions::ActionReplace{cell.Coords, *cell.Tile});
}

std::span<const Match> SimulationContext::FindNewMatches(bool filterUndefinedMatch) {
    MatchList& matches = *Attempt.Matches;
    BoardColors().FindAllMatches(Board, matches);
    const auto bordersUndefined = [&](Coords coords) {
        return std::ranges::count(Board.GetAdjacentTiles(coords), TileKinds::Undefined, &Tile::Kind) > 0;
    };
    if (filterUndefinedMatch) {
        std::erase_if(matches,
                      [&](const Match& match) { return std::ranges::any_of(match.GetAllCoords(), bordersUndefined); });
    }
    // Counts after the filter and on every call: with three matches found and one filtered out,
    // this adds 2, and a repeated search of the same board adds them again.
    Handler.Simulation().MatchesHappened += static_cast<int>(matches.size());
    return matches;
}

void SimulationContext::MakeBusy(Cell& cell, int subSteps) {
    // Adds rather than sets: a cell at 2 made busy for 3 more stands at 5.
    cell.IsBusy += subSteps;
    MainQueue.AddBusyCell(cell);
}

void SimulationContext::CollectForRace(Coords first, float duration, int count, std::optional<Coords> second) {
    if (!Goals.RaceEvent.IsCollectEvent) return;
    AddAction(Actions::ActionSpawnDiscoRushCollect{first, duration, count, second});
    Goals.RaceEvent.Score += count;
}

Hit SimulationContext::NewHit(Cell& target, DamageSource source, int busyWait, IBoostInfo info, int hitSourceUid) {
    return {
        .Target = &target,
        .Params = {.Coords = target.Coords, .DamageSource = source, .BoostInfo = info, .HitSourceUid = hitSourceUid},
        .HitId = _hitCounter++,
        .BusyWait = busyWait};
}

Hit SimulationContext::NewTargetlessHit(Coords from, DamageSource source, int busyWait, IBoostInfo info) {
    return {.Params = {.Coords = from, .DamageSource = source, .BoostInfo = info, .HitSourceUid = -1},
            .HitId = _hitCounter++,
            .BusyWait = busyWait};
}

void SimulationContext::AppendAdjacentHits(Queue& queue, const Cell& cell, DamageSource source,
                                           CardinalDirections shape, int hitSourceUid) {
    // Reads the tile as it stands, so call this before the hit removes it; its kind is also passed
    // on below.
    if (!WillTileDieIfHit(cell.Tile)) return;
    const DamageSource adjacent =
        source == DamageSource::RemoveColorTiles ? DamageSource::AdjacentFromBoost : DamageSource::Adjacent;
    // Directions without a cell use up no id: with the counter at 7 and two neighbours present out
    // of four, the hits get 7 and 8.
    for (const CardinalDirections direction : SplitIntoSingleDirections(shape)) {
        Cell* neighbour = Board.GetCell(cell.Coords + StepOf(direction));
        if (!neighbour) continue;
        if (adjacent == DamageSource::Adjacent) {
            queue.AppendNeighbourHit({neighbour, _hitCounter++, hitSourceUid, cell.Tile->Kind});
            continue;
        }
        Hit hit = NewHit(*neighbour, adjacent, Match3Settings::BusyTimeOnStickerRemoval, {}, hitSourceUid);
        hit.SourceKind = cell.Tile->Kind;
        queue.AppendHit(0, std::move(hit));
    }
}

}  // namespace QFN::Match3
