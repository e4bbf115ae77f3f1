/*
 * Drives one attempt at a level from its start to its announced end. `PlayerInput` hands a move to
 * the simulation player, `CountMove` books the result, and `SimulationEnded` frees the board or
 * announces the end once the playback is over. Three flags together lock the board: a lock that
 * was asked for, a busy board and an ended attempt. The attempt number goes up whenever an attempt
 * is reset, stopped or released, so that a move still being computed for the old one is dropped.
 */
#include "level/GameController.h"

#include "account/level/Level.h"
#include "account/level/LevelPlayEvents.h"
#include "account/player/IPlayerManager.h"
#include "account/player/Inventory.h"
#include "base/Random.h"
#include "board/playback/IM3CharacterAnimator.h"
#include "board/playback/Match3SimulationPlayer.h"
#include "board/render/CommonSettings.h"
#include "board/render/LevelHolder.h"
#include "core/diagnostics/CrashLoggerService.h"
#include "core/events/CoreEvents.h"
#include "core/events/IEventDispatcher.h"
#include "currency/Currencies.h"
#include "level/AssistSystem.h"
#include "level/TurnEvents.h"
#include "level/reports/LevelAnalyticsReporter.h"
#include "log/BDebug.h"
#include "match3/goals/GoalsSystem.h"

namespace QFN {

using namespace Match3;

void GameController::InitializeByContext(IContext& context) {
    _simulateLoopException = false;
    context.Inject(_gridController, _eventDispatcher, _playerManager, Settings, _levelHolder, GoalsSystem,
                   _levelAnalyticsReporter, _match3SimulationPlayer);
    // Each handler is taken off before it is added, so a second initialization does not subscribe
    // it twice and run it twice for one playback.
    _match3SimulationPlayer->BoosterPlaced.RemoveAll(this);
    _match3SimulationPlayer->BoosterPlaced.Add(this, &GameController::OnPendingBoosterPlaced);
    _match3SimulationPlayer->PlaybackEnded.RemoveAll(this);
    _match3SimulationPlayer->PlaybackEnded.Add(this, &GameController::SimulationEnded);
    GoalsSystem->TurnEnded =
        Bind(this, [this](const GoalState& left) { _eventDispatcher->TriggerEventNextFrame(EndTurnEvent(left)); });
    // The character is optional: this may leave it null, and `Run` checks before animating it.
    _character = context.TryResolve<Match3::IM3CharacterAnimator>();
    RefreshForLevel();
    _eventDispatcher->RemoveListener(this, &GameController::PendingAutoBoosterAdded);
    _eventDispatcher->AddListener(this, &GameController::PendingAutoBoosterAdded);
}

void GameController::ReleaseByContext(IContext&) {
    // A move that is still being computed now finds another number and resolves as `Fail` without
    // being counted.
    ++_attemptNumber;
    if (_eventDispatcher) _eventDispatcher->RemoveListener(this, &GameController::PendingAutoBoosterAdded);
}

bool GameController::HasLevel() const { return _levelHolder && _levelHolder->level; }

Level& GameController::Level() const {
    if (!HasLevel()) throw std::logic_error("No level is being played");
    return *_levelHolder->level;
}

Grid& GameController::Grid() const { return Level().Grid.value(); }

void GameController::SetLevel(std::shared_ptr<QFN::Level> level) { _levelHolder->level = std::move(level); }

void GameController::Clear() {
    _match3SimulationPlayer->Hide();
    Stop();
    StopRoutines();
    SetLevel(nullptr);
}

void GameController::Stop() {
    // Raised before the playback is completed, so that a simulation that resolves from here on no
    // longer belongs to the current attempt.
    ++_attemptNumber;
    _gameEnded = true;
    AnnounceLock();
    if (_isBoardBusy) _match3SimulationPlayer->Complete();
    _isBoardBusy = false;
}

void GameController::RefreshForLevel() {
    ++_attemptNumber;
    StopRoutines();
    // Both flags lock the board. `Run` lowers only `_gameEnded`, so the lock that is asked for
    // here holds until someone calls `LockInput(false)`.
    _gameEnded = _isLockAsked = true;
    _isBoardBusy = _isTickingBombExpiredOnField = _isShuffleFailed = false;
    _hasWon = _isBonusTime = _isLevelEnded = false;
    _movesMade = 0;
    _allowedToMoveTiles.clear();
    _pendingBoosters = {};
    // The turn limit comes from the level, and `Level()` throws without one, so between levels
    // only the state is reset.
    if (!HasLevel()) return;
    _remainingMoves = Level().TurnsLimit;
    AnnounceMoves();
}

void GameController::Run(bool instantReveal) {
    QFN::Level& level = Level();
    // A separate copy, so the moves that later change the live grid leave the starting board as it
    // was.
    _originalGrid = std::make_shared<const Match3::Grid>(Grid().Clone());
    Grid().DebugCurrentLevelUid = level.Config() ? level.LevelUid() : "NULL";
    // A fresh board's seed comes from the boards' own generator, which a real window seeds from the clock and a run on
    // a hand-stepped clock starts alike each time, so that such a run deals the same boards again, whatever the views
    // drew meanwhile.
    _attempt.Random.Reset(NextSeed != 0 ? NextSeed : RandomSystem::FreshSeed(Random::NextBoardSeed()));

    _gameEnded = _hasWon = _isBonusTime = _isLevelEnded = false;
    _movesMade = 0;
    _remainingMoves = level.TurnsLimit;
    // This goes out before the extra moves are added. With a limit of 25 and 3 extra moves it
    // announces 25, the counter then becomes 28, and `RevealGrid` is told of the 3.
    if (instantReveal) AnnounceMoves();

    Inventory& inventory = _playerManager->PlayerInventory();
    // The whole stock of extra moves is spent on this attempt. A negative amount counts as none,
    // so it can neither shorten the attempt nor add to the inventory.
    const int extraMoves = std::max(inventory.GetBoosterAmount(InventoryItems::EXTRA_MOVE_BOOSTER), 0);
    if (extraMoves > 0) inventory.AddBooster(InventoryItems::EXTRA_MOVE_BOOSTER, -extraMoves);
    _remainingMoves += extraMoves;

    _match3SimulationPlayer->RunInitializeBoardProcess();
    // Draws from the generator that was reset above, so the same seed goes into the same start;
    // the reset has to come first.
    _match3SimulationPlayer->PostGameStartGridProcess(_attempt.Random);
    if (_character) {
        _character->Lock(false);
        _character->SetCurrentIdleAnim(Match3CharacterAnim::Idle);
        _character->PlayAnimation(Match3CharacterAnim::Intro);
        _character->Freeze(false);
    }
    _gridController->RevealGrid(instantReveal, extraMoves);
}

Promise<SimulationResult> GameController::PlayerInput(const IPlayerInput& input) {
    // A refused input returns before the lock or the busy flag is touched, so it cannot disturb
    // the move that is running.
    if (_gameEnded || _isBoardBusy) return Promise<SimulationResult>::Resolved(SimulationResult::Fail);

    // Counts from one: with a limit of 20 and 18 moves left, this logs move 3.
    CrashLoggerService::Log("Match3 input on move {} : {}", Level().TurnsLimit - _remainingMoves + 1, input.ToString());
    _isBoardBusy = true;
    LockInput(true);

    const Promise<SimulationResult> move;
    // The attempt number and the generator's values are captured before the simulation starts.
    // `finish` puts those values back and passes them on to the record, so the move is reported
    // with the state it started from.
    const auto finish = [this, move, input, attempt = _attemptNumber,
                         state = _attempt.Random.GetRandomGenerationValues()](SimulationResult result) {
        // Only the promise is settled here. The flags and counters already belong to a newer or
        // stopped attempt and must not be changed by an old move.
        if (attempt != _attemptNumber) return move.Resolve(SimulationResult::Fail);
        _attempt.Random.SetRandomGenerationValues(state);
        move.Resolve(CountMove(input, result, state));
    };
    // The simulation works on copies, so one that throws has changed nothing and counts as refused.
    const auto simulation = _match3SimulationPlayer->SimulateAsync(input, _pendingBoosters);
    // Runs for a result and for an error alike, so a simulation that throws also goes through
    // `finish` and does not leave the board busy.
    simulation.Finally(this, [simulation, finish, input] {
        if (simulation.IsResolved()) return finish(simulation.Value());
        BDebug::LogError(LogCat::Match3, "The move {} could not be computed: {}", input.ToString(), simulation.Error());
        finish(SimulationResult::Fail);
    });
    return move;
}

SimulationResult GameController::CountMove(const IPlayerInput& input, SimulationResult result,
                                           NetRandomGenerationValues randomState) {
    if (result == SimulationResult::Fail) {
        // A refused swap still has its slide back to play, which ends in `SimulationEnded`. Other
        // refused inputs have nothing to wait for, so the board is freed here.
        if (input.Type() != PlayerInputType::Swap) SimulationEnded();
        return result;
    }

    // A move that lets a bomb run out has still changed the board, and a bought extension plays on from there: the
    // replay keeps it, though it costs no move.
    RecordMove(input, randomState);
    _isTickingBombExpiredOnField = result == SimulationResult::SuccessTickingBombLose;
    _isShuffleFailed = result == SimulationResult::SuccessShuffleLose;
    _hasWon = IsWin(result);
    // With 1 move left, a swap brings the count to 0, while an item leaves it at 1. A swap that
    // lets a bomb expire also leaves 1, which is why the bomb flag has to be set before this test.
    if (input.Type() != PlayerInputType::Item && !_isTickingBombExpiredOnField) {
        _remainingMoves = std::max(_remainingMoves - 1, 0);
        ++_movesMade;
    }

    // A result other than plain `Success` ends the attempt even with moves left, and a plain
    // `Success` ends it when it used the last one.
    _gameEnded = _remainingMoves < 1 || result != SimulationResult::Success;
    // The win is told while the move has yet to play out; the end itself waits for
    // `SimulationEnded`.
    if (_hasWon) _eventDispatcher->TriggerEventNextFrame(LevelResultPredicted(LevelOutcome::Win, true));
    AnnounceMoves();

    // The playback does not report the end of an item that only places a power-up.
    if (!input.ShouldEndSimulation()) StartRoutine(AwaitPlacement([this] { SimulationEnded(); }));
    return result;
}

void GameController::RecordMove(const IPlayerInput& input, NetRandomGenerationValues randomState) {
    if (const auto* shovel = input.As<PlayerInputItemShovel>())
        return _levelAnalyticsReporter->RegisterBoosterActivated(randomState, shovel->TargetCoord);

    // An input that touches no cell is not recorded. One cell is reported without a second, and
    // beyond two cells the rest are left out.
    const std::vector<Coords> cells = input.AffectedCoordinates();
    if (cells.empty()) return;
    _levelAnalyticsReporter->RegisterPlayerMove(randomState, input.Type(), cells[0],
                                                cells.size() > 1 ? std::optional(cells[1]) : std::nullopt);
}

void GameController::SimulationEnded() {
    // Reading and clearing the flag in one step means that a second call for the same move finds
    // the board idle and does not announce the end again.
    const bool wasBusy = std::exchange(_isBoardBusy, false);
    if (_gameEnded && !_isLevelEnded && wasBusy) {
        _eventDispatcher->TriggerEventNextFrame(
            LevelEndedEvent{.LevelOutcome = _hasWon ? LevelOutcome::Win : GetCurrentLoseOutcome(),
                            .AllowShowOutOfMovesModal = true,
                            .ShuffleCount = ShuffleCount()});
    }
    // Replaces whatever lock was asked for during the move: the board opens if the attempt goes on
    // and stays locked if it is over.
    LockInput(_gameEnded);
}

bool GameController::PlaceBooster(const IPlayerInput& input) {
    if (_match3SimulationPlayer->SimulateSync(input) == SimulationResult::Fail) return false;
    _isBoardBusy = true;
    // `AnnounceLock` rather than `LockInput`, here and after the wait, so that a lock someone else
    // asked for outlasts the placement.
    AnnounceLock();
    StartRoutine(AwaitPlacement([this] {
        _isBoardBusy = false;
        AnnounceLock();
    }));
    return true;
}

// `then` is taken by value because the routine outlives the call that started it. If
// `StopRoutines` ends the wait, `then` does not run.
Routine GameController::AwaitPlacement(std::function<void()> then) {
    co_await While([this] { return _match3SimulationPlayer->IsPlayingSimulation(); });
    then();
}

void GameController::PendingAutoBoosterAdded(const PendingAutoBoosterAddedEvent& event) {
    // A new event replaces the whole list and the callback; it does not add to boosters still
    // waiting. `PlayerInput` passes the list to each simulation.
    _pendingBoosters = {event.DataA, event.DataB};
    _boosterAddedCallback = event.DataC;
}

void GameController::OnPendingBoosterPlaced(const PlacedBooster& booster) {
    std::vector<std::string>& pending = _pendingBoosters.Boosters;
    // Removes one entry per placement, so two pending boosters of the same name need two
    // placements. A name that is not in the list removes nothing, but the callback is still told.
    if (const auto entry = std::ranges::find(pending, booster.Name); entry != pending.end()) pending.erase(entry);
    if (!_boosterAddedCallback) return;
    _boosterAddedCallback(booster.Name, booster.CellPos, booster.Direction ? std::any(*booster.Direction) : std::any());
}

void GameController::LockInput(bool state) {
    _isLockAsked = state;
    AnnounceLock();
}

void GameController::AnnounceLock() {
    if (_eventDispatcher) _eventDispatcher->TriggerEventNextFrame(InputLockedEvent(IsInputLocked()));
}

void GameController::AnnounceMoves() {
    _eventDispatcher->TriggerEventNextFrame(RemainingMovesChanged(_remainingMoves));
}

bool GameController::AreTilesAllowedToSwap(Coords first, Coords second) const {
    return _allowedToMoveTiles.empty() ||
           (std::ranges::count(_allowedToMoveTiles, first) > 0 && std::ranges::count(_allowedToMoveTiles, second) > 0);
}

bool GameController::IsTileAllowedToTap(Coords coords) const {
    // A tap needs the list to hold exactly this one cell. While two cells are named, as for a
    // swap, neither of them can be tapped.
    return _allowedToMoveTiles.empty() || _allowedToMoveTiles == std::vector{coords};
}

bool GameController::AddExtraMoves(int quantity) {
    if (quantity < 1 || _isLevelEnded) return false;
    // Has to come before `LockInput`, whose event would otherwise still report a locked board.
    _gameEnded = false;
    LockInput(false);

    // Expired bombs take the moves first, so the call stands on the left, where it is sure to run.
    // With a quantity of 5, an expired bomb and 3 moves left, the bomb gets 5, the counter stays
    // at 3 and the result is false. With none left, both get 5 and the result is true.
    const bool addsMoves = !TryProlongExpiredTickingBombs(quantity) || _remainingMoves <= 0;
    if (addsMoves) _remainingMoves += quantity;
    _eventDispatcher->TriggerEvent(RemainingMovesChanged(_remainingMoves));
    return addsMoves;
}

bool GameController::TryProlongExpiredTickingBombs(int moves) {
    bool isAnyProlonged = false;
    for (Cell& cell : Grid().Cells()) {
        if (!cell.Tile || !cell.Tile->Is(TileState::TickingMod)) continue;
        // Bombs that still have a count keep it; only those at zero or below are set to `moves`.
        if (cell.Tile->GetParam(TileParamEnum::TickingCount) >= 1) continue;
        Grid().MutableTile(cell).SetParam(TileParamEnum::TickingCount, moves);
        isAnyProlonged = true;
    }
    if (isAnyProlonged) _gridController->ForceUpdateGridTiles();
    return isAnyProlonged;
}

LevelOutcome GameController::GetCurrentLoseOutcome() const {
    // The order matters: an expired bomb or a failed shuffle is named as the cause even when the
    // moves have run out too. `Exit` remains for an attempt given up with moves left.
    if (_isTickingBombExpiredOnField) return LevelOutcome::TickingBombExpired;
    if (_isShuffleFailed) return LevelOutcome::ShuffleFailed;
    return _remainingMoves < 1 ? LevelOutcome::OutOfMoves : LevelOutcome::Exit;
}

int GameController::ShuffleCount() const { return _match3SimulationPlayer->ShuffleCount; }

void GameController::DebugCompleteGoals() {
    if (!_gameEnded && HasLevel()) GoalsSystem->RemoveRemainingGoalsExceptScore();
}

void GameController::DebugSetOneMoveLeft() {
    if (_gameEnded || !HasLevel()) return;
    _remainingMoves = 1;
    AnnounceMoves();
}

void GameController::Refresh() {
    _originalGrid = std::make_shared<const Match3::Grid>(Grid().Clone());
    _remainingMoves = Level().TurnsLimit;
    _gridController->Clear();
    _gridController->SetupGrid(Grid());
    _gridController->RevealGrid(true, 0);
    AnnounceMoves();
    _eventDispatcher->TriggerEventNextFrame(AssistParamsUpdated({{.AssistMode = AssistMode::Balancing}}));
}

}  // namespace QFN
