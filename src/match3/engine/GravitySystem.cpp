#include "match3/engine/GravitySystem.h"

#include "match3/engine/InputRules.h"
#include "match3/engine/M3SpawnSystem.h"
#include "match3/engine/SearchMatchesSystem.h"
#include "match3/engine/SimulationLoop.h"
#include "match3/engine/TurnProcessing.h"
#include "match3/goals/GoalsSystem.h"
#include "match3/model/M3Debug.h"

namespace QFN::Match3 {

namespace {

/// Asks for the cells of a swap or a tap without the list of `IPlayerInput::AffectedCoordinates`, one allocation a
/// move.
bool TouchesColorBomb(const IPlayerInput& input, const Grid& grid) {
    const auto isColorBomb = [&](Coords coords) { return grid.HasSpecAt(coords, TileSpeciality::ColorBomb); };
    if (const auto* swap = input.As<PlayerInputSwap>())
        return isColorBomb(swap->CoordsPair.FirstCoords) || isColorBomb(swap->CoordsPair.SecondCoords);
    if (const auto* tap = input.As<PlayerInputSingleTap>()) return isColorBomb(tap->TargetCoords);
    if (const auto* tap = input.As<PlayerInputDoubleTap>()) return isColorBomb(tap->TargetCoords);
    return false;
}

/// A swap or a tap, unlike an item or the set-up, is a move: the board's own mechanics take their turn around it.
SimulationResult PlayMove(SimulationContext& context, SimulationLoop& loop, int remainingMoves) {
    PreProcess(context);
    SimulationResult result = loop.MainSimulationLoop(remainingMoves);
    const auto [timerRanOut, sandGrew] = PostProcess(context);
    // A won move stays won: its log already holds the victory and the end game, which a timer that runs out after
    // them, or a loop run again, which starts from a plain success, would contradict.
    if (timerRanOut && result == SimulationResult::Success) {
        result = SimulationResult::SuccessTickingBombLose;
    } else if (sandGrew && !IsWin(result) && !SearchMatchesSystem::SearchForAnyPossibleMove(context.Board, false)) {
        result = loop.MainSimulationLoop(remainingMoves);
    }

    const PendingBoosters& pending = context.Params.PendingBoosters;
    const int moveNumber = context.Params.TurnsLimit - remainingMoves + 1;
    if (!pending.Boosters.empty() && (pending.SettleAtTurn < 1 || pending.SettleAtTurn == moveNumber)) {
        PostProcessAddPendingBoosters(context);
    }
    return result;
}

}  // namespace

GameSimulation GravitySystem::CreateSimulationSync(Grid& grid, const IPlayerInput& playerInput, int remainingMoves,
                                                   M3SpawnSystem& spawnSystem,
                                                   std::optional<AssistParams> assistParams) {
    const M3Debug::RandomScope seed(_attempt.Random);
    GameSimulation log(playerInput);
    const PlayerInputType type = playerInput.Type();
    _inputParams.InitialLoop = type == PlayerInputType::None;
    spawnSystem.IsPreStartSpawnStage = _inputParams.InitialLoop;
    spawnSystem.UpdateSpawnerCache(grid, _attempt.Random, _inputParams.InitialLoop);
    grid.RefrehsAllCellsMultisizeCaches();
    grid.ForgetHitSources();

    SimulationContext context(grid, _inputParams, _goalSystem, spawnSystem, _attempt, log);
    SimulationLoop loop(context);
    context.Assist.Init(std::move(assistParams), _assistParamsProvider);
    if (TouchesColorBomb(playerInput, grid))
        context.AddAction(Actions::ActionPureHapticFeedback{ImpactPreset::LightImpact});
    _goalSystem.StartNewTurn();

    if (ApplyInput(context, playerInput)) {
        context.Assist.CalculateAssist(remainingMoves);
        const bool isMove = type != PlayerInputType::None && type != PlayerInputType::Item;
        log.Result = isMove ? PlayMove(context, loop, remainingMoves) : loop.MainSimulationLoop(remainingMoves);
        if (log.MatchesHappened > 1) context.AddAction(Actions::ActionAward{log.MatchesHappened});
    }
    context.Assist.EndInput();
    _goalSystem.OnEndTurn();
    grid.SortCells();
    return log;
}

}  // namespace QFN::Match3
