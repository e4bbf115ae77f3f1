/*
 * Turns touch gestures on the board into swaps, taps, long holds and booster input. Touch start,
 * down and up first drop touches that began on the interface or came with no level, then go to the
 * booster handlers while the state holds a booster, else to the normal ones. Normal input passes
 * through the checks here and ends in the swap machine; booster input runs as a routine that
 * awaits the booster's own handler. All phases of a touch share one InputState, and services must
 * be injected before the gestures are subscribed.
 */
#include "level/screen/InputController.h"

#include "base/StackTrace.h"
#include "board/playback/Match3SimulationPlayer.h"
#include "board/render/IGridController.h"
#include "board/render/fx/FxRenderer.h"
#include "core/events/IEventDispatcher.h"
#include "engine/input/Gestures.h"
#include "engine/runtime/Runtime.h"
#include "level/GameController.h"
#include "level/SwapMachine.h"
#include "log/BDebug.h"

namespace QFN {

using namespace Match3;

float EasyTouchInputController::Now() { return static_cast<float>(Time::Now()); }

void EasyTouchInputController::InitializeByContext(IContext& context) {
    context.Inject(_swapMachine);
    // Removing first keeps a second initialisation from registering the handler twice, which would
    // clear the state twice for one event.
    _swapMachine->OnUnselectTileTriggeredEvent.Remove(this, &EasyTouchInputController::UnselectTileAndClearState);
    _swapMachine->OnUnselectTileTriggeredEvent.Add(this, &EasyTouchInputController::UnselectTileAndClearState);
    context.Inject(_boostButtonsController, _gridController, _gameController, _eventDispatcher, _fxRenderer,
                   _match3SimulationPlayer);
    _state = std::make_shared<InputState>();
    _initialized = true;
    Subscribe();
}

void EasyTouchInputController::ReleaseByContext(IContext&) {
    Unsubscribe();
    if (_swapMachine) _swapMachine->OnUnselectTileTriggeredEvent.RemoveAll(this);
}

// Enabling before the context is ready does nothing, since the services are still empty;
// InitializeByContext then subscribes by itself.
void EasyTouchInputController::OnEnable() {
    if (_initialized) Subscribe();
}

void EasyTouchInputController::OnDisable() { Unsubscribe(); }

void EasyTouchInputController::Subscribe() {
    // Both InitializeByContext and OnEnable come here, so old handlers go first and each gesture
    // is handled once.
    Unsubscribe();
    auto& gestures = System<Gestures>();
    gestures.touchStart.Add(this, &EasyTouchInputController::OnTouchStart);
    gestures.touchDown.Add(this, &EasyTouchInputController::OnTouchDown);
    gestures.touchUp.Add(this, &EasyTouchInputController::OnTouchUp);
    if (!_boostButtonsController) return;
    _boostButtonsController->OnBoostEnabled.Add(this, &EasyTouchInputController::OnBoostEnabled);
    _boostButtonsController->OnBoostDisabled.Add(this, &EasyTouchInputController::OnBoostDisabled);
}

void EasyTouchInputController::Unsubscribe() {
    auto& gestures = System<Gestures>();
    gestures.touchStart.RemoveAll(this);
    gestures.touchDown.RemoveAll(this);
    gestures.touchUp.RemoveAll(this);
    // The component can be disabled before injection; the gestures are detached even then, but
    // there are no boost events to leave.
    if (!_boostButtonsController) return;
    _boostButtonsController->OnBoostEnabled.RemoveAll(this);
    _boostButtonsController->OnBoostDisabled.RemoveAll(this);
}

bool EasyTouchInputController::IsLocked() const { return !_gameController || _gameController->IsInputLocked(); }
bool EasyTouchInputController::GameEnded() const { return !_gameController || _gameController->GameEnded(); }

// A touch that begins on a button, the menu or a panel belongs to the interface, whatever the recogniser reports.
void EasyTouchInputController::OnTouchStart(const Gesture& gesture) {
    // Kept until the touch ends, so a finger that slides from a button onto the board starts no
    // swipe.
    _touchOnInterface = gesture.isOverUi;
    if (_touchOnInterface || !_gameController || !_gameController->HasLevel()) return;
    _state->Boost ? OnStartBoosted(gesture.position) : OnStartNormal(gesture.position);
}

void EasyTouchInputController::OnTouchDown(const Gesture& gesture) {
    if (_touchOnInterface || !_gameController || !_gameController->HasLevel()) return;
    _state->Boost ? OnDownBoosted(gesture.position) : OnDownNormal(gesture.position);
}

void EasyTouchInputController::OnTouchUp(const Gesture& gesture) {
    // The exchange stands first so that the flag is reset on every release, even when the rest of
    // the condition ignores the touch.
    if (std::exchange(_touchOnInterface, false) || !_gameController || !_gameController->HasLevel()) return;
    _state->Boost ? OnUpBoosted(gesture.position) : OnUpNormal(gesture.position);
}

void EasyTouchInputController::Highlight(Coords cell, bool value) {
    if (_fxRenderer && cell != Coords::OutOfGrid) _fxRenderer->SetTileHighlight(cell, value);
}

void EasyTouchInputController::OnStartNormal(Vec2 position) {
    InputState& state = *_state;
    state.SwipeBlocked = false;
    OnTileUnselected();
    state.IsSwipe = false;
    state.StartTime = Now();
    const Coords cell = _gridController->GetGridCoords(position);
    // The gap runs from the last release to this press, not from press to press. A release at 10.0
    // and a press on the same cell at 10.1 make a second tap if TapMaxDuration is at least 0.1;
    // another cell or a longer gap starts again at one.
    if (cell == _lastTapCoords && state.StartTime - state.LastUpTime <= TapMaxDuration) {
        ++state.TapCount;
    } else {
        Highlight(state.FirstCoords, false);
        state.TapCount = 1;
    }
    _lastTapCoords = cell;
    state.IsTap = false;
    state.FirstCoords = cell;
}

void EasyTouchInputController::OnDownNormal(Vec2 position) {
    InputState& state = *_state;
    Highlight(state.FirstCoords, true);
    if (!state.SwipeBlocked) {
        // While the finger stays on its first cell this is still a possible tap. Once it has left,
        // IsSwipe holds even if it comes back, so the release is no tap.
        if (!state.IsSwipe && _gridController->GetGridCoords(position) == state.FirstCoords) return;
        ProcessSwipe(position);
        state.IsSwipe = true;
    }
    Highlight(state.FirstCoords, false);
}

// The neighbour of the first cell that the swipe points at, or nothing. From (3,3) to (6,3) the
// offset (3,0) becomes (1,0) and gives (4,3), however far the finger went. To (4,4) it becomes
// about (0.71,0.71), whose product 0.5 is over 0.01, so a diagonal is refused.
std::optional<Coords> EasyTouchInputController::IsSwipePossible(Vec2 position) const {
    const Coords first = _state->FirstCoords;
    if (first == Coords::OutOfGrid || !_gridController->HasTile(first)) return std::nullopt;
    Coords target = _gridController->GetGridCoords(position);
    // Lets a swipe that runs off the board still have a direction.
    if (target == Coords::OutOfGrid) target = _gridController->GetOutGridCoords(position);
    Vec2 direction = target.ToVector2() - first.ToVector2();
    const float length = glm::length(direction);
    // The finger back on the first cell gives length zero; the zero vector avoids the division and
    // ends as no candidate below.
    direction = length <= 1e-5f ? Vec2(0) : direction / length;
    if (std::abs(direction.x * direction.y) > 0.01f) return std::nullopt;
    const Coords candidate{first.X + static_cast<int>(direction.x), first.Y + static_cast<int>(direction.y)};
    if (candidate == first) return std::nullopt;
    return candidate;
}

bool EasyTouchInputController::IsSwapAllowed(Coords candidate) const {
    const Coords first = _state->FirstCoords;
    return _gridController->IsSwappableCell(first) && _gridController->IsSwappableCell(candidate) &&
           _gridController->IsSwapAllowedBetween(first, candidate) && !_match3SimulationPlayer->IsPlayingSimulation() &&
           !GameEnded();
}

void EasyTouchInputController::ProcessSwipe(Vec2 position) {
    if (GameEnded()) return;
    const auto candidate = IsSwipePossible(position);
    if (!candidate) return;
    if (IsSwapAllowed(*candidate)) {
        _state->SecondCoords = *candidate;
        // One swap for each touch: later moves of the finger are ignored until the next touch
        // start.
        _state->SwipeBlocked = true;
        return SwapTile(_state->FirstCoords, *candidate);
    }
    // A refused swipe doesn't block the touch, so each further move comes back here; the delay
    // keeps the refusal from repeating every time.
    if (Time::Real() - _lastUnswappableSwapAttempt < UnswappableEventMinDelay) return;
    _lastUnswappableSwapAttempt = Time::Real();
    OnSwapUnswappable(*candidate);
}

void EasyTouchInputController::OnSwapUnswappable(Coords candidate) {
    const Coords first = _state->FirstCoords;
    // Passes `true` where SwapTile passes the input lock, so the swap machine gets this swap as a
    // locked one.
    if (_gridController->IsSwappableCell(first)) return _swapMachine->ProcessSwap(first, candidate, true);
    _swapMachine->OnUnswappableSpawnAttempt(first, candidate);
}

void EasyTouchInputController::SwapTile(Coords first, Coords second) {
    if (_gameController->AreTilesAllowedToSwap(first, second))
        _swapMachine->ProcessSwap(first, second, _gameController->IsInputLocked());
}

void EasyTouchInputController::OnUpNormal(Vec2 position) {
    InputState& state = *_state;
    Highlight(state.FirstCoords, false);
    state.LastUpTime = Now();
    if (state.IsSwipe) {
        state.IsSwipe = false;
        return;
    }
    state.IsTap = _gridController->GetGridCoords(position) == state.FirstCoords;
    if (!state.IsTap) return;
    if (state.FirstCoords != Coords::OutOfGrid && _gridController->HasSwappableTile(state.FirstCoords))
        OnTileSelected(state.FirstCoords);
    // A release between the two durations only selects the tile: too long for a tap, too short for
    // a long hold.
    const float held = state.LastUpTime - state.StartTime;
    if (held <= TapMaxDuration) return TapTile(state.FirstCoords, state.TapCount);
    if (held >= LongHoldTapDuration) OnTileLongHoldEvent(state.FirstCoords);
}

bool EasyTouchInputController::IsTapAllowed(Coords cell) const {
    return _gameController->IsTileAllowedToTap(cell) && !_match3SimulationPlayer->IsPlayingSimulation() && !GameEnded();
}

void EasyTouchInputController::TapTile(Coords cell, int tapCount) {
    if (IsTapAllowed(cell)) return _swapMachine->ProcessTap(cell, tapCount, _gameController->IsInputLocked());
    // A tap during a won level's celebration ends it.
    if (GameEnded() && _gameController->HasWon() && !_gameController->IsLevelEnded())
        _gameController->SimulationEnded();
}

void EasyTouchInputController::AutoDoubleTap(Coords cell) {
    // The lock is checked here because TapTile doesn't stop on it but hands it to the swap
    // machine.
    if (!IsLocked()) TapTile(cell, 2);
}

void EasyTouchInputController::AutoSwap(Coords first, Coords second) {
    if (!IsLocked()) SwapTile(first, second);
}

void EasyTouchInputController::OnBoosted(Phase phase, Vec2 position) {
    if (IsLocked()) return;
    const Coords cell = _gridController->GetGridCoords(position);
    if (cell == Coords::OutOfGrid) {
        // Only a touch that begins off the grid cancels; moving or lifting outside it is ignored.
        if (phase == Phase::Start) _eventDispatcher->TriggerEventNextFrame(BoosterInputCancelled{});
        return;
    }
    StartRoutine(RunBoosted(phase, cell, *_state->Boost, _state));
}

// The booster and the state are taken by value, so both outlive the wait even if ClearState
// replaces the state or the booster is switched off meanwhile.
Routine EasyTouchInputController::RunBoosted(Phase phase, Coords cell, BoostWrapper boost,
                                             std::shared_ptr<InputState> state) {
    if (!boost.Handler) co_return;
    BoostHandlerBase& handler = *boost.Handler;
    bool done = false;
    try {
        Promise<bool> move = phase == Phase::Start  ? handler.Start(cell, *state)
                             : phase == Phase::Down ? handler.Down(cell, *state)
                                                    : handler.Up(cell, *state);
        done = co_await move;
    } catch (const std::exception& error) {
        // An exception carries no stack of its own: the one that caught it stands for it.
        BDebug::LogError(LogCat::Input, "Exception after input {} {}", error.what(), CurrentStackTrace());
        // After a failure the booster isn't finished and stays active.
        co_return;
    }
    if (done) FinishBoost(boost);
    if (phase == Phase::Up && _state->IsTap && _state->FirstCoords != Coords::OutOfGrid &&
        _gridController->HasSwappableTile(_state->FirstCoords))
        OnTileSelected(_state->FirstCoords);
}

// The booster that was active when the touch began, even if the handler has cleared the state meanwhile.
void EasyTouchInputController::FinishBoost(const BoostWrapper& boost) {
    boost.Finish();
    // A different booster enabled during the wait must stay, so only an equal one is cleared.
    if (_state->Boost && *_state->Boost == boost) _state->Boost.reset();
}

void EasyTouchInputController::OnBoostEnabled(const BoostWrapper& wrapper) {
    _eventDispatcher->TriggerEvent(BoostEnabledEvent{});
    // A touch may have begun as a normal one; its swipe and tap marks must not carry over into the
    // booster's input.
    _state->IsSwipe = false;
    _state->IsTap = false;
    _state->StartTime = 0;
    _state->Boost = wrapper;
}

void EasyTouchInputController::OnBoostDisabled(const BoostWrapper&) {
    _eventDispatcher->TriggerEvent(BoostDisabledEvent{});
    _state->Boost.reset();
}

void EasyTouchInputController::ClearState() {
    // A new object instead of a reset: a booster routine still waiting keeps the old one.
    _state = std::make_shared<InputState>();
    _lastUnswappableSwapAttempt = 0;
    _lastTapCoords = Coords::Zero;
}

void EasyTouchInputController::UnselectTileAndClearState() {
    ClearState();
    OnTileUnselected();
}

}  // namespace QFN
