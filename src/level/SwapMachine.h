#pragma once

#include <map>

#include "core/context/IContext.h"
#include "engine/runtime/Promise.h"
#include "engine/scene/Component.h"
#include "match3/actions/GameSimulation.h"
#include "match3/playback/LevelLinks.h"

namespace QFN {

class GameController;

namespace Match3 {
class CommonSettings;
class FxRenderer;
class IGridController;
class TileController;
class TilesResources;
class TileView;
}  // namespace Match3

/// Slides two tiles past each other while their move is computed, and back if it is refused. Owned by the node of the
/// level's controller.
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

    /// One side of a swap. A cell without a tile has no view.
    struct Side {
        Match3::Coords Cell;
        Ref<Match3::TileView> View;
    };
    using Swap = std::array<Side, 2>;

    [[nodiscard]] bool HasBoard() const;
    [[nodiscard]] Match3::TileView* ViewAt(Match3::Coords coords) const;
    [[nodiscard]] float SlideTime() const;

    void Nudge(Match3::Coords first, Match3::Coords second);
    void PlaySwapEffects(const Swap& swap);
    void Slide(Match3::TileView* view, Match3::Coords destination, bool canMove = true);
    void EndSwap(const Swap& swap, bool isValid);

    Routine RunSwap(Ref<Match3::TileView> view, Vec2 destination, bool canMove);
    Routine RunSwapInput(Swap swap, Move move);
    Routine CancelSwap(Swap swap);
    Routine RunTap(Match3::Coords coords, int count, Move move);

    RoutineHandle _baseSwapRoutine;
    std::map<const Match3::TileView*, RoutineHandle> _slides;
    Match3::Coords _lastSwapDirection;

    Service<Match3::TileController> _tileController;
    Service<Match3::IGridController> _gridController;
    Service<GameController> _gameController;
    Service<Match3::CommonSettings> _settings;
    Service<Match3::FxRenderer> _fxRenderer;
    Service<Match3::TilesResources> _tilesResources;
};

}  // namespace QFN
