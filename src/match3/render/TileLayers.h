#pragma once

#include "core/context/ContextedList.h"
#include "match3/render/TileLayerState.h"

namespace QFN {
class Node;
}

namespace QFN::Match3 {

class TilesResources;

/// One kind of layer. It holds nothing of any tile: the level's one list of them serves all.
class ITileLayer {
public:
    virtual ~ITileLayer() = default;

    [[nodiscard]] virtual TileLayerState State() const = 0;
    /// Lower is further back.
    [[nodiscard]] virtual int CurrentOrder() const = 0;
    /// Whether a tile in that state shows this layer.
    [[nodiscard]] virtual bool IsRenderer(TileLayerState layerState) const = 0;
    /// Turns and sizes the layer's visual object.
    virtual void ConfigurateRenderer(const Tile& tile, Node& rendererTransform) const = 0;
};

/// Every layer but `Undefined`, and the coloured ticking piece. Resolved from the level's context.
using TileLayerList = ContextedList<ITileLayer>;
[[nodiscard]] std::shared_ptr<TileLayerList> MakeTileLayers();

}  // namespace QFN::Match3
