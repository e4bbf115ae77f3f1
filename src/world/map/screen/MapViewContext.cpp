/*
 * Supplies the services that a map's city is built from, and keeps what it builds so that a return
 * to the map can refresh it instead of making it anew. The constructor makes the shared instances,
 * OnRegisterContext hands them to the container together with factories, and the factories fill
 * the caches as services are resolved. RefreshCachedServices first drops walker objects that
 * nothing else holds, then refreshes what is left. ClearMapCache lets go of everything that the
 * factories made, while the shared instances and the registrations stay.
 */
#include "world/map/screen/MapViewContext.h"

#include "world/map/city/AnimatedPictures.h"
#include "world/map/markers/LevelMarkerManager.h"
#include "world/map/markers/TradingCardManager.h"
#include "world/walkers/MapSpawners.h"
#include "world/walkers/WalkTargets.h"
#include "world/walkers/WayPointServices.h"

namespace QFN {

MapViewContext::MapViewContext()
    : _locationItemsContainer(std::make_shared<LocationItemsContainer>()),
      _contextedList(std::make_shared<InteractiveItemsManagers>()),
      _levelLinkInstantiator(std::make_shared<LevelLinkInstantiator>()),
      _skeletonPlayer(std::make_shared<SkeletonPlayer>()),
      _skeletonGraphicCallbackProvider(std::make_shared<SkeletonGraphicCallbackProvider>()),
      _locationDebugConfiguration(std::make_shared<LocationDebugConfiguration>()),
      _wayPointGraphBuilder(std::make_shared<WayPointGraphBuilder>()),
      _wayPointPathFinder(std::make_shared<WayPointPathFinder>()),
      _spawnerPathInstantiator(std::make_shared<SpawnerPathInstantiator>()) {
    // The list is held by pointer and registered later as one instance, so whoever resolves it
    // gets these managers in this order.
    _contextedList->push_back(std::make_shared<LevelMarkerManager>());
    _contextedList->push_back(std::make_shared<TradingCardManager>());
}

// The base class registers first, then this class adds its own. The factories capture this context
// by its bare pointer, so they must not be called once it is gone.
void MapViewContext::OnRegisterContext() {
    ScopedContext::OnRegisterContext();
    RegisterInstance<ILocationItemsContainer>(_locationItemsContainer);
    RegisterInstance<ISkeletonPlayer>(_skeletonPlayer);
    RegisterInstance<ISkeletonGraphicCallbackProvider>(_skeletonGraphicCallbackProvider);
    RegisterInstance<InteractiveItemsManagers>(_contextedList);
    RegisterInstance<ILevelLinkInstantiator>(_levelLinkInstantiator);
    RegisterType<FragmentController, std::string, Rect>(std::bind_front(&MapViewContext::FragmentFor, this));
    using AnimatedDecoration = std::shared_ptr<const PBConfig::AnimatedDecorationConfig>;
    RegisterType<ILoadable, AnimatedDecoration>(
        [this](const AnimatedDecoration& config) -> std::shared_ptr<ILoadable> {
            // Looking up a missing key puts an empty pointer in the map, and the reference lets
            // the next line fill that same slot. A second request with the same config finds it
            // filled and gets the same controller, which RefreshCachedServices can then reach.
            auto& cached = _animatedDecorationsCache[config];
            if (!cached) cached = std::make_shared<AnimatedImageController>(config);
            return cached;
        },
        "AnimatedDecorationConfig");
    RegisterType<ILocationItem, Node*>([this](Node* gameObject) -> std::shared_ptr<ILocationItem> {
        auto& cached = _locationItemsCache[gameObject];
        // The node is dereferenced, so it must not be null. The key is its bare address, which
        // does not keep the node alive, and RefreshCachedServices does not prune this cache.
        if (!cached) cached = std::make_shared<LocationItem>(*gameObject);
        return cached;
    });
    RegisterWalkers();
}

namespace {

/// Keeps a strategy for the next refresh, and forgets those that no walker and no spawner holds any more: a round
/// of walkers makes a new one, and a map left open would otherwise keep all it ever made.
template <class T>
std::shared_ptr<T> KeepStrategy(std::vector<std::shared_ptr<T>>& cache, std::shared_ptr<T> strategy) {
    // A count of one means that the cache is the last holder. Pruning has to come before adding:
    // once moved in, the new strategy would itself have a count of one and be erased. With three
    // kept and one of them still held by a walker, two go and the new one makes two.
    std::erase_if(cache, [](const auto& kept) { return kept.use_count() == 1; });
    return cache.emplace_back(std::move(strategy));
}

}  // namespace

// Two kinds of factory are registered here. Those with a keyed cache return the same object for
// the same arguments, while those that append to a list make a new object at each request and keep
// it only so that it can be refreshed.
void MapViewContext::RegisterWalkers() {
    RegisterInstance<ILocationDebugConfiguration>(_locationDebugConfiguration);
    RegisterInstance<IWayPointGraphBuilder>(_wayPointGraphBuilder);
    RegisterInstance<IWayPointPathFinder>(_wayPointPathFinder);
    RegisterInstance<ISpawnerPathInstantiator>(_spawnerPathInstantiator);
    RegisterType<ILoadable, SpawnDecoration>(
        [this](const SpawnDecoration& config) -> std::shared_ptr<ILoadable> {
            auto& cached = _spawnerControllersCache[config];
            if (!cached) cached = std::make_shared<SpawnerController>(config);
            return cached;
        },
        "SpawnDecorationConfig");
    RegisterType<ISpawner, SpawnDecoration>([this](const SpawnDecoration& config) -> std::shared_ptr<ISpawner> {
        auto& cached = _mapSpawnersCache[config];
        if (!cached) cached = std::make_shared<MapSpawner>(config, std::nullopt);
        return cached;
    });
    RegisterType<ISpawnPool, SpawnDecoration, ISpawner*>(
        [this](const SpawnDecoration& config, ISpawner* spawner) -> std::shared_ptr<ISpawnPool> {
            // The spawner is part of the key, so two spawners that share one config still get a
            // pool each.
            auto& cached = _mapSpawnPoolsCache[{config, spawner}];
            if (!cached) cached = std::make_shared<MapSpawnPool>(config, *spawner);
            return cached;
        });
    using Skeleton = std::shared_ptr<ISkeletonWrapper>;
    using Kind = std::shared_ptr<const PBConfig::SpawnConfig>;
    RegisterType<ISpawn, Skeleton, Kind>([this](const Skeleton& skeleton, const Kind& kind) -> std::shared_ptr<ISpawn> {
        // Each request makes another spawn, even for the same skeleton and kind.
        // RefreshCachedServices refreshes these without pruning them, so they stay until
        // ClearMapCache.
        return _mapSpawnsCache.emplace_back(std::make_shared<MapSpawn>(skeleton, kind));
    });
    RegisterType<IBehaviorControllerPool, SpawnDecoration, ISpawner*>(
        [this](const SpawnDecoration& config, ISpawner* spawner) -> std::shared_ptr<IBehaviorControllerPool> {
            auto& cached = _defaultBehaviorControllerPoolsCache[{config, spawner}];
            if (!cached) cached = std::make_shared<DefaultBehaviorControllerPool>(config, *spawner);
            return cached;
        });
    RegisterType<IBehaviorController, BehaviorConfigPtr, std::shared_ptr<ISpawnPool>, GraphPtr>(
        [this](const BehaviorConfigPtr& config, const std::shared_ptr<ISpawnPool>& pool,
               const GraphPtr& graph) -> std::shared_ptr<IBehaviorController> {
            // Nothing is pruned as controllers are added, unlike the strategies below; unused ones
            // wait for the next RefreshCachedServices.
            return _behaviorControllersCache.emplace_back(std::make_shared<BehaviorController>(config, pool, graph));
        });
    RegisterType<IBehavior, BehaviorConfigPtr, GraphPtr>(
        [this](const BehaviorConfigPtr& config, const GraphPtr& graph) -> std::shared_ptr<IBehavior> {
            return _defaultBehaviorsCache.emplace_back(std::make_shared<DefaultBehavior>(config, graph));
        });
    // The three strategy registrations have the same interface and arguments, so the name alone
    // tells them apart.
    RegisterType<ISpawnStrategy, BehaviorControllerPoolPtr, SpawnStrategyArgPtr>(
        [this](const BehaviorControllerPoolPtr& pool, const SpawnStrategyArgPtr& arg) -> SpawnStrategyPtr {
            return KeepStrategy(_defaultSpawnStrategiesCache, std::make_shared<DefaultSpawnStrategy>(pool, arg));
        },
        "DEFAULT");
    RegisterType<ISpawnStrategy, BehaviorControllerPoolPtr, SpawnStrategyArgPtr>(
        [this](const BehaviorControllerPoolPtr& pool, const SpawnStrategyArgPtr& arg) -> SpawnStrategyPtr {
            return KeepStrategy(_initializeSpawnStrategiesCache, std::make_shared<InitializeSpawnStrategy>(pool, arg));
        },
        "INITIALIZE");
    RegisterType<ISpawnStrategy, BehaviorControllerPoolPtr, SpawnStrategyArgPtr>(
        [this](const BehaviorControllerPoolPtr& pool, const SpawnStrategyArgPtr& arg) -> SpawnStrategyPtr {
            return KeepStrategy(_tickInitializeSpawnStrategiesCache,
                                std::make_shared<TickInitializeSpawnStrategy>(pool, arg));
        },
        "TICK_INITIALIZE");
    RegisterType<IWalkTarget, const PBConfig::WalkTargetData*, IBehavior*>(
        [this](const PBConfig::WalkTargetData* data, IBehavior* behavior) -> std::shared_ptr<IWalkTarget> {
            // A target belongs to one behaviour: the same data asked for by another behaviour
            // gives another target.
            auto& cached = _walkTargetsCache[{data, behavior}];
            if (!cached) cached = MakeWalkTarget(*data, *behavior);
            return cached;
        });
}

// Both the uid and the view box must match. One uid asked for with two different boxes gives two
// controllers, and asking again with either box returns the one already made.
std::shared_ptr<FragmentController> MapViewContext::FragmentFor(const std::string& uid, const Rect& viewBox) {
    for (const auto& fragment : _fragmentControllersCache) {
        if (fragment->Uid == uid && fragment->ViewBox == viewBox) return fragment;
    }
    return _fragmentControllersCache.emplace_back(std::make_shared<FragmentController>(uid, viewBox));
}

void MapViewContext::RefreshCachedServices() {
    // What the walkers of the last visit made and no longer use goes, the walk targets with their behaviours.
    const auto unused = [](const auto& service) { return service.use_count() == 1; };
    // Pruning comes before refreshing, so no work is spent on objects about to go. Its order
    // matters too: whatever an earlier line's objects were the last to hold falls to a count of
    // one in time for its own line, where the reverse order would leave it until the next call.
    std::erase_if(_defaultSpawnStrategiesCache, unused);
    std::erase_if(_initializeSpawnStrategiesCache, unused);
    std::erase_if(_tickInitializeSpawnStrategiesCache, unused);
    std::erase_if(_behaviorControllersCache, unused);
    std::erase_if(_defaultBehaviorsCache, unused);
    // The key holds the behaviour's bare address, so an entry left behind could be found by a
    // later behaviour created at that address.
    std::erase_if(_walkTargetsCache, [&](const auto& entry) { return unused(entry.second); });
    for (const auto& [config, decoration] : _animatedDecorationsCache) decoration->Refresh();
    for (const auto& [config, controller] : _spawnerControllersCache) controller->Refresh();
    for (const auto& [config, spawner] : _mapSpawnersCache) spawner->Refresh();
    // These loops walk the caches themselves, so a Refresh must not resolve a service that is
    // added to the list being walked: growing a vector would invalidate the iteration.
    for (const auto& spawn : _mapSpawnsCache) spawn->Refresh();
    for (const auto& fragment : _fragmentControllersCache) fragment->Refresh();
    for (const auto& [node, item] : _locationItemsCache) item->Refresh();
    for (const auto& [key, pool] : _defaultBehaviorControllerPoolsCache) pool->Refresh();
    for (const auto& controller : _behaviorControllersCache) controller->Refresh();
    for (const auto& behavior : _defaultBehaviorsCache) behavior->Refresh();
    for (const auto& strategy : _defaultSpawnStrategiesCache) strategy->Refresh();
    for (const auto& strategy : _initializeSpawnStrategiesCache) strategy->Refresh();
    for (const auto& strategy : _tickInitializeSpawnStrategiesCache) strategy->Refresh();
    for (const auto& [key, target] : _walkTargetsCache) target->Refresh();
}

// Only the caches' own shares are released. An object still held elsewhere lives on, but refreshes
// no longer reach it, and the next request for its key makes a second one.
void MapViewContext::ClearMapCache() {
    _animatedDecorationsCache.clear();
    _spawnerControllersCache.clear();
    _mapSpawnersCache.clear();
    _mapSpawnPoolsCache.clear();
    _mapSpawnsCache.clear();
    _fragmentControllersCache.clear();
    _locationItemsCache.clear();
    _defaultBehaviorControllerPoolsCache.clear();
    _behaviorControllersCache.clear();
    _defaultBehaviorsCache.clear();
    _defaultSpawnStrategiesCache.clear();
    _initializeSpawnStrategiesCache.clear();
    _tickInitializeSpawnStrategiesCache.clear();
    _walkTargetsCache.clear();
}

}  // namespace QFN
