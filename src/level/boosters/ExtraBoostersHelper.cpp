/*
 * Finds cells for boosters that are placed without a player's move. Both public searches go
 * through InputsFor, which asks the input factory for candidate inputs on the current grid and
 * draws on the attempt's random generator. One then places the booster on the live board, while
 * the other plays each candidate on copies until one does not lose. The factory is filled from the
 * booster config, so that has to be loaded before a search can find anything.
 */
#include "level/boosters/ExtraBoostersHelper.h"

#include "account/level/Level.h"
#include "board/render/CommonSettings.h"
#include "config/IConfig.h"
#include "config_records/BoosterRecords.h"
#include "level/GameController.h"
#include "log/BDebug.h"
#include "match3/engine/GravitySystem.h"
#include "match3/engine/M3SpawnSystem.h"
#include "match3/goals/GoalsSystem.h"

namespace QFN {
namespace {

using namespace Match3;

// The input types differ in their fields, so each is tested at compile time. An input without a
// target or direction leaves that part of the placement at its default.
AutoBoostInstance PlacementOf(const AutoBoostPlayerInput& answer) {
    AutoBoostInstance placement{answer.AutoboostUid};
    std::visit(
        [&](const auto& input) {
            if constexpr (requires { input.TargetCoord; }) placement.CellPos = input.TargetCoord;
            if constexpr (requires { input.Direction; }) placement.ExtraInfo = input.Direction;
        },
        answer.Input.Value);
    return placement;
}

}  // namespace

void ExtraBoostersHelper::InitializeByContext(IContext& context) {
    context.Inject(_gameController, _spawnerSettingsManager);
    FollowConfig(context.Resolve<IConfig>(), this, &ExtraBoostersHelper::SetupBoosters);
}

void ExtraBoostersHelper::SetupBoosters(IConfig& config, const UpdatedConfigs& updatedConfigs) {
    if (!updatedConfigs.Overlaps<PBConfig::BoosterConfig>()) return;
    // Starts from an empty factory, so boosters that left the config do not linger.
    _autoBboostInputFactory = {};
    for (const auto& [uid, record] : config.Get<PBConfig::BoosterConfig>())
        _autoBboostInputFactory.AddBooster(std::string(uid), record->EnumName);
}

bool ExtraBoostersHelper::IsBoardBusy() const { return _gameController->IsBoardBusy(); }

std::vector<AutoBoostPlayerInput> ExtraBoostersHelper::InputsFor(const AutoBoostInstance& booster,
                                                                 bool checkNeighbours) {
    std::vector<AutoBoostPlayerInput> answers = _autoBboostInputFactory.GetInputForAutoBoost(
        {&booster, 1}, _gameController->Grid(), checkNeighbours, _gameController->AttemptRandom());
    // An answer without a uid is logged and dropped here, so callers need not check for it.
    std::erase_if(answers, [](const AutoBoostPlayerInput& answer) {
        if (!answer.AutoboostUid.empty()) return false;
        BDebug::LogError(LogCat::Match3, "Trying to apply equipped autoBoost, but boost uid is empty. Input type={}",
                         answer.Input.ToString());
        return true;
    });
    return answers;
}

std::vector<AutoBoostInstance> ExtraBoostersHelper::PlaceBoosterToRandomCell(const AutoBoostInstance& booster) {
    std::vector<AutoBoostInstance> placed;
    for (const AutoBoostPlayerInput& answer : InputsFor(booster, false)) {
        // On a busy board the left side is true and PlaceBooster is not called, yet the cell is
        // still reported. On a resting board, a booster that PlaceBooster refuses is left out.
        if (IsBoardBusy() || _gameController->PlaceBooster(answer.Input)) placed.push_back(PlacementOf(answer));
    }
    return placed;
}

// Candidates are tried in the factory's order and the first that does not lose is taken, whether
// or not it wins. Without such a candidate the answer is empty.
std::optional<Coords> ExtraBoostersHelper::GetCellPosForBooster(const AutoBoostInstance& booster, int remainingMoves) {
    const GameController& game = *_gameController;
    for (const AutoBoostPlayerInput& answer : InputsFor(booster, true)) {
        SimulationInputParams params{.SimulateLoopException = game.SimulateLoopException(),
                                     .Settings = {.PropellerSettings = game.Settings->PropellerSettings},
                                     .UsedKinds = game.Level().UsedKinds,
                                     .TurnsLimit = game.Level().TurnsLimit,
                                     .OriginalGrid = game.OriginalGrid()};
        // The simulation works on its own grid, goals and attempt, renewed for each candidate, so
        // one trial affects neither the next nor the level being played.
        Grid grid = game.Grid().Clone();
        GoalsSystem goals = game.GoalsSystem->Clone();
        AttemptState attempt = game.Attempt();
        M3SpawnSystem spawner;
        spawner.Setup(params.UsedKinds, game.Level().LevelUid(), _spawnerSettingsManager->SpawnerSettings);
        const GameSimulation trial =
            GravitySystem(params, goals, attempt).CreateSimulationSync(grid, answer.Input, remainingMoves, spawner);
        if (!IsLose(trial.Result)) return PlacementOf(answer).CellPos;
    }
    return std::nullopt;
}

}  // namespace QFN
