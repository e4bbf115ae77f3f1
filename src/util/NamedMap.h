#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace QFN {

struct NamedNumber {
    std::string Name;
    float Number = 0;
};

/// Records with a `Name`, kept sorted by it.
template <class T>
class NamedMap {
public:
    explicit NamedMap(std::vector<T> records = {}) : _list(std::move(records)) {
        std::ranges::stable_sort(_list, {}, GetName);
    }

    void Add(T record) {
        const auto place = std::ranges::upper_bound(_list, GetName(record), {}, GetName);
        _list.insert(place, std::move(record));
    }

    /// A default record when no record has that name.
    [[nodiscard]] const T& BinarySearch(std::string_view name) const {
        static const T missing{};
        const auto found = std::ranges::lower_bound(_list, name, {}, GetName);
        return found != _list.end() && found->Name == name ? *found : missing;
    }

    static std::string_view GetName(const T& record) { return record.Name; }

private:
    std::vector<T> _list;
};

}  // namespace QFN
