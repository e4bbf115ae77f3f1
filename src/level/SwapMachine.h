#pragma once

#include "board/render/SwapAnimator.h"
#include "core/context/IContext.h"
#include "engine/runtime/Promise.h"
#include "engine/scene/Component.h"
#include "match3/actions/GameSimulation.h"

namespace QFN {

class GameController;

namespace Match3 {
class IGridController;
}  // namespace Match3

/// Where the touches that the input controller accepts become moves.
class ISwapMachine {
public:
    virtual ~ISwapMachine() = default;

    [[nodiscard]] virtual bool RunningSwapNow() const = 0;
    [[nodiscard]] virtual Match3::Coords LastSwapDirection() const = 0;

    /// For a swipe that began on a tile that cannot move.
    virtual void OnUnswappableSpawnAttempt(Match3::Coords first, Match3::Coords second) = 0;
    /// A blocked swap only nudges its tile, and a blocked tap does nothing.
    virtual void ProcessSwap(Match3::Coords first, Match3::Coords second, bool blocked) = 0;
    virtual void ProcessTap(Match3::Coords coords, int count, bool blocked) = 0;

    /// The cell, the number of taps, and whether they made a move after which the level goes on.
    Signal<Match3::Coords, int, bool> OnTapInput;
    /// The two cells, and whether the swap was a move.
    Signal<Match3::Coords, Match3::Coords, bool> OnSwapAnimationEnded;
    Signal<> OnUnselectTileTriggeredEvent;
};

/// Makes a move of each swap and tap: hands it to the attempt, has the board's `SwapAnimator` slide the tiles while it
/// is computed, and back if it is refused. Owned by the node of the level's controller.
class SwapMachine : public Component, public ISwapMachine, public IContextInitializable {
public:
    static void Describe(TypeBuilder<SwapMachine>& type);
    void InitializeByContext(IContext& context) override;

    bool RunningSwapNow() const override { return _baseSwapRoutine.IsRunning(); }
    Match3::Coords LastSwapDirection() const override { return _lastSwapDirection; }

    void OnUnswappableSpawnAttempt(Match3::Coords first, Match3::Coords second) override;
    void ProcessSwap(Match3::Coords first, Match3::Coords second, bool blocked) override;
    void ProcessTap(Match3::Coords coords, int count, bool blocked) override;

private:
    using Move = Promise<Match3::SimulationResult>;
    using Swap = Match3::SwapAnimator::Swap;

    [[nodiscard]] bool HasBoard() const;
    void EndSwap(const Swap& swap, bool isValid);

    Routine RunSwapInput(Swap swap, Move move);
    Routine CancelSwap(Swap swap);
    Routine RunTap(Match3::Coords coords, int count, Move move);

    RoutineHandle _baseSwapRoutine;
    Match3::Coords _lastSwapDirection;

    Service<Match3::IGridController> _gridController;
    Service<GameController> _gameController;
    Service<Match3::SwapAnimator> _animator;
};

}  // namespace QFN
