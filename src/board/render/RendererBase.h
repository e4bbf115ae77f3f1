#pragma once

#include "base/Math.h"
#include "core/context/IContext.h"
#include "engine/scene/Component.h"

namespace QFN {
struct LevelHolder;
}

namespace QFN::Match3 {

class Grid;
class TilesResources;

/// The base of the board's components that need its measures. Owned by its node, and registered in the level's context.
class RendererBase : public Component, public IContextInitializable {
public:
    void InitializeByContext(IContext& context) override;

    /// In the board's units.
    [[nodiscard]] Vec2 CellSize() const;
    [[nodiscard]] Vec2 GridSize() const;
    /// Throws while no level is held.
    [[nodiscard]] Grid& CurrentGrid() const;

protected:
    Service<TilesResources> TilesResourcesRef;
    Service<LevelHolder> _levelHolder;
};

}  // namespace QFN::Match3
