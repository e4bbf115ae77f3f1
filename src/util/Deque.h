#pragma once

#include <algorithm>
#include <deque>
#include <iterator>
#include <ranges>
#include <span>

namespace QFN {

/// The checks of Deque, kept out of the template. Each throws when its rule is broken.
namespace DequeChecks {
void Capacity(int capacity, int count);
void NewIndex(int index, int length);
void ExistingIndex(int index, int length);
void Range(int offset, int count, int length);
void NotEmpty(int length);
}  // namespace DequeChecks

/// A double-ended queue whose every access is checked. The capacity doubles when a single element does not fit.
template <class T>
class Deque {
public:
    static constexpr int DefaultCapacity = 8;

    explicit Deque(int capacity = DefaultCapacity) { SetCapacity(capacity); }
    template <std::ranges::range Range>
    explicit Deque(const Range& items)
        : _items(std::begin(items), std::end(items)), _capacity(IsEmpty() ? DefaultCapacity : Count()) {}

    [[nodiscard]] int Count() const { return static_cast<int>(_items.size()); }
    [[nodiscard]] bool IsEmpty() const { return _items.empty(); }
    [[nodiscard]] bool IsFull() const { return Count() == _capacity; }
    [[nodiscard]] int Capacity() const { return _capacity; }
    void SetCapacity(int capacity) {
        DequeChecks::Capacity(capacity, Count());
        _capacity = capacity;
    }

    T& operator[](int index) {
        DequeChecks::ExistingIndex(index, Count());
        return _items[index];
    }
    T& GetFirst() { return (*this)[0]; }
    T& GetLast() { return (*this)[Count() - 1]; }

    [[nodiscard]] int IndexOf(const T& item) const {
        const auto found = std::ranges::find(_items, item);
        return found == end() ? -1 : static_cast<int>(found - begin());
    }
    [[nodiscard]] bool Contains(const T& item) const { return IndexOf(item) >= 0; }

    void AddToBack(T item) { Insert(Count(), std::move(item)); }
    void AddToFront(T item) { Insert(0, std::move(item)); }
    void Insert(int index, T item) {
        DequeChecks::NewIndex(index, Count());
        if (IsFull()) _capacity *= 2;
        _items.insert(begin() + index, std::move(item));
    }
    void InsertRange(int index, const std::ranges::range auto& items) {
        DequeChecks::NewIndex(index, Count());
        _items.insert(begin() + index, std::begin(items), std::end(items));
        _capacity = std::max(_capacity, Count());
    }

    T RemoveFromBack() { return Take(Count() - 1); }
    T RemoveFromFront() { return Take(0); }
    void RemoveAt(int index) {
        DequeChecks::ExistingIndex(index, Count());
        _items.erase(begin() + index);
    }
    bool Remove(const T& item) {
        const int index = IndexOf(item);
        if (index >= 0) RemoveAt(index);
        return index >= 0;
    }
    void RemoveRange(int offset, int count) {
        DequeChecks::Range(offset, count, Count());
        _items.erase(begin() + offset, begin() + offset + count);
    }
    void Clear() { _items.clear(); }

    void CopyTo(std::span<T> array, int arrayIndex) const {
        DequeChecks::Range(arrayIndex, Count(), static_cast<int>(array.size()));
        std::ranges::copy(_items, array.begin() + arrayIndex);
    }

    [[nodiscard]] auto begin() const { return _items.begin(); }
    [[nodiscard]] auto end() const { return _items.end(); }

private:
    T Take(int index) {
        DequeChecks::NotEmpty(Count());
        T item = std::move(_items[index]);
        RemoveAt(index);
        return item;
    }

    std::deque<T> _items;
    int _capacity = DefaultCapacity;
};

/// A ring of elements that turns a step at a time; its front is the current element.
template <class T>
class LoopDeque {
public:
    LoopDeque() = default;
    template <std::ranges::range Range>
    explicit LoopDeque(const Range& elements) : _deque(elements) {}

    T& Peek() { return _deque.GetFirst(); }
    void RollClockwise() { _deque.AddToBack(_deque.RemoveFromFront()); }
    void RollCounterClockwise() { _deque.AddToFront(_deque.RemoveFromBack()); }

    /// False, with the ring as it was, when the element is not in it.
    bool RollUntil(const T& element) {
        if (Peek() != element && !_deque.Contains(element)) return false;
        while (Peek() != element) RollClockwise();
        return true;
    }

    void Add(T element) { _deque.AddToBack(std::move(element)); }
    void Clear() { _deque.Clear(); }
    [[nodiscard]] auto begin() const { return _deque.begin(); }
    [[nodiscard]] auto end() const { return _deque.end(); }

private:
    Deque<T> _deque;
};

}  // namespace QFN
