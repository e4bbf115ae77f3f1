// The covers, blockers and creatures, for the factory of views and for the type registry.
#pragma once

#include "board/render/ITileLayerView.h"

namespace QFN {
class TypeRegistry;
}

namespace QFN::Match3 {

struct LayerViewMaker {
    TileLayerState Layer;
    std::shared_ptr<ITileLayerView> (*Make)(const ITileLayer&);
};

template <class View>
std::shared_ptr<ITileLayerView> Make(const ITileLayer& layer) {
    return std::make_shared<View>(layer);
}

[[nodiscard]] std::span<const LayerViewMaker> CoverViews();
[[nodiscard]] std::span<const LayerViewMaker> CreatureViews();
[[nodiscard]] std::span<const LayerViewMaker> LargeBlockerViews();

void RegisterLayerTypes(TypeRegistry& registry);

}  // namespace QFN::Match3
