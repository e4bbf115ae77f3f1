/*
 * Keeps the object pools for tile views, tile layers and effects, and the container nodes that
 * their objects live under. Before a level, SetupContainers counts what the board needs, drops
 * pools that it cannot use, fills the rest and trims their surplus. During play, pools are fetched
 * by layer or effect type and made on first demand. InitializeByContext has to come first, as
 * pools need the containers and resources found there. At the end, ForceReleaseAllSpawned takes
 * back whatever is still out.
 */
#include "board/render/RendererContainers.h"

#include "account/level/Level.h"
#include "assets/IAssetsManager.h"
#include "assets/pools/GoPool.h"
#include "board/render/IGridController.h"
#include "board/render/LevelLinks.h"
#include "board/render/Match3ResourceHelper.h"
#include "board/render/TileView.h"
#include "board/render/TilesResources.h"
#include "board/render/fx/OverlaysRenderer.h"
#include "config/IConfig.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/runtime/Runtime.h"
#include "log/BDebug.h"

namespace QFN::Match3 {
namespace {

/// How many objects of each kind are made before a level is played.
struct PoolSizes {
    explicit PoolSizes(const Grid& grid);

    // A layer without an entry reads as 0 through operator[], so its pool is made but not filled.
    std::map<TileLayerState, int> Layers;
    std::map<FxType, int> Effects;
};

/// These keep their free objects from one level to the next.
constexpr std::pair<TileLayerState, int> CommonLayers[] = {{TileLayerState::Normal, MaxBoardCells},
                                                           {TileLayerState::HorizontalLb, 5},
                                                           {TileLayerState::VerticalLb, 5},
                                                           {TileLayerState::Bomb, 5},
                                                           {TileLayerState::Propeller, 5},
                                                           {TileLayerState::ColorBomb, 3},
                                                           {TileLayerState::Litter, 1},
                                                           {TileLayerState::Blinking, 1}};

/// A pool keeps free copies for as many again as the level is prepared for: the copies that one big cascade made
/// would otherwise stay for every level after it.
constexpr int KeptFreeShare = 2;

// Layers outside the common list lose their free copies at each setup, before the new board's
// count is made.
bool ShouldBeCleaned(TileLayerState state) {
    return std::ranges::none_of(CommonLayers, [&](const auto& entry) { return entry.first == state; });
}

/// The effects that every level starts with some of, whatever its board.
const std::map<FxType, int>& CommonEffects() {
    // Built once, on the first call, and shared by all levels; PoolSizes works on a copy.
    static const std::map<FxType, int> common = [] {
        using enum FxType;
        std::map<FxType, int> counts;
        const auto add = [&](int count, const std::vector<FxType>& types) {
            for (const FxType type : types) counts[type] += count;
        };
        add(2, {LightningBolt});
        add(3, {BoostRevealExplosion});
        add(5,
            {Match, Comet, CometExplosion, CometStart, DoFlyStar, StarExplosion, SmallCrossExplosion, PropellerFlight,
             PropellerDestroy, LineBreaker, BombActive, DoubleBomb, CollectEventTile, DoFlyResource, TukTukEffect});
        add(10, {LightningHit, LightningRainPiece, LightningBoltPiece, LitterDestroy, DiscoRushCollect});
        add(20, {ShakeOverlayEffect, TileRemove, TileStar, ScoreText});
        return counts;
    }();
    return common;
}

PoolSizes::PoolSizes(const Grid& grid)
    : Layers(std::begin(CommonLayers), std::end(CommonLayers)), Effects(CommonEffects()) {
    using enum FxType;
    const auto add = [this](int count, const std::vector<FxType>& types) {
        // Counts add up on top of the common ones: CollectEventTile starts at 5, and a further add
        // of 1 would make it 6.
        for (const FxType type : types) Effects[type] += count;
    };

    // One of each combination, booster and board-wide effect, and the removals of the floors, which the cells add to.
    add(1, {TripleLineBreaker, Whirlpool, DoubleLineBreaker, WindTrail, Shovel, Balloon, TickingBombExplosion,
            BombBombCombine, BombLinebreakerCombine, BoltBoltCombine, TickingBombExplodeLose, CircleWave, Dim, Swap});
    // Adding zero still creates the keys. The cells below raise the counts, and a board without
    // such floors does not set off the warning in SetupContainers about effects missing from the
    // map.
    add(0, {BackgroundRemove, BackgroundDoubleRemove, PetalRemove});

    const int cells = int(grid.Cells().size());
    // Replaces the common count, which is made for the largest board, by the size of this one.
    Layers[TileLayerState::Normal] = cells;
    for (const Cell& cell : grid.Cells()) {
        if (cell.Is(CellState::BackOne)) add(1, {BackgroundRemove});
        if (cell.Is(CellState::BackDouble)) add(1, {BackgroundDoubleRemove});
        if (cell.Is(CellState::Petal)) add(1, {PetalRemove, PetalAnticipation});
        if (cell.Is(CellState::Ivy)) add(1, {IvyDestroy});
        if (!cell.Tile) continue;
        for (const TileLayerState layer : {ToLayerState(cell.Tile->Speciality), ToLayerState(cell.Tile->State)}) {
            // The speciality and the state of one tile may lead to the same layer and count it
            // twice. The cap keeps that within the board: with 81 cells, 60 such tiles would count
            // 120 but stop at 81.
            Layers[layer] = std::min(Layers[layer] + 1, cells);
        }
        add(1, ToFxTypes(TileToLayerState(*cell.Tile)));
        // On a board with 81 tiles, TileRemove reaches 101: 20 from the common effects and one for
        // each tile.
        add(1, {TileRemove, TileStar, ScoreText, DestroyByBombBombCombo});
    }
}

/// Its objects are shown while they are taken, unless their template sees to that itself.
std::shared_ptr<GoPool> MakePool(Prefab prefab, Node& parent) {
    return std::make_shared<GoPool>(std::move(prefab), &parent, 0, [](Node& node) {
        if (!node.Get<IPoolItem>()) node.Add<StandardPoolItem>();
    });
}

int CountSpawned(const auto& pools) {
    int count = 0;
    // The pointers need no test, because a pool enters its map only after its template was found.
    for (const auto& [key, pool] : pools) count += pool->SpawnedCount();
    return count;
}

}  // namespace

RendererContainers::RendererContainers() = default;

RendererContainers::~RendererContainers() = default;

void RendererContainers::InitializeByContext(IContext& context) {
    context.Inject(_config, _spawnerSettingsManager, _tilesResources, _resourceHelper);
    // This and the level rules are optional, and each is tested where it is used.
    _assetsManager = context.TryResolve<IAssetsManager>();
    _levelRules = context.TryResolve<ILevelRules>();
    _mainContainer = &context.Resolve<IGridController>().Transform();
    if (const auto overlays = context.TryResolve<OverlaysRenderer>()) {
        // Overlay layers belong to another renderer, so they are entered up front. FindContainer
        // then returns them without searching the main container.
        for (const auto type : {ContainerType::OverlayFx0, ContainerType::OverlayFx1, ContainerType::OverlayFx2})
            _containersDict[type] = &overlays->GetOverlayLayer(type);
    }
}

// Empties the pools as well, so that no free copies outlive the context.
void RendererContainers::ReleaseByContext(IContext&) { ForceReleaseAllSpawned(true); }

void RendererContainers::SetupContainers(const Level& level) {
    const Grid& grid = level.Grid.value();
    PoolSizes sizes(grid);
    TilesViewPool().Prewarm(int(grid.Cells().size()));
    const SharedSpawnerSettings& spawners = _spawnerSettingsManager->SpawnerSettings;
    const std::vector<TileResourceInfo> layers = _resourceHelper->GetTileResourceInfos(level, spawners);
    // Without level rules no boosters are offered, and their effects are left out of the list.
    const std::vector<FxType> effects = _resourceHelper->GetUsedFxTypes(
        level, *_config, spawners, _levelRules ? _levelRules->EligibleBoosts(level) : std::vector<std::string>{});
    // Comes before any layer or effect pool is filled, so that the last board's unused templates
    // can go before this board's are loaded.
    DropUnusedPools(layers, effects);
    for (const auto& [state, pool] : _layersPool) {
        if (ShouldBeCleaned(state)) pool->Cleanup();
    }
    for (const TileResourceInfo& info : layers) {
        // A missing template gives null and has been logged by then; the other layers are still
        // prepared.
        if (GoPool* pool = EnsureLayersPool(info.State)) pool->Prewarm(sizes.Layers[info.State]);
    }
    for (const FxType type : effects) {
        // Has to be read before EnsureFxPool, which adds the type. The warning thus comes when the
        // pool is first made and not again while it stays.
        const bool isNew = !_fxPool.contains(type);
        if (isNew && !sizes.Effects.contains(type))
            BDebug::LogWarning(LogCat::Match3, "Fx {} was not found in the count map", type);
        // An effect that nothing counted still gets one copy, so its first use need not create it.
        if (GoPool* pool = EnsureFxPool(type)) pool->Prewarm(std::max(1, sizes.Effects[type]));
    }
    // A pool prepared for 81 copies keeps up to 162 free ones, and one prepared for none keeps 2.
    // The loops run over all pools, including common ones that this level did not ask for.
    const auto trim = [](GoPool& pool, int prepared) { pool.Trim(KeptFreeShare * std::max(1, prepared)); };
    trim(TilesViewPool(), int(grid.Cells().size()));
    for (const auto& [state, pool] : _layersPool) trim(*pool, sizes.Layers[state]);
    for (const auto& [type, pool] : _fxPool) trim(*pool, sizes.Effects[type]);
}

// The pools stay from level to level, but one whose template the new board cannot use goes, with its free copies and,
// unless someone else holds it, the template: else every kind of piece and effect ever played would stay in memory.
void RendererContainers::DropUnusedPools(const std::vector<TileResourceInfo>& layers,
                                         const std::vector<FxType>& effects) {
    // Templates are compared by name and not by key, as different layer states may lead to the
    // same prefab.
    std::set<std::string> wanted;
    for (const TileResourceInfo& info : layers) wanted.insert(info.PrefabName);
    // The common layers and effects stay even if this board has no use for them, or they would be
    // loaded again for the next one.
    for (const auto& [state, count] : CommonLayers) wanted.insert(ToPrefabName(state, true));
    for (const FxType type : effects) wanted.insert(ToTemplateName(type));
    for (const auto& [type, count] : CommonEffects()) wanted.insert(ToTemplateName(type));

    // A set, so that a template shared by two dropped pools is released once.
    std::set<std::string> dropped;
    const auto drop = [&](auto& pools, const auto& templateName) {
        std::erase_if(pools, [&](const auto& entry) {
            const auto& [key, pool] = entry;
            const std::string name = templateName(key);
            // A pool with objects still out stays, whatever the board needs, since those objects
            // have to return to it.
            if (wanted.contains(name) || pool->SpawnedCount() > 0) return false;
            // The free copies go before the template is released below, since they are made from
            // it.
            pool->Cleanup();
            dropped.insert(name);
            return true;
        });
    };
    drop(_layersPool, [](TileLayerState state) { return ToPrefabName(state, true); });
    drop(_fxPool, [](FxType type) { return ToTemplateName(type); });
    // The manager's record goes first, or the library would find the template still held.
    AssetLibrary& library = System<AssetLibrary>();
    for (const std::string& name : dropped) {
        if (_assetsManager) _assetsManager->ReleaseAsset(name);
        library.UnloadIfUnused<Template>(name);
    }
    // And the sounds that the pieces of earlier boards played, which are read again when one is heard.
    library.UnloadUnused(AssetKind::Sound);
}

// Calls back all objects that are out. Without `cleanupPools` the free copies stay ready for the
// next board; with it they are removed too.
void RendererContainers::ForceReleaseAllSpawned(bool cleanupPools) {
    const auto release = [cleanupPools](const auto& pools) {
        for (const auto& [key, pool] : pools) {
            pool->ForceReleaseAll();
            if (cleanupPools) pool->Cleanup();
        }
    };
    release(_fxPool);
    // The tiles go first: they would be left holding layers that serve another tile.
    if (_tilesViewPool) _tilesViewPool->ForceReleaseAll();
    release(_layersPool);
    // And their own free copies last, or a level's services that are let go would leave a board of them behind.
    if (_tilesViewPool && cleanupPools) _tilesViewPool->Cleanup();
}

// Reads the member directly, because TilesViewPool would create the pool just to count nothing.
int RendererContainers::SpawnedTileViews() const { return _tilesViewPool ? _tilesViewPool->SpawnedCount() : 0; }

int RendererContainers::SpawnedLayers() const { return CountSpawned(_layersPool); }

int RendererContainers::SpawnedEffects() const { return CountSpawned(_fxPool); }

int RendererContainers::SpawnedEffects(FxType type) const {
    // Uses find and not EnsureFxPool, so that asking for a count does not load a template.
    const auto pool = _fxPool.find(type);
    return pool == _fxPool.end() ? 0 : pool->second->SpawnedCount();
}

Node* RendererContainers::FindContainer(ContainerType type) {
    // The reference points into the map, so a container found by its enum name is remembered. A
    // miss leaves an empty slot, and the next call searches again.
    Ref<Node>& container = _containersDict[type];
    if (!container && _mainContainer) container = _mainContainer->Find(ToString(type));
    return container;
}

// For callers that cannot go on without the container; FindContainer is for those that handle
// null.
Node& RendererContainers::GetContainer(ContainerType type) {
    if (Node* container = FindContainer(type)) return *container;
    throw std::out_of_range(fmt::format("Container {} not found", type));
}

Node& RendererContainers::FloorsContainer() { return GetContainer(ContainerType::Floors); }

Node& RendererContainers::FloorsOverlay() { return GetContainer(ContainerType::FloorsOverlay); }

Node& RendererContainers::TilesOverlay() { return GetContainer(ContainerType::TilesOverlay); }

void RendererContainers::ReparantTo(TileView& view, ContainerType type) {
    Node* container = FindContainer(type);
    // The view keeps its present parent if the container is missing.
    if (!container) return BDebug::LogError(LogCat::General, "Container {} not found", type);
    view.GetNode().SetParent(container, true);
}

// Created on first use, which needs the tile resources and the main container from
// InitializeByContext.
GoPool& RendererContainers::TilesViewPool() {
    if (!_tilesViewPool)
        _tilesViewPool = MakePool(_tilesResources->TileContainerPrefab, GetContainer(ContainerType::Tiles));
    return *_tilesViewPool;
}

// Returns the pool of a layer, made on first demand, or null if there is no template. A failure is
// not remembered, so each further call looks again and logs again.
GoPool* RendererContainers::EnsureLayersPool(TileLayerState state) {
    if (const auto found = _layersPool.find(state); found != _layersPool.end()) return found->second.get();
    const std::string name = ToPrefabName(state);
    if (auto prefab = FindAsset<Template>(name)) {
        // The right side is evaluated first, so if GetContainer throws, no empty entry is left in
        // the map.
        return (_layersPool[state] = MakePool(std::move(prefab), GetContainer(ContainerType::Tiles))).get();
    }
    BDebug::LogError(LogCat::Match3, "Prefab for tile state '{}' is null", name);
    return nullptr;
}

GoPool* RendererContainers::EnsureFxPool(FxType type) {
    if (const auto found = _fxPool.find(type); found != _fxPool.end()) return found->second.get();
    const std::string name = ToTemplateName(type);
    if (auto prefab = FindAsset<Template>(name)) {
        // Unlike layers, which all start under Tiles, an effect's parent depends on its type.
        return (_fxPool[type] = MakePool(std::move(prefab), GetContainer(GetContainerType(type)))).get();
    }
    BDebug::LogError(LogCat::Match3, "Fx prefab is null: '{}'", name);
    return nullptr;
}

// Throws where EnsureLayersPool gives null, for callers that need a reference.
GoPool& RendererContainers::GetLayersPool(TileLayerState state) {
    if (GoPool* pool = EnsureLayersPool(state)) return *pool;
    throw std::out_of_range(fmt::format("{} not found in _layersPool", state));
}

GoPool& RendererContainers::GetFxPool(FxType type) {
    if (GoPool* pool = EnsureFxPool(type)) return *pool;
    throw std::out_of_range(fmt::format("FxType key {} not found", type));
}

Node* RendererContainers::TakeFx(FxType type) {
    GoPool* pool = EnsureFxPool(type);
    // Null means that the effect has no template, so callers have to test the result.
    return pool ? &pool->Spawn() : nullptr;
}

Node* RendererContainers::SpawnFx(FxType type) {
    Node* effect = TakeFx(type);
    // Scale zero keeps the effect out of sight until the caller sizes it. TakeFx leaves the scale
    // as the pool gives it.
    if (effect) effect->SetScale(0.0f);
    return effect;
}

}  // namespace QFN::Match3
