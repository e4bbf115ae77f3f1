#pragma once

#include <span>

#include "core/context/IContext.h"
#include "match3/model/BoardMask.h"
#include "match3/model/TileTypes.h"

namespace QFN {
struct LevelHolder;
}

namespace QFN::Match3 {

class IGridController;
class IHintPerimeterRenderer;
class TileController;

/// Brings some cells of the board forward, and pushes the rest back. A service of the level.
class HighlightSystem : public ContextService {
public:
    void InitializeByContext(IContext& context) override;

    /// Keeps bright the cells on which the booster can act. The caller dims the board.
    void LeaveOnlyAvailableTo(BoosterItem boosterItem);
    /// Dims the board but for these cells, whose tiles pulse.
    void Highlight(std::span<const Coords> targetCoords, float cycleTime, int cyclesCount);
    /// Undoes either.
    void Reset();

    /// Draws an outline around the cells.
    void HighlightCells(std::span<const Coords> targetCoords);
    void ResetHighlightCells();

private:
    BoardMask _highlightedCoords;
    bool _waitingForReset = false;

    Service<LevelHolder> _levelHolder;
    Service<IGridController> _gridController;
    Service<TileController> _tileController;
    Service<IHintPerimeterRenderer> _hintHighlightRenderer;
};

}  // namespace QFN::Match3
