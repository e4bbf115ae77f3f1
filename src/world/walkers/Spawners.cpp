/*
 * Keeps rounds of walkers running: a strategy takes behaviour controllers from a pool, starts them
 * and puts them back when they complete. SpawnerBase holds the current round and the next one, and
 * moves on when the current raises Finished. The next round points back to the one before, so
 * walkers still out count against its own limit. Initialising must come before Start, since it
 * resolves the pools. SpawnPoolBase loads the templates and lends the figures.
 */
#include "world/walkers/Spawners.h"

#include <stdexcept>

#include "base/Random.h"
#include "core/routines/CoroutineExecutor.h"
#include "core/screens/IScreensManager.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Template.h"

namespace QFN {

// The random value is a rate and its inverse is the wait: _baseValue 0.5 and _range 1 give a rate
// of 0.5 to 1, so a wait of 1 to 2 seconds. A rate of zero gives infinity, which Tick never counts
// down, so no further walker starts and Finished is not raised.
float SpawnStrategyArg::GetValue() const {
    // A frequency below zero means none.
    const float frequency = std::max(0.0f, Random::Range(_baseValue, _baseValue * (_range + 1)));
    return frequency > 0 ? 1 / frequency : std::numeric_limits<float>::infinity();
}

void SpawnStrategyBase::Stop() {
    // The walkers go without completing, so their controllers go back to the pool here, for the next round to use.
    for (const auto& tracked : std::exchange(_spawnedControllers, {})) {
        // Unsubscribing comes before StopExecution: a Completed raised while stopping would
        // otherwise reach OnSpawnCompleted and push the controller a second time.
        tracked->Completed.Remove(this, &SpawnStrategyBase::OnSpawnCompleted);
        const BehaviorControllerPtr controller = tracked->SpawnExecutable();
        controller->StopExecution();
        if (_pool) _pool->Push(controller);
    }
    CurrentCount = 0;
}

void SpawnStrategyBase::Release() {
    if (const auto pool = std::exchange(_pool, nullptr)) pool->Release();
    for (const auto& tracked : std::exchange(_spawnedControllers, {})) tracked->SpawnExecutable()->Release();
    if (const auto previus = std::exchange(Previus, nullptr)) previus->Release();
    CurrentCount = SpawnsCount = 0;
    Spawn.Clear();
    Despawn.Clear();
    Finished.Clear();
}

// The wrapper is listed and counted before its controller starts, because a completion during the
// start must find it here. CurrentCount falls again on completion, SpawnsCount does not.
std::shared_ptr<SpawnStrategyBase::Tracked> SpawnStrategyBase::Track(BehaviorControllerPtr controller) {
    auto tracked = std::make_shared<Tracked>(std::move(controller));
    tracked->Completed.Add(this, &SpawnStrategyBase::OnSpawnCompleted);
    ++CurrentCount;
    ++SpawnsCount;
    _spawnedControllers.push_back(tracked);
    return tracked;
}

void SpawnStrategyBase::SpawnObject() {
    if (!_pool) return;
    // This local pointer keeps the wrapper alive through OnSpawn even when a completion erases it
    // from the list.
    const auto tracked = Track(_pool->Pop());
    // The controller may finish at once, which forgets the wrapper.
    const BehaviorControllerPtr controller = tracked->SpawnExecutable();
    OnSpawn(*tracked);
    Spawn(controller);
}

void SpawnStrategyBase::SpawnObject(SpawnPtr spawn) {
    if (!_pool) return;
    const auto tracked = Track(_pool->Pop());
    if (auto* controller = dynamic_cast<BehaviorController*>(tracked->SpawnExecutable().get()))
        controller->StartExecution(std::move(spawn), nullptr);
}

void SpawnStrategyBase::OnSpawnCompleted(Tracked& spawnObject, const WalkTargetArgsPtr&) {
    spawnObject.Completed.Remove(this, &SpawnStrategyBase::OnSpawnCompleted);
    // Copied before the erase below, which can drop the last hold on the wrapper, while Despawn
    // still needs the controller.
    const BehaviorControllerPtr controller = spawnObject.SpawnExecutable();
    if (_pool) _pool->Push(controller);
    std::erase_if(_spawnedControllers, [&](const auto& tracked) { return tracked.get() == &spawnObject; });
    --CurrentCount;
    Despawn(controller);
}

void SpawnStrategyBase::ForgetIdleRounds() {
    // The rounds before this one have started all their walkers, and count only while some are out. Those past the
    // last round with walkers out are needed by no one: else each round would hold every one before it for as long
    // as the map stays open.
    SpawnStrategyBase* last = this;
    // Walks back and remembers the oldest round with walkers out. If the rounds before have 0, 2
    // and 0 out, nearest first, the third is cut off; if none has any, last stays at this round
    // and they are all dropped.
    for (SpawnStrategyBase* round = this; round && round->Previus;) {
        auto* before = dynamic_cast<SpawnStrategyBase*>(round->Previus.get());
        if (round->Previus->CurrentSpawnCount() > 0) last = before;
        round = before;
    }
    if (last) last->Previus = nullptr;
}

// The timer starts at zero, so the first walker comes on the first turn. Finished comes one wait
// after the last start: with a total of 2 and waits of 1 and 3 seconds, walkers start at 0 and 1
// and the round finishes at about 4.
bool SpawnStrategyBase::Tick(float& timeToSpawn) {
    ForgetIdleRounds();
    if (timeToSpawn <= 0) {
        if (SpawnsCount >= Arg->TotalCount()) {
            InvokeFinished();
            return false;
        }
        // Walkers left from the round before take up places in this one. With a total of 5 and 3
        // left over, a second walker of its own may start, but a third must wait. A new wait is
        // drawn either way.
        if (!Previus || Previus->CurrentSpawnCount() + CurrentCount < Arg->TotalCount()) SpawnObject();
        timeToSpawn = Arg->GetValue();
    }
    timeToSpawn -= Time::Delta();
    return true;
}

void DefaultSpawnStrategy::InitializeByContext(IContext& context) { context.Inject(_executor, _screensManager); }

void DefaultSpawnStrategy::Start() {
    // Two routines would count down the same _timeToSpawn, so an earlier one ends first. Removing
    // the handler before adding it likewise keeps a repeated Start to one subscription.
    _routine.Stop();
    _routine = _executor->StartCoroutine(this, Run());
    _screensManager->OnScreenChangingStarted.Remove(this, &DefaultSpawnStrategy::OnScreenChangingStarted);
    _screensManager->OnScreenChangingStarted.Add(this, &DefaultSpawnStrategy::OnScreenChangingStarted);
}

Routine DefaultSpawnStrategy::Run() {
    while (Tick(_timeToSpawn)) co_await NextFrame();
}

void DefaultSpawnStrategy::OnScreenChangingStarted(ScreenType, IScreensController*) {
    _screensManager->OnScreenChangingStarted.Remove(this, &DefaultSpawnStrategy::OnScreenChangingStarted);
    Stop();
}

void DefaultSpawnStrategy::Stop() {
    SpawnStrategyBase::Stop();
    _timeToSpawn = 0;
    _routine.Stop();
}

void DefaultSpawnStrategy::OnSpawn(QFN::SpawnObject<IBehaviorController>& spawnObject) {
    spawnObject.SpawnExecutable()->StartExecution(nullptr);
}

void TickInitializeSpawnStrategy::InitializeByContext(IContext& context) { context.Inject(_executor); }

void TickInitializeSpawnStrategy::Start() {
    _routine.Stop();
    _routine = _executor->StartCoroutine(this, Run());
}

Routine TickInitializeSpawnStrategy::Run() {
    while (Tick(_timeToSpawn)) co_await NextFrame();
}

void TickInitializeSpawnStrategy::Stop() {
    SpawnStrategyBase::Stop();
    _timeToSpawn = 0;
    _routine.Stop();
}

void TickInitializeSpawnStrategy::OnSpawn(QFN::SpawnObject<IBehaviorController>& spawnObject) {
    const BehaviorControllerPtr controller = spawnObject.SpawnExecutable();
    // The state is set before the start: the walk targets store a prepared path or a remaining
    // time here and use it in their StartExecution.
    controller->SetRandomExecutionState(SimulateArgs::Default());
    controller->StartExecution(nullptr);
}

// Uses no routine: the walkers start within this call and Finished follows before it returns, so
// the spawner needs its next strategy ready by then.
void InitializeSpawnStrategy::Start() {
    while (CurrentCount < Arg->TotalCount()) SpawnObject();
    InvokeFinished();
}

void InitializeSpawnStrategy::OnSpawn(QFN::SpawnObject<IBehaviorController>& spawnObject) {
    // The whole strategy shares one set of used points. A move that places a walker adds its point
    // there, so the next walker draws another, and it throws once the points run out.
    spawnObject.SpawnExecutable()->StartExecution(_initializeArgs);
}

SpawnerBase::SpawnerBase(SpawnDecorationConfigPtr config, std::optional<SpawnOverridedData> overridedData)
    : DTO(std::move(config)),
      _averageSpawnCount((DTO->Min + DTO->Max) / 2),
      _spawnOverridedData(std::move(overridedData)) {}

void SpawnerBase::InitializeByContext(IContext& context) {
    Context = &context;
    // A spawner that is resolved again keeps the graph that its controllers walk.
    if (!_graph) _graph = ProvideGraph();
    _spawnPool = context.ResolveNew<ISpawnPool, SpawnDecorationConfigPtr, ISpawner*>(DTO, this);
    _behaviorControllerPool =
        context.ResolveNew<IBehaviorControllerPool, SpawnDecorationConfigPtr, ISpawner*>(DTO, this);
    _spawnPool->OnReady.Remove(this, &SpawnerBase::OnPoolReady);
    _spawnPool->OnReady.Add(this, &SpawnerBase::OnPoolReady);
}

void SpawnerBase::ReleaseByContext(IContext& context) {
    Context = nullptr;
    Release();
}

// The lower bound is held to most, so the range is never reversed: Min 3 with Max 0 gives the
// bounds 1 and 2.
SpawnStrategyArgPtr SpawnerBase::NewArg() const {
    // A spawner of no walkers starts one at a time, so that its chain of strategies comes to rest.
    const int most = std::max(DTO->Max, 1);
    return std::make_shared<SpawnStrategyArg>(DTO->Frequency, DTO->FrequencyRange,
                                              Random::Range(std::min(DTO->Min, most), most + 1));
}

void SpawnerBase::Start() {
    Stop();
    if (!Context || !_behaviorControllerPool) return;
    const std::string tag = _spawnOverridedData ? _spawnOverridedData->SpawnStrategyTag : "DEFAULT";
    _currentStrategy = Context->ResolveNewTagged<ISpawnStrategy, BehaviorControllerPoolPtr, SpawnStrategyArgPtr>(
        tag, _behaviorControllerPool, NewArg());
    RunCurrentAndCreateNext();
}

// Start comes last because InitializeSpawnStrategy raises Finished inside it. OnStrategyFinished
// then needs both the subscription and _nextStrategy, and calls this method again before Start has
// returned.
void SpawnerBase::RunCurrentAndCreateNext() {
    _nextStrategy = Context->ResolveNewTagged<ISpawnStrategy, BehaviorControllerPoolPtr, SpawnStrategyArgPtr>(
        "DEFAULT", _behaviorControllerPool, NewArg());
    _nextStrategy->SetPrevius(_currentStrategy);
    _currentStrategy->Finished.Add(this, &SpawnerBase::OnStrategyFinished);
    _currentStrategy->Start();
}

void SpawnerBase::OnStrategyFinished() {
    _currentStrategy->Finished.Remove(this, &SpawnerBase::OnStrategyFinished);
    _currentStrategy = _nextStrategy;
    RunCurrentAndCreateNext();
}

void SpawnerBase::Pause() { throw std::logic_error("A spawner cannot pause"); }

void SpawnerBase::Stop() {
    // The strategies of a round hold the ones before them while their walkers are out; once stopped, none are.
    const auto unlink = [](const SpawnStrategyPtr& first) {
        // Each link is taken out before its holder is let go, so a long chain goes one strategy at
        // a time instead of through nested destructors.
        for (SpawnStrategyPtr strategy = first; strategy;) {
            auto* base = dynamic_cast<SpawnStrategyBase*>(strategy.get());
            strategy = base ? std::exchange(base->Previus, nullptr) : nullptr;
        }
    };
    unlink(std::exchange(_nextStrategy, nullptr));
    if (!_currentStrategy) return;
    _currentStrategy->Stop();
    _currentStrategy->Finished.Remove(this, &SpawnerBase::OnStrategyFinished);
    unlink(std::exchange(_currentStrategy, nullptr));
}

void SpawnerBase::Refresh() {
    if (_spawnPool) _spawnPool->Refresh();
}

void SpawnerBase::Release() {
    // Stop hands the current round's controllers back to the controller pool, so it must run
    // before that pool is released.
    Stop();
    if (const auto pool = std::exchange(_spawnPool, nullptr)) pool->Release();
    if (const auto pool = std::exchange(_behaviorControllerPool, nullptr)) pool->Release();
    if (const auto graph = std::exchange(_graph, nullptr)) graph->Clear();
    if (const auto next = std::exchange(_nextStrategy, nullptr)) next->Release();
    OnReady.Clear();
}

void SpawnerBase::OnPoolReady() { OnReady(*this); }

SpawnPoolBase::SpawnPoolBase(SpawnDecorationConfigPtr config, ISpawner& spawner)
    : DTO(std::move(config)), Spawner(&spawner), _spawnCount(spawner.AverageSpawnCount()) {}

void SpawnPoolBase::InitializeByContext(IContext& context) {
    Context = &context;
    context.Inject(Config);
    StartRoutine(this, InitPool());
}

void SpawnPoolBase::ReleaseByContext(IContext& context) {
    Context = nullptr;
    Release();
}

Routine SpawnPoolBase::InitPool() {
    co_await EndOfFrame();
    if (!Context) co_return;
    _assetsManager = Context->Link<IAssetsManager>();
    std::vector<Promise<IAssetLoaded<Template>>> requests;
    for (const auto& entry : DTO->Spawns) {
        const auto config = Config->Get<PBConfig::SpawnConfig>().Find(entry.Uid);
        if (config) requests.push_back(_assetsManager->LoadAsync<Template>(config->Prefab, AssetLoadPriority::InQueue));
    }
    const std::vector<PromiseBase> all(requests.begin(), requests.end());
    WhenAll(all).Then(this, [this, requests] {
        for (auto& [name, asset] : AssetsCached) asset.Dispose();
        AssetsCached.clear();
        for (const auto& request : requests) {
            // A name that resolved to nothing has no template to copy.
            if (auto loaded = request.Value(); loaded && loaded.Get()) AssetsCached[loaded.Name()] = loaded;
        }
        _assetsLoaded = true;
        Refresh();
    });
}

SpawnPtr SpawnPoolBase::Pop() {
    if (_pool.empty()) return CreateSpawn();
    SpawnPtr spawn = std::move(_pool.back());
    _pool.pop_back();
    return spawn;
}

void SpawnPoolBase::Push(SpawnPtr spawn) {
    spawn->Disactivate();
    _pool.push_back(std::move(spawn));
}

// Nothing here tries again after a missing anchor, so Refresh has to be called once the anchor
// exists. OnPoolReady runs first, so that a derived pool can prepare before listeners hear
// OnReady.
void SpawnPoolBase::Refresh() {
    if (!_assetsLoaded || !CheckAnchorExist()) return;
    OnPoolReady();
    OnReady();
}

void SpawnPoolBase::GeneratePool() {
    if (!_pool.empty() || _spawnCount < 1) return;
    for (int i = 0; i < _spawnCount; ++i) _pool.push_back(CreateSpawn());
}

void SpawnPoolBase::Release() {
    for (auto& [name, asset] : AssetsCached) asset.Dispose();
    AssetsCached.clear();
    // Refresh does nothing from here on until templates have loaded again. Figures lent out are
    // not in _pool and are not deleted here.
    _assetsLoaded = false;
    for (const auto& spawn : std::exchange(_pool, {})) spawn->Delete();
}

}  // namespace QFN
