#pragma once

#include <deque>
#include <vector>

#include "assets/pools/Prefab.h"
#include "engine/runtime/Signal.h"

namespace QFN {

/// Marks a node of the SimpleGOPool. Each listener hears only the next spawn or release.
class PooledItem : public Component {
public:
    void OnSpawned() { onSpawnedEvent.EmitOnce(); }
    void OnRelesed() { onReleasedEvent.EmitOnce(); }

    bool isPooled = false;
    Signal<> onSpawnedEvent;
    Signal<> onReleasedEvent;
};

/// The rows of the scroll lists, pooled by template for the whole app. It lives on a node of its own.
class SimpleGOPool : public Component {
public:
    [[nodiscard]] static SimpleGOPool& Instance();

    /// Makes free nodes until there are `count` of the template, the taken ones included.
    void PreWarmPool(const Prefab& prefab, int count);
    /// The caller places and activates it.
    Node& GetObjectFromPool(const Prefab& prefab);
    /// Hides it under the pool, and ends the tweens, routines and delayed calls of its last use. A node that the pool
    /// did not make is left alone.
    void ReturnObjectToPool(Node& node);

private:
    struct List {
        Prefab prefab;
        Ref<Node> holder;
        std::vector<Ref<PooledItem>> items;
    };

    /// The template's list, without the nodes that were destroyed.
    List& ListOf(const Prefab& prefab);
    List& CreatePool(const Prefab& prefab);
    static PooledItem& Make(List& list, Node* parent);
    static void PutAway(const List& list, PooledItem& item);

    static inline Ref<SimpleGOPool> _instance;
    std::deque<List> _pool;  // A new node may ask for another list while it wakes.
};

}  // namespace QFN
