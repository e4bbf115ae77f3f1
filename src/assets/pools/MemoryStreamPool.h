#pragma once

#include <algorithm>
#include <climits>
#include <memory>
#include <stdexcept>
#include <string>

#include "base/Strings.h"

namespace QFN {

/// Plain objects that are costly to make, kept for another use. One that is handed out belongs to the caller until it
/// is released, which resets it.
template <class T>
class PoolManager {
public:
    explicit PoolManager(int initialCapacity, int max = INT_MAX) : InitialCapacity(initialCapacity), _max(max) {}
    virtual ~PoolManager() = default;

    void Prewarm() {
        for (int i = 0; i < InitialCapacity; ++i) Keep(Create());
    }

    [[nodiscard]] std::unique_ptr<T> Obtain() { return FreeObjects.empty() ? Create() : Take(FreeObjects.end() - 1); }

    void Release(std::unique_ptr<T> obj) {
        if (!obj) throw std::invalid_argument("obj cannot be null");
        obj->Reset();
        if (Count() < _max) Keep(std::move(obj));
    }

    void Clear() { FreeObjects.clear(); }
    /// Of the free ones.
    [[nodiscard]] int Count() const { return static_cast<int>(FreeObjects.size()); }

    std::string Name;
    /// How many it ever made.
    int Peak = 0;

protected:
    using List = std::vector<std::unique_ptr<T>>;

    virtual std::unique_ptr<T> Make() const { return std::make_unique<T>(); }
    virtual void Keep(std::unique_ptr<T> obj) { FreeObjects.push_back(std::move(obj)); }

    std::unique_ptr<T> Take(typename List::iterator free) {
        auto obj = std::move(*free);
        FreeObjects.erase(free);
        return obj;
    }

    List FreeObjects;

private:
    std::unique_ptr<T> Create() {
        ++Peak;
        return Make();
    }

    int InitialCapacity;
    int _max;
};

/// A byte buffer that keeps its memory from one use to the next.
struct MemoryStreamPoolAble {
    explicit MemoryStreamPoolAble(size_t capacity = 1 << 20) { Resize(capacity); }

    void Reset() { MemoryStream.clear(); }
    void Resize(size_t size) { MemoryStream.reserve(size); }

    Bytes MemoryStream;
};

/// Hands out the smallest buffer that is large enough.
class MemoryStreamPool : public PoolManager<MemoryStreamPoolAble> {
public:
    MemoryStreamPool(int initialCapacity, size_t defaultSize)
        : PoolManager(initialCapacity), _defaultSize(defaultSize) {}

    /// With no free one above that size, the largest is grown.
    [[nodiscard]] std::unique_ptr<MemoryStreamPoolAble> ObtainOfSize(size_t size) {
        const auto roomy = FirstAbove(size);
        auto stream = roomy == FreeObjects.end() ? Obtain() : Take(roomy);
        stream->Resize(size);
        return stream;
    }

private:
    std::unique_ptr<MemoryStreamPoolAble> Make() const override {
        return std::make_unique<MemoryStreamPoolAble>(_defaultSize);
    }
    void Keep(std::unique_ptr<MemoryStreamPoolAble> stream) override {
        const auto place = FirstAbove(stream->MemoryStream.capacity());
        FreeObjects.insert(place, std::move(stream));
    }
    List::iterator FirstAbove(size_t size) {
        return std::ranges::upper_bound(FreeObjects, size, {},
                                        [](const auto& stream) { return stream->MemoryStream.capacity(); });
    }

    size_t _defaultSize;
};

}  // namespace QFN
