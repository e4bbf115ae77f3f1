#pragma once

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

// Pools of plain objects. An object that is handed out belongs to the caller until it is given back.
namespace QFN {

/// Keeps at most `max` free objects. One that has a `Reset()` is reset when it is freed.
template <class T>
class Pool {
public:
    explicit Pool(int initialCapacity = 0, int max = INT_MAX) : _max(max) { _freeObjects.reserve(initialCapacity); }

    [[nodiscard]] int Count() const { return static_cast<int>(_freeObjects.size()); }
    /// The most free objects held at once.
    [[nodiscard]] int Peak() const { return _peak; }

    [[nodiscard]] std::unique_ptr<T> Obtain() {
        if (_freeObjects.empty()) return std::make_unique<T>();
        auto object = std::move(_freeObjects.back());
        _freeObjects.pop_back();
        return object;
    }

    void Free(std::unique_ptr<T> object) {
        if (!object) throw std::invalid_argument("obj cannot be null");
        if constexpr (requires { object->Reset(); }) object->Reset();
        if (Count() >= _max) return;
        _freeObjects.push_back(std::move(object));
        _peak = std::max(_peak, Count());
    }

    void Clear() { _freeObjects.clear(); }

private:
    std::vector<std::unique_ptr<T>> _freeObjects;
    int _max;
    int _peak = 0;
};

/// An unbounded pool of shared objects, reset by a callback on their way in.
template <class T>
class SimplePool {
public:
    void SetupResetAction(std::function<void(T&)> resetAction) { _resetAction = std::move(resetAction); }

    void Prewarm(int count) {
        for (int i = 0; i < count; ++i) Release(std::make_shared<T>());
    }

    [[nodiscard]] std::shared_ptr<T> Spawn() {
        if (_stack.empty()) return std::make_shared<T>();
        auto object = std::move(_stack.back());
        _stack.pop_back();
        return object;
    }

    void Release(std::shared_ptr<T> object) {
        if (_resetAction) _resetAction(*object);
        _stack.push_back(std::move(object));
    }

private:
    std::vector<std::shared_ptr<T>> _stack;
    std::function<void(T&)> _resetAction;
};

class IPoolableObject {
public:
    virtual ~IPoolableObject() = default;
    virtual void OnSpawn() = 0;
};

/// Gives T a pool of its own instances, one for each thread. T's release operation frees itself to StaticPool.
template <class T>
class PoolableObject {
public:
    [[nodiscard]] static std::unique_ptr<T> Spawn() {
        auto object = StaticPool().Obtain();
        if constexpr (std::derived_from<T, IPoolableObject>) object->OnSpawn();
        return object;
    }

protected:
    static Pool<T>& StaticPool() {
        thread_local Pool<T> pool = [] {
            Pool<T> filled(PrewarmCount);
            while (filled.Count() < PrewarmCount) filled.Free(std::make_unique<T>());
            return filled;
        }();
        return pool;
    }

private:
    static constexpr int PrewarmCount = 30;
};

}  // namespace QFN
