#pragma once

#include "config_tables/CommonTables.h"

/// Turns the lists of tables that are read in place into ordinary collections. "No record" needs no constant here: it
/// is the empty view, `FBConfig::LevelConfig{}`, which tests false.
namespace QFN::FlatBufferHelper {

/// Of any list of Key and Value pairs, into `map`, which loses what it held. A key that occurs twice ends with its last
/// value. An entry without a key throws, and leaves the map with the entries before it.
template <class Pair, class Map>
Map& ToDict(const FBConfig::Vector<Pair>& pairs, Map& map) {
    map.clear();
    for (const Pair& pair : pairs) {
        if (!pair || !pair.HasKey()) throw std::invalid_argument("An entry of a map has no key");
        map.insert_or_assign(pair.Key(), pair.Value());
    }
    return map;
}

template <class Pair>
[[nodiscard]] auto ToDict(const FBConfig::Vector<Pair>& pairs) {
    OrderedMap<std::string, decltype(Pair().Value())> map;
    ToDict(pairs, map);
    return map;
}

/// Appends to `list`.
template <class T>
[[nodiscard]] std::vector<T> ToList(const FBConfig::Vector<T>& items, std::vector<T> list = {}) {
    list.insert(list.end(), items.begin(), items.end());
    return list;
}

/// The first table that passes the test, or the empty one.
template <class T>
[[nodiscard]] T Find(const FBConfig::Vector<T>& tables, const auto& test) {
    const auto found = std::ranges::find_if(tables, test);
    return found == tables.end() ? T{} : *found;
}

template <class T>
[[nodiscard]] bool Contains(const FBConfig::Vector<T>& items, const auto& test) {
    return std::ranges::any_of(items, test);
}

}  // namespace QFN::FlatBufferHelper
