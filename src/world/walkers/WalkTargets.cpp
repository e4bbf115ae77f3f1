/*
 * Carries out the steps of a walker's behaviour: moves along the graph, idles and jumps between
 * steps. A figure is bound first, then StartExecution sets it going, and its Transition and
 * AnimationCompleted signals drive the step until it completes. The arguments passed on name the
 * point reached and the offset to the next step. SetRandomExecutionState may come before a start;
 * it stores a path, cycle count or time that the start then uses in place of a fresh one.
 */
#include "world/walkers/WalkTargets.h"

#include <stdexcept>

#include "base/Random.h"
#include "core/routines/CoroutineExecutor.h"
#include "engine/runtime/Runtime.h"
#include "log/BDebug.h"
#include "world/walkers/WayPointServices.h"

namespace QFN {

// A jump is neither kind and ends in the throw, so callers have to deal with jumps before they
// ask.
bool WalkTargetTypeExtenstions::IsIdle(const PBConfig::WalkTargetData& data) {
    switch (data.Type) {
        case PBConfig::WalkTargetType::IdleByAnimation:
        case PBConfig::WalkTargetType::IdleByTime: return true;
        case PBConfig::WalkTargetType::ToNearestFinish:
        case PBConfig::WalkTargetType::ToRandomFinish:
        case PBConfig::WalkTargetType::MoveToTag:
        case PBConfig::WalkTargetType::MoveByTag:
        case PBConfig::WalkTargetType::MoveByTagAndDirection: return false;
        case PBConfig::WalkTargetType::LogicJumpTo: break;
    }
    throw std::out_of_range(
        fmt::format("A walk target of type {} is neither a move nor an idle", static_cast<int>(data.Type)));
}

std::shared_ptr<IWalkTarget> MakeWalkTarget(const PBConfig::WalkTargetData& data, IBehavior& behavior) {
    switch (data.Type) {
        case PBConfig::WalkTargetType::ToNearestFinish:
            return std::make_shared<MoveToNearestFinishWalkTarget>(data, behavior);
        case PBConfig::WalkTargetType::ToRandomFinish:
            return std::make_shared<MoveToRandomFinishWalkTarget>(data, behavior);
        case PBConfig::WalkTargetType::MoveToTag: return std::make_shared<MoveToTagWalkTarget>(data, behavior);
        case PBConfig::WalkTargetType::MoveByTag:
        case PBConfig::WalkTargetType::MoveByTagAndDirection:
            return std::make_shared<MoveByTagWalkTarget>(data, behavior);
        case PBConfig::WalkTargetType::IdleByAnimation:
            return std::make_shared<IdleByAnimationWalkTarget>(data, behavior);
        case PBConfig::WalkTargetType::IdleByTime: return std::make_shared<IdleByTimeWalkTarget>(data, behavior);
        case PBConfig::WalkTargetType::LogicJumpTo: return std::make_shared<LogicJumpToWalkTarget>(data, behavior);
    }
    throw std::out_of_range(fmt::format("Unknown walk target type {}", static_cast<int>(data.Type)));
}

void WalkTargetBase::BindSpawn(SpawnPtr spawn) {
    // Binding the same figure twice would otherwise leave two sets of handlers on it.
    UnbindSpawn();
    Spawn = std::move(spawn);
    if (!BindToEvents() || !Spawn) return;
    Spawn->AnimationCompleted.Add(this, &WalkTargetBase::OnAnimationCompleted);
    Spawn->Transition.Add(this, &WalkTargetBase::OnTransition);
}

void WalkTargetBase::UnbindSpawn() {
    // BindToEvents must answer here as it did in BindSpawn, or the handlers stay on the figure.
    if (BindToEvents() && Spawn) {
        Spawn->AnimationCompleted.Remove(this, &WalkTargetBase::OnAnimationCompleted);
        Spawn->Transition.Remove(this, &WalkTargetBase::OnTransition);
    }
    Spawn = nullptr;
}

void MoveToWalkTargetBase::InitializeByContext(IContext& context) { context.Inject(_pathFinder); }

GraphWayPointPtr MoveToWalkTargetBase::RandomSpawnPoint() const {
    const auto& points = Graph().GetWayPointsByTag(std::string(SpawnConst::SPAWN_TAG));
    if (points.empty()) throw std::runtime_error("The walkers' graph has no SPAWN point");
    return Random::Pick(points);
}

// Moves the path on by one point and returns the way there: from (2, 1) to (5, 5) it is (3, 4), of
// length 5. At the end _nextWayPoint is null, and callers test that rather than the vector, since
// two points in one place also give zero.
Vec2 MoveToWalkTargetBase::DefineNextStep() {
    const WayPointPtr from = _path.Current();
    if (!_path.Next() || !from) {
        _nextWayPoint = nullptr;
        return Vec2(0);
    }
    _nextWayPoint = _path.Current();
    return _nextWayPoint->Position() - from->Position();
}

void MoveToWalkTargetBase::StartExecution(WalkTargetArgsPtr args) {
    if (!Spawn) throw std::logic_error("A walk target starts without a walker");
    // A figure that is already out walks on from where it stands; one that is not is placed at a
    // spawn point further down.
    if (Spawn->Activated()) {
        _path = DefinePath(*_pathFinder, Spawn->CurrentPosition(), args ? args->NearestWayPoint : nullptr);
        const Vec2 step = DefineNextStep();
        // A path with no step leaves zero here and no direction, so the next Transition finds
        // nothing remaining and ends the move.
        _remaining = glm::length(step);
        CurrentDestiantion = _nextWayPoint;
        Spawn->SetTranslation(NormalizedOrZero(step));
        return;
    }
    GraphWayPointPtr start = RandomSpawnPoint();
    if (args && args->UsedWayPoints) {
        auto& used = *args->UsedWayPoints;
        const auto& spawns = Graph().GetWayPointsByTag(std::string(SpawnConst::SPAWN_TAG));
        // Without this test the loop below would never end once the points are used up. With 3
        // spawn points the third walker redraws until it hits the free one, and a fourth gets the
        // exception.
        if (std::ranges::all_of(spawns, [&](const GraphWayPointPtr& point) { return used.contains(point.get()); }))
            throw std::runtime_error(
                fmt::format("Can't place this count {} of spawns, because graph has less points!", used.size()));
        while (used.contains(start.get())) start = RandomSpawnPoint();
        used.insert(start.get());
    }
    _path = DefinePath(*_pathFinder, start->Position(), start);
    const Vec2 step = DefineNextStep();
    _remaining = glm::length(step);
    CurrentDestiantion = _nextWayPoint;
    // A prepared path need not begin at the drawn start point, so the figure is placed at the
    // point that the first step leaves from.
    const Vec2 place = _path.Previus() ? _path.Previus()->Position() : start->Position();
    Spawn->Activate(Behavior->GetWalkAnimationType(), place, NormalizedOrZero(step));
}

// Counts the distance walked down to the next point. What is walked past the point is not carried
// over: with 0.3 remaining and an offset of 0.5, the next step still begins with its full length.
void MoveToWalkTargetBase::OnTransition(float offset) {
    if (!Spawn || !Spawn->Activated()) return;
    _remaining -= offset;
    if (_remaining > 0) return;
    if (DefineNextStepOnPath()) return;
    OnPathPassed(_path, WalkTargetArgs::FromPoint(CurrentDestiantion, 1));
}

bool MoveToWalkTargetBase::DefineNextStepOnPath() {
    // Saved before DefineNextStep, which clears _nextWayPoint at the end of the path; OnTransition
    // then still has the last point reached to pass on.
    CurrentDestiantion = _nextWayPoint;
    const Vec2 step = DefineNextStep();
    if (!_nextWayPoint) return false;
    _remaining = glm::length(step);
    CurrentDestiantion = _nextWayPoint;
    Spawn->SetTranslation(NormalizedOrZero(step));
    return true;
}

void MoveToWalkTargetBase::OnAnimationCompleted() {
    if (Spawn && Spawn->Activated()) Spawn->SetAnimation(Behavior->GetWalkAnimationType());
}

SimulateArgs MoveToWalkTargetBase::Simulate(SimulateArgs args) {
    const WayPointPtr start = args.Point ? args.Point : RandomSpawnPoint();
    // A local path, so a walk in progress keeps its own. MoveByTagWalkTarget's DefinePath also
    // sets the distances that its OnSimulate reads.
    WayPointPath path = DefinePath(*_pathFinder, start->Position(), start);
    return OnSimulate(path, args);
}

SimulateArgs MoveToWalkTargetBase::SetRandomExecutionState(SimulateArgs args) {
    WayPointPtr start = args.Point;
    Vec2 position = args.CurrentPosition;
    if (args.IsDefault() || !start) {
        start = RandomSpawnPoint();
        position = start->Position();
    }
    WayPointPath path = DefinePath(*_pathFinder, position, start);
    return OnSetRandomExecutionState(path, args);
}

// The path is copied out and stays stored until the move ends, so another start before then uses
// the same one.
std::optional<WayPointPath> MoveWithPreparedPathBase::TakePrepared() { return _preparedPath; }

SimulateArgs MoveWithPreparedPathBase::OnSimulate(WayPointPath& path, const SimulateArgs& args) {
    return path.Points().empty() ? args : SimulateArgs(path.Points().back());
}

SimulateArgs MoveWithPreparedPathBase::OnSetRandomExecutionState(WayPointPath& path, const SimulateArgs& args) {
    if (path.Points().empty()) return args;
    _preparedPath = path.GetRandomPart();
    // The state passed on is the end of the whole path, where the walker will be when this move is
    // done.
    return SimulateArgs(path.Points().back());
}

void MoveWithPreparedPathBase::OnPathPassed(WayPointPath&, const WalkTargetArgsPtr& args) {
    // Cleared before completing, since a listener may start this target again and should then get
    // a fresh path.
    _preparedPath.reset();
    InvokeCompleted(args);
}

WayPointPath MoveToNearestFinishWalkTarget::DefinePath(IWayPointPathFinder& pathFinder, Vec2 currentPosition,
                                                       const WayPointPtr& nearestWayPoint) {
    if (auto prepared = TakePrepared()) return *prepared;
    return pathFinder.FindPathToNearestFinish(Graph(), currentPosition, nearestWayPoint);
}

WayPointPath MoveToRandomFinishWalkTarget::DefinePath(IWayPointPathFinder& pathFinder, Vec2 currentPosition,
                                                      const WayPointPtr& nearestWayPoint) {
    if (auto prepared = TakePrepared()) return *prepared;
    return pathFinder.FindPathToRandomFinish(Graph(), currentPosition, nearestWayPoint);
}

SimulateArgs MoveToRandomFinishWalkTarget::Simulate(SimulateArgs args) {
    const auto& finishes = Graph().GetWayPointsByTag(std::string(SpawnConst::DESPAWN_TAG));
    if (finishes.empty()) return args;
    return SimulateArgs(Random::Pick(finishes));
}

SimulateArgs MoveToRandomFinishWalkTarget::OnSetRandomExecutionState(WayPointPath& path, const SimulateArgs& args) {
    MoveWithPreparedPathBase::OnSetRandomExecutionState(path, args);
    // Its finish is drawn afresh when it walks on, so nothing after it can start from a known point.
    return SimulateArgs::Default();
}

WayPointPath MoveToTagWalkTarget::DefinePath(IWayPointPathFinder& pathFinder, Vec2 currentPosition,
                                             const WayPointPtr& nearestWayPoint) {
    if (auto prepared = TakePrepared()) return *prepared;
    return pathFinder.FindPathToTag(Graph(), currentPosition, nearestWayPoint, DTO.Tag);
}

WayPointPath MoveByTagWalkTarget::DefinePath(IWayPointPathFinder& pathFinder, Vec2 currentPosition,
                                             const WayPointPtr& nearestWayPoint) {
    // Returns before the distances are set, so the one drawn in OnSetRandomExecutionState stays in
    // force.
    if (_preparedPath) return *_preparedPath;
    WayPointPath path = DTO.Type == PBConfig::WalkTargetType::MoveByTag
                            ? pathFinder.FindPathByTag(Graph(), currentPosition, nearestWayPoint, DTO.Tag)
                            : pathFinder.FindPathByTagAndDirection(Graph(), currentPosition, nearestWayPoint, DTO.Tag);
    _startPosition = currentPosition;
    _startPoint = nearestWayPoint ? nearestWayPoint : path.Points().empty() ? nullptr : path.Points().front();
    // The way to the loop is added to the laps: RepeatCount 2, a lap of 10 and a start 3 away give
    // 23. A RepeatCount of 0 walks without a limit.
    _totalDistance = DTO.RepeatCount == 0 ? INFINITE_DISTANCE
                                          : DTO.RepeatCount * static_cast<float>(path.TotalCost()) + DistanceToStart();
    return path;
}

float MoveByTagWalkTarget::DistanceToStart() const {
    return _startPoint ? glm::distance(_startPosition, _startPoint->Position()) : 0;
}

void MoveByTagWalkTarget::OnTransition(float offset) {
    if (!Spawn || !Spawn->Activated()) return;
    MoveToWalkTargetBase::OnTransition(offset);
    // Spawn is tested again because the base call may have completed the move, and a listener may
    // have unbound the figure.
    if (_totalDistance == INFINITE_DISTANCE || !Spawn) return;
    _totalDistance -= offset;
    if (_totalDistance > 0) return;
    _preparedPath.reset();
    if (!CurrentDestiantion) BDebug::LogError(LogCat::General, "WTF?");
    InvokeCompleted(WalkTargetArgs::FromPoint(CurrentDestiantion, 1));
}

// The end of the path is the end of a lap, not of the move, which OnTransition ends by distance.
// The parameter is _path itself, so resetting it rewinds what DefineNextStepOnPath reads.
void MoveByTagWalkTarget::OnPathPassed(WayPointPath& path, const WalkTargetArgsPtr& args) {
    // A loop of one point has no lap to walk again.
    if (path.Points().size() < 2) {
        _preparedPath.reset();
        InvokeCompleted(args);
        return;
    }
    path.Reset();
    DefineNextStepOnPath();
}

SimulateArgs MoveByTagWalkTarget::OnSimulate(WayPointPath& path, const SimulateArgs&) {
    Vec2 position;
    // The way to the start is taken off again, as it is not part of the path: 23 less 3 leaves 20.
    WayPointPtr point = path.GetPointByDistance(_totalDistance - DistanceToStart(), position);
    return {std::move(point), position};
}

SimulateArgs MoveByTagWalkTarget::OnSetRandomExecutionState(WayPointPath& path, const SimulateArgs&) {
    const float target = Random::Range(DistanceToStart(), _totalDistance);
    _totalDistance = target;
    Vec2 position;
    const WayPointPtr point = path.GetPointByDistance(target, position);
    int advanced = 0;
    // Moves the path on to the point found and counts the skips, which give the index for the
    // exact position: after two skips it goes in at index 2.
    while (path.Current() && path.Current() != point) {
        path.Skip();
        ++advanced;
    }
    path.InsertPoint(advanced, position);
    _preparedPath = path;
    return SimulateArgs::Default();
}

void IdleWalkTargetBase::StartExecution(WalkTargetArgsPtr args) {
    PreviusArgs = std::move(args);
    NewIdle();
}

void IdleWalkTargetBase::NewIdle() {
    Spawn->SetAnimation(Behavior->GetIdleAnimationType());
    Spawn->SetTranslation(Random::Pick(Direcions));
}

void IdleWalkTargetBase::OnAnimationCompleted() {
    if (Spawn && Spawn->Activated()) NewIdle();
}

// Arguments that came from a jump hold its offset, such as -2. Passing them on would repeat that
// jump after the idle, so new ones are made with offset 1, keeping the way point and the used
// points.
WalkTargetArgsPtr IdleWalkTargetBase::NextArgs() const {
    // The step after an idle is the next one, also when a jump led to the idle.
    if (PreviusArgs && PreviusArgs->TargetOffset == 1) return PreviusArgs;
    auto next = WalkTargetArgs::FromPoint(PreviusArgs ? PreviusArgs->NearestWayPoint : nullptr, 1);
    if (PreviusArgs) next->UsedWayPoints = PreviusArgs->UsedWayPoints;
    return next;
}

void IdleByAnimationWalkTarget::StartExecution(WalkTargetArgsPtr args) {
    if (!_randomState) _cycles = 0;
    IdleWalkTargetBase::StartExecution(std::move(args));
}

// StartExecution has already begun one idle, so RepeatCount counts the extra ones: with 2, the
// first two completions start another and the third ends the step, three idles in all.
void IdleByAnimationWalkTarget::OnAnimationCompleted() {
    if (!Spawn || !Spawn->Activated()) return;
    if (DTO.RepeatCount > static_cast<float>(_cycles)) {
        ++_cycles;
        NewIdle();
        return;
    }
    _randomState = false;
    InvokeCompleted(NextArgs());
}

SimulateArgs IdleByAnimationWalkTarget::SetRandomExecutionState(SimulateArgs) {
    _randomState = true;
    // A higher first count leaves fewer repeats: with RepeatCount 4 and a draw of 2, two more
    // follow the idle that the start begins.
    _cycles = Random::Range(0, static_cast<int>(DTO.RepeatCount) - 1);
    return SimulateArgs::Default();
}

void IdleByTimeWalkTarget::InitializeByContext(IContext& context) { context.Inject(_executor); }

void IdleByTimeWalkTarget::StartExecution(WalkTargetArgsPtr args) {
    IdleWalkTargetBase::StartExecution(std::move(args));
    if (!_randomState) _remaining = DTO.Duration;
    // Two countdowns would both take time off _remaining.
    _routine.Stop();
    _routine = _executor->StartCoroutine(this, Countdown());
}

void IdleByTimeWalkTarget::UnbindSpawn() {
    // A walker taken back to its pool stops waiting.
    _routine.Stop();
    IdleWalkTargetBase::UnbindSpawn();
}

// The figure is tested after each frame because it may have been unbound during the wait; the
// routine then ends without completing. With 1.2 seconds and frames of 0.5, it waits three frames.
// A duration of zero completes without waiting.
Routine IdleByTimeWalkTarget::Countdown() {
    while (_remaining > 0) {
        _remaining -= Time::Delta();
        co_await NextFrame();
        if (!Spawn || !Spawn->Activated()) co_return;
    }
    _randomState = false;
    InvokeCompleted(NextArgs());
}

SimulateArgs IdleByTimeWalkTarget::SetRandomExecutionState(SimulateArgs) {
    // _randomState keeps StartExecution from replacing this with the full Duration; Countdown
    // clears it, so later runs last their full time.
    _remaining = Random::Range(0.0f, DTO.Duration);
    _randomState = true;
    return SimulateArgs::Default();
}

// Completes within the call and needs no figure. With _jumpsLeft at 2 and a JumpOffset of 3, two
// runs pass on -3; the third passes on 1 and refills the count from JumpCount, so the jumps can
// begin again on a later pass.
void LogicJumpToWalkTarget::StartExecution(WalkTargetArgsPtr args) {
    int offset = -DTO.JumpOffset;
    if (--_jumpsLeft < 0) {
        _jumpsLeft = DTO.JumpCount;
        offset = 1;
    }
    auto next = WalkTargetArgs::FromPoint(args ? args->NearestWayPoint : nullptr, offset);
    InvokeCompleted(next);
}

// Whoever simulates a behaviour has to leave its jumps out, and the same goes for the random state
// below.
SimulateArgs LogicJumpToWalkTarget::Simulate(SimulateArgs) {
    throw std::logic_error("A walker's jump cannot be simulated");
}

SimulateArgs LogicJumpToWalkTarget::SetRandomExecutionState(SimulateArgs) {
    throw std::logic_error("A walker cannot start on a jump");
}

}  // namespace QFN
