#pragma once

#include "base/OrderedMap.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace QFN {

/// A list of values under each key; keys and values both keep the order of addition.
template <class Key, class Value>
class Multimap {
public:
    void Add(const Key& key, Value value) { _map[key].push_back(std::move(value)); }

    /// The key's live list, or null.
    [[nodiscard]] const std::vector<Value>* GetValues(const Key& key) const { return _map.Find(key); }
    [[nodiscard]] std::vector<Value>* GetValues(const Key& key) { return _map.Find(key); }

    [[nodiscard]] int Count() const { return static_cast<int>(_map.size()); }
    [[nodiscard]] int GetCountFor(const Key& key) const {
        const auto* values = GetValues(key);
        return values ? static_cast<int>(values->size()) : 0;
    }
    [[nodiscard]] int ValuesCount() const {
        int count = 0;
        for (const auto& [key, values] : _map) count += static_cast<int>(values.size());
        return count;
    }

    [[nodiscard]] std::vector<Key> Keys() const {
        std::vector<Key> keys;
        for (const auto& [key, values] : _map) keys.push_back(key);
        return keys;
    }
    [[nodiscard]] std::vector<Value> AllValues() const {
        std::vector<Value> all;
        for (const auto& [key, values] : _map) all.insert(all.end(), values.begin(), values.end());
        return all;
    }

    [[nodiscard]] bool ContainsKey(const Key& key) const { return _map.contains(key); }
    [[nodiscard]] bool ContainsValue(const Value& value) const {
        return std::ranges::any_of(_map,
                                   [&](const auto& entry) { return std::ranges::count(entry.second, value) > 0; });
    }

    void ReplaceFirst(const Key& key, Value value, const auto& predicate) {
        auto* values = GetValues(key);
        if (!values) return;
        if (const auto found = std::ranges::find_if(*values, predicate); found != values->end())
            *found = std::move(value);
    }

    void Sort(const Key& key, const auto& less) {
        if (auto* values = GetValues(key)) std::ranges::stable_sort(*values, less);
    }

    /// The key stays, even with nothing left under it.
    void RemoveRange(const Key& key, int startIndex, int count) {
        auto* values = GetValues(key);
        if (!values) return;
        if (startIndex < 0 || count < 0 || std::ssize(*values) - startIndex < count)
            throw std::out_of_range("Multimap::RemoveRange: the range lies outside the key's values");
        values->erase(values->begin() + startIndex, values->begin() + startIndex + count);
    }

    /// Removes the first equal value, and the key when nothing is left under it.
    void Remove(const Key& key, const Value& value) {
        auto* values = GetValues(key);
        if (!values) return;
        if (const auto found = std::ranges::find(*values, value); found != values->end()) values->erase(found);
        if (values->empty()) Remove(key);
    }
    void Remove(const Key& key) { _map.erase(key); }

    void RemoveFromEverywhere(const Value& value) {
        for (const Key& key : Keys()) {
            std::erase(_map[key], value);
            if (GetCountFor(key) == 0) Remove(key);
        }
    }

    void Clear() { _map.clear(); }
    void ClearLists() {
        for (auto& [key, values] : _map) values.clear();
    }

private:
    OrderedMap<Key, std::vector<Value>> _map;
};

/// A map of maps; indexing with a new first key makes its inner map.
template <class Key1, class Key2, class Value>
class MultiKeyDictionary : public OrderedMap<Key1, OrderedMap<Key2, Value>> {
public:
    [[nodiscard]] bool ContainsKey(const Key1& key1, const Key2& key2) const {
        const auto inner = this->find(key1);
        return inner != this->end() && inner->second.contains(key2);
    }
};

/// A table that a template fills: it is written there as a mapping.
template <class Key, class Value>
using SerializableDictionary = OrderedMap<Key, Value>;

}  // namespace QFN
