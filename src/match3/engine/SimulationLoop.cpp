/*
 * Drives the board in passes: each lets it settle through sub-steps, then takes the first case
 * that applies among leftover matches, a queued end-game step, power-ups left after a win, a stuck
 * board and complete goals. `_result` carries the win from the passes into the sub-steps, where it
 * ends the explicit help and is told to the spawners. Hits for later sub-steps travel through the
 * context's `MainQueue`, which is shifted at the start of each sub-step but the first of a fall.
 * Both loops are bounded and throw when the bound is reached.
 */
#include "match3/engine/SimulationLoop.h"

#include "base/StackTrace.h"
#include "log/BDebug.h"
#include "match3/engine/EndGameSequence.h"
#include "match3/engine/GravitySystem.h"
#include "match3/engine/M3SpawnSystem.h"
#include "match3/engine/SearchMatchesSystem.h"
#include "match3/goals/GoalsSystem.h"
#include "match3/goals/Reshuffle.h"

namespace QFN::Match3 {
namespace {

// Serves as the bound of the passes and of the sub-steps in one fall. A fall that has run this
// many sub-steps throws, even if the last of them was quiet.
constexpr int MaxRounds = Match3Settings::LoopDetectorValue + 2;

}  // namespace

SimulationLoop::SimulationLoop(SimulationContext& context)
    : _context(context),
      _spawning{context.Board, context.Random, context.Goals, context.Handler,
                [&reactions = context.Reactions](GoalType goal) {
                    // Looked up when the callback runs, so the answer holds the reactions pending
                    // then, not those at construction.
                    return reactions.GetPendingGoalCollectionReactionsForGoal(goal);
                }},
      _tilesCountAtStartOfTurn(context.Board.CellsWithTiles().Count()) {}

SimulationResult SimulationLoop::MainSimulationLoop(int& remainingMoves) {
    _result = SimulationResult::Success;
    try {
        RunPasses(remainingMoves);
    } catch (const InfiniteLoopException& exception) {
        // When the exception is swallowed, the caller gets `_result` as it stood, which is a win
        // if the loop arose in the end game. The `runtime_error` at the end of `RunPasses` is not
        // caught here.
        if (!_context.Params.SimulateLoopException) throw;
        BDebug::LogError(LogCat::Match3, "{}\n{}", exception.what(), CurrentStackTrace());
    }
    return _result;
}

void SimulationLoop::RunPasses(int& remainingMoves) {
    Grid& board = _context.Board;
    EndGameSequence endGame(_context);
    // Both calls stand behind the `IsWon` branch, so this runs at most once a simulation loop.
    const auto win = [&] {
        _result = SimulationResult::SuccessWin;
        _context.Goals.OnLevelWin();
        _context.Handler.ClearLastSettledTileIds();
        _context.Attempt.Supermatches = {};
        _context.Attempt.Assist.LuckyMoveCounter = 0;
        endGame.Begin();
    };
    for (int pass = 0; pass < MaxRounds;) {
        RunGravitySimulation();
        _context.Assist.DefineTiles(remainingMoves, pass);
        if (CheckAndProcessNewMatches(!IsWon() && _context.Assist.ShouldHelpExplicitly(false), false)) {
            ++pass;
        } else if (endGame.HasSteps()) {
            // A negative number of moves counts as none. The caller's number drops to 0 only after
            // the last step, so earlier steps still see it whole.
            endGame.ExecuteNext(std::max(remainingMoves, 0));
            if (!endGame.HasSteps()) remainingMoves = 0;
            ++pass;
        } else if (IsWon()) {
            if (!SearchMatchesSystem::AreAnyBoost(board)) return;
            endGame.QueueDestroyBoosts();
        } else if (board.HasAnyDefinedTile() && !_context.BoardColors().AnyPossibleMove(board, true)) {
            // A stuck board is shuffled before the goals are looked at.
            ++_context.Handler.Simulation().ShuffleCount;
            if (Shuffle(board, _context.Handler, _context.Random, false)) continue;
            // One that no shuffle frees is lost, unless a power-up is left to use; but goals that are all complete
            // win the level however its tiles lie.
            if (!_context.Goals.HasCompletedGoals()) {
                if (!SearchMatchesSystem::AreAnyBoost(board)) _result = SimulationResult::SuccessShuffleLose;
                return;
            }
            win();
            ++pass;
        } else if (_context.Goals.HasCompletedGoals()) {
            win();
            ++pass;
        } else {
            return;
        }
    }
    throw std::runtime_error("[GravitySystem] Looped in MainSimulationLoop on end game:\n");
}

void SimulationLoop::RunGravitySimulation() {
    SubStep last = RunSubStep(true, false);
    for (int count = 1; count < MaxRounds; ++count) {
        // Quiet means that the last sub-step changed nothing and no hit is queued. Cached
        // reactions and end tiles are let go only in the sub-step after a quiet one, so the fall
        // goes on until a quiet sub-step finds both used up.
        const bool isQuiet = !last.DidAnything() && !_context.MainQueue.HasSomething();
        if (isQuiet && !_context.MainQueue.HasEndTilesToBlow() && _context.Reactions.IsReactionCacheEmpty()) return;
        last = RunSubStep(false, isQuiet);
    }
    throw InfiniteLoopException(Dump(last));
}

SimulationLoop::SubStep SimulationLoop::RunSubStep(bool isFirst, bool allowHitReactions) {
    _context.Board.RefrehsAllCellsMultisizeCaches();
    if (!isFirst) _context.MainQueue.Shift(_context.Board);
    SubStep step{_context.Settle.SettleOneTurn()};
    TileHitReactionHandler& reactions = _context.Reactions;
    step.IsNewTileSpawned = _context.Spawner.TrySpawnNewTilesFromSpawners(_spawning, IsWon());
    const bool explicitHelp = !IsWon() && _context.Assist.ShouldHelpExplicitly(true);
    // Matches wait while tiles are landing, so that a longer one can still form.
    step.IsTilePopped = step.IsTileSettled || CheckAndProcessNewMatches(explicitHelp, true);

    reactions.HandleScheduledReactions(allowHitReactions);
    reactions.HandleDelayedReactions();
    reactions.HandleIceBar();
    reactions.HandleMetalBar();
    // End tiles come last: they are damaged only after a quiet sub-step, and only if the handlers
    // above left no reaction waiting.
    if (allowHitReactions && reactions.IsReactionCacheEmpty()) step.IsTilePopped = _context.Pop.DamageEndTileAndCell();
    step.IsAlmostEmpty = AlmostEmptyRemoveAllTiles();
    _context.IncrementCurrentTurn();
    return step;
}

bool SimulationLoop::CheckAndProcessNewMatches(bool explicitHelpSpawns, bool filterUndefinedMatch) {
    return _context.Pop.ProcessNewMatches(_context.FindNewMatches(filterUndefinedMatch), explicitHelpSpawns, {}, false);
}

bool SimulationLoop::AlmostEmptyRemoveAllTiles() {
    using namespace Match3AssistSettings;
    const Grid& board = _context.Board;
    // The cooldown starts at 3, so the first two sub-steps leave it at 2 and 1 and return; the
    // third brings it to 0 and may sweep. It keeps falling below 0 until a sweep resets it, so
    // from then on the tile count is tested at each sub-step.
    if (--_almostEmptyRemoveAllTilesCooldown > 0 || _tilesCountAtStartOfTurn < AlmostEmptyMinimalStartingTilesCount)
        return false;
    if (float(board.CellsWithTiles().Count()) > AlmostEmptyRemoveAllTilesLeft * float(board.StoredCells().size()))
        return false;

    _almostEmptyRemoveAllTilesCooldown = AlmostEmptyRemoveAllTilesCooldownMax;
    _context.MainQueue.Append(_context.PowerUps.AlmostEmptyRemoveAllTiles());
    auto& shake =
        _context.AddAction(Actions::ActionTweenShakeBoard{{}, _context.NewEffectId(), ShakeSettingsType::ClearBoard});
    for (const Cell& cell : board.Cells()) {
        if (!cell.Tile) shake.EmptyCellCoords.push_back(cell.Coords);
    }
    return true;
}

std::string SimulationLoop::Dump(const SubStep& last) const {
    const auto text = [](bool flag) { return flag ? "True" : "False"; };
    return fmt::format(
        "[GravitySystem] Looped in RunGravitySimulation:\n{}\n{}\nIs Tile Moved {}\nIs Tile Frozen {}\nIs Tile Settled "
        "{}"
        "\nIs New Tile Spawned {}\nIs Tile Popped {}\nIs isAlmostEmptyRemoveAllTilesLeft {}\n",
        _context.Board.ToString(), _context.MainQueue.ToConsole(_context.Board), text(last.IsTileMoved),
        text(last.IsTileFrozen), text(last.IsTileSettled), text(last.IsNewTileSpawned), text(last.IsTilePopped),
        text(last.IsAlmostEmpty));
}

}  // namespace QFN::Match3
