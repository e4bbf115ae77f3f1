#pragma once

#include "core/context/ScopedContext.h"

namespace QFN::Match3 {

class HighlightSystem;
class HintSystem;
class Match3SimulationPlayer;
class SwapAnimator;
class TileTickPlayer;

/// The services that play moves on a board, and hint at them. Owned by the level's controller, which keeps it from one
/// level to the next.
class PlaybackServices {
public:
    PlaybackServices();

    /// After `BoardServices::Register`. The context must also answer `PlayedAttempt`, `IGoalDisplay`, `GoalsSystem`,
    /// `IAssistParamsProvider` and `UserSettings`.
    void Register(ScopedContext& context) const;

private:
    std::shared_ptr<TileTickPlayer> _tileTickPlayer;
    std::shared_ptr<Match3SimulationPlayer> _simulationPlayer;
    std::shared_ptr<SwapAnimator> _swapAnimator;
    std::shared_ptr<HighlightSystem> _highlightSystem;
    std::shared_ptr<HintSystem> _hintSystem;
};

}  // namespace QFN::Match3
