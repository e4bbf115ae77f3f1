#pragma once

#include "board/render/cells/CellView.h"
#include "match3/model/BoardMask.h"

namespace QFN::Match3 {

class Grid;
class IGridController;
class RendererContainers;

/// Keeps one view for each cell of the shown board. Positions without a view are skipped.
class ICellController : public IRevealablesContainer {
public:
    virtual void SetGrid(const Grid& grid) = 0;
    virtual void ClearGrid() = 0;
    virtual CellView* GetCellView(Coords coords, bool noError = false) = 0;
    /// The cell may be a copy. To rebuild a cell from nothing, UnApply it first.
    virtual void Update(const Cell& cell) = 0;
    virtual void UnApply(const Cell& cell) = 0;

    /// The layers that the cell shows, in drawing order. They describe it until the next call.
    [[nodiscard]] virtual std::span<const CellLayerState> ValidateLayers(const Cell& cell) = 0;
    [[nodiscard]] virtual const ICellLayer& GetLayer(CellLayerState state) const = 0;

    virtual void NotifyCellsAboutEnteredTile(const BoardMask& cells) = 0;
    virtual void NotifyCellsAboutNearMatchedTiles(const BoardMask& cells) = 0;
};

/// A service of the level, kept from one level to the next.
class CellController : public ContextService, public ICellController {
public:
    void InitializeByContext(IContext& context) override;

    void SetGrid(const Grid& grid) override;
    void ClearGrid() override;
    CellView* GetCellView(Coords coords, bool noError = false) override;
    void Update(const Cell& cell) override;
    void UnApply(const Cell& cell) override;
    std::span<const CellLayerState> ValidateLayers(const Cell& cell) override;
    const ICellLayer& GetLayer(CellLayerState state) const override;
    void NotifyCellsAboutEnteredTile(const BoardMask& cells) override;
    void NotifyCellsAboutNearMatchedTiles(const BoardMask& cells) override;
    void InsertRevealablesInto(std::vector<IRevealableBoardElement*>& list) override;

private:
    std::map<Coords, CellView> _cells;
    std::vector<CellLayerState> _shownStates;

    Ref<IContext> _context;
    Service<CellLayerList> _layers;
    Service<IGridController> _gridController;
    Service<TilesResources> _tilesResources;
    Service<RendererContainers> _rendererContainers;
};

/// Collects the cells that a tile entered and those near a match during one step of the playback, so that each reacts
/// once. Owned by the playback's facade.
class TileFeedbackNotificationHandler {
public:
    void RegisterTileHasEnteredCell(Coords coords);
    /// The eight neighbours, and the four cells two steps away in a line.
    void NotifyNearCellsAboutMatch(const Grid& grid, Coords centre);
    void TriggerCachedNotifications(ICellController& cellController) const;
    void ClearCaches() { *this = {}; }

private:
    BoardMask _cellsWithJustEnteredTiles;
    BoardMask _cellsNearMatchedTiles;
};

}  // namespace QFN::Match3
