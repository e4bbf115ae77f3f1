/*
 * Creates a view for each cell of a grid, passes later changes and tile events on to those views,
 * and works out which layers a cell shows. SetGrid needs the services that InitializeByContext
 * injects. The notification handler gathers cells in two masks while a step plays, then hands both
 * to the controller at once.
 */
#include "board/render/cells/CellController.h"

#include "board/render/IGridController.h"
#include "board/render/RendererContainers.h"
#include "board/render/TilesResources.h"
#include "log/BDebug.h"
#include "match3/model/Grid.h"

namespace QFN::Match3 {

void CellController::InitializeByContext(IContext& context) {
    // The old views are released before the context and services are replaced.
    ClearGrid();
    _context = &context;
    context.Inject(_layers, _gridController, _tilesResources, _rendererContainers);
}

void CellController::SetGrid(const Grid& grid) {
    ClearGrid();
    for (const Cell& cell : grid.Cells()) {
        Node& node = _tilesResources->CellPrefab->Instantiate(&_rendererContainers->FloorsContainer());
        // The view has to be in the map before Update, which looks it up there and silently does
        // nothing when it is absent.
        _cells.try_emplace(cell.Coords, *_context, node, _gridController->ToLocalPosition(cell.Coords));
        Update(cell);
    }
}

void CellController::ClearGrid() {
    // Clearing the map only destroys the view objects, so each is released first.
    for (auto& [coords, view] : _cells) view.Release();
    _cells.clear();
}

CellView* CellController::GetCellView(Coords coords, bool noError) {
    // The pointer aims into the map, whose elements don't move, so it holds until ClearGrid.
    if (const auto found = _cells.find(coords); found != _cells.end()) return &found->second;
    if (!noError) BDebug::LogError(LogCat::Match3, "Cell view not found in {}", coords.ToString());
    return nullptr;
}

void CellController::Update(const Cell& cell) {
    if (CellView* view = GetCellView(cell.Coords, true)) view->Update(*_context, cell);
}

void CellController::UnApply(const Cell& cell) {
    if (CellView* view = GetCellView(cell.Coords, true)) view->UnApply();
}

// Fills one buffer shared by all cells, so the returned span must be used up or copied before
// another cell is validated.
std::span<const CellLayerState> CellController::ValidateLayers(const Cell& cell) {
    _shownStates.clear();
    for (const auto& layer : *_layers) {
        if (layer->CheckIfRendererAndCustomize(cell)) _shownStates.push_back(layer->State);
    }
    // Orders are read only after every layer has been customized for this cell. The sort is
    // stable, so layers of equal order keep their sequence in the layer list.
    std::ranges::stable_sort(_shownStates, {}, [this](CellLayerState state) { return GetLayer(state).CurrentOrder; });
    return _shownStates;
}

const ICellLayer& CellController::GetLayer(CellLayerState state) const {
    // Matches the exact state, so a combination of flags is found only if one layer carries that
    // combination.
    const auto found = std::ranges::find(*_layers, state, &ICellLayer::State);
    if (found == _layers->end()) throw std::out_of_range(fmt::format("There is no cell layer {}", state));
    return **found;
}

void CellController::NotifyCellsAboutEnteredTile(const BoardMask& cells) {
    for (const Coords coords : cells) {
        if (CellView* view = GetCellView(coords, true)) view->OnTileEnteredCellCell();
    }
}

void CellController::NotifyCellsAboutNearMatchedTiles(const BoardMask& cells) {
    for (const Coords coords : cells) {
        if (CellView* view = GetCellView(coords, true)) view->OnTileMatchedNearCell();
    }
}

void CellController::InsertRevealablesInto(std::vector<IRevealableBoardElement*>& list) {
    // Hands out raw pointers to views that the map still owns; the list must not be used after
    // ClearGrid.
    for (auto& [coords, view] : _cells) list.push_back(&view);
}

void TileFeedbackNotificationHandler::RegisterTileHasEnteredCell(Coords coords) {
    _cellsWithJustEnteredTiles.Add(coords);
}

void TileFeedbackNotificationHandler::NotifyNearCellsAboutMatch(const Grid& grid, Coords centre) {
    // A match at the border has neighbours off the board, which are dropped here. For a centre of
    // (4, 4) this adds the ring from 3 to 5, and the loop below adds (2, 4), (6, 4), (4, 2) and
    // (4, 6).
    for (const Coords neighbour : GetCoordsAround(centre, 1, false)) {
        if (grid.Contains(neighbour)) _cellsNearMatchedTiles.Add(neighbour);
    }
    for (const CardinalDirections side : GetAllStraight()) AddElement(_cellsNearMatchedTiles, grid, centre, side, 2);
}

// Leaves both masks filled, so ClearCaches has to follow before the next step, or the same cells
// would be notified again.
void TileFeedbackNotificationHandler::TriggerCachedNotifications(ICellController& cellController) const {
    cellController.NotifyCellsAboutEnteredTile(_cellsWithJustEnteredTiles);
    cellController.NotifyCellsAboutNearMatchedTiles(_cellsNearMatchedTiles);
}

}  // namespace QFN::Match3
