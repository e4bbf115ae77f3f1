/*
 * Turns swaps and taps into inputs for the GameController and keeps the tile animation in step
 * with the answer. The slide starts before the answer is known; a routine waits it out, awaits the
 * move, then ends the swap or slides it back. OnSwapAnimationEnded and OnTapInput tell listeners
 * how it went. InitializeByContext must run first: it injects the services and stops routines and
 * animation that are still running.
 */
#include "level/SwapMachine.h"

#include "board/render/IGridController.h"
#include "core/audio/AudioProxy.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "level/GameController.h"
#include "log/BDebug.h"
#include "match3/model/Grid.h"

namespace QFN {

using namespace Match3;

void SwapMachine::Describe(TypeBuilder<SwapMachine>& type) {
    type.Extends<Component>();
    type.NeedsSounds({"TileSwap", "TileSwapCancel"});
}

void SwapMachine::InitializeByContext(IContext& context) {
    context.Inject(_gridController, _gameController, _animator);
    StopRoutines();
    _animator->Stop();
}

bool SwapMachine::HasBoard() const {
    if (!_gridController) BDebug::LogError(LogCat::Match3, "OnTileSwap: grid controller is null");
    return _gridController;
}

void SwapMachine::OnUnswappableSpawnAttempt(Coords first, Coords second) {
    _animator->Refuse(first, second);
    OnSwapAnimationEnded(first, second, false);
}

// A swap on a busy board, or after the game has ended, is treated like a blocked one: a nudge, and
// no input is sent.
void SwapMachine::ProcessSwap(Coords first, Coords second, bool blocked) {
    if (!HasBoard()) return;
    if (blocked || _gameController->IsBoardBusy() || _gameController->GameEnded())
        return _animator->Nudge(_gameController->Grid(), first, second);

    const Swap swap = _animator->Begin(_gameController->Grid(), first, second);
    const Move move = _gameController->PlayerInput(PlayerInputSwap{{first, second}});
    _baseSwapRoutine.Stop();
    _animator->PlayEffects(swap);
    _lastSwapDirection = second - first;
    _baseSwapRoutine = StartRoutine(RunSwapInput(swap, move));
    AudioProxy::PlaySound("TileSwap");
}

// Even a result that is ready early waits for the slide to finish. Any result but Fail counts as a
// move.
Routine SwapMachine::RunSwapInput(Swap swap, Move move) {
    co_await Seconds(_animator->SlideTime());
    if (co_await move == SimulationResult::Fail) {
        StartRoutine(CancelSwap(swap));
    } else {
        EndSwap(swap, true);
    }
}

// Runs outside _baseSwapRoutine, so RunningSwapNow does not cover the slide back.
Routine SwapMachine::CancelSwap(Swap swap) {
    _animator->SlideBack(swap);
    AudioProxy::PlaySound("TileSwapCancel");
    co_await Seconds(_animator->SlideTime());
    _gameController->SimulationEnded();
    EndSwap(swap, false);
}

void SwapMachine::EndSwap(const Swap& swap, bool isValid) {
    _animator->End(swap, isValid);
    OnSwapAnimationEnded(swap[0].Cell, swap[1].Cell, isValid);
}

void SwapMachine::ProcessTap(Coords coords, int count, bool blocked) {
    if (!HasBoard() || blocked) return;
    const IPlayerInput tap = count < 2 ? IPlayerInput(PlayerInputSingleTap{coords}) : PlayerInputDoubleTap{coords};
    StartRoutine(RunTap(coords, count, _gameController->PlayerInput(tap)));
}

// Asks for Success, while a swap accepts anything but Fail: a tap with some other result reports
// false.
Routine SwapMachine::RunTap(Coords coords, int count, Move move) {
    co_await Seconds(_animator->SlideTime());
    const bool isSuccess = co_await move == SimulationResult::Success;
    if (isSuccess) OnUnselectTileTriggeredEvent();
    OnTapInput(coords, count, isSuccess);
}

}  // namespace QFN
