#pragma once

#include "board/render/TileView.h"
#include "core/context/IContext.h"

namespace QFN {
struct LevelHolder;
}

namespace QFN::Match3 {

class Grid;
class TileRevealer;
class TilesResources;

/// Keeps one view for each tile on the shown board. A service of the level. Lookups answer null for what has no view.
class TileController : public ContextService {
public:
    void InitializeByContext(IContext& context) override;
    void ReleaseByContext(IContext& context) override;
    /// Releases every view, also those that are still going.
    void Clear();

    TileView& GetOrCreateTileView(const Tile& tile);
    /// Null for no tile.
    TileView* GetOrCreateTileView(const Tile* tile) { return tile ? &GetOrCreateTileView(*tile) : nullptr; }
    /// These two are not registered: the caller releases them.
    [[nodiscard]] TileView& SpawnTileView();
    [[nodiscard]] TileView& CreateTileViewPreviewForTile(const Tile& tile);

    void CreateTileViewsInstant(const Grid& grid);
    /// The grid must last until the reveal is over.
    void CreateAndRevealTileViews(const Grid& grid, int revealMoveChange);
    void ForceFinishReveal();

    /// Refreshes the views of the grid's tiles and releases all others. It makes none.
    void Update(const Grid& grid, bool force);
    void DestroyMissedTiles(const Grid& grid);
    void ForceUpdateTileView(const Grid& grid, TileView& view);
    /// The cell may be a copy.
    void ForceUpdateCurrentState(const Cell& cell, TileView& view);
    /// Makes the view if it is missing.
    TileView* UpdateCount(const Cell& cell);

    [[nodiscard]] TileView* GetExistingTileView(int tileId) const;
    TileView* GetTileViewById(int tileId, bool allowLogError = true) const;
    TileView* GetTileViewByCoord(Coords coords, bool allowLogError = true) const;
    [[nodiscard]] bool HasTileViewInCoord(Coords coords) const { return GetTileViewByCoord(coords, false); }
    /// Copy either list before a loop that makes or releases views.
    [[nodiscard]] const std::vector<TileView*>& GetAllTileViews() const { return _tileViews; }
    /// By where they are going: from the bottom row up, each from the left.
    [[nodiscard]] const std::vector<TileView*>& GetAllTileViewsOrdered();

    /// Starts the destruction of the cell's tile, whose view stays registered.
    void VisualizeTileDestruction(const Cell& cell, TileLayerViewAnimParams animParams,
                                  PreDestroyTweener preDestroyTweener = {});
    /// Unregisters the view, which goes back to its pool when its animations have ended.
    void ReleaseTileWhenCan(int tileId, Coords vibrationCoord);
    [[nodiscard]] bool IsTileViewDestroyed(int tileId) const { return _destroyedViewsDict.contains(tileId); }
    /// Null once it is back in its pool.
    [[nodiscard]] TileView* GetDestroyedTileViewById(int tileId) const;

private:
    void Unregister(int tileId);
    void Arrange(const Grid& grid);

    std::map<int, Ref<TileView>> _tileViewsDict;
    std::vector<TileView*> _tileViews;
    std::map<int, Ref<TileView>> _destroyedViewsDict;

    Ref<IContext> _context;
    Service<LevelHolder> _levelHolder;
    Service<RendererContainers> _rendererContainers;
    Service<TilesResources> _tilesResources;
    Service<TileRevealer> _tileRevealer;
};

}  // namespace QFN::Match3
