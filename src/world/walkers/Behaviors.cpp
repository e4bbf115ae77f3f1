/*
 * Drives walkers through chains of behaviours. The controller pool draws a first behaviour by
 * weight for each controller; a controller binds a figure to one behaviour at a time, and the
 * behaviour binds it to one walk target at a time. Each level listens to Completed of the level
 * below, so progress is made in nested calls: a target's end starts the next target, the last
 * target's end starts the next behaviour, and the chain's end returns the figure to the spawn
 * pool. A level unbinds and unsubscribes from what it leaves before it starts what follows.
 */
#include "world/walkers/Behaviors.h"

#include <stdexcept>

#include "base/Random.h"
#include "util/EnumerableExtensions.h"

namespace QFN {

// The offset stays 0, which suits the start of a walker; a step that completed with such args
// would be started again by BehaviorBase::OnCompleted.
std::shared_ptr<WalkTargetArgs> WalkTargetArgs::FromUsedWayPoints(std::shared_ptr<UsedPoints> used) {
    auto args = std::make_shared<WalkTargetArgs>();
    args->UsedWayPoints = std::move(used);
    return args;
}

std::shared_ptr<WalkTargetArgs> WalkTargetArgs::FromPoint(WayPointPtr point, int targetOffset) {
    auto args = std::make_shared<WalkTargetArgs>();
    args->NearestWayPoint = std::move(point);
    args->TargetOffset = targetOffset;
    return args;
}

SimulateArgs::SimulateArgs(WayPointPtr point, int targetOffset) : Point(std::move(point)), TargetOffset(targetOffset) {
    if (Point) CurrentPosition = Point->Position();
}

BehaviorBase::BehaviorBase(BehaviorConfigPtr config, GraphPtr graph)
    : _config(std::move(config)), _graph(std::move(graph)) {
    for (const auto& animation : _config->Animations) {
        // The prefix is looked for anywhere in the type, so an animation whose type holds both
        // prefixes lands in both lists.
        if (animation.AnimationType.find(SpawnConst::WALK_PREFIX) != std::string::npos)
            _walkAnimations.push_back(animation);
        if (animation.AnimationType.find(SpawnConst::IDLE_PREFIX) != std::string::npos)
            _idleAnimations.push_back(animation);
    }
}

void BehaviorBase::InitializeByContext(IContext& context) {
    // Each resolve initialises it again; it keeps one target for each of its steps.
    _targets.clear();
    for (const auto& data : _config->WalkTargets) {
        // The target gets a pointer into the config's own list, which _config keeps alive, and a
        // plain pointer to this behaviour.
        _targets.push_back(context.ResolveNew<IWalkTarget, const PBConfig::WalkTargetData*, IBehavior*>(&data, this));
    }
}

std::string BehaviorBase::Draw(const std::vector<PBConfig::AnimationTypeData>& types) {
    if (types.empty()) return {};
    return GetRandomItemByWeight(types, &PBConfig::AnimationTypeData::Weight).AnimationType;
}

std::string BehaviorBase::GetWalkAnimationType() { return Draw(_walkAnimations); }
std::string BehaviorBase::GetIdleAnimationType() { return Draw(_idleAnimations); }

void BehaviorBase::StartCurrent(const WalkTargetArgsPtr& args) {
    IWalkTarget& target = *_targets[_counter];
    target.BindSpawn(_spawn);
    // Figure and listener must be in place before StartExecution, because a target may complete
    // inside that call.
    target.Completed.Add(this, &BehaviorBase::OnCompleted);
    target.StartExecution(args);
}

// Starts at _counter rather than at 0, so that a step chosen by SetRandomExecutionState is where
// the walker begins. Without targets it completes at once, and with args that are not null.
void BehaviorBase::StartExecution(WalkTargetArgsPtr args) {
    if (_targets.empty()) {
        Completed(args ? args : WalkTargetArgs::FromPoint(nullptr));
        return;
    }
    StartCurrent(args);
}

void BehaviorBase::LeaveCurrent() {
    // After the last target the counter equals the number of targets, and the controller then
    // calls Finish, which comes through here with no target to leave.
    if (_counter < 0 || _counter >= std::ssize(_targets)) return;
    IWalkTarget& target = *_targets[_counter];
    target.UnbindSpawn();
    target.Completed.Remove(this, &BehaviorBase::OnCompleted);
}

// The offset in the args picks the next step. With three targets and the counter at 1, an offset
// of 1 leads to target 2, -1 goes back to target 0, and 2 gives 3, which ends the behaviour. Null
// args count as 1. The old target is left first, while the counter still points to it.
void BehaviorBase::OnCompleted(const WalkTargetArgsPtr& args) {
    LeaveCurrent();
    _counter += args ? args->TargetOffset : 1;
    if (_counter < 0) throw std::out_of_range("A walker's jump goes back past its behaviour's first step");
    if (_counter < std::ssize(_targets)) {
        StartCurrent(args);
    } else {
        Completed(args);
    }
}

void BehaviorBase::Finish() {
    LeaveCurrent();
    _counter = 0;
}

void BehaviorBase::Delete() {
    // Comes before the targets are dropped, as LeaveCurrent needs the current one to unsubscribe
    // from it.
    Finish();
    _targets.clear();
    if (const auto spawn = std::exchange(_spawn, nullptr)) spawn->Delete();
    if (_graph) _graph->Clear();
    Completed.Clear();
}

// Feeds the place where one target ends into the next, through the whole list once, and leaves
// _counter alone.
SimulateArgs BehaviorBase::Simulate(SimulateArgs args) {
    for (const auto& target : _targets) args = target->Simulate(std::move(args));
    return args;
}

// Draws a step and works out where the walker would be on reaching it. If 2 is drawn out of four
// targets, targets 0 and 1 are simulated and target 2 picks its own random state; should that
// return an offset of 1, the counter becomes 3 and target 3 picks its state from there. An offset
// of 0 ends the search, and the counter stays for StartExecution.
SimulateArgs BehaviorBase::SetRandomExecutionState(SimulateArgs args) {
    if (_targets.empty()) return args;
    _counter = Random::Range(0, static_cast<int>(_targets.size()));
    for (int i = 0; i < _counter; ++i) args = _targets[i]->Simulate(std::move(args));
    args = _targets[_counter]->SetRandomExecutionState(std::move(args));
    while (args.TargetOffset != 0) {
        _counter += args.TargetOffset;
        if (_counter < 0 || _counter >= std::ssize(_targets))
            throw std::out_of_range("A walker's random state lies outside its behaviour");
        args = _targets[_counter]->SetRandomExecutionState(std::move(args));
    }
    return args;
}

BehaviorController::BehaviorController(BehaviorConfigPtr initialConfig, std::shared_ptr<ISpawnPool> spawnPool,
                                       GraphPtr graph)
    : _intializeDTO(std::move(initialConfig)), _spawnPool(std::move(spawnPool)), _graph(std::move(graph)) {}

void BehaviorController::InitializeByContext(IContext& context) {
    _context = &context;
    context.Inject(_config);
}

void BehaviorController::StartExecution(WalkTargetArgsPtr args) { StartExecution(_spawnPool->Pop(), std::move(args)); }

void BehaviorController::StartExecution(SpawnPtr spawn, WalkTargetArgsPtr args) {
    _currentSpawn = std::move(spawn);
    // _currentConfig is set here if SetRandomExecutionState chose a behaviour; otherwise the chain
    // begins with the initial one.
    InitializeNewBehavior(_currentConfig ? _currentConfig : _intializeDTO, args);
}

// Keeps one behaviour per uid and makes it on first use. A chain that returns to a uid gets the
// same object, which is why LeaveBehavior has to Finish it back to its first target.
std::shared_ptr<IBehavior> BehaviorController::BehaviorFor(const BehaviorConfigPtr& config) {
    auto& behavior = _behaviors[config->Uid];
    if (!behavior) {
        if (!_context) throw std::logic_error("A walkers' behaviour controller is used outside its map");
        behavior = _context->ResolveNew<IBehavior, BehaviorConfigPtr, GraphPtr>(config, _graph);
    }
    return behavior;
}

void BehaviorController::LeaveBehavior() {
    if (!_currentBehavior) return;
    _currentBehavior->UnbindSpawn();
    _currentBehavior->Completed.Remove(this, &BehaviorController::OnCompleted);
    _currentBehavior->Finish();
}

// StartExecution comes last because a behaviour without targets completes inside it, and
// OnCompleted then reads the current config and behaviour.
void BehaviorController::InitializeNewBehavior(const BehaviorConfigPtr& config, const WalkTargetArgsPtr& args) {
    LeaveBehavior();
    _currentConfig = config;
    _currentBehavior = BehaviorFor(config);
    _currentBehavior->Completed.Add(this, &BehaviorController::OnCompleted);
    _currentBehavior->BindSpawn(_currentSpawn);
    _currentBehavior->StartExecution(args);
}

BehaviorConfigPtr BehaviorController::NextConfig(const PBConfig::BehaviorConfig& config) const {
    const auto& next = config.NextBehavior;
    const auto behaviors = _config->Get<PBConfig::BehaviorConfig>();
    switch (next ? NextBehaviorTypeExtenstions::GetNextBehaviorType(*next) : PBConfig::NextBehaviorType::Nothing) {
        case PBConfig::NextBehaviorType::Nothing: return nullptr;
        case PBConfig::NextBehaviorType::Behavior: return behaviors.Find(next->NextBehavior);
        // Draws afresh at each call, so the branch built ahead and the chain walked later can
        // differ; BehaviorFor makes what is still lacking.
        case PBConfig::NextBehaviorType::Group: {
            std::vector<BehaviorConfigPtr> group;
            for (const auto& [uid, candidate] : behaviors) {
                if (candidate->Group == next->NextGroup) group.push_back(candidate);
            }
            return GetRandomItemByWeight(group, [](const BehaviorConfigPtr& item) { return item->Weight; });
        }
    }
    throw std::out_of_range(
        fmt::format("Behaviour {} is followed by an unknown kind {}", config.Uid, static_cast<int>(next->Type)));
}

void BehaviorController::OnCompleted(const WalkTargetArgsPtr& args) {
    LeaveBehavior();
    const auto& next = _currentConfig->NextBehavior;
    const auto type = next ? next->Type : PBConfig::NextBehaviorType::Nothing;
    if (type == PBConfig::NextBehaviorType::Behavior || type == PBConfig::NextBehaviorType::Group) {
        // A uid or group that the registry lacks ends the walker's life as Nothing would.
        if (const auto config = NextConfig(*_currentConfig)) return InitializeNewBehavior(config, args);
    } else if (type != PBConfig::NextBehaviorType::Nothing) {
        return;
    }
    // The figure and the config are given up before Completed is raised, so a listener that starts
    // this controller again inside the call begins a new chain from the initial behaviour.
    if (const auto spawn = std::exchange(_currentSpawn, nullptr)) _spawnPool->Push(spawn);
    _currentConfig = nullptr;
    Completed(args);
}

void BehaviorController::BuildExecutionBranch(const BehaviorConfigPtr& initial) {
    // A chain that comes back to a behaviour already on the branch ends there.
    std::set<std::string> onBranch;
    // With A followed by B and B by A, the loop makes A and B, then fails to insert A a second
    // time and stops.
    for (BehaviorConfigPtr config = initial; config && onBranch.insert(config->Uid).second;
         config = NextConfig(*config)) {
        BehaviorFor(config);
    }
}

SimulateArgs BehaviorController::SetRandomExecutionState(SimulateArgs args) {
    BuildExecutionBranch(_intializeDTO);
    const int index = Random::Range(0, static_cast<int>(_behaviors.size()));
    for (int i = 0; i < index; ++i) args = _behaviors.begin()[i].second->Simulate(std::move(args));
    const auto& [uid, behavior] = _behaviors.begin()[index];
    behavior->SetRandomExecutionState(args);
    // Remembered so that the next StartExecution begins with the chosen behaviour.
    _currentConfig = _config->Get<PBConfig::BehaviorConfig>().Find(uid);
    return args;
}

void BehaviorController::StopExecution() {
    // The figure goes back to the pool for another walker, so nothing of this one may listen to it any more; the
    // controller starts its chain afresh next time.
    LeaveBehavior();
    _currentBehavior = nullptr;
    _currentConfig = nullptr;
    if (const auto spawn = std::exchange(_currentSpawn, nullptr)) _spawnPool->Push(spawn);
}

void BehaviorController::Release() {
    if (_spawnPool) _spawnPool->Release();
    if (_graph) _graph->Clear();
    // The map is emptied before the first Delete, so a call back into the controller finds no
    // behaviours in it.
    for (const auto& [uid, behavior] : std::exchange(_behaviors, {})) behavior->Delete();
    if (const auto spawn = std::exchange(_currentSpawn, nullptr)) spawn->Delete();
    if (const auto behavior = std::exchange(_currentBehavior, nullptr)) behavior->Delete();
    Completed.Clear();
}

BehaviorControllerPoolBase::BehaviorControllerPoolBase(std::shared_ptr<const PBConfig::SpawnDecorationConfig> config,
                                                       ISpawner& spawner)
    : _config(std::move(config)), _spawner(&spawner) {}

void BehaviorControllerPoolBase::InitializeByContext(IContext& context) {
    _context = &context;
    context.Inject(_registry);
    GeneratePool();
}

void BehaviorControllerPoolBase::ReleaseByContext(IContext& context) {
    _context = nullptr;
    Release();
}

void BehaviorControllerPoolBase::GeneratePool() {
    // A pool that still holds controllers is not filled again when it is initialised once more.
    if (!_stack.empty() || !_spawner) return;
    for (int i = 0; i < _spawner->AverageSpawnCount(); ++i) _stack.push_back(NewController());
}

// Draws by weight for each controller, so the controllers of one pool may start with different
// behaviours. A uid that the registry lacks throws here, before a controller exists.
BehaviorControllerPtr BehaviorControllerPoolBase::NewController() {
    if (!_context || !_spawner) throw std::logic_error("A walkers' controller pool is used outside its map");
    const auto entry = GetRandomItemByWeight(_config->Behaviors, &PBConfig::ItemWithWeight::Weight);
    const auto config = _registry->Get<PBConfig::BehaviorConfig>().Find(entry.Uid);
    if (!config) throw std::invalid_argument(fmt::format("No walkers' behaviour {} for {}", entry.Uid, _config->Uid));
    return _context->ResolveNew<IBehaviorController, BehaviorConfigPtr, std::shared_ptr<ISpawnPool>, GraphPtr>(
        config, _spawner->SpawnPool(), _spawner->Graph());
}

// Hands out the controller pushed last. An empty pool makes a new one, so AverageSpawnCount sets
// the first filling and is no upper limit.
BehaviorControllerPtr BehaviorControllerPoolBase::Pop() {
    if (_stack.empty()) return NewController();
    auto controller = std::move(_stack.back());
    _stack.pop_back();
    return controller;
}

void BehaviorControllerPoolBase::Release() {
    // Cleared before the call, so that a Release coming back from the spawner ends at once. From
    // then on NewController throws.
    if (auto* spawner = std::exchange(_spawner, nullptr)) spawner->Release();
}

}  // namespace QFN
