/*
 * Slides the views of two swapped cells, each in a routine of its own that is kept by view in
 * `_slides`. Begin looks up the views and returns them with their cells; the caller hands that
 * pair back to PlayEffects, SlideBack and End. The running flag covers the swap as a whole, so it
 * can be down while a slide still moves.
 */
#include "board/render/SwapAnimator.h"

#include "board/render/CommonSettings.h"
#include "board/render/TileAnimator.h"
#include "board/render/TileController.h"
#include "board/render/TileMotionController.h"
#include "board/render/TileView.h"
#include "board/render/TilesResources.h"
#include "board/render/fx/FxRenderer.h"
#include "engine/runtime/Runtime.h"
#include "match3/model/Grid.h"

namespace QFN::Match3 {
namespace {

bool HoldsLineBreakerOrBomb(const Grid& grid, Coords coords) {
    using enum TileSpeciality;
    return std::ranges::any_of(std::array{RowBreaker, ColumnBreaker, Bomb},
                               [&](TileSpeciality speciality) { return grid.HasSpecAt(coords, speciality); });
}

}  // namespace

void SwapAnimator::InitializeByContext(IContext& context) {
    context.Inject(_tileController, _settings, _fxRenderer, _tilesResources);
    Stop();
}

void SwapAnimator::ReleaseByContext(IContext&) { Stop(); }

void SwapAnimator::Stop() {
    for (auto& [view, slide] : _slides) slide.Stop();
    _slides.clear();
    _running = false;
}

TileView* SwapAnimator::ViewAt(const Grid& grid, Coords coords) const {
    const Tile* tile = grid.GetTile(coords);
    return tile ? _tileController->GetExistingTileView(tile->Id) : nullptr;
}

float SwapAnimator::SlideTime() const { return 1 / _settings->MotionSettings().SwapSpeed; }

SwapAnimator::Swap SwapAnimator::Begin(const Grid& grid, Coords first, Coords second) {
    const Swap swap{{{first, ViewAt(grid, first)}, {second, ViewAt(grid, second)}}};
    _running = true;
    if (swap[0].View) swap[0].View->MoveLayersOnTop();
    Slide(swap[0].View, second);
    // The second view is held only when both cells have such a speciality. A bomb swapped with a
    // plain tile gives false || true, so both views move.
    Slide(swap[1].View, first, !HoldsLineBreakerOrBomb(grid, first) || !HoldsLineBreakerOrBomb(grid, second));
    return swap;
}

void SwapAnimator::PlayEffects(const Swap& swap) {
    const auto& [first, second] = swap;
    if (first.View && second.View &&
        _fxRenderer->LaunchPreSwapInitiatedEffect(first.Cell, second.Cell, *first.View, *second.View)) {
        // Both views are known to exist here. They are hidden because the effect shows the tiles
        // instead; SlideBack makes them visible again.
        for (const Side& side : swap) side.View->SetAlpha(0);
        return;
    }
    for (const Side& side : swap) {
        if (side.View) side.View->TriggerSwapAnimation();
    }
    if (TileView* lead = first.View ? first.View : second.View)
        _fxRenderer->SpawnSwapEffect(lead->GetNode(), SlideTime());
}

// Raises no `Ended` and leaves the layers on top, as both belong to End.
void SwapAnimator::SlideBack(const Swap& swap) {
    _running = false;
    for (const Side& side : swap) {
        if (side.View) side.View->SetAlpha(1);
        Slide(side.View, side.Cell);
    }
}

void SwapAnimator::End(const Swap& swap, bool isValid) {
    _running = false;
    for (const Side& side : swap) {
        if (side.View) side.View->MoveLayersToBottom();
    }
    // Raised last, so that a listener finds IsRunning false and the layers already lowered.
    Ended(swap[0].Cell, swap[1].Cell, isValid);
}

void SwapAnimator::Nudge(const Grid& grid, Coords first, Coords second) {
    TileView* view = ViewAt(grid, first);
    if (!view || view->Animator().IsAnyPlaying(StateType::All) || _slides[view].IsRunning()) return;
    view->Animator().ShortSwipe((second - first).ToVector2() * _tilesResources->CellSize(), SlideTime());
}

void SwapAnimator::Slide(TileView* view, Coords destination, bool canMove) {
    if (!view) return;
    // The earlier slide must stop first, or two routines would set the position of one view in
    // turn.
    _slides[view].Stop();
    _slides[view] = StartRoutine(this, RunSlide(view, destination.ToVector2(), canMove));
}

Routine SwapAnimator::RunSlide(Ref<TileView> view, Vec2 destination, bool canMove) {
    // The start is where the view is now, not its cell, so a slide that replaces another goes on
    // without a jump.
    const Vec2 start = view->TileMotionController().Position();
    view->TileMotionController().HandleSwapStart();
    // The first step is taken at once. With a SwapSpeed of 5 a slide lasts 0.2, and frames of 0.05
    // give factors of 0.25, 0.5 and 0.75 before the final placement. A view that may not move
    // begins at 1 and skips the loop.
    for (float factor = canMove ? Time::Delta() / SlideTime() : 1; factor < 1; factor += Time::Delta() / SlideTime()) {
        view->TileMotionController().QuadLerpPos(start, destination, factor);
        co_await NextFrame();
        // The view can go away during the wait, so it is checked before each further use.
        if (!view) co_return;
    }
    view->TileMotionController().SetPosAndFreeze(canMove ? destination : start);
}

}  // namespace QFN::Match3
