// What walkers do: a behaviour controller walks one figure through a chain of behaviours, each a list of walk
// targets (WalkTargets.h), and gives it back to its pool when the chain ends.
#pragma once

#include <set>

#include "config/IConfig.h"
#include "world/walkers/Spawn.h"

namespace QFN {

/// Passed from one step of a walker to the next.
struct WalkTargetArgs {
    using UsedPoints = std::set<const GraphWayPoint*>;

    /// Start points already taken, shared by the walkers placed together.
    [[nodiscard]] static std::shared_ptr<WalkTargetArgs> FromUsedWayPoints(std::shared_ptr<UsedPoints> used);
    [[nodiscard]] static std::shared_ptr<WalkTargetArgs> FromPoint(WayPointPtr point, int targetOffset = 1);

    /// Where the last move ended; none at the start of a walker's life.
    WayPointPtr NearestWayPoint;
    /// How far the behaviour's counter moves when the step that carries it completes.
    int TargetOffset = 0;
    std::shared_ptr<UsedPoints> UsedWayPoints;
};
using WalkTargetArgsPtr = std::shared_ptr<WalkTargetArgs>;

/// Where a walker would be after a step, worked out without showing anything.
struct SimulateArgs {
    SimulateArgs() = default;
    explicit SimulateArgs(WayPointPtr point, int targetOffset = 0);
    SimulateArgs(WayPointPtr point, Vec2 position) : Point(std::move(point)), CurrentPosition(position) {}

    [[nodiscard]] static SimulateArgs Default() { return {}; }
    [[nodiscard]] bool IsDefault() const { return !Point && CurrentPosition == Vec2(0) && TargetOffset == 0; }

    WayPointPtr Point;
    Vec2 CurrentPosition{0};
    int TargetOffset = 0;
};

class ISpawnExecutable {
public:
    virtual ~ISpawnExecutable() = default;
    /// Raised when the step is over; the next one starts inside the call.
    Signal<const WalkTargetArgsPtr&> Completed;
    /// `args` may be null.
    virtual void StartExecution(WalkTargetArgsPtr args) = 0;
    /// Prepares to start in the middle of what it does.
    virtual SimulateArgs SetRandomExecutionState(SimulateArgs args) = 0;
};

class ISpawnSimulatable {
public:
    virtual ~ISpawnSimulatable() = default;
    [[nodiscard]] virtual SimulateArgs Simulate(SimulateArgs args) = 0;
};

class ISpawnBindable {
public:
    virtual ~ISpawnBindable() = default;
    virtual void BindSpawn(SpawnPtr spawn) = 0;
    virtual void UnbindSpawn() = 0;
};

/// An ordered list of walk targets with the animation types that it may use.
class IBehavior : public ISpawnExecutable, public ISpawnSimulatable, public ISpawnBindable {
public:
    [[nodiscard]] virtual const std::shared_ptr<IWayPointGraph>& Graph() const = 0;
    [[nodiscard]] virtual std::string GetWalkAnimationType() = 0;
    [[nodiscard]] virtual std::string GetIdleAnimationType() = 0;
    /// Back to its first target.
    virtual void Finish() = 0;
    virtual void Delete() = 0;
};

class IWalkTarget : public ISpawnExecutable, public ISpawnSimulatable, public ISpawnBindable {
public:
    virtual void Refresh() = 0;
};

class IBehaviorController : public ISpawnExecutable {
public:
    /// Hides its walker early.
    virtual void StopExecution() = 0;
    virtual void Release() = 0;
};
using BehaviorControllerPtr = std::shared_ptr<IBehaviorController>;

class IBehaviorControllerPool {
public:
    virtual ~IBehaviorControllerPool() = default;
    virtual BehaviorControllerPtr Pop() = 0;
    virtual void Push(BehaviorControllerPtr behaviorController) = 0;
    virtual void Release() = 0;
    virtual void Refresh() = 0;
};

namespace NextBehaviorTypeExtenstions {
[[nodiscard]] inline PBConfig::NextBehaviorType GetNextBehaviorType(const PBConfig::NextBehaviorData& data) {
    return data.Type;
}
}  // namespace NextBehaviorTypeExtenstions

using BehaviorConfigPtr = std::shared_ptr<const PBConfig::BehaviorConfig>;
using GraphPtr = std::shared_ptr<IWayPointGraph>;

class BehaviorBase : public ContextService, public IBehavior {
public:
    BehaviorBase(BehaviorConfigPtr config, GraphPtr graph);

    void InitializeByContext(IContext& context) override;

    [[nodiscard]] const GraphPtr& Graph() const override { return _graph; }
    [[nodiscard]] std::string GetWalkAnimationType() override;
    [[nodiscard]] std::string GetIdleAnimationType() override;
    void Finish() override;
    void Delete() override;
    void StartExecution(WalkTargetArgsPtr args) override;
    SimulateArgs SetRandomExecutionState(SimulateArgs args) override;
    void BindSpawn(SpawnPtr spawn) override { _spawn = std::move(spawn); }
    void UnbindSpawn() override { _spawn = nullptr; }
    SimulateArgs Simulate(SimulateArgs args) override;

    void Refresh() {}

    [[nodiscard]] const std::vector<std::shared_ptr<IWalkTarget>>& Targets() const { return _targets; }
    [[nodiscard]] int Counter() const { return _counter; }

private:
    void StartCurrent(const WalkTargetArgsPtr& args);
    void OnCompleted(const WalkTargetArgsPtr& args);
    void LeaveCurrent();
    static std::string Draw(const std::vector<PBConfig::AnimationTypeData>& types);

    BehaviorConfigPtr _config;
    GraphPtr _graph;
    std::vector<PBConfig::AnimationTypeData> _walkAnimations, _idleAnimations;
    std::vector<std::shared_ptr<IWalkTarget>> _targets;
    SpawnPtr _spawn;
    int _counter = 0;
};

class DefaultBehavior : public BehaviorBase {
public:
    using BehaviorBase::BehaviorBase;
};

class BehaviorController : public ContextService, public IBehaviorController {
public:
    BehaviorController(BehaviorConfigPtr initialConfig, std::shared_ptr<ISpawnPool> spawnPool, GraphPtr graph);

    void InitializeByContext(IContext& context) override;
    void ReleaseByContext(IContext& context) override { _context = nullptr; }

    void StartExecution(WalkTargetArgsPtr args) override;
    /// With this figure in place of one from the pool.
    void StartExecution(SpawnPtr spawn, WalkTargetArgsPtr args);
    SimulateArgs SetRandomExecutionState(SimulateArgs args) override;
    void StopExecution() override;
    void Release() override;
    void Refresh() {}

    [[nodiscard]] const OrderedMap<std::string, std::shared_ptr<IBehavior>>& Behaviors() const { return _behaviors; }
    [[nodiscard]] const BehaviorConfigPtr& CurrentConfig() const { return _currentConfig; }

private:
    void InitializeNewBehavior(const BehaviorConfigPtr& config, const WalkTargetArgsPtr& args);
    /// Makes sure the controller holds each behaviour that the chain from `initial` may reach.
    void BuildExecutionBranch(const BehaviorConfigPtr& initial);
    void OnCompleted(const WalkTargetArgsPtr& args);
    void LeaveBehavior();
    std::shared_ptr<IBehavior> BehaviorFor(const BehaviorConfigPtr& config);
    [[nodiscard]] BehaviorConfigPtr NextConfig(const PBConfig::BehaviorConfig& config) const;

    OrderedMap<std::string, std::shared_ptr<IBehavior>> _behaviors;
    BehaviorConfigPtr _intializeDTO;
    std::shared_ptr<ISpawnPool> _spawnPool;
    GraphPtr _graph;
    Ref<IContext> _context;
    Service<IConfig> _config;
    SpawnPtr _currentSpawn;
    BehaviorConfigPtr _currentConfig;
    std::shared_ptr<IBehavior> _currentBehavior;
};

class BehaviorControllerPoolBase : public ContextService, public IBehaviorControllerPool {
public:
    BehaviorControllerPoolBase(std::shared_ptr<const PBConfig::SpawnDecorationConfig> config, ISpawner& spawner);

    void InitializeByContext(IContext& context) override;
    void ReleaseByContext(IContext& context) override;

    BehaviorControllerPtr Pop() override;
    void Push(BehaviorControllerPtr behaviorController) override { _stack.push_back(std::move(behaviorController)); }
    void Release() override;
    void Refresh() override {}

    [[nodiscard]] size_t Count() const { return _stack.size(); }

private:
    void GeneratePool();
    [[nodiscard]] BehaviorControllerPtr NewController();

    std::shared_ptr<const PBConfig::SpawnDecorationConfig> _config;
    ISpawner* _spawner = nullptr;
    std::vector<BehaviorControllerPtr> _stack;
    Ref<IContext> _context;
    Service<IConfig> _registry;
};

class DefaultBehaviorControllerPool : public BehaviorControllerPoolBase {
public:
    using BehaviorControllerPoolBase::BehaviorControllerPoolBase;
};

}  // namespace QFN
