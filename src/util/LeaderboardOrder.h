#pragma once

#include <cstdint>

#include "base/Enum.h"

namespace QFN {

/// Orders leaderboard rows by `Score`, the higher first, then by `Rank`.
struct StandardItemComparer {
    bool operator()(const auto& x, const auto& y) const {
        return x.Score != y.Score ? x.Score > y.Score : x.Rank < y.Rank;
    }
};

/// Which way a player's row moved.
QFN_ENUM(PlayerItemChangeAttribute, int, Same, Up, Down);

inline namespace ChangeAttributeExtensions {

constexpr PlayerItemChangeAttribute FromScoreComparison(std::int64_t newScore, std::int64_t oldScore) {
    if (newScore == oldScore) return PlayerItemChangeAttribute::Same;
    return newScore > oldScore ? PlayerItemChangeAttribute::Up : PlayerItemChangeAttribute::Down;
}

constexpr PlayerItemChangeAttribute FromPlaceComparison(int newPlace, int oldPlace) {
    return FromScoreComparison(oldPlace, newPlace);
}

}  // namespace ChangeAttributeExtensions
}  // namespace QFN
