#pragma once

#include <cstddef>
#include <iterator>

namespace QFN {

/// Walks a cheap handle whose `ElementAt(index)` makes each element on demand. It holds a copy of the handle, so it
/// may outlive the one that it came from.
template <class Handle, class Element>
class IndexIterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Element;
    using reference = Element;
    using difference_type = std::ptrdiff_t;

    struct pointer {
        Element element;
        const Element* operator->() const { return &element; }
    };

    IndexIterator() = default;
    IndexIterator(const Handle& handle, size_t index) : _handle(handle), _index(index) {}

    Element operator*() const { return _handle.ElementAt(_index); }
    pointer operator->() const { return {**this}; }
    IndexIterator& operator++() {
        ++_index;
        return *this;
    }
    IndexIterator operator++(int) { return {_handle, _index++}; }
    bool operator==(const IndexIterator& other) const { return _index == other._index; }

private:
    Handle _handle;
    size_t _index = 0;
};

}  // namespace QFN
