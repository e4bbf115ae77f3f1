#pragma once

#include <algorithm>
#include <vector>

namespace QFN {

/// A list whose removals wait for the next Get, so that items can leave while it is walked by index.
template <class T>
class LazyList {
public:
    void Add(T item) { _data.push_back(std::move(item)); }
    void AddNotExist(T item) {
        if (!Contains(item)) Add(std::move(item));
    }

    /// Every occurrence leaves, also those added before the next Get.
    void Remove(const T& item) {
        if (Contains(item)) _removeValues.push_back(item);
    }
    void RemoveAll(const T& item) { Remove(item); }
    void Clear() { _removeValues = _data; }

    /// Applies the waiting removals and answers the live list.
    const std::vector<T>& Get() {
        for (const T& item : _removeValues) std::erase(_data, item);
        _removeValues.clear();
        return _data;
    }

private:
    [[nodiscard]] bool Contains(const T& item) const { return std::ranges::find(_data, item) != _data.end(); }

    std::vector<T> _data;
    std::vector<T> _removeValues;
};

}  // namespace QFN
