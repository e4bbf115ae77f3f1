/*
 * Gives board components their measures, the cell size from the tile resources and the grid from
 * the held level, once both are injected.
 */
#include "board/render/RendererBase.h"

#include "board/render/LevelHolder.h"
#include "board/render/TilesResources.h"

namespace QFN::Match3 {

void RendererBase::InitializeByContext(IContext& context) { context.Inject(TilesResourcesRef, _levelHolder); }

Vec2 RendererBase::CellSize() const { return TilesResourcesRef->CellSize(); }

Vec2 RendererBase::GridSize() const { return CurrentGrid().Size() * CellSize(); }

Grid& RendererBase::CurrentGrid() const {
    // Read anew on each call, so a change of level shows at once.
    const auto& level = _levelHolder->level;
    if (!level || !level->Grid) throw std::logic_error("The board has no level: give the LevelHolder one first");
    return *level->Grid;
}

}  // namespace QFN::Match3
