#include "level/SwapMachine.h"

#include "core/audio/AudioProxy.h"
#include "core/log/BDebug.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/TypeBuilder.h"
#include "level/GameController.h"
#include "match3/model/Grid.h"
#include "match3/playback/CommonSettings.h"
#include "match3/playback/TileMotionController.h"
#include "match3/render/TileAnimator.h"
#include "match3/render/TileController.h"
#include "match3/render/TileView.h"
#include "match3/render/TilesResources.h"
#include "match3/render/fx/FxRenderer.h"

namespace QFN {
namespace {

using namespace Match3;

bool HoldsLineBreakerOrBomb(const Grid& grid, Coords coords) {
    using enum TileSpeciality;
    return std::ranges::any_of(std::array{RowBreaker, ColumnBreaker, Bomb},
                               [&](TileSpeciality speciality) { return grid.HasSpecAt(coords, speciality); });
}

}  // namespace

void SwapMachine::Describe(TypeBuilder<SwapMachine>& type) {
    type.Extends<Component>();
    type.NeedsSounds({"TileSwap", "TileSwapCancel"});
}

void SwapMachine::InitializeByContext(IContext& context) {
    context.Inject(_tileController, _gridController, _gameController, _settings, _fxRenderer, _tilesResources);
    StopRoutines();
    _slides.clear();
}

bool SwapMachine::HasBoard() const {
    if (!_gridController) BDebug::LogError(LogCat::Match3, "OnTileSwap: grid controller is null");
    return _gridController;
}

TileView* SwapMachine::ViewAt(Coords coords) const {
    const Tile* tile = _gameController->Grid().GetTile(coords);
    return tile ? _tileController->GetExistingTileView(tile->Id) : nullptr;
}

float SwapMachine::SlideTime() const { return 1 / _settings->MotionSettings().SwapSpeed; }

void SwapMachine::OnUnswappableSpawnAttempt(Coords first, Coords second) { OnSwapAnimationEnded(first, second, false); }

void SwapMachine::ProcessSwap(Coords first, Coords second, bool blocked) {
    if (!HasBoard()) return;
    if (blocked || _gameController->IsBoardBusy() || _gameController->GameEnded) return Nudge(first, second);

    const Swap swap{{{first, ViewAt(first)}, {second, ViewAt(second)}}};
    const Grid& grid = _gameController->Grid();
    if (swap[0].View) swap[0].View->MoveLayersOnTop();
    Slide(swap[0].View, second);
    // When two of these combine, the first lands on the second.
    Slide(swap[1].View, first, !HoldsLineBreakerOrBomb(grid, first) || !HoldsLineBreakerOrBomb(grid, second));

    const Move move = _gameController->PlayerInput(PlayerInputSwap{{first, second}});
    _baseSwapRoutine.Stop();
    PlaySwapEffects(swap);
    _lastSwapDirection = second - first;
    _baseSwapRoutine = StartRoutine(RunSwapInput(swap, move));
    AudioProxy::PlaySound("TileSwap");
}

void SwapMachine::PlaySwapEffects(const Swap& swap) {
    const auto& [first, second] = swap;
    if (first.View && second.View &&
        _fxRenderer->LaunchPreSwapInitiatedEffect(first.Cell, second.Cell, *first.View, *second.View)) {
        for (const Side& side : swap) side.View->SetAlpha(0);
        return;
    }
    for (const Side& side : swap) {
        if (side.View) side.View->TriggerSwapAnimation();
    }
    if (TileView* lead = first.View ? first.View : second.View)
        _fxRenderer->SpawnSwapEffect(lead->GetNode(), SlideTime());
}

void SwapMachine::Nudge(Coords first, Coords second) {
    TileView* view = ViewAt(first);
    if (!view || view->Animator().IsAnyPlaying(StateType::All) || _slides[view].IsRunning()) return;
    view->Animator().ShortSwipe((second - first).ToVector2() * _tilesResources->CellSize(), SlideTime());
}

void SwapMachine::Slide(TileView* view, Coords destination, bool canMove) {
    if (!view) return;
    _slides[view].Stop();
    _slides[view] = StartRoutine(RunSwap(view, destination.ToVector2(), canMove));
}

Routine SwapMachine::RunSwap(Ref<TileView> view, Vec2 destination, bool canMove) {
    const Vec2 start = view->TileMotionController().Position();
    view->TileMotionController().HandleSwapStart();
    for (float factor = canMove ? Time::Delta() / SlideTime() : 1; factor < 1; factor += Time::Delta() / SlideTime()) {
        view->TileMotionController().QuadLerpPos(start, destination, factor);
        co_await NextFrame();
        if (!view) co_return;
    }
    view->TileMotionController().SetPosAndFreeze(canMove ? destination : start);
}

Routine SwapMachine::RunSwapInput(Swap swap, Move move) {
    co_await Seconds(SlideTime());
    if (co_await move == SimulationResult::Fail) {
        StartRoutine(CancelSwap(swap));
    } else {
        EndSwap(swap, true);
    }
}

Routine SwapMachine::CancelSwap(Swap swap) {
    for (const Side& side : swap) {
        if (side.View) side.View->SetAlpha(1);
        Slide(side.View, side.Cell);
    }
    AudioProxy::PlaySound("TileSwapCancel");
    co_await Seconds(SlideTime());
    _gameController->SimulationEnded();
    EndSwap(swap, false);
}

void SwapMachine::EndSwap(const Swap& swap, bool isValid) {
    for (const Side& side : swap) {
        if (side.View) side.View->MoveLayersToBottom();
    }
    OnSwapAnimationEnded(swap[0].Cell, swap[1].Cell, isValid);
}

void SwapMachine::ProcessTap(Coords coords, int count, bool blocked) {
    if (!HasBoard() || blocked) return;
    const IPlayerInput tap = count < 2 ? IPlayerInput(PlayerInputSingleTap{coords}) : PlayerInputDoubleTap{coords};
    StartRoutine(RunTap(coords, count, _gameController->PlayerInput(tap)));
}

Routine SwapMachine::RunTap(Coords coords, int count, Move move) {
    co_await Seconds(SlideTime());
    const bool isSuccess = co_await move == SimulationResult::Success;
    if (isSuccess) OnUnselectTileTriggeredEvent();
    OnTapInput(coords, count, isSuccess);
}

}  // namespace QFN
