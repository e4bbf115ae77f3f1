/*
 * Keeps its elements in a vector whose length is set once, in the constructor. _start marks the
 * slot of the front element and _size says how many follow, wrapping past the end of the vector.
 * Callers' indexes count from the front, and Slot turns them into positions. Reading or popping an
 * empty buffer throws.
 */
#pragma once

#include <fmt/format.h>

#include <ranges>
#include <span>
#include <stdexcept>
#include <vector>

namespace QFN {

/// A ring of fixed capacity: pushing onto a full one overwrites the element at the opposite end.
template <class T>
class CircularBuffer {
public:
    explicit CircularBuffer(int capacity, std::span<const T> items = {}) {
        if (capacity < 1) throw std::invalid_argument("Circular buffer cannot have negative or zero capacity.");
        if (std::ssize(items) > capacity) throw std::invalid_argument("Too many items to fit circular buffer");
        // Creates all the slots up front, so T needs a default constructor.
        _buffer.resize(capacity);
        for (const T& item : items) PushBack(item);
    }

    [[nodiscard]] int Capacity() const { return static_cast<int>(_buffer.size()); }
    [[nodiscard]] int Size() const { return _size; }
    [[nodiscard]] bool IsFull() const { return _size == Capacity(); }
    [[nodiscard]] bool IsEmpty() const { return _size == 0; }

    T& Front() { return EndAt(0); }
    T& Back() { return EndAt(_size - 1); }
    T& operator[](int index) {
        if (IsEmpty()) throw std::out_of_range(fmt::format("Cannot access index {}. Buffer is empty", index));
        if (index < 0 || index >= _size)
            throw std::out_of_range(fmt::format("Cannot access index {}. Buffer size is {}", index, _size));
        return _buffer[Slot(index)];
    }

    void PushBack(T item) {
        // Popping first frees the slot that is about to be used. With capacity 3 holding a, b, c
        // from slot 0, pushing d drops a, moves _start to 1 and puts d into slot (1 + 2) % 3 = 0.
        if (IsFull()) PopFront();
        _buffer[Slot(_size++)] = std::move(item);
    }
    void PushFront(T item) {
        if (IsFull()) PopBack();
        // Going forward by capacity - 1 is one step back without a negative remainder: from 0 with
        // capacity 4 it gives 3.
        _start = Slot(Capacity() - 1);
        _buffer[_start] = std::move(item);
        ++_size;
    }
    void PopBack() { Vacate(_size - 1); }
    void PopFront() {
        // Has to come before _start moves, since index 0 must still mean the old front.
        Vacate(0);
        _start = Slot(1);
    }
    // The slots aren't reset, so old elements live on until they are overwritten or the buffer
    // goes.
    void Clear() { _start = _size = 0; }

    /// Front to back.
    [[nodiscard]] auto Items() const {
        // The view reads the buffer lazily but fixes the size now, so use it before the buffer
        // changes or is destroyed.
        return std::views::iota(0, _size) |
               std::views::transform([this](int index) -> const T& { return _buffer[Slot(index)]; });
    }
    [[nodiscard]] std::vector<T> ToArray() const {
        const auto items = Items();
        return {items.begin(), items.end()};
    }

private:
    [[nodiscard]] int Slot(int index) const { return (_start + index) % Capacity(); }

    T& EndAt(int index) {
        if (IsEmpty()) throw std::logic_error("Cannot access an empty buffer.");
        return _buffer[Slot(index)];
    }
    void Vacate(int index) {
        if (IsEmpty()) throw std::logic_error("Cannot take elements from an empty buffer.");
        // Assigning an empty T lets go of what the element held, which lowering the size alone
        // wouldn't do.
        _buffer[Slot(index)] = T{};
        --_size;
    }

    std::vector<T> _buffer;
    int _start = 0;
    int _size = 0;
};

}  // namespace QFN
