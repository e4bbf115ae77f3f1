#pragma once

#include <functional>
#include <vector>

#include "assets/pools/Prefab.h"
#include "core/scene/ActivePoolItem.h"

namespace QFN {

class IGoPool : public Object {
public:
    virtual void Release(Node& node) = 0;
};

/// Marks a node that a pool made.
class PoolItem : public Component {
public:
    Ref<IGoPool> Pool;

private:
    friend class GoPool;
    bool _isFree = false;
};

/// Shows its node while it is taken from its pool.
class StandardPoolItem : public Component, public IPoolItem {
public:
    void OnInstantiate() override { SetActive(false); }
    void OnSpawn() override { SetActive(true); }
    void OnRelease() override { SetActive(false); }
};

/// Copies of one template under one parent, made once and used again. Owned by the view or service that spawns them;
/// the nodes belong to the scene.
///
///     _coins.emplace(_coinTemplate, &GetNode(), 8);     // a std::optional<GoPool>
///     Coin* coin = _coins->Spawn<Coin>();
///     RenderPoolExtensions::Release(&coin->GetNode());
///
/// The pool neither shows, hides nor moves a node: the IPoolItem on its root does, such as a StandardPoolItem.
class GoPool : public IGoPool {
public:
    using OnCreate = std::function<void(Node&)>;

    /// Makes `quantity` nodes now. `onCreate` gets each node once, right after it is made.
    GoPool(QFN::Prefab prefab, Node* parent, int quantity = 0, OnCreate onCreate = {});
    GoPool(const GoPool&) = delete;

    /// Tops the free nodes up to that many.
    void Prewarm(int quantity);

    /// The node that was returned last, or a new one. Throws when one is needed and there is no template.
    Node& Spawn();
    /// Null, and an error line, if the node has no such component.
    template <class T>
    T* Spawn() {
        Node& node = Spawn();
        T* component = node.Get<T>();
        if (!component) ReportMissingComponent(node);
        return component;
    }

    /// Ends the tweens, routines and delayed calls of the node's tree. A second release does nothing.
    void Release(Node& node) override;
    void ForceReleaseAll();
    /// Destroys the free nodes.
    void Cleanup();
    /// Destroys the free nodes beyond that many, those returned longest ago first.
    void Trim(int most);

    [[nodiscard]] int FreeCount() const;
    [[nodiscard]] int SpawnedCount() const;

    QFN::Prefab Prefab;

private:
    PoolItem& Create();
    PoolItem& Adopt(Node& node);
    static void ReportMissingComponent(const Node& node);

    Ref<Node> _parent;
    OnCreate _onCreate;
    std::vector<Ref<PoolItem>> _made;
    std::vector<Ref<PoolItem>> _pool;
};

/// Ends the tweens, routines and delayed calls of a node's tree, so that its next use starts afresh. Every pool calls
/// it when a node comes back.
void CancelLastUse(Node& root);

namespace RenderPoolExtensions {

/// Returns a node to the pool that made it. One that no pool made, or whose pool is gone, is destroyed.
void Release(Node* node);

}  // namespace RenderPoolExtensions

/// Returns a pooled effect to its pool after a time, or when it is disabled.
class AutoReleaseEffect : public Component {
public:
    /// In seconds of game time; a negative one never runs out.
    void SetTime(float time);
    void SetCallback(std::function<void()> releaseCallback) { _releaseAction = std::move(releaseCallback); }

private:
    static constexpr float NotRunning = -1;

    void Update() override;
    void OnDisable() override;

    Ref<PoolItem> _poolItem;
    float _timer = NotRunning;
    std::function<void()> _releaseAction;
};

}  // namespace QFN
