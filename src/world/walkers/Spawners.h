// Spawners keep walkers coming and going along one area of a city's map: a chain of spawn strategies decides when
// and how many start, a pool of behaviour controllers walks them, and a pool of figures shows them. The map's own
// kinds are in MapSpawners.h.
#pragma once

#include "assets/IAssetsManager.h"
#include "core/screens/ScreenType.h"
#include "world/walkers/Behaviors.h"

namespace QFN {

class ICoroutineExecutor;
class IScreensManager;
class IScreensController;
class Template;

/// What one strategy is given: how often and how many. Compared by identity.
class SpawnStrategyArg {
public:
    SpawnStrategyArg(float baseValue, float range, int totalCount)
        : _baseValue(baseValue), _range(range), _totalCount(totalCount) {}

    [[nodiscard]] int TotalCount() const { return _totalCount; }
    /// Seconds to the next walker.
    [[nodiscard]] float GetValue() const;

private:
    const float _baseValue;
    const float _range;
    const int _totalCount;
};
using SpawnStrategyArgPtr = std::shared_ptr<const SpawnStrategyArg>;
using BehaviorControllerPoolPtr = std::shared_ptr<IBehaviorControllerPool>;

class ISpawnStrategy {
public:
    virtual ~ISpawnStrategy() = default;

    Signal<const BehaviorControllerPtr&> Spawn;
    Signal<const BehaviorControllerPtr&> Despawn;
    /// It has started all its walkers.
    Signal<> Finished;

    [[nodiscard]] virtual int CurrentSpawnCount() const = 0;
    virtual void SetPrevius(std::shared_ptr<ISpawnStrategy> strategy) = 0;
    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual void Refresh() = 0;
    virtual void Release() = 0;
};
using SpawnStrategyPtr = std::shared_ptr<ISpawnStrategy>;

/// Follows one started walker until its controller completes.
template <class T>
class SpawnObject : public Object {
public:
    explicit SpawnObject(std::shared_ptr<T> executable) : _spawnExecutable(std::move(executable)) {
        _spawnExecutable->Completed.Add(this, &SpawnObject::OnCompleted);
    }

    [[nodiscard]] const std::shared_ptr<T>& SpawnExecutable() const { return _spawnExecutable; }

    Signal<SpawnObject&, const WalkTargetArgsPtr&> Completed;

private:
    void OnCompleted(const WalkTargetArgsPtr& args) {
        _spawnExecutable->Completed.Remove(this, &SpawnObject::OnCompleted);
        Completed(*this, args);
    }

    std::shared_ptr<T> _spawnExecutable;
};

class SpawnStrategyBase : public ContextService, public ISpawnStrategy {
public:
    SpawnStrategyBase(BehaviorControllerPoolPtr pool, SpawnStrategyArgPtr arg)
        : Arg(std::move(arg)), _pool(std::move(pool)) {}

    void ReleaseByContext(IContext& context) override { Release(); }

    [[nodiscard]] int CurrentSpawnCount() const override { return CurrentCount; }
    void SetPrevius(std::shared_ptr<ISpawnStrategy> strategy) override { Previus = std::move(strategy); }
    void Stop() override;
    void Refresh() override {}
    void Release() override;

    /// Starts one walker.
    void SpawnObject();
    /// The same for a given figure, without OnSpawn and Spawn.
    void SpawnObject(SpawnPtr spawn);

    const SpawnStrategyArgPtr Arg;
    int CurrentCount = 0;
    int SpawnsCount = 0;
    std::shared_ptr<ISpawnStrategy> Previus;

protected:
    virtual void OnSpawn(QFN::SpawnObject<IBehaviorController>& spawnObject) = 0;
    void InvokeFinished() { Finished(); }
    /// One turn of the timed strategies: starts a walker when it is time, and finishes once all have started.
    [[nodiscard]] bool Tick(float& timeToSpawn);
    /// Lets go of the rounds before it that neither have walkers out nor hold a round that has.
    void ForgetIdleRounds();

private:
    using Tracked = QFN::SpawnObject<IBehaviorController>;
    std::shared_ptr<Tracked> Track(BehaviorControllerPtr controller);
    void OnSpawnCompleted(Tracked& spawnObject, const WalkTargetArgsPtr& args);

    BehaviorControllerPoolPtr _pool;
    std::vector<std::shared_ptr<Tracked>> _spawnedControllers;
};

/// Starts walkers at random intervals; a change of screen stops it.
class DefaultSpawnStrategy : public SpawnStrategyBase {
public:
    using SpawnStrategyBase::SpawnStrategyBase;

    void InitializeByContext(IContext& context) override;
    void Start() override;
    void Stop() override;

protected:
    void OnSpawn(QFN::SpawnObject<IBehaviorController>& spawnObject) override;

private:
    Routine Run();
    void OnScreenChangingStarted(ScreenType target, IScreensController* current);

    Service<ICoroutineExecutor> _executor;
    Service<IScreensManager> _screensManager;
    RoutineHandle _routine;
    float _timeToSpawn = 0;
};

/// Starts walkers at random intervals, each somewhere along its behaviours as if it had been walking for a while.
class TickInitializeSpawnStrategy : public SpawnStrategyBase {
public:
    using SpawnStrategyBase::SpawnStrategyBase;

    void InitializeByContext(IContext& context) override;
    void Start() override;
    void Stop() override;

protected:
    void OnSpawn(QFN::SpawnObject<IBehaviorController>& spawnObject) override;

private:
    Routine Run();

    Service<ICoroutineExecutor> _executor;
    RoutineHandle _routine;
    float _timeToSpawn = 0;
};

/// Starts all its walkers at once, each at a start point of its own.
class InitializeSpawnStrategy : public SpawnStrategyBase {
public:
    using SpawnStrategyBase::SpawnStrategyBase;

    void Start() override;

protected:
    void OnSpawn(QFN::SpawnObject<IBehaviorController>& spawnObject) override;

private:
    const WalkTargetArgsPtr _initializeArgs =
        WalkTargetArgs::FromUsedWayPoints(std::make_shared<WalkTargetArgs::UsedPoints>());
};

using SpawnDecorationConfigPtr = std::shared_ptr<const PBConfig::SpawnDecorationConfig>;

class SpawnerBase : public ContextService, public ISpawner {
public:
    SpawnerBase(SpawnDecorationConfigPtr config, std::optional<SpawnOverridedData> overridedData);

    void InitializeByContext(IContext& context) override;
    void ReleaseByContext(IContext& context) override;

    [[nodiscard]] int AverageSpawnCount() const override { return _averageSpawnCount; }
    [[nodiscard]] const std::shared_ptr<IWayPointGraph>& Graph() const override { return _graph; }
    [[nodiscard]] const std::shared_ptr<ISpawnPool>& SpawnPool() const override { return _spawnPool; }
    [[nodiscard]] const std::optional<SpawnOverridedData>& GetSpawnOverridedData() const override {
        return _spawnOverridedData;
    }
    void Start() override;
    void Pause() override;
    void Stop() override;
    void Refresh();
    void Release() override;

    const SpawnDecorationConfigPtr DTO;

protected:
    [[nodiscard]] virtual std::shared_ptr<IWayPointGraph> ProvideGraph() = 0;

    Ref<IContext> Context;

private:
    [[nodiscard]] SpawnStrategyArgPtr NewArg() const;
    void RunCurrentAndCreateNext();
    void OnStrategyFinished();
    void OnPoolReady();

    const int _averageSpawnCount;
    const std::optional<SpawnOverridedData> _spawnOverridedData;
    std::shared_ptr<IWayPointGraph> _graph;
    std::shared_ptr<ISpawnPool> _spawnPool;
    BehaviorControllerPoolPtr _behaviorControllerPool;
    SpawnStrategyPtr _currentStrategy, _nextStrategy;
};

class SpawnPoolBase : public ContextService, public ISpawnPool {
public:
    SpawnPoolBase(SpawnDecorationConfigPtr config, ISpawner& spawner);

    void InitializeByContext(IContext& context) override;
    void ReleaseByContext(IContext& context) override;

    SpawnPtr Pop() override;
    void Push(SpawnPtr spawn) override;
    /// Once its templates have loaded and its layer exists, it fills itself and is ready.
    void Refresh() override;
    void GeneratePool();
    void Release() override;

    const SpawnDecorationConfigPtr DTO;

protected:
    virtual void OnPoolReady() = 0;
    [[nodiscard]] virtual bool CheckAnchorExist() = 0;
    [[nodiscard]] virtual SpawnPtr CreateSpawn() = 0;

    OrderedMap<std::string, IAssetLoaded<Template>> AssetsCached;
    Ref<IContext> Context;
    Service<IConfig> Config;
    ISpawner* Spawner = nullptr;

private:
    Routine InitPool();

    std::vector<SpawnPtr> _pool;
    const int _spawnCount;
    Service<IAssetsManager> _assetsManager;
    bool _assetsLoaded = false;
};

}  // namespace QFN
