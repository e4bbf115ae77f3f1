#pragma once

#include "board/render/TileLayers.h"
#include "board/render/cells/CellLayers.h"
#include "core/context/ScopedContext.h"

namespace QFN {
class Level;
class Node;
class TypeRegistry;
}  // namespace QFN

namespace QFN::Match3 {

class CellController;
class CommonSettings;
class GridController;
class Match3SpecialVoiceoversPlayer;
class RendererContainers;
class TileController;
class TileRevealer;

/// All that draws one board: the components of an instance of the template `Match3Board`, and the services that go with
/// them. Owned by the level's controller, which keeps it from one level to the next.
class BoardServices {
public:
    /// `root` is the instance, or any node above it.
    explicit BoardServices(Node& root);

    /// Adds them to the context's batch, in place of earlier entries. The context must also answer `LevelHolder`,
    /// `IConfig`, `IEventDispatcher`, `IVibrationsWrapper`, `SpawnerSettingsManager` and `Match3ResourceHelper`.
    void Register(ScopedContext& context) const;
    /// Once the context is registered and the holder has the level: chooses its looks, and measures the board.
    void RefreshForLevel(const Level& level) const;
    /// When the level is shown: fills the pools. `SetupGrid` and `RevealGrid` follow.
    void Prepare(const Level& level) const;

    [[nodiscard]] GridController& View() const { return *_gridController; }

private:
    Ref<Node> _root;
    Ref<GridController> _gridController;
    std::shared_ptr<RendererContainers> _rendererContainers;
    std::shared_ptr<CommonSettings> _commonSettings;
    std::shared_ptr<CellController> _cellController;
    std::shared_ptr<TileController> _tileController;
    std::shared_ptr<TileRevealer> _tileRevealer;
    std::shared_ptr<Match3SpecialVoiceoversPlayer> _specialVoiceoversPlayer;
    std::shared_ptr<TileLayerList> _tileLayers = MakeTileLayers();
    std::shared_ptr<CellLayerList> _cellLayers = MakeCellLayers();
};

void RegisterBoardViewTypes(TypeRegistry& registry);

}  // namespace QFN::Match3
