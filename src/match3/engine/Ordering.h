// Sorts and draws whose result is the same with every standard library.
#pragma once

#include <algorithm>
#include <ranges>
#include <vector>

#include "match3/model/Coords.h"
#include "match3/model/RandomSystem.h"

namespace QFN::Match3 {

/// Keeps the order of ties, and stays well defined for a comparison that is no strict weak order.
void InsertionSort(std::ranges::random_access_range auto&& items, auto less) {
    const auto first = std::ranges::begin(items);
    for (auto next = first; next != std::ranges::end(items); ++next) {
        auto place = next;
        while (place != first && less(*next, *(place - 1))) --place;
        if (place != next) std::rotate(place, next, next + 1);
    }
}

/// Nearest first.
void SortByDistance(std::ranges::random_access_range auto&& cells, Coords from) {
    InsertionSort(cells, [from](Coords a, Coords b) { return (a - from).SqrMagnitude() < (b - from).SqrMagnitude(); });
}

/// Removes a random element from a list that is not empty, keeping the order of the others.
template <class T>
T TakeRandom(std::vector<T>& items, RandomSystem& random) {
    const auto place = items.begin() + random.Next(int(items.size()));
    const T item = *place;
    items.erase(place);
    return item;
}

/// West or east one time in three each, north or south one time in six each.
inline Coords DrawStraightStep(RandomSystem& random) {
    const int x = random.Next(3) - 1;
    return {x, x == 0 ? random.Next(2) * 2 - 1 : 0};
}

}  // namespace QFN::Match3
