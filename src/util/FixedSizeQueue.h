#pragma once

#include <deque>
#include <functional>

namespace QFN {

/// A queue that drops its oldest element when an addition takes it past its size. Walks oldest first.
template <class T>
class FixedSizeQueue {
public:
    explicit FixedSizeQueue(int fixedSize) : _fixedSize(fixedSize) {}

    /// Told of each element that Enqueue drops. Set by the queue's owner.
    std::function<void(const T&)> OnElementDequeued;

    [[nodiscard]] bool IsFull() const { return std::ssize(_queue) >= _fixedSize; }
    [[nodiscard]] const T& Peek() const { return _queue.at(0); }

    void Enqueue(T element) {
        _queue.push_back(std::move(element));
        if (std::ssize(_queue) <= _fixedSize) return;
        const T dropped = std::move(_queue.front());
        _queue.pop_front();
        if (OnElementDequeued) OnElementDequeued(dropped);
    }

    void Clear() { _queue.clear(); }
    void ChangeSizeAndClear(int newSize) {
        _fixedSize = newSize;
        Clear();
    }

    [[nodiscard]] auto begin() const { return _queue.begin(); }
    [[nodiscard]] auto end() const { return _queue.end(); }

private:
    std::deque<T> _queue;
    int _fixedSize;
};

}  // namespace QFN
