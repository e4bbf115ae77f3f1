#pragma once

#include "board/render/TileLayerState.h"
#include "core/context/IContext.h"
#include "engine/scene/Node.h"

namespace QFN {
class GoPool;
class IAssetsManager;
class IConfig;
class Level;
}  // namespace QFN

namespace QFN::Match3 {

class IGridController;
class ILevelRules;
class Match3ResourceHelper;
class SpawnerSettingsManager;
struct TileResourceInfo;
class TilesResources;
class TileView;

/// The board's layers of nodes, and the pools of its tile views, tile layers and effects. A service of the level, kept
/// from one level to the next. The origin of a board container is the board's lower left corner.
class RendererContainers : public ContextService {
public:
    RendererContainers();
    ~RendererContainers() override;

    void InitializeByContext(IContext& context) override;
    void ReleaseByContext(IContext& context) override;

    /// Fills the pools with what the level is likely to need, and drops those of pieces and effects that it cannot
    /// have. Whatever else is asked for later gets its pool then.
    void SetupContainers(const Level& level);
    /// Takes back every layer and effect.
    void ForceReleaseAllSpawned(bool cleanupPools = false);
    /// How many tile views, layers and effects are out of their pools.
    [[nodiscard]] int SpawnedTileViews() const;
    [[nodiscard]] int SpawnedLayers() const;
    [[nodiscard]] int SpawnedEffects() const;
    [[nodiscard]] int SpawnedEffects(FxType type) const;

    /// Throws for one that the board does not have.
    [[nodiscard]] Node& GetContainer(ContainerType type);
    [[nodiscard]] Node& FloorsContainer();
    [[nodiscard]] Node& FloorsOverlay();
    [[nodiscard]] Node& TilesOverlay();
    /// The view stays where it is seen.
    void ReparantTo(TileView& view, ContainerType type);

    [[nodiscard]] GoPool& TilesViewPool();
    /// These two throw when there is no template.
    [[nodiscard]] GoPool& GetLayersPool(TileLayerState state);
    [[nodiscard]] GoPool& GetFxPool(FxType type);
    /// Scaled to nothing. Null, with an error, when there is no template.
    Node* SpawnFx(FxType type);
    /// The effect's component, with its scale as it was.
    template <class T>
    T* SpawnFx(FxType type) {
        Node* effect = TakeFx(type);
        return effect ? &effect->Require<T>() : nullptr;
    }

private:
    void DropUnusedPools(const std::vector<TileResourceInfo>& layers, const std::vector<FxType>& effects);
    [[nodiscard]] Node* FindContainer(ContainerType type);
    /// Null, with an error, when there is no template.
    GoPool* EnsureLayersPool(TileLayerState state);
    GoPool* EnsureFxPool(FxType type);
    Node* TakeFx(FxType type);

    Ref<Node> _mainContainer;
    std::map<ContainerType, Ref<Node>> _containersDict;
    std::shared_ptr<GoPool> _tilesViewPool;
    std::map<TileLayerState, std::shared_ptr<GoPool>> _layersPool;
    std::map<FxType, std::shared_ptr<GoPool>> _fxPool;

    Service<IConfig> _config;
    Service<SpawnerSettingsManager> _spawnerSettingsManager;
    Service<TilesResources> _tilesResources;
    Service<Match3ResourceHelper> _resourceHelper;
    /// Null for a board without a level around it.
    Service<ILevelRules> _levelRules;
    Service<IAssetsManager> _assetsManager;
};

}  // namespace QFN::Match3
