// The steps of a walker's behaviour: walk along the graph to somewhere, idle in place, or jump back within the
// behaviour. One object serves every walker of its behaviour, and keeps its state across runs.
#pragma once

#include "world/walkers/Behaviors.h"

namespace QFN {

class ICoroutineExecutor;
class IWayPointPathFinder;

namespace WalkTargetTypeExtenstions {
[[nodiscard]] inline PBConfig::WalkTargetType GetTagetType(const PBConfig::WalkTargetData& data) { return data.Type; }
/// Throws for a jump and for an unknown type.
[[nodiscard]] bool IsIdle(const PBConfig::WalkTargetData& data);
}  // namespace WalkTargetTypeExtenstions

class WalkTargetBase : public ContextService, public IWalkTarget {
public:
    WalkTargetBase(const PBConfig::WalkTargetData& data, IBehavior& behavior) : DTO(data), Behavior(&behavior) {}

    void Refresh() override {}
    void BindSpawn(SpawnPtr spawn) override;
    void UnbindSpawn() override;

    const PBConfig::WalkTargetData DTO;

protected:
    [[nodiscard]] virtual bool BindToEvents() const { return true; }
    virtual void OnAnimationCompleted() {}
    virtual void OnTransition(float offset) {}
    void InvokeCompleted(const WalkTargetArgsPtr& args) { Completed(args); }

    IBehavior* Behavior;
    SpawnPtr Spawn;
};

class MoveToWalkTargetBase : public WalkTargetBase {
public:
    using WalkTargetBase::WalkTargetBase;

    void InitializeByContext(IContext& context) override;
    void StartExecution(WalkTargetArgsPtr args) override;
    SimulateArgs Simulate(SimulateArgs args) override;
    SimulateArgs SetRandomExecutionState(SimulateArgs args) override;

protected:
    virtual SimulateArgs OnSimulate(WayPointPath& path, const SimulateArgs& args) = 0;
    virtual SimulateArgs OnSetRandomExecutionState(WayPointPath& path, const SimulateArgs& args) = 0;
    virtual WayPointPath DefinePath(IWayPointPathFinder& pathFinder, Vec2 currentPosition,
                                    const WayPointPtr& nearestWayPoint) = 0;
    virtual void OnPathPassed(WayPointPath& path, const WalkTargetArgsPtr& args) = 0;

    void OnAnimationCompleted() override;
    void OnTransition(float offset) override;
    /// Turns towards the route's next point; false at its end.
    bool DefineNextStepOnPath();
    [[nodiscard]] GraphWayPointPtr RandomSpawnPoint() const;
    [[nodiscard]] const IWayPointGraph& Graph() const { return *Behavior->Graph(); }

    WayPointPath _path;
    Service<IWayPointPathFinder> _pathFinder;
    float _remaining = 0;
    WayPointPtr _nextWayPoint;
    WayPointPtr CurrentDestiantion;

private:
    [[nodiscard]] Vec2 DefineNextStep();
};

/// A walk to a finish or a tag, which may begin on a route prepared by a random execution state.
class MoveWithPreparedPathBase : public MoveToWalkTargetBase {
public:
    using MoveToWalkTargetBase::MoveToWalkTargetBase;

protected:
    SimulateArgs OnSimulate(WayPointPath& path, const SimulateArgs& args) override;
    SimulateArgs OnSetRandomExecutionState(WayPointPath& path, const SimulateArgs& args) override;
    void OnPathPassed(WayPointPath& path, const WalkTargetArgsPtr& args) override;
    /// The prepared route once, else nothing.
    [[nodiscard]] std::optional<WayPointPath> TakePrepared();

    std::optional<WayPointPath> _preparedPath;
};

class MoveToNearestFinishWalkTarget : public MoveWithPreparedPathBase {
public:
    using MoveWithPreparedPathBase::MoveWithPreparedPathBase;

protected:
    WayPointPath DefinePath(IWayPointPathFinder& pathFinder, Vec2 currentPosition,
                            const WayPointPtr& nearestWayPoint) override;
};

class MoveToRandomFinishWalkTarget : public MoveWithPreparedPathBase {
public:
    using MoveWithPreparedPathBase::MoveWithPreparedPathBase;

    /// Any finish of the graph, drawn without a route: where the walk would have ended.
    SimulateArgs Simulate(SimulateArgs args) override;

protected:
    WayPointPath DefinePath(IWayPointPathFinder& pathFinder, Vec2 currentPosition,
                            const WayPointPtr& nearestWayPoint) override;
    SimulateArgs OnSetRandomExecutionState(WayPointPath& path, const SimulateArgs& args) override;
};

class MoveToTagWalkTarget : public MoveWithPreparedPathBase {
public:
    using MoveWithPreparedPathBase::MoveWithPreparedPathBase;

protected:
    WayPointPath DefinePath(IWayPointPathFinder& pathFinder, Vec2 currentPosition,
                            const WayPointPtr& nearestWayPoint) override;
};

/// Laps round a loop, a number of them or without end.
class MoveByTagWalkTarget : public MoveToWalkTargetBase {
public:
    static constexpr float INFINITE_DISTANCE = -1;

    using MoveToWalkTargetBase::MoveToWalkTargetBase;

protected:
    WayPointPath DefinePath(IWayPointPathFinder& pathFinder, Vec2 currentPosition,
                            const WayPointPtr& nearestWayPoint) override;
    void OnTransition(float offset) override;
    void OnPathPassed(WayPointPath& path, const WalkTargetArgsPtr& args) override;
    SimulateArgs OnSimulate(WayPointPath& path, const SimulateArgs& args) override;
    SimulateArgs OnSetRandomExecutionState(WayPointPath& path, const SimulateArgs& args) override;

private:
    [[nodiscard]] float DistanceToStart() const;

    std::optional<WayPointPath> _preparedPath;
    float _totalDistance = 0;
    Vec2 _startPosition{0};
    WayPointPtr _startPoint;
};

class IdleWalkTargetBase : public WalkTargetBase {
public:
    /// The four diagonals.
    static constexpr std::array<Vec2, 4> Direcions{Vec2(0.70710677f, 0.70710677f), Vec2(0.70710677f, -0.70710677f),
                                                   Vec2(-0.70710677f, -0.70710677f), Vec2(-0.70710677f, 0.70710677f)};

    using WalkTargetBase::WalkTargetBase;

    void StartExecution(WalkTargetArgsPtr args) override;
    SimulateArgs Simulate(SimulateArgs args) override { return args; }

protected:
    void OnAnimationCompleted() override;
    void NewIdle();
    /// What it completes with.
    [[nodiscard]] WalkTargetArgsPtr NextArgs() const;

    WalkTargetArgsPtr PreviusArgs;
};

class IdleByAnimationWalkTarget : public IdleWalkTargetBase {
public:
    using IdleWalkTargetBase::IdleWalkTargetBase;

    void StartExecution(WalkTargetArgsPtr args) override;
    SimulateArgs SetRandomExecutionState(SimulateArgs args) override;

protected:
    void OnAnimationCompleted() override;

private:
    int _cycles = 0;
    bool _randomState = false;
};

class IdleByTimeWalkTarget : public IdleWalkTargetBase {
public:
    using IdleWalkTargetBase::IdleWalkTargetBase;

    void InitializeByContext(IContext& context) override;
    void StartExecution(WalkTargetArgsPtr args) override;
    void UnbindSpawn() override;
    SimulateArgs SetRandomExecutionState(SimulateArgs args) override;

private:
    Routine Countdown();

    Service<ICoroutineExecutor> _executor;
    RoutineHandle _routine;
    float _remaining = 0;
    bool _randomState = false;
};

/// Sends the behaviour back some steps, a number of times, and then on past itself.
class LogicJumpToWalkTarget : public WalkTargetBase {
public:
    LogicJumpToWalkTarget(const PBConfig::WalkTargetData& data, IBehavior& behavior)
        : WalkTargetBase(data, behavior), _jumpsLeft(data.JumpCount) {}

    void StartExecution(WalkTargetArgsPtr args) override;
    SimulateArgs Simulate(SimulateArgs args) override;
    SimulateArgs SetRandomExecutionState(SimulateArgs args) override;

protected:
    [[nodiscard]] bool BindToEvents() const override { return false; }

private:
    int _jumpsLeft;
};

/// The target for a step of a behaviour, by its type.
[[nodiscard]] std::shared_ptr<IWalkTarget> MakeWalkTarget(const PBConfig::WalkTargetData& data, IBehavior& behavior);

}  // namespace QFN
