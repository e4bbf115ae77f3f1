#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <type_traits>

namespace QFN::Match3 {

/// A list of at most `Capacity` plain values that never allocates and copies with its owner.
template <class T, std::size_t Capacity>
class InlineVector {
    static_assert(std::is_trivially_copyable_v<T> && Capacity < 256);

public:
    using value_type = T;

    InlineVector() {}
    InlineVector(std::initializer_list<T> items) {
        for (const T& item : items) push_back(item);
    }

    void push_back(const T& item) {
        if (_size == Capacity) throw std::length_error("[InlineVector] Capacity exceeded");
        std::construct_at(_items + _size++, item);
    }
    /// Makes the list `count` long, for the caller to write each item past the old end: a list filled at once pays for
    /// one check of its capacity, not one an item.
    T* resize_for_overwrite(std::size_t count) {
        // The items past the old end were never made: an assignment may start an item's life only where it reads
        // nothing of the item that it overwrites, and the list may leave it only where it has nothing to destroy.
        static_assert(std::is_trivially_copy_assignable_v<T> && std::is_trivially_move_assignable_v<T> &&
                          std::is_trivially_destructible_v<T>,
                      "resize_for_overwrite is for plain values");
        if (count > Capacity) throw std::length_error("[InlineVector] Capacity exceeded");
        _size = std::uint8_t(count);
        return _items;
    }
    void pop_back() { --_size; }
    void erase(const T* item) { std::move(_items + (item - _items) + 1, _items + _size--, _items + (item - _items)); }
    void clear() { _size = 0; }

    [[nodiscard]] bool contains(const T& item) const { return std::find(begin(), end(), item) != end(); }
    [[nodiscard]] std::size_t size() const { return _size; }
    [[nodiscard]] bool empty() const { return _size == 0; }
    [[nodiscard]] bool full() const { return _size == Capacity; }
    T* data() { return _items; }
    const T* data() const { return _items; }
    T* begin() { return _items; }
    T* end() { return _items + _size; }
    const T* begin() const { return _items; }
    const T* end() const { return _items + _size; }
    T& operator[](std::size_t index) { return _items[index]; }
    const T& operator[](std::size_t index) const { return _items[index]; }
    const T& front() const { return _items[0]; }
    const T& back() const { return _items[_size - 1]; }

    bool operator==(const InlineVector& other) const { return std::equal(begin(), end(), other.begin(), other.end()); }

private:
    union {
        T _items[Capacity];
    };
    std::uint8_t _size = 0;
};

}  // namespace QFN::Match3
