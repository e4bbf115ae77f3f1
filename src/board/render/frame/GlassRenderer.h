#pragma once

#include "core/context/IContext.h"
#include "engine/ui/Image.h"
#include "match3/model/Coords.h"

namespace QFN::Match3 {

class Grid;
class IGridController;
class M3BoardSettings;
class RendererContainers;
class TilesResources;

/// Dims the board with a pane over each cell; a pane that is moved behind leaves its tile bright. Owned by the grid
/// controller.
class GlassRenderer {
public:
    explicit GlassRenderer(IContext& context);

    void SetGrid(const Grid& grid);
    void Clear();
    void MoveGlassBehind(Coords coords);
    void MoveGlassToFront(Coords coords);
    /// A negative time stands for the usual one.
    void Dim(bool value, float dimTimeOverride);

private:
    void Place(Coords coords, Node& container);

    std::map<Coords, Ref<Image>> _glassImages;
    Service<IGridController> _gridController;
    Service<M3BoardSettings> _boardSettings;
    Service<RendererContainers> _containers;
    Service<TilesResources> _tileResources;
};

}  // namespace QFN::Match3
