#pragma once

#include <algorithm>
#include <vector>

namespace QFN {

/// A list whose removals wait for the next Get, so that items can leave while it is walked.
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

    /// Visits every item, also those added meanwhile. Removals wait until the walk is over.
    void Walk(const auto& visit) {
        Get();
        struct Depth {
            int& walks;
            ~Depth() { --walks; }
        } depth{++_walks};
        for (std::size_t i = 0; i < _data.size(); ++i) visit(T(_data[i]));
    }

    /// Whether the item is to leave at the next Get.
    [[nodiscard]] bool IsLeaving(const T& item) const {
        return std::ranges::find(_removeValues, item) != _removeValues.end();
    }

    /// Applies the waiting removals and answers the live list.
    const std::vector<T>& Get() {
        if (_walks > 0) return _data;
        for (const T& item : _removeValues) std::erase(_data, item);
        _removeValues.clear();
        return _data;
    }

private:
    [[nodiscard]] bool Contains(const T& item) const { return std::ranges::find(_data, item) != _data.end(); }

    std::vector<T> _data;
    std::vector<T> _removeValues;
    int _walks = 0;
};

}  // namespace QFN
