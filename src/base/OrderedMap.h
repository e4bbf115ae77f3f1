#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace QFN {
namespace Detail {

/// String keys are looked up by view, so that a literal costs no allocation.
template <class Key>
using KeyView = std::conditional_t<std::is_same_v<Key, std::string>, std::string_view, const Key&>;

/// Entries in insertion order. Small tables, and keys without a hash, are searched linearly; larger ones keep an
/// open-addressed index. Like a vector's, references and iterators do not survive an insertion or an erasure.
template <class Key, class Entry>
class OrderedTable {
public:
    using key_type = Key;
    using value_type = Entry;
    using iterator = typename std::vector<Entry>::iterator;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    iterator begin() { return _entries.begin(); }
    iterator end() { return _entries.end(); }
    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }
    [[nodiscard]] size_t size() const { return _entries.size(); }
    [[nodiscard]] bool empty() const { return _entries.empty(); }
    [[nodiscard]] const Entry& front() const { return _entries.front(); }
    [[nodiscard]] const Entry& back() const { return _entries.back(); }
    /// Room for `count` entries in all, in the index too, so that filling up to it never rebuilds the index.
    void reserve(size_t count) {
        _entries.reserve(count);
        if (Hashable && count > LinearLimit && count * 2 > _slots.size()) Reindex(count);
    }

    iterator find(KeyView<Key> key) { return begin() + IndexOf(key); }
    const_iterator find(KeyView<Key> key) const { return begin() + IndexOf(key); }
    [[nodiscard]] bool contains(KeyView<Key> key) const { return IndexOf(key) != size(); }

    void clear() {
        _entries.clear();
        _slots.clear();
    }

    iterator erase(const_iterator at) {
        const iterator next = _entries.erase(at);
        Reindex(size());
        return next;
    }

    size_t erase(KeyView<Key> key) {
        const const_iterator at = find(key);
        if (at == _entries.cend()) return 0;
        erase(at);
        return 1;
    }

    template <class Predicate>
    size_t EraseIf(Predicate predicate) {
        const size_t count = std::erase_if(_entries, predicate);
        Reindex(size());
        return count;
    }

    /// Order counts.
    bool operator==(const OrderedTable& other) const { return _entries == other._entries; }

protected:
    iterator Append(Entry entry) {
        _entries.push_back(std::move(entry));
        if (size() * 2 > _slots.size()) {
            Reindex(size());
        } else {
            Index(size() - 1);
        }
        return end() - 1;
    }

    /// The entry of `key`, or a new last one made in its place from `args`, with whether it is new. Hashes the key
    /// once.
    template <class... Args>
    std::pair<iterator, bool> FindOrEmplace(KeyView<Key> key, Args&&... args) {
        if (_slots.empty()) {
            const size_t index = IndexOf(key);
            if (index != size()) return {begin() + index, false};
            _entries.emplace_back(std::forward<Args>(args)...);
            // A small table stays unindexed: only its growth past the limit builds the index.
            if (size() > LinearLimit) Reindex(size());
            return {end() - 1, true};
        }
        size_t slot = FirstSlot(key);
        for (; _slots[slot] != 0; slot = (slot + 1) & (_slots.size() - 1)) {
            if (KeyOf(_entries[_slots[slot] - 1]) == key) return {begin() + (_slots[slot] - 1), false};
        }
        _entries.emplace_back(std::forward<Args>(args)...);
        if (size() * 2 > _slots.size()) {
            Reindex(size());
        } else {
            // The free slot that ended the search is the one that indexing the new entry would take.
            _slots[slot] = static_cast<uint32_t>(size());
        }
        return {end() - 1, true};
    }

private:
    using Hash = std::hash<std::remove_cvref_t<KeyView<Key>>>;
    static constexpr bool Hashable = std::is_default_constructible_v<Hash>;
    static constexpr size_t LinearLimit = 8;

    static const Key& KeyOf(const Entry& entry) {
        if constexpr (std::is_same_v<Key, Entry>) {
            return entry;
        } else {
            return entry.first;
        }
    }

    size_t FirstSlot(KeyView<Key> key) const {
        if constexpr (Hashable) return (Hash{}(key) * 0x9E3779B97F4A7C15ull >> 32) & (_slots.size() - 1);
        return 0;
    }

    size_t IndexOf(KeyView<Key> key) const {
        if (_slots.empty()) {
            size_t index = 0;
            while (index < size() && !(KeyOf(_entries[index]) == key)) ++index;
            return index;
        }
        for (size_t slot = FirstSlot(key); _slots[slot] != 0; slot = (slot + 1) & (_slots.size() - 1)) {
            if (KeyOf(_entries[_slots[slot] - 1]) == key) return _slots[slot] - 1;
        }
        return size();
    }

    void Index(size_t index) {
        size_t slot = FirstSlot(KeyOf(_entries[index]));
        while (_slots[slot] != 0) slot = (slot + 1) & (_slots.size() - 1);
        _slots[slot] = static_cast<uint32_t>(index + 1);
    }

    /// Builds the index anew, with room for `room` entries.
    void Reindex(size_t room) {
        _slots.clear();
        if (!Hashable || room <= LinearLimit) return;
        _slots.resize(std::bit_ceil(room * 3));
        for (size_t index = 0; index < size(); ++index) Index(index);
    }

    std::vector<Entry> _entries;
    std::vector<uint32_t> _slots;  // An entry's index plus one; 0 is free.
};

}  // namespace Detail

/// A map that iterates in insertion order. Use it wherever order can reach a result or a file.
template <class Key, class Value>
class OrderedMap : public Detail::OrderedTable<Key, std::pair<Key, Value>> {
    using KeyView = Detail::KeyView<Key>;

public:
    using mapped_type = Value;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<std::pair<Key, Value>> entries) {
        for (const auto& [key, value] : entries) insert_or_assign(key, value);
    }

    Value& operator[](KeyView key) { return try_emplace(key).first->second; }

    template <class... Args>
    auto try_emplace(KeyView key, Args&&... args) {
        return this->FindOrEmplace(key, std::piecewise_construct, std::forward_as_tuple(key),
                                   std::forward_as_tuple(std::forward<Args>(args)...));
    }

    /// An existing key keeps its place.
    void insert_or_assign(KeyView key, Value value) {
        if (Value* existing = Find(key)) {
            *existing = std::move(value);
        } else {
            this->Append({Key(key), std::move(value)});
        }
    }

    [[nodiscard]] const Value* Find(KeyView key) const {
        const auto found = this->find(key);
        return found == this->end() ? nullptr : &found->second;
    }
    [[nodiscard]] Value* Find(KeyView key) { return const_cast<Value*>(std::as_const(*this).Find(key)); }

    [[nodiscard]] Value GetOr(KeyView key, Value fallback = {}) const {
        const Value* found = Find(key);
        return found ? *found : std::move(fallback);
    }

    [[nodiscard]] const Value& at(KeyView key) const {
        if (const Value* found = Find(key)) return *found;
        throw std::out_of_range("The key is not in the map");
    }
    [[nodiscard]] Value& at(KeyView key) { return const_cast<Value&>(std::as_const(*this).at(key)); }
};

/// A set that iterates in insertion order.
template <class Key>
class OrderedSet : public Detail::OrderedTable<Key, Key> {
public:
    OrderedSet() = default;
    OrderedSet(std::initializer_list<Key> keys) {
        for (const Key& key : keys) insert(key);
    }

    /// False if the key was there already.
    bool insert(Detail::KeyView<Key> key) {
        if (this->contains(key)) return false;
        this->Append(Key(key));
        return true;
    }
};

}  // namespace QFN
