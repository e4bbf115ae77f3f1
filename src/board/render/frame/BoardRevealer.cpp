/*
 * Gathers the frame pieces and the cells and fades them all in from one routine, holding the input
 * lock until the fade time is over. A new reveal cancels the one before it.
 */
#include "board/render/frame/BoardRevealer.h"

#include "board/render/IGridController.h"
#include "board/render/cells/CellController.h"
#include "board/render/frame/PerimeterRenderer.h"
#include "core/audio/AudioProxy.h"
#include "core/events/IEventDispatcher.h"

namespace QFN::Match3 {

void BoardRevealer::Reveal(std::function<void()> onDone) {
    Cancel();
    auto revealables = FetchRevealables();
    if (!revealables.empty()) {
        _reveal = StartRoutine(this, RevealRoutine(std::move(revealables), std::move(onDone)));
    } else if (onDone) {
        onDone();
    }
}

void BoardRevealer::Cancel() {
    // Stopping the routine skips the unlock after its wait, so the lock has to be released here.
    if (_reveal) LockInput(false);
    _reveal.Stop();
}

std::vector<IRevealableBoardElement*> BoardRevealer::FetchRevealables() const {
    std::vector<IRevealableBoardElement*> revealables;
    _context->Resolve<IPerimeterRenderer>().InsertRevealablesInto(revealables);
    _context->Resolve<ICellController>().InsertRevealablesInto(revealables);
    std::ranges::stable_sort(revealables, {}, [](const auto* element) { return element->GetPosition().x; });
    return revealables;
}

Routine BoardRevealer::RevealRoutine(std::vector<IRevealableBoardElement*> revealables, std::function<void()> onDone) {
    _context->Resolve<IEventDispatcher>().TriggerEventNextFrame(BoardRevealStarted{});
    AudioProxy::PlaySound("BoardRevealStart");
    LockInput(true);
    // The elements are touched only before the wait, so a board that is cleared during the fade
    // leaves no stale pointer in use.
    for (IRevealableBoardElement* element : revealables) {
        element->Hide();
        element->Reveal(BoardRevealTime);
    }
    co_await Seconds(BoardRevealTime);
    LockInput(false);
    if (onDone) onDone();
}

void BoardRevealer::LockInput(bool value) const {
    // The lock is optional: in a context without one, the reveal runs all the same.
    if (const auto lock = _context->TryResolve<IBoardInputLock>()) lock->LockInput(value);
}

}  // namespace QFN::Match3
