/*
 * Keeps one list per template, holding taken and free nodes alike, told apart by isPooled.
 * Requests look the list up by template, while a return searches the lists for the node's
 * PooledItem.
 */
#include "assets/pools/SimpleGOPool.h"

#include "assets/pools/GoPool.h"

namespace QFN {

SimpleGOPool& SimpleGOPool::Instance() {
    if (!_instance) _instance = &Node::Create("SimpleGOPool").Add<SimpleGOPool>();
    return *_instance;
}

void SimpleGOPool::PreWarmPool(const Prefab& prefab, int count) {
    if (count < 1) return;
    // With three nodes listed, taken or free, a count of 5 makes two more.
    List& list = ListOf(prefab);
    while (std::ssize(list.items) < count) PutAway(list, Make(list, list.holder));
}

Node& SimpleGOPool::GetObjectFromPool(const Prefab& prefab) {
    List& list = ListOf(prefab);
    const auto free = std::ranges::find_if(list.items, [](const Ref<PooledItem>& item) { return item->isPooled; });
    PooledItem& item = free == list.items.end() ? Make(list, nullptr) : **free;
    // Cleared before the listeners run, so one that asks for another node can't be given this one.
    item.isPooled = false;
    item.OnSpawned();
    return item.GetNode();
}

void SimpleGOPool::ReturnObjectToPool(Node& node) {
    PooledItem* item = node.Get<PooledItem>();
    if (!item) return;
    for (const List& list : _pool) {
        // A node whose PooledItem is in no list is left as it is.
        if (std::ranges::count(list.items, item, &Ref<PooledItem>::Get) > 0) return PutAway(list, *item);
    }
}

SimpleGOPool::List& SimpleGOPool::ListOf(const Prefab& prefab) {
    const auto found = std::ranges::find(_pool, prefab, &List::prefab);
    if (found == _pool.end()) return CreatePool(prefab);
    // Purged on each lookup, which lets GetObjectFromPool read isPooled without a null test.
    std::erase(found->items, nullptr);
    return *found;
}

SimpleGOPool::List& SimpleGOPool::CreatePool(const Prefab& prefab) {
    return _pool.emplace_back(prefab, &Node::Create("[Pool]" + prefab.Name(), &GetNode()));
}

PooledItem& SimpleGOPool::Make(List& list, Node* parent) {
    PooledItem& item = list.prefab.Instantiate(parent).GetOrAdd<PooledItem>();
    list.items.emplace_back(&item);
    return item;
}

void SimpleGOPool::PutAway(const List& list, PooledItem& item) {
    item.isPooled = true;
    item.SetActive(false);
    item.GetNode().SetParent(list.holder);
    // Those who animate the node hear of it first, so that they can end their work as they see fit.
    item.OnRelesed();
    CancelLastUse(item.GetNode());
}

}  // namespace QFN
