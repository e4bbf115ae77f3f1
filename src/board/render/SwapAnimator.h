// The slide of two tiles past each other while their move is computed, and back when it is refused.
#pragma once

#include <array>
#include <map>

#include "core/context/IContext.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Signal.h"
#include "match3/model/Coords.h"

namespace QFN::Match3 {

class CommonSettings;
class FxRenderer;
class Grid;
class TileController;
class TilesResources;
class TileView;

/// Moves the tile views of a swap, as the level's swap machine asks; the playback of the swap's move waits for its end.
/// A service of the level.
class SwapAnimator : public ContextService {
public:
    /// One side of a swap. A cell without a tile has no view.
    struct Side {
        Coords Cell;
        Ref<TileView> View;
    };
    using Swap = std::array<Side, 2>;

    void InitializeByContext(IContext& context) override;
    void ReleaseByContext(IContext& context) override;

    /// Slides the tiles of two cells of the shown board past each other. When two line breakers or bombs combine, the
    /// second stays and the first lands on it.
    Swap Begin(const Grid& grid, Coords first, Coords second);
    /// The effect that carries both tiles, or else each tile's own swap animation and the swap's trail.
    void PlayEffects(const Swap& swap);
    /// After a refused swap: each tile slides back to its cell, in `SlideTime`.
    void SlideBack(const Swap& swap);
    /// The swap is over: the tiles go back to their layers, and `Ended` is raised.
    void End(const Swap& swap, bool isValid);
    /// A swipe from a tile that cannot move: nothing moves, and `Ended` is raised for a swap that was no move.
    void Refuse(Coords first, Coords second) { Ended(first, second, false); }
    /// A swap that cannot be made only nudges its first tile towards the second.
    void Nudge(const Grid& grid, Coords first, Coords second);

    /// Drops the swap where it is, as when the level goes.
    void Stop();

    [[nodiscard]] float SlideTime() const;
    /// From `Begin` until the swap ends, or starts back.
    [[nodiscard]] bool IsRunning() const { return _running; }

    /// The two cells, and whether the swap was a move.
    Signal<Coords, Coords, bool> Ended;

private:
    [[nodiscard]] TileView* ViewAt(const Grid& grid, Coords coords) const;
    void Slide(TileView* view, Coords destination, bool canMove = true);
    Routine RunSlide(Ref<TileView> view, Vec2 destination, bool canMove);

    std::map<const TileView*, RoutineHandle> _slides;
    bool _running = false;

    Service<TileController> _tileController;
    Service<CommonSettings> _settings;
    Service<FxRenderer> _fxRenderer;
    Service<TilesResources> _tilesResources;
};

}  // namespace QFN::Match3
