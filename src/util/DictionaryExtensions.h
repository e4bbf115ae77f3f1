#pragma once

#include <iterator>

// Lookups that do not fail and sums of counts, for any kind of map.
namespace QFN::inline DictionaryExtensions {

/// The stored value, or `fallback`.
template <class Map>
typename Map::mapped_type GetSafe(const Map& map, const auto& key, typename Map::mapped_type fallback = {}) {
    const auto found = map.find(key);
    return found == map.end() ? std::move(fallback) : found->second;
}

/// As GetSafe, and tells `onMissing` when it falls back.
template <class Map>
typename Map::mapped_type GetOr(const Map& map, const auto& key, typename Map::mapped_type fallback,
                                const auto& onMissing) {
    if (!map.contains(key)) onMissing();
    return GetSafe(map, key, std::move(fallback));
}

/// The stored value, added first when it is missing.
auto& GetOrNew(auto& map, const auto& key) { return map[key]; }

void AddSafe(auto& map, const auto& key, auto increment) { map[key] += increment; }

/// Adds the source's counts to the target's.
void Absorb(auto& target, const auto& source) {
    for (const auto& [key, count] : source) target[key] += count;
}

/// Removes every key that `other` has.
void SubtractOther(auto& own, const auto& other) {
    for (const auto& [key, value] : other) own.erase(key);
}

/// By place in the map's order; null outside it.
template <class Map>
const typename Map::key_type* GetKeyAt(const Map& map, int index) {
    return index >= 0 && index < std::ssize(map) ? &std::next(map.begin(), index)->first : nullptr;
}

template <class Map>
const typename Map::mapped_type* GetValueAt(const Map& map, int index) {
    return index >= 0 && index < std::ssize(map) ? &std::next(map.begin(), index)->second : nullptr;
}

}  // namespace QFN::inline DictionaryExtensions
