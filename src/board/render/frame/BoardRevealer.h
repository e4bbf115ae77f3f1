#pragma once

#include "board/render/frame/Revealable.h"
#include "core/context/IContext.h"
#include "core/events/Events.h"
#include "engine/runtime/Routine.h"

namespace QFN::Match3 {

/// On the frame after the cells began to fade in.
QFN_EVENT(BoardRevealStarted);

/// Fades the frame and the cells in, with the input locked. Owned by the grid controller.
class BoardRevealer : public Object {
public:
    static constexpr float BoardRevealTime = 0.5f;

    explicit BoardRevealer(IContext& context) : _context(&context) {}

    /// Without a board, calls `onDone` at once.
    void Reveal(std::function<void()> onDone);
    /// Ends a reveal without its callback.
    void Cancel();

private:
    /// From left to right. Taken as the reveal starts rather than when the grid is set up, so that it never holds a
    /// frame piece that a later outline of the board has given back to its pool.
    [[nodiscard]] std::vector<IRevealableBoardElement*> FetchRevealables() const;
    Routine RevealRoutine(std::vector<IRevealableBoardElement*> revealables, std::function<void()> onDone);
    void LockInput(bool value) const;

    Ref<IContext> _context;
    RoutineHandle _reveal;
};

}  // namespace QFN::Match3
