#pragma once

#include "config_records/MapRecords.h"
#include "core/context/ContextedList.h"
#include "core/context/ScopedContext.h"
#include "world/map/markers/InteractiveItemsManager.h"

namespace QFN {

using InteractiveItemsManagers = ContextedList<IInteractiveItemsManager>;

/// Lies below a map screen's own context. Owned by its controller.
class MapContext : public ScopedContext {};

/// The services of one city's map. Owned by the map screen's view, which registers it again when the city changes. Its
/// factories give the same object for the same arguments until then.
class MapViewContext : public ScopedContext {
public:
    /// A node of the map's scene, as a map item.
    class LocationItem : public Object, public ILocationItem {
    public:
        explicit LocationItem(Node& gameObject) : _gameObject(&gameObject) {}
        [[nodiscard]] Node& Transform() const override { return *_gameObject; }
        void SetActive(bool value) override {
            if (_gameObject) _gameObject->SetActive(value);
        }
        void Destroy() override {
            if (_gameObject) _gameObject->Destroy();
        }

    private:
        Ref<Node> _gameObject;
    };

    MapViewContext();

    /// For another visit to the same city.
    void RefreshCachedServices();
    void ClearMapCache();

private:
    void OnRegisterContext() override;
    void RegisterWalkers();
    [[nodiscard]] std::shared_ptr<FragmentController> FragmentFor(const std::string& uid, const Rect& viewBox);

    std::map<std::shared_ptr<const PBConfig::AnimatedDecorationConfig>, std::shared_ptr<class AnimatedImageController>>
        _animatedDecorationsCache;
    // The walkers'. Each controller, behaviour and strategy drives one walker or one round of walkers, so their
    // factories make a new one each time and keep it here only to refresh and drop it with the rest.
    using SpawnDecoration = std::shared_ptr<const PBConfig::SpawnDecorationConfig>;
    std::map<SpawnDecoration, std::shared_ptr<class SpawnerController>> _spawnerControllersCache;
    std::map<SpawnDecoration, std::shared_ptr<class MapSpawner>> _mapSpawnersCache;
    std::map<std::pair<SpawnDecoration, class ISpawner*>, std::shared_ptr<class MapSpawnPool>> _mapSpawnPoolsCache;
    std::vector<std::shared_ptr<class MapSpawn>> _mapSpawnsCache;
    std::map<std::pair<SpawnDecoration, ISpawner*>, std::shared_ptr<class DefaultBehaviorControllerPool>>
        _defaultBehaviorControllerPoolsCache;
    std::vector<std::shared_ptr<class BehaviorController>> _behaviorControllersCache;
    std::vector<std::shared_ptr<class DefaultBehavior>> _defaultBehaviorsCache;
    std::vector<std::shared_ptr<class DefaultSpawnStrategy>> _defaultSpawnStrategiesCache;
    std::vector<std::shared_ptr<class InitializeSpawnStrategy>> _initializeSpawnStrategiesCache;
    std::vector<std::shared_ptr<class TickInitializeSpawnStrategy>> _tickInitializeSpawnStrategiesCache;
    std::map<std::pair<const PBConfig::WalkTargetData*, class IBehavior*>, std::shared_ptr<class IWalkTarget>>
        _walkTargetsCache;
    std::vector<std::shared_ptr<FragmentController>> _fragmentControllersCache;
    std::map<Node*, std::shared_ptr<LocationItem>> _locationItemsCache;
    std::shared_ptr<LocationItemsContainer> _locationItemsContainer;
    std::shared_ptr<InteractiveItemsManagers> _contextedList;
    std::shared_ptr<class LevelLinkInstantiator> _levelLinkInstantiator;
    std::shared_ptr<class SkeletonPlayer> _skeletonPlayer;
    std::shared_ptr<class SkeletonGraphicCallbackProvider> _skeletonGraphicCallbackProvider;
    std::shared_ptr<class LocationDebugConfiguration> _locationDebugConfiguration;
    std::shared_ptr<class WayPointGraphBuilder> _wayPointGraphBuilder;
    std::shared_ptr<class WayPointPathFinder> _wayPointPathFinder;
    std::shared_ptr<class SpawnerPathInstantiator> _spawnerPathInstantiator;
};

}  // namespace QFN
