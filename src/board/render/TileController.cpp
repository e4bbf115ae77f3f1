/*
 * Keeps the board's tile views in step with its tiles, looked up by tile id. A view is spawned
 * from a pool and registered in both a dictionary and a list; one that must finish its animations
 * first moves to the destroyed dictionary. The callback hung on a registered view's release event
 * clears whichever place still holds it, so releasing the view is enough to end it.
 * InitializeByContext must run first, since spawning needs the context and the injected services.
 */
#include "board/render/TileController.h"

#include "assets/pools/GoPool.h"
#include "base/StackTrace.h"
#include "board/render/LevelHolder.h"
#include "board/render/RendererContainers.h"
#include "board/render/TileMotionController.h"
#include "board/render/TileRevealer.h"
#include "board/render/TilesResources.h"
#include "log/BDebug.h"

namespace QFN::Match3 {

void TileController::InitializeByContext(IContext& context) {
    Clear();
    _context = &context;
    context.Inject(_levelHolder, _rendererContainers, _tilesResources, _tileRevealer);
}

void TileController::ReleaseByContext(IContext&) {
    Clear();
    _context = nullptr;
}

void TileController::Clear() {
    // The first call comes from InitializeByContext before anything is injected, so the revealer
    // may still be empty.
    if (_tileRevealer) _tileRevealer->Cancel();
    _tileViews.clear();
    // Both dictionaries are emptied before any view is released. The release callback looks its id
    // up in them, finds nothing and so cannot erase entries from a map this loop is walking.
    for (const auto& views : {std::exchange(_tileViewsDict, {}), std::exchange(_destroyedViewsDict, {})}) {
        for (const auto& [id, view] : views) {
            if (view) view->ReleaseItem();
        }
    }
}

TileView& TileController::GetOrCreateTileView(const Tile& tile) {
    if (TileView* existing = GetExistingTileView(tile.Id)) return *existing;
    TileView& view = CreateTileViewPreviewForTile(tile);
    _tileViewsDict[tile.Id] = &view;
    _tileViews.push_back(&view);
    // Whoever releases it, the view serves another tile next.
    view.OnReleaseEvent.Add(this, [this, id = tile.Id, released = &view] {
        // The id may belong to a newer view by now, so the pointer has to match before anything is
        // unregistered.
        if (GetExistingTileView(id) == released) Unregister(id);
        // Only the view is blanked; the key stays. IsTileViewDestroyed therefore keeps answering
        // true for this id while GetDestroyedTileViewById answers null.
        if (GetDestroyedTileViewById(id) == released) _destroyedViewsDict[id] = nullptr;
    });
    return view;
}

TileView& TileController::SpawnTileView() {
    auto& view = _rendererContainers->TilesViewPool().Spawn().Require<TileView>();
    view.GetNode().SetSize(_tilesResources->TileSize());
    view.Init(*_context);
    return view;
}

TileView& TileController::CreateTileViewPreviewForTile(const Tile& tile) {
    TileView& view = SpawnTileView();
    view.UpdateView(nullptr, tile, Coords::OutOfGrid, false);
    return view;
}

void TileController::Arrange(const Grid& grid) {
    for (const Cell& cell : grid.Cells()) {
        if (cell.Tile) GetOrCreateTileView(*cell.Tile).SetDrawingIndex(cell.Coords);
    }
}

void TileController::CreateTileViewsInstant(const Grid& grid) {
    Arrange(grid);
    for (const Cell& cell : grid.Cells()) {
        if (!cell.Tile) continue;
        TileView& view = GetOrCreateTileView(*cell.Tile);
        view.TileMotionController().SetPosAndFreeze(cell.Coords.ToVector2());
        view.CustomAnimatedAppear();
    }
}

void TileController::CreateAndRevealTileViews(const Grid& grid, int revealMoveChange) {
    Arrange(grid);
    _tileRevealer->Reveal(grid, revealMoveChange);
}

void TileController::ForceFinishReveal() { _tileRevealer->ForceFinishReveal(); }

void TileController::Update(const Grid& grid, bool force) {
    for (const Cell& cell : grid.Cells()) {
        TileView* view = cell.Tile ? GetExistingTileView(cell.Tile->Id) : nullptr;
        if (view) view->UpdateView(&cell, *cell.Tile, cell.Coords, force);
    }
    DestroyMissedTiles(grid);
}

void TileController::DestroyMissedTiles(const Grid& grid) {
    // Releasing a view can erase its entry through the release callback, so the views are gathered
    // first and released after the walk.
    std::vector<Ref<TileView>> missed;
    for (const auto& [id, view] : _tileViewsDict) {
        if (grid.FindCellByTileId(id)) {
            // A view made ahead of its tile is spared while it is pending. Once the grid holds the
            // tile the flag drops, so the next time the id is missing the view is released.
            view->IsPendingTileCreation = false;
        } else if (!view->IsPendingTileCreation) {
            missed.push_back(view);
        }
    }
    for (const auto& view : missed) view->ReleaseItem();
}

void TileController::ForceUpdateTileView(const Grid& grid, TileView& view) {
    for (const Cell& cell : grid.Cells()) ForceUpdateCurrentState(cell, view);
}

void TileController::ForceUpdateCurrentState(const Cell& cell, TileView& view) {
    if (cell.Tile && GetExistingTileView(cell.Tile->Id) == &view) view.UpdateView(&cell, *cell.Tile, cell.Coords, true);
}

TileView* TileController::UpdateCount(const Cell& cell) {
    if (!cell.Tile) return nullptr;
    TileView& view = GetOrCreateTileView(*cell.Tile);
    view.UpdateCounters(cell);
    return &view;
}

TileView* TileController::GetExistingTileView(int tileId) const {
    const auto found = _tileViewsDict.find(tileId);
    return found == _tileViewsDict.end() ? nullptr : found->second.Get();
}

TileView* TileController::GetTileViewById(int tileId, bool allowLogError) const {
    TileView* view = GetExistingTileView(tileId);
    if (!view && allowLogError)
        BDebug::LogError(LogCat::Match3, "TileView not found by id {} StackTrace: {}", tileId, CurrentStackTrace());
    return view;
}

TileView* TileController::GetTileViewByCoord(Coords coords, bool allowLogError) const {
    // A missing service, level, grid or tile gives null without a log. The error is left for a
    // tile that exists but has no view.
    const Level* level = _levelHolder ? _levelHolder->level.get() : nullptr;
    const Tile* tile = level && level->Grid ? level->Grid->GetTile(coords) : nullptr;
    return tile ? GetTileViewById(tile->Id, allowLogError) : nullptr;
}

const std::vector<TileView*>& TileController::GetAllTileViewsOrdered() {
    const auto place = [](const TileView* view) {
        const Vec2 target = view->TileMotionController().TargetPosition();
        return std::pair(target.y, target.x);
    };
    // By insertion: it is stable, takes no memory, and the list is nearly in order from the last time.
    for (auto next = _tileViews.begin(); next != _tileViews.end(); ++next) {
        if (next == _tileViews.begin() || place(next[-1]) <= place(*next)) continue;
        // Moves the view behind the last one that does not come after it. With (y, x) keys (0, 1),
        // (1, 0), (0, 2), the third is rotated to second place, giving (0, 1), (0, 2), (1, 0).
        std::rotate(std::ranges::upper_bound(_tileViews.begin(), next, place(*next), {}, place), next, next + 1);
    }
    return _tileViews;
}

void TileController::VisualizeTileDestruction(const Cell& cell, TileLayerViewAnimParams animParams,
                                              PreDestroyTweener preDestroyTweener) {
    TileView* view = cell.Tile ? GetExistingTileView(cell.Tile->Id) : nullptr;
    if (view) view->StartAnimateDestroy(cell.Coords, animParams, std::move(preDestroyTweener));
}

void TileController::ReleaseTileWhenCan(int tileId, Coords vibrationCoord) {
    TileView* view = GetExistingTileView(tileId);
    if (!view) return;
    Unregister(tileId);
    // The view is entered here before its release starts. If it is released at once, the callback
    // finds this entry and blanks it; entered afterwards, the entry would point at a view that has
    // already been released.
    _destroyedViewsDict[tileId] = view;
    view->StartReleaseWhenCan(vibrationCoord);
}

TileView* TileController::GetDestroyedTileViewById(int tileId) const {
    const auto found = _destroyedViewsDict.find(tileId);
    return found == _destroyedViewsDict.end() ? nullptr : found->second.Get();
}

void TileController::Unregister(int tileId) {
    // The list entry goes first because its pointer is looked up through the dictionary.
    std::erase(_tileViews, GetExistingTileView(tileId));
    _tileViewsDict.erase(tileId);
}

}  // namespace QFN::Match3
