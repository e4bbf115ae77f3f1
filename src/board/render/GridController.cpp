/*
 * Converts between cells, board positions and pointer positions, and drives the controllers and
 * renderers that draw the board. SetupLevel takes the grid and the stage, SetupGrid hands the grid
 * to the cells, the perimeter and the glass, and RevealGrid creates the tile views, at once or
 * through the revealer. Cell queries share the stored grid pointer and behave as if the cell were
 * absent while it is unset. InitializeByContext has to come first, since it creates the glass and
 * the revealer. Clear empties what is drawn but keeps the grid pointer.
 */
#include "board/render/GridController.h"

#include "account/level/Level.h"
#include "account/level/LevelPlayEvents.h"
#include "board/render/M3BoardSettings.h"
#include "board/render/TileController.h"
#include "board/render/TilesResources.h"
#include "board/render/cells/CellController.h"
#include "board/render/frame/BoardFitter.h"
#include "board/render/frame/PerimeterRenderer.h"
#include "core/audio/AudioProxy.h"
#include "core/device/IVibrationsWrapper.h"
#include "core/events/IEventDispatcher.h"
#include "core/routines/Rx.h"
#include "engine/render/Camera.h"
#include "engine/runtime/TypeBuilder.h"
#include "engine/ui/Canvas.h"

namespace QFN::Match3 {

void GridController::Describe(TypeBuilder<GridController>& type) {
    type.Extends<Component>();
    QFN_MEMBERS(_rootBoardTransform, _perimeterRectTransform, _overlayRectTransform, _hintRectTransform,
                _rainRectTransform, _helpingHandsHolderTransform, _gridGroupTransform, _helpingHandsAdditionalWidth);
    type.NeedsSounds({"BoardRevealStart", "TileRowRevealSpawn", "BoardRevealTileSettle"});
}

// Can run again for a new level: observers, glass and tweens left from the last one are dropped
// before new ones are set up.
void GridController::InitializeByContext(IContext& context) {
    RendererBase::InitializeByContext(context);
    _context = &context;
    context.Inject(_cellController, _tileController, _perimeterRenderer, _boardSettings, _vibrations);
    _boardRevealObservers.clear();
    // The old glass is cleared before emplace destroys it and builds its successor.
    if (_glassRenderer) _glassRenderer->Clear();
    _glassRenderer.emplace(context);
    _boardRevealer.emplace(context);
    OnSkip();
    auto& events = context.Resolve<IEventDispatcher>();
    // Removing this listener first keeps a second initialization from subscribing twice, which
    // would drop the tiles twice on one loss.
    events.Unsubscribe(this);
    // The event's debug flag arrives in the fall animation as returnBack.
    events.AddListener<LevelExitFromOutOfMovesEvent>(
        this, [this](const LevelExitFromOutOfMovesEvent& event) { OnLevelLoseByMoves(event.IsDebug); });
}

void GridController::ReleaseByContext(IContext&) {
    _boardRevealObservers.clear();
    Clear();
}

void GridController::SetupLevel(const Level& level) {
    // Only a pointer is kept, so the level and its grid must outlive their use here.
    _grid = &level.Grid.value();
    _currentStage = level.Stage();
}

// The half moves from a cell's corner to its centre: with cells of 100, cell 0 lies at 50 and cell
// 3 at 350.
Vec2 GridController::ToLocalPosition(Vec2 point) const { return (point + 0.5f) * CellSize(); }

// Measures from the middle of the board instead of its corner. With cells of 100 and a board 900
// wide, column 0 lies at 50 - 450 = -400.
Vec2 GridController::ToDisplacedLocalPosition(Coords coords) const {
    return ToLocalPosition(coords) - GridSize() / 2.0f;
}

Vec2 GridController::ToDisplacedWorldPosition(Vec2 point) const {
    return GetNode().ToWorld(ToLocalPosition(point) - GridSize() / 2.0f);
}

// Gives the left edge of the board at the bottom of its lowest row that has a cell. The halves
// taken off cancel the one that ToLocalPosition adds, so the point is a corner and not a centre.
// Without cells the height stands in for the row.
Vec2 GridController::GetLowestPosition() const {
    int lowest = CurrentGrid().Height;
    for (const Cell& cell : CurrentGrid().Cells()) lowest = std::min(lowest, cell.Coords.Y);
    return ToDisplacedWorldPosition({-0.5f, float(lowest) - 0.5f});
}

Vec2 GridController::GetCenterPosition() const { return GetNode().WorldPosition(); }

// Undoes ToDisplacedLocalPosition. With cells of 100 and a board 900 wide, a local x of -400 gives
// (-400 + 450) / 100 = 0.5, the middle of column 0. A pointer that cannot be projected gives the
// out-of-grid value.
Vec2 GridController::GetGridInputPosition(Vec2 pointer) const {
    const std::optional<Vec2> local = Screen::ToLocal(GetNode(), pointer);
    return local ? (*local + GridSize() / 2.0f) / CellSize() : Coords::OutOfGridVector2;
}

Coords GridController::GetOutGridCoords(Vec2 pointer) const {
    // Floor rather than truncation, so that -0.3 becomes -1 and a point just left of the board
    // does not count as column 0.
    return Coords::FromVector2(glm::floor(GetGridInputPosition(pointer)));
}

Coords GridController::GetGridCoords(Vec2 pointer) const {
    const Coords coords = GetOutGridCoords(pointer);
    return CurrentGrid().IsOutsideGridBounds(coords.X, coords.Y) ? Coords::OutOfGrid : coords;
}

const Cell* GridController::FindCell(Coords coords) const { return _grid ? _grid->GetCell(coords) : nullptr; }

// A cell with a tile is judged by the tile's state, an empty one by whether it accepts tiles, so a
// tile can be swapped into a free cell.
bool GridController::IsSwappableCell(Coords coords) const {
    const Cell* cell = FindCell(coords);
    if (!cell || !cell->IsBaseCellSwappable()) return false;
    return cell->Tile ? cell->Tile->IsNoneOf(TileState::NotSwappable) : cell->IsNoneOf(CellState::NotAcceptingTiles);
}

// Checks only for a wall and for two different cells; whether they are neighbours is left to the
// caller.
bool GridController::IsSwapAllowedBetween(Coords first, Coords second) const {
    return _grid && first != second && !_grid->HasWallBetween(first, second);
}

bool GridController::HasTile(Coords coords) const {
    const Cell* cell = FindCell(coords);
    // A cell covered by a larger tile counts as well, although the tile itself is held by another
    // cell.
    return cell && (cell->HasTile() || cell->HasMultiSizeCellReferenceWithMultiSizeTile());
}

bool GridController::IsWaterState(Coords coords) const {
    const Cell* cell = FindCell(coords);
    return cell && cell->Is(CellState::Water);
}

bool GridController::IsAdjacents(Vec2 first, Vec2 second) {
    return IsAdjacent(Coords::FromVector2(first), Coords::FromVector2(second));
}

std::vector<CellView*> GridController::GetAllCellViewsByTileAsset(TileAsset asset) const {
    std::vector<CellView*> views;
    if (!_grid) return views;
    for (const Cell& cell : _grid->Cells()) {
        if (!cell.Tile || cell.Tile->Asset != asset) continue;
        // Cells whose view does not exist are skipped, so the result can be shorter than the
        // number of matching tiles.
        if (CellView* view = _cellController->GetCellView(cell.Coords, true)) views.push_back(view);
    }
    return views;
}

// Sizes come first so that the cells and the perimeter are laid out on transforms that already fit
// this grid.
void GridController::SetupGrid(const Grid& grid) {
    _grid = &grid;
    SetupTransformSizes();
    ForceUpdateGridCells();
    ForceUpdatePerimeter();
    _glassRenderer->SetGrid(grid);
}

void GridController::SetupTransformSizes() {
    const Vec2 size = GridSize();
    GetNode().SetSize(size);
    _overlayRectTransform->SetSize(size);
    // The holder is wider than the widest board by a fixed margin: a margin of 27, cells of 100
    // and 9 columns make 927.
    _helpingHandsHolderTransform->SetSize(
        {_helpingHandsAdditionalWidth + CellSize().x * float(TilesResourcesRef->MaxTileCountHorizontal()), size.y});
    if (auto* fitter = GetNode().GetInParents<BoardFitter>()) fitter->Fit(size);
}

// The instant way creates the views and returns, without telling the observers. Otherwise old
// views are hidden, the revealer is given the step that creates the new ones, and the observers
// are told that the reveal has started.
void GridController::RevealGrid(bool instant, int revealMoveChange) {
    SetupTransformSizes();
    if (instant) return _tileController->CreateTileViewsInstant(*_grid);
    for (TileView* view : _tileController->GetAllTileViews()) view->Hide();
    _boardRevealer->Reveal(
        [this, revealMoveChange] { _tileController->CreateAndRevealTileViews(*_grid, revealMoveChange); });
    // Walks a copy, so an observer may register another during the call; observers that no longer
    // exist are skipped.
    for (const auto& observer : std::vector(_boardRevealObservers)) {
        if (observer) observer->OnBoardRevealStart();
    }
}

void GridController::ForceUpdateGridTiles() { _tileController->Update(*_grid, true); }

void GridController::ForceUpdateGridCells() { _cellController->SetGrid(*_grid); }

void GridController::ForceUpdatePerimeter() { _perimeterRenderer->RenderGrid(*_grid, *this, _currentStage); }

void GridController::Clear() {
    // The revealer is created after the glass in InitializeByContext, so this one check covers
    // both. Before that there is nothing to clear.
    if (!_boardRevealer) return;
    _boardRevealer->Cancel();
    if (_perimeterRenderer) _perimeterRenderer->Clear();
    if (_tileController) _tileController->Clear();
    if (_cellController) _cellController->ClearGrid();
    _glassRenderer->Clear();
    _lockedForRemove = {};
}

void GridController::DoTweenShakeBoard(int hashCode, float overrideDuration, ShakeSettingsType shakeSettings) {
    Shake(*_gridGroupTransform, hashCode, overrideDuration, shakeSettings);
}

void GridController::DoTweenShakeLevelCamera(int hashCode, float overrideDuration, ShakeSettingsType shakeSettings) {
    // A flat screen needs no camera; the board is then all that can shake.
    const auto camera = _context->TryResolve<Camera>("LevelCameraTag");
    Shake(camera ? camera->GetNode() : *_gridGroupTransform, hashCode, overrideDuration, shakeSettings);
}

void GridController::Shake(Node& target, int hashCode, float overrideDuration, ShakeSettingsType type) {
    ShakeTweenParams params = _boardSettings->GetShakeParams(type);
    // Zero or a negative override, such as the default of -1, keeps the duration from the
    // settings.
    if (overrideDuration > 0) params.ShakeDuration = overrideDuration;
    _delayTween = Rx::Invoke(this, params.AdditionalDelay, [this, node = Ref(&target), params, hashCode] {
        // The delay may outlast the node or its visibility; then neither the shake nor the haptic
        // happens.
        if (!node || !node->IsActiveInTree()) return;
        _shakeTween.Kill();
        // The position is noted when the shake is set up and restored at its end, so that no
        // offset remains.
        _shakeTween = params.Shake(*node).OnEnd(node, [node, rest = node->Position3D()] { node->SetPosition3D(rest); });
        _vibrations->EnqueueHaptic(ImpactPreset::HeavyImpact, hashCode);
    });
}

void GridController::OnSkip() {
    _delayTween.Kill();
    _shakeTween.Kill();
}

void GridController::LockForRemove(Coords coords, bool locked) {
    if (locked) {
        _lockedForRemove.Add(coords);
    } else {
        _lockedForRemove.Remove(coords);
    }
}

// With no start delay the tiles drop within this call, otherwise later through a delayed call
// bound to this component.
void GridController::OnLevelLoseByMoves(bool returnBack) {
    const float delay = _boardSettings->GridFallAnim.StartDelay;
    if (delay <= 0) return DropTiles(returnBack);
    Rx::Invoke(this, delay, [this, returnBack] { DropTiles(returnBack); });
}

void GridController::DropTiles(bool returnBack) {
    if (!_tileController) return;
    const GridFallAnimSettings& settings = _boardSettings->GridFallAnim;
    bool anyFell = false;
    // The loop walks a copy of the list because the body releases tiles. Ticking tiles are
    // destroyed where they stand, those in the Tornado state stay as they are, and the rest fall.
    for (TileView* view : std::vector(_tileController->GetAllTileViews())) {
        if (HasAny(view->LayerState(), TileLayerState::Ticking)) {
            const Cell* cell = FindCell(view->Coords());
            if (!cell || !cell->Tile) continue;
            _tileController->VisualizeTileDestruction(*cell, TileLayerViewAnimParams::EndGame);
            _tileController->ReleaseTileWhenCan(cell->Tile->Id, Coords::OutOfGrid);
        } else if (!HasAny(view->LayerState(), TileLayerState::Tornado)) {
            view->Animator().AnimateFallGridOnLevelLose(settings, returnBack);
            anyFell = true;
        }
    }
    // One sound serves the whole fall, and none is played if every tile was ticking, in a tornado
    // or skipped.
    if (anyFell) AudioProxy::PlaySound(settings.StartSoundFxUid);
}

}  // namespace QFN::Match3
