#pragma once

#include "match3/model/InlineVector.h"
#include "match3/model/TileTypes.h"

namespace QFN::Match3 {

/// How often each colour occurs, in the order in which the colours were first met.
class TileKindCounts {
public:
    struct Entry {
        TileKinds Kind = TileKinds::None;
        int Count = 0;
    };

    /// A colour whose count falls to 0 is forgotten.
    void Add(TileKinds kind, int amount = 1) {
        Entry* entry = std::ranges::find(_entries, kind, &Entry::Kind);
        if (entry == _entries.end()) _entries.push_back({kind, 0});
        if ((entry->Count += amount) <= 0) _entries.erase(entry);
    }
    [[nodiscard]] int Count(TileKinds kind) const {
        const Entry* entry = std::ranges::find(_entries, kind, &Entry::Kind);
        return entry == end() ? 0 : entry->Count;
    }
    /// On a tie the colour met first; `None` and 0 when nothing was counted.
    [[nodiscard]] Entry MostFrequent() const {
        return empty() ? Entry{} : *std::ranges::max_element(_entries, {}, &Entry::Count);
    }

    [[nodiscard]] bool empty() const { return _entries.empty(); }
    const Entry* begin() const { return _entries.begin(); }
    const Entry* end() const { return _entries.end(); }

private:
    InlineVector<Entry, 11> _entries;
};

}  // namespace QFN::Match3
