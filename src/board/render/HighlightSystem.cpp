/*
 * Brings chosen cells out in front of the board's glass and puts them back. LeaveOnlyAvailableTo
 * picks the cells a booster can act on, Highlight takes a given list and also pulses the tiles and
 * dims the board. Both record the cells they touch and raise a flag, which Reset uses to undo them
 * once. The outline drawn by HighlightCells is separate and is removed by ResetHighlightCells
 * alone.
 */
#include "board/render/HighlightSystem.h"

#include "board/render/HintSystem.h"
#include "board/render/IGridController.h"
#include "board/render/LevelHolder.h"
#include "board/render/TileController.h"
#include "board/render/frame/HintPerimeterRenderer.h"

namespace QFN::Match3 {

using namespace HintSystemConstants;

void HighlightSystem::InitializeByContext(IContext& context) {
    _highlightedCoords = {};
    _waitingForReset = false;
    context.Inject(_levelHolder, _gridController, _tileController, _hintHighlightRenderer);
}

void HighlightSystem::LeaveOnlyAvailableTo(BoosterItem boosterItem) {
    _waitingForReset = true;
    Grid& grid = _levelHolder->level->Grid.value();
    // The multi-size queries below rely on these caches, so they are refreshed before the loop.
    grid.RefrehsAllCellsMultisizeCaches();
    for (const Cell& cell : grid.Cells()) {
        // The tile comes from the target, but the booster is always tested against the cell of the
        // loop, even when the target is that cell's main cell.
        const auto canActOn = [&](const Cell& target) {
            return !target.HasMultiSizeCellReferenceWithCellOverlay() &&
                   ((target.Tile && target.Tile->CheckApplicability(boosterItem, cell, grid)) ||
                    target.CanCellReceiveDirectDamage(DamageSource::UsableBoost, grid));
        };
        // A cell covered by something larger may hold no tile itself, so its main cell is tried
        // too.
        if (canActOn(cell) || canActOn(grid.GetMainCellReference(cell))) {
            _gridController->MoveGlassBehind(cell.Coords);
        } else {
            _gridController->MoveGlassToFront(cell.Coords);
        }
        // Recorded in both cases, so that Reset visits the whole board.
        _highlightedCoords.Add(cell.Coords);
    }
}

void HighlightSystem::Highlight(std::span<const Coords> targetCoords, float cycleTime, int cyclesCount) {
    _waitingForReset = true;
    const Grid& grid = _levelHolder->level->Grid.value();
    for (const Coords coords : targetCoords) {
        _gridController->MoveGlassBehind(coords);
        _highlightedCoords.Add(coords);
        const TileView* view = _tileController->GetTileViewByCoord(coords, false);
        // Tiles that span several cells are not scaled, though their glass still moves. A
        // coordinate with a view must also have a cell in the grid.
        if (view && !grid.GetCell(coords)->HasMultiSizeCellReferenceWithMultiSizeTile())
            view->Animator().StartYoyo(PowerUpHintTileScaleMult, cycleTime, cyclesCount);
    }
    _gridController->DimBoard(true, DimTimeOverride);
}

void HighlightSystem::Reset() {
    // Lowers the flag as it tests it, so a second call, or one with nothing highlighted, does not
    // touch the glass or the dimming.
    if (!std::exchange(_waitingForReset, false)) return;
    // The member is emptied before the loop starts, which leaves the next highlight a fresh set.
    for (const Coords coords : std::exchange(_highlightedCoords, {})) {
        _gridController->MoveGlassToFront(coords);
        if (const TileView* view = _tileController->GetTileViewByCoord(coords, false)) view->Animator().StopYoyo();
    }
    _gridController->DimBoard(false, DimTimeOverride);
}

void HighlightSystem::HighlightCells(std::span<const Coords> targetCoords) {
    // A scratch grid holds just the wanted cells, so the renderer outlines their shape and not the
    // board's. Coordinates must fit within MaxBoardSide, and repeated ones create a single cell.
    Grid outlined(MaxBoardSide, MaxBoardSide);
    for (const Coords coords : targetCoords) {
        if (!outlined.Contains(coords)) outlined.CreateCell(coords);
    }
    _hintHighlightRenderer->RenderGrid(outlined, *_gridController);
}

void HighlightSystem::ResetHighlightCells() { _hintHighlightRenderer->Clear(); }

}  // namespace QFN::Match3
