/*
 * Simulates a move in full on copies of the level's state, then plays the resulting log on the
 * board that the player sees. MakeJob gathers the copies, Run works on them, on a worker or in
 * place, and Adopt takes goals, attempt and spawner back at once. The level's own grid follows
 * more slowly, action by action, under a SimulationTracker that PlaySimulation advances each
 * frame; _simulatedGrid holds the final board meanwhile. Raising _simulationNumber makes the
 * result of an asynchronous simulation under way stale. InitializeByContext must come first, since
 * it creates the proxy that the rest relies on.
 */
#include "board/playback/Match3SimulationPlayer.h"

#include "account/level/Level.h"
#include "board/playback/AssistReport.h"
#include "board/playback/SimulationTracker.h"
#include "board/playback/TileTickPlayer.h"
#include "board/playback/actions/ActionGroups.h"
#include "board/render/CommonSettings.h"
#include "board/render/LevelHolder.h"
#include "board/render/LevelLinks.h"
#include "board/render/SwapAnimator.h"
#include "board/render/TileController.h"
#include "board/render/TileResourceSelector.h"
#include "core/events/IEventDispatcher.h"
#include "engine/animation/Tweens.h"
#include "engine/runtime/Tasks.h"
#include "log/BDebug.h"
#include "match3/engine/GravitySystem.h"
#include "match3/goals/GoalsSystem.h"

namespace QFN::Match3 {

namespace {

// Retries after the first deal, so a level is simulated up to 11 times, as attempts 0 to 10.
constexpr int RestartAttempts = 10;

// Effects without settings fall back to default ones, so a simulation can run without them.
SimulationSettings ReadSimulationSettings(const PlaySimulationActionProxy& proxy) {
    const auto lightning = [&](FxType type) {
        const auto settings = proxy.TileResourceSelector->GetSettingsForEffect<BoltBoosterComboAnimSettings>(type);
        return settings ? *settings : BoltBoosterComboAnimSettings{};
    };
    return {proxy.CommonSettings->PropellerSettings, proxy.CommonSettings->MotionSettings().PauseAfterLbHit,
            lightning(FxType::BoltRegularTileCombine), lightning(FxType::BoltBoosterCombine)};
}

void ClearTransitions(Grid& grid) {
    for (Cell& cell : grid.Cells()) {
        if (cell.HasTileState(TileState::InTransition)) grid.MutableTile(cell).State &= ~TileState::InTransition;
    }
}

/// Whatever it was in the middle of.
void PutAtRest(TileView& view, Coords coords) {
    // Comes before the resets, since a tween that is still running could overwrite them.
    Tweens::KillAll(view.GetNode());
    view.GetNode().SetRotation(0);
    view.MoveLayersToBottom();
    view.Show();
    // A fade that ends in the cell replaces any other, and leaves the tile whole.
    view.ActivateFadeIn(float(coords.Y + 1), float(coords.Y));
    view.TileMotionController().SetPosAndFreeze(coords.ToVector2());
    view.Animator().KillAnyTransformTweening();
    view.Animator().Settle();
}

}  // namespace

/// One simulation with its own copies of all that it changes, so that it can run on any thread and be thrown away.
struct Match3SimulationPlayer::Job {
    // Touches only the job's own members. Board, Goals, Attempt and Spawner are worked on in
    // place, and Adopt later moves them out.
    void Run() {
        Log = GravitySystem(Params, Goals, Attempt, AssistProvider.get())
                  .CreateSimulationSync(Board, Input, RemainingMoves, Spawner, Assist);
    }

    // MakeJob fills the members from here to AssistProvider by position, so a change of their
    // order has to be made there too.
    IPlayerInput Input;
    int RemainingMoves;
    SimulationInputParams Params;
    Grid Board;
    GoalsSystem Goals;
    AttemptState Attempt;
    M3SpawnSystem Spawner;
    /// The worker's own copy, which the assist asks on every pass.
    std::unique_ptr<IAssistParamsProvider> AssistProvider;
    std::optional<AssistParams> Assist{};
    // Built from Input, which therefore has to be declared before it.
    GameSimulation Log{Input};
};

Match3SimulationPlayer::Match3SimulationPlayer() = default;
Match3SimulationPlayer::~Match3SimulationPlayer() = default;

void Match3SimulationPlayer::InitializeByContext(IContext& context) {
    // Has to run while the old proxy still exists, because a tracker from an earlier context
    // refers to it.
    Hide();
    context.Inject(_levelHolder, _eventDispatcher, _assistParamsProvider, _spawnerSettingsManager);
    _proxy.emplace(context);
    _levelEvents = context.TryResolve<ILevelEvents>();
    if (const auto swaps = context.TryResolve<SwapAnimator>()) {
        // Initialising again with the same animator would otherwise subscribe twice.
        swaps->Ended.RemoveAll(this);
        swaps->Ended.Add(this, &Match3SimulationPlayer::SwapAnimEnded);
    }
}

void Match3SimulationPlayer::ReleaseByContext(IContext&) {
    _proxy.reset();
    _originalStateGrid.reset();
    _originalState.reset();
    Hide();
    // A simulation that is under way uses the assist.
    if (_isWorkerBusy) System<Workers>().Flush();
}

Level& Match3SimulationPlayer::CurrentLevel() const {
    if (!_levelHolder->level) throw std::logic_error("No level is held: give the LevelHolder one first");
    return *_levelHolder->level;
}

Grid& Match3SimulationPlayer::CurrentGrid() const { return CurrentLevel().Grid.value(); }

Match3SimulationPlayer::Job Match3SimulationPlayer::MakeJob(const IPlayerInput& playerInput) const {
    const PlayedAttempt& attempt = *_proxy->GameController;
    const SimulationInputParams params{
        .SimulateLoopException = attempt.SimulateLoopException(),
        .Settings = ReadSimulationSettings(*_proxy),
        .UsedKinds = CurrentLevel().UsedKinds,
        .TurnsLimit = CurrentLevel().TurnsLimit,
        .OriginalGrid = attempt.OriginalGrid(),
        .OriginalState = OriginalState(),
        .SuperBoostAllowed = _proxy->SuperBoostSystem && _proxy->SuperBoostSystem->IsAllowedToUse()};
    Job job{playerInput,          attempt.RemainingMoves(), params,       CurrentGrid().Clone(),
            *_proxy->GoalsSystem, attempt.Attempt(),        _spawnSystem, nullptr};
    // The copied goals must not call the live handler from a worker. Adopt puts the handler back.
    job.Goals.TurnEnded = {};
    return job;
}

void Match3SimulationPlayer::Adopt(Job& job) {
    GoalsSystem& goals = *_proxy->GoalsSystem;
    // Saves the live handler before the goals are overwritten; without this step the assignment
    // below would replace it with the empty one from MakeJob.
    job.Goals.TurnEnded = std::move(goals.TurnEnded);
    goals = std::move(job.Goals);
    _proxy->GameController->AdoptSimulation(job.Attempt);
    _spawnSystem = std::move(job.Spawner);
    _simulatedGrid = std::move(job.Board);
    // Null after the first deal of a level, which is simulated without the assist.
    if (job.AssistProvider) _assistParamsProvider->CatchUp(*job.AssistProvider);
    // The worker counted the event's points and the collected items in its copy of the goals; the event and the races
    // take them here, on the main thread.
    if (_levelEvents && _levelEvents->HasGameEvent() && goals.GameEvent.Score > 0)
        _levelEvents->AddGameEventScore(std::exchange(goals.GameEvent.Score, 0));
    // As with the event above, the exchange leaves zero behind, so the same points are not added
    // again by the next move.
    if (_levelEvents && _levelEvents->HasRaces() && goals.RaceEvent.Score > 0)
        _levelEvents->AddRaceScore(std::exchange(goals.RaceEvent.Score, 0));
    // Comes last, so that the handler finds goals, attempt and spawner already up to date.
    if (goals.TurnEnded) goals.TurnEnded(goals.GoalProgressLeft);
}

void Match3SimulationPlayer::RunInitializeBoardProcess() {
    Hide();
    ShuffleCount = 0;
    const Level& level = CurrentLevel();
    // The spawner and the race rules have to be ready before the simulation, because the job takes
    // copies of both.
    _spawnSystem.Setup(level.UsedKinds, level.LevelUid(), _spawnerSettingsManager->SpawnerSettings);
    if (_levelEvents) _levelEvents->Setup(CurrentLevel());
    _proxy->GoalsSystem->RaceEvent = {.IsCollectEvent = _levelEvents && _levelEvents->IsCollectRace()};

    Job job = SimulatePlayableBoard();
    Adopt(job);
    // Runs the log's actions without a tracker or any waiting. The board itself is then replaced
    // as a whole by the simulated one.
    for (const LoggedAction& action : job.Log.GetAllSimulationSteps()) ExecuteForBoardInitialize(action, *_proxy);

    _proxy->TileTickPlayer->DeleteAllObjects();
    // The old views go before the grid is replaced, and the new ones are set up from the grid that
    // took its place.
    _proxy->GridController->Clear();
    CurrentGrid() = _simulatedGrid;
    _proxy->GridController->SetupGrid(CurrentGrid());
}

Match3SimulationPlayer::Job Match3SimulationPlayer::SimulatePlayableBoard() {
    const std::string& uid = CurrentGrid().DebugCurrentLevelUid;
    // A board that could not be shuffled is dealt again from where its generator stopped.
    std::optional<RandomSystem> random;
    for (int attempt = 0;; ++attempt) {
        // Each attempt starts from a fresh copy of the level's grid, so nothing of a failed deal
        // remains but the generator. With the generator's old state too, every retry would repeat
        // the same deal and fail alike.
        Job job = MakeJob(PlayerInputNone{});
        if (random) job.Attempt.Random = *random;
        job.Run();
        if (job.Log.Result != SimulationResult::SuccessShuffleLose) {
            if (attempt > 0)
                BDebug::LogError(LogCat::Match3, "Restart success at attempt {}. (levelUid={})", attempt, uid);
            return job;
        }

        if (attempt > 0) {
            BDebug::LogError(LogCat::Match3, "Failed restart attempt {}. (levelUid={})", attempt, uid);
        } else {
            BDebug::LogError(LogCat::Match3,
                             "Failed to start game due to failed shuffle. Trying to restart {} times. (levelUid={})",
                             RestartAttempts, uid);
        }
        // The last failed deal is returned like a good one, and the caller adopts and shows it.
        // Only the log tells them apart.
        if (attempt == RestartAttempts) {
            BDebug::LogError(LogCat::Match3,
                             "All {} restart attempts failed due to failed shuffle. Level is not playable.", attempt);
            return job;
        }
        random = job.Attempt.Random;
    }
}

void Match3SimulationPlayer::PostGameStartGridProcess(RandomSystem& random) {
    GameEventRules& event = _proxy->GoalsSystem->GameEvent;
    Grid& grid = CurrentGrid();
    for (Cell& cell : grid.Cells()) {
        // Leaves out tiles with any state set and any asset but the simple one.
        if (cell.Tile && cell.Tile->State == TileState::None && cell.Tile->Asset == TileAsset::Simple)
            event.ProcessSpawnedTile(grid.MutableTile(cell), random);
    }
}

Match3SimulationPlayer::Job Match3SimulationPlayer::PrepareMove(const IPlayerInput& playerInput) {
    if (IsPlayingSimulation()) {
        BDebug::LogError(LogCat::Match3, "Simulation is already playing for this grid and will be force completed!");
        // The copy for the next move must come from a finished board, so the old playback is
        // brought to its end first.
        Complete();
    }
    ++_simulationNumber;
    // Reset here and not in PlaySimulation, because the swap's animation may end while the worker
    // is still busy, and that must not be forgotten.
    _swapAnimEnded = false;
    ClearTransitions(CurrentGrid());

    Job job = MakeJob(playerInput);
    job.Assist = _assistParamsProvider->GetAssistParams(job.RemainingMoves, job.Params.TurnsLimit, CurrentProgress());
    // Taken after the parameters were asked for, so the worker's copy includes whatever that call
    // changed in the provider.
    job.AssistProvider = _assistParamsProvider->Snapshot();
    return job;
}

Promise<SimulationResult> Match3SimulationPlayer::SimulateAsync(const IPlayerInput& playerInput,
                                                                PendingBoosters pendingBoosters) {
    // Shared by the task and its continuation, so the job lives until both are done with it.
    const auto job = std::make_shared<Job>(PrepareMove(playerInput));
    job->Params.PendingBoosters = std::move(pendingBoosters);
    _isWorkerBusy = true;
    return RunTask([job] { job->Run(); }).Then(this, [this, job, number = _simulationNumber] {
        // If the simulation began as number 5 and Hide or Complete has raised the number since,
        // the job is dropped here before Adopt and leaves no trace in the level.
        if (number != _simulationNumber) return SimulationResult::Fail;
        _isWorkerBusy = false;
        job->Log.DebugValidate();
        return StartPlayback(*job);
    });
}

// Blocks the caller until the log is complete. Nothing can come between the run and the playback,
// so no number is compared.
SimulationResult Match3SimulationPlayer::SimulateSync(const IPlayerInput& playerInput) {
    Job job = PrepareMove(playerInput);
    job.Run();
    return StartPlayback(job);
}

SimulationResult Match3SimulationPlayer::StartPlayback(Job& job) {
    // Comes before the result is looked at, so a move that ends as Fail has been adopted too,
    // though it is not played.
    Adopt(job);
    // A refused swap of a colour bomb still logs its haptic pulse, and no swap's end would ever let that play.
    const SimulationResult result = job.Log.IsNotEmpty() ? job.Log.Result : SimulationResult::Fail;
    if (result == SimulationResult::Fail) return result;

    ShuffleCount += job.Log.ShuffleCount;
    for (const PlacedBooster& booster : job.Log.PlacedBoosters) BoosterPlaced(booster);
    // From here on the tracker owns the log, so whatever needs the job's log has to be read above.
    _currentlyPlayingTracker = std::make_shared<SimulationTracker>(std::move(job.Log), CurrentGrid(), *_proxy);
    _playRoutine = StartRoutine(this, PlaySimulation(job.Input));
    return result;
}

// A refused swap neither sets the flag nor clears one that is set.
void Match3SimulationPlayer::SwapAnimEnded(Coords, Coords, bool isSwapValid) { _swapAnimEnded |= isSwapValid; }

// Takes the input by value, because the routine outlives the job that it came from.
Routine Match3SimulationPlayer::PlaySimulation(IPlayerInput playerInput) {
    // This copy keeps the tracker alive if a frame leads to Complete or Hide, which drop the
    // member. The comparison after PlayFrame then ends the routine before it touches a playback
    // that is no longer its own.
    const std::shared_ptr<SimulationTracker> tracker = _currentlyPlayingTracker;
    if (playerInput.Type() == PlayerInputType::Swap) co_await Until([this] { return _swapAnimEnded; });

    _proxy->TriggeredLinks.clear();
    _proxy->TileTickPlayer->SetTeleportAdapters(CurrentGrid());
    // Needed before the first frame: the actions find their turn to enter a cell by their place in
    // this log.
    _proxy->TileTickPlayer->BoardObjectFactory().BuildFreeFallTargetPriority(
        tracker->Simulation().GetAllSimulationSteps());
    // The caller hears the result before the move ends, however short it is.
    while (!tracker->ShouldEndSimulation()) {
        tracker->PlayFrame();
        if (tracker != _currentlyPlayingTracker) co_return;
        _proxy->TilesFeedbackNotificationsHandler.TriggerCachedNotifications(*_proxy->CellController);
        _proxy->TilesFeedbackNotificationsHandler.ClearCaches();
        co_await NextFrame();
    }

    // The assist's progress is read from the grid, so the grid has to be final before the update.
    // PlaybackEnded comes after both.
    EndPlayback();
    UpdateAssistParams();
    if (playerInput.ShouldEndSimulation()) PlaybackEnded();
}

void Match3SimulationPlayer::EndPlayback() {
    _currentlyPlayingTracker.reset();
    Grid& grid = CurrentGrid();
    ClearTransitions(grid);
    // What the simulation changed without an action.
    grid.TilesSpawnedCount = _simulatedGrid.TilesSpawnedCount;
    // Expects both grids to have the same cells, since the lookup is used without a check. Tiles
    // are not copied, as the actions have already changed those.
    for (const Cell& cell : _simulatedGrid.Cells()) {
        grid.GetCell(cell.Coords)->CellDir = cell.CellDir;
        _proxy->GridController->LockForRemove(cell.Coords, false);
    }
}

void Match3SimulationPlayer::Complete() {
    // Raised even when nothing is playing, so that a simulation still on the worker is dropped
    // when it returns.
    ++_simulationNumber;
    const std::shared_ptr<SimulationTracker> tracker = _currentlyPlayingTracker;
    if (!tracker) return;
    tracker->Complete();
    EndPlayback();
    // EndPlayback has already let go of the tracker, so this stops the routine without
    // interrupting a tracker that has just completed.
    Hide();

    const Grid& grid = CurrentGrid();
    _proxy->TileTickPlayer->DeleteAllObjects();
    // Views may have been caught halfway through a move, so each is put where the finished grid
    // has its tile. A view that does not exist yet is created.
    for (const Cell& cell : grid.Cells()) {
        _proxy->CellController->Update(cell);
        if (cell.Tile) PutAtRest(_proxy->TileController->GetOrCreateTileView(*cell.Tile), cell.Coords);
    }
    _proxy->TileController->Update(grid, true);
    _proxy->GridController->DimBoard(false);
}

void Match3SimulationPlayer::Hide() {
    ++_simulationNumber;
    _playRoutine.Stop();
    // The member is emptied before the call, so code that Interrupt reaches finds no current
    // playback. The proxy is tested below because the first InitializeByContext hides before it
    // creates one.
    if (const auto tracker = std::exchange(_currentlyPlayingTracker, {})) tracker->Interrupt();
    if (_proxy) _proxy->Restart();
}

AssistProgress Match3SimulationPlayer::CurrentProgress() const {
    return {OriginalState().get(), *_proxy->GoalsSystem, *_proxy->GameController->OriginalGrid(), CurrentGrid()};
}

// Builds the state only when the original grid is another object or the goals differ, and
// otherwise hands out the kept one. Holding on to the grid keeps its address from being reused, so
// comparing pointers is enough. Null when there is no original grid.
const std::shared_ptr<const AssistState>& Match3SimulationPlayer::OriginalState() const {
    const std::shared_ptr<const Grid>& grid = _proxy->GameController->OriginalGrid();
    const GoalState& goals = _proxy->GoalsSystem->OriginalGoals;
    if (!grid) {
        _originalStateGrid.reset();
        _originalState.reset();
    } else if (grid != _originalStateGrid || !_originalState || _originalState->GoalState != goals) {
        _originalStateGrid = grid;
        _originalState = std::make_shared<const AssistState>(goals, *grid);
    }
    return _originalState;
}

void Match3SimulationPlayer::UpdateAssistParams() {
    // The same progress goes into the parameters and the report, so the two shown together belong
    // together.
    const AssistProgress progress = CurrentProgress();
    const AssistParams params = _assistParamsProvider->GetAssistParams(_proxy->GameController->RemainingMoves(),
                                                                       CurrentLevel().TurnsLimit, progress);
    _eventDispatcher->TriggerEventNextFrame(AssistParamsUpdated(AssistParamsReport{params, progress}));
}

}  // namespace QFN::Match3
