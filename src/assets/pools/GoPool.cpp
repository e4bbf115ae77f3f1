/*
 * Keeps released nodes on a stack that Spawn draws from, making a new node only when no live one
 * is left there. Adopt ties a node to its pool through a PoolItem, so a release that knows only
 * the node finds its way back, and AutoReleaseEffect takes that route when its time runs out. The
 * _isFree flag decides whether a release counts, and the IPoolItem hooks on the root react to each
 * step.
 */
#include "assets/pools/GoPool.h"

#include "engine/animation/Tweens.h"
#include "engine/runtime/Runtime.h"
#include "log/BDebug.h"

namespace QFN {
void CancelLastUse(Node& root) {
    Tweens::KillInTree(root);
    root.ForEachInTree([](Node& node) {
        StopRoutines(node);
        for (const auto& component : node.Components()) {
            component->StopRoutines();
            StopRoutines(*component);
        }
    });
}

GoPool::GoPool(QFN::Prefab prefab, Node* parent, int quantity, OnCreate onCreate)
    : Prefab(std::move(prefab)), _parent(parent), _onCreate(std::move(onCreate)) {
    Prewarm(quantity);
}

void GoPool::Prewarm(int quantity) {
    for (int missing = quantity - FreeCount(); missing > 0; --missing) {
        PoolItem& item = Create();
        // Marked free without OnSpawn or OnRelease: a prewarmed node has only been through
        // onCreate and OnInstantiate.
        item._isFree = true;
        _pool.emplace_back(&item);
    }
}

Node& GoPool::Spawn() {
    PoolItem* item = nullptr;
    // The pop also runs after the pass that finds an item, so that one leaves the stack too, along
    // with the nulls of destroyed nodes above it.
    for (; !item && !_pool.empty(); _pool.pop_back()) item = _pool.back();
    if (!item) item = &Create();
    item->_isFree = false;
    Node& node = item->GetNode();
    if (auto* hooks = node.Get<IPoolItem>()) hooks->OnSpawn();
    return node;
}

void GoPool::Release(Node& node) {
    if (!node.IsAlive()) return;
    PoolItem& item = Adopt(node);
    // The flag is set before the hook below runs: hiding the node there can disable an
    // AutoReleaseEffect, which releases the node again and must be turned away here.
    if (std::exchange(item._isFree, true)) return;
    CancelLastUse(node);
    _pool.emplace_back(&item);
    if (auto* hooks = node.Get<IPoolItem>()) hooks->OnRelease();
}

void GoPool::ForceReleaseAll() {
    // Walks a copy, because a hook run by a release may spawn and so change _made.
    for (const Ref<PoolItem>& item : std::vector(_made)) {
        if (item) RenderPoolExtensions::Release(&item->GetNode());
    }
}

void GoPool::Cleanup() {
    for (const Ref<PoolItem>& item : std::exchange(_pool, {})) {
        if (item) item->GetNode().Destroy();
    }
}

void GoPool::Trim(int most) {
    std::erase(_pool, nullptr);
    // With five free and `most` at 2, extra is 3 and the three at the front go; a negative `most`
    // counts as 0.
    const auto extra = std::ssize(_pool) - std::max(most, 0);
    if (extra <= 0) return;
    const auto end = _pool.begin() + extra;
    for (auto item = _pool.begin(); item != end; ++item) (*item)->GetNode().Destroy();
    _pool.erase(_pool.begin(), end);
}

int GoPool::FreeCount() const { return static_cast<int>(std::ssize(_pool) - std::ranges::count(_pool, nullptr)); }

int GoPool::SpawnedCount() const {
    return static_cast<int>(std::ranges::count_if(_made, [](const auto& item) { return item && !item->_isFree; }));
}

PoolItem& GoPool::Create() {
    if (!Prefab) throw std::logic_error("The pool has no template: name one that exists, or wait for LoadPrefab");
    Node& node = Prefab.Instantiate(_parent);
    // Adopted before onCreate and the hook, so both already find the node's PoolItem and its pool.
    PoolItem& item = Adopt(node);
    if (_onCreate) _onCreate(node);
    if (auto* hooks = node.Get<IPoolItem>()) hooks->OnInstantiate();
    return item;
}

PoolItem& GoPool::Adopt(Node& node) {
    PoolItem& item = node.GetOrAdd<PoolItem>();
    if (!item.Pool) {
        item.Pool = this;
        std::erase(_made, nullptr);
        _made.emplace_back(&item);
    }
    return item;
}

void GoPool::ReportMissingComponent(const Node& node) {
    BDebug::LogError(LogCat::General, "Spawned item '{}' doesn't have target component: TComponent", node.name);
}

void RenderPoolExtensions::Release(Node* node) {
    if (!node || !node->IsAlive()) return;
    const auto* item = node->Get<PoolItem>();
    if (item && item->Pool) return item->Pool->Release(*node);
    if (!item) {
        BDebug::LogError(LogCat::General,
                         "Trying to release GameObject as pooled item, but it was created not in pool. '{}'",
                         node->name);
    }
    node->Destroy();
}

void AutoReleaseEffect::SetTime(float time) {
    _poolItem = GetNode().Get<PoolItem>();
    if (!_poolItem) BDebug::LogDebugError("AutoRelease can't find pool item component on attached object");
    _timer = _poolItem ? time : 0;
    SetEnabled(_poolItem);
}

void AutoReleaseEffect::Update() {
    if (!_poolItem) return SetEnabled(false);
    if (_timer < 0) return;
    _timer -= Time::Delta();
    if (_timer > 0) return;
    _timer = NotRunning;
    // Copied before the release, which runs hooks that may replace the action.
    const auto releaseAction = _releaseAction;
    RenderPoolExtensions::Release(&GetNode());
    if (releaseAction) releaseAction();
}

void AutoReleaseEffect::OnDisable() {
    _timer = NotRunning;
    if (_poolItem && _poolItem->Pool) _poolItem->Pool->Release(GetNode());
}

}  // namespace QFN
