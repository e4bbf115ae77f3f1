#pragma once

#include "base/Log.h"

#include <algorithm>
#include <ranges>
#include <typeinfo>
#include <vector>

namespace QFN {

/// Items grouped under ascending numbers, each group in the order of addition. A plain value without a lock: a
/// simulation fills its own map and hands it over whole.
template <class T>
class SortedNumberedMultiMap {
public:
    struct Entry {
        int Number = 0;
        std::vector<T> Items;
    };

    void Add(int number, T item) { ItemsAt(number).push_back(std::move(item)); }

    /// The other map's items go behind those already under the same number.
    void Append(const SortedNumberedMultiMap& other) {
        for (const auto& [number, items] : other) {
            if (items.empty()) continue;
            auto& own = ItemsAt(number);
            own.insert(own.end(), items.begin(), items.end());
        }
    }

    /// Leaves `item` the only one of its exact type in the whole map. For variants and pointers to polymorphic items.
    void ReplaceOfSameType(int number, T item) {
        for (Entry& entry : _list) std::erase_if(entry.Items, [&](const T& other) { return IsSameType(item, other); });
        Add(number, std::move(item));
    }

    /// The live items of that number, or null.
    [[nodiscard]] const std::vector<T>* GetFromNumber(int number) const {
        const auto entry = std::ranges::lower_bound(_list, number, {}, &Entry::Number);
        return entry != _list.end() && entry->Number == number ? &entry->Items : nullptr;
    }
    [[nodiscard]] std::vector<T>* GetFromNumber(int number) {
        return const_cast<std::vector<T>*>(std::as_const(*this).GetFromNumber(number));
    }

    /// A second entry when the number has one already.
    std::vector<T>& AddEmptyListToNumber(int number) {
        return _list.insert(std::ranges::upper_bound(_list, number, {}, &Entry::Number), Entry{number, {}})->Items;
    }

    void Remove(int number) {
        if (const auto entry = std::ranges::find(_list, number, &Entry::Number); entry != _list.end())
            _list.erase(entry);
    }

    /// Lowers every number by one; entries that would turn negative are dropped.
    void Shift() {
        for (Entry& entry : _list) --entry.Number;
        while (!_list.empty() && _list.front().Number < 0) {
            Log::Info("Negative number found in SortedNumberedMultiMap");
            _list.erase(_list.begin());
        }
    }

    [[nodiscard]] bool ContainsAt(int number, const T& item) const {
        const auto* items = GetFromNumber(number);
        return items && std::ranges::find(*items, item) != items->end();
    }

    void RemoveEmptyCollections() {
        std::erase_if(_list, [](const Entry& entry) { return entry.Items.empty(); });
    }
    void Clear() { _list.clear(); }

    [[nodiscard]] int MinNumber() const { return _list.empty() ? 0 : _list.front().Number; }
    [[nodiscard]] int MaxNumber() const { return _list.empty() ? 0 : _list.back().Number; }
    [[nodiscard]] bool NotEmpty() const { return !_list.empty(); }

    [[nodiscard]] auto begin() const { return _list.begin(); }
    [[nodiscard]] auto end() const { return _list.end(); }
    [[nodiscard]] auto Numbers() const { return _list | std::views::transform(&Entry::Number); }

    /// Every item, newest first.
    [[nodiscard]] auto ReversedElements() {
        const auto backwards = [](Entry& entry) { return entry.Items | std::views::reverse; };
        return _list | std::views::reverse | std::views::transform(backwards) | std::views::join;
    }

private:
    std::vector<T>& ItemsAt(int number) {
        auto* items = GetFromNumber(number);
        return items ? *items : AddEmptyListToNumber(number);
    }

    static bool IsSameType(const T& a, const T& b) {
        if constexpr (requires { a.index(); }) {
            return a.index() == b.index();
        } else {
            const auto& first = *a;
            const auto& second = *b;
            return typeid(first) == typeid(second);
        }
    }

    std::vector<Entry> _list;
};

}  // namespace QFN
