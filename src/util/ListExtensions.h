#pragma once

#include "base/Random.h"
#include "util/EnumerableExtensions.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <string_view>

// Moving, shuffling and summing the items of a list.
namespace QFN::inline ListExtensions {

/// Of a list that may be missing (a pointer or an optional), for a log line.
std::string_view GetListStatus(const auto& list) {
    if (!list) return "null";
    return list->empty() ? "empty" : "fine";
}

bool RemoveFirst(auto& list, const auto& item) {
    const auto found = std::find(list.begin(), list.end(), item);
    if (found == list.end()) return false;
    list.erase(found);
    return true;
}

void MoveUp(auto& list, int index) {
    if (index >= 1) std::ranges::swap(list.at(index), list[index - 1]);
}

void MoveDown(auto& list, int index) {
    if (index + 1 < std::ssize(list)) std::ranges::swap(list.at(index), list[index + 1]);
}

/// Appends when the index lies past the end. Answers the item's place.
template <class List>
int SafeInsert(List& list, int index, typename List::value_type item) {
    if (index < 0) throw std::out_of_range("SafeInsert: the index is negative");
    index = std::min(index, static_cast<int>(list.size()));
    list.insert(list.begin() + index, std::move(item));
    return index;
}

/// Moves an item in front of the one now at `toIndex`. Answers its new place, or -1 when there is nothing to move.
int MoveFromTo(auto& list, int fromIndex, int toIndex) {
    if (fromIndex == toIndex || fromIndex >= std::ssize(list)) return -1;
    auto item = std::move(list.at(fromIndex));
    list.erase(list.begin() + fromIndex);
    return SafeInsert(list, fromIndex < toIndex ? toIndex - 1 : toIndex, std::move(item));
}

/// With the shared generator: main thread only.
void Shuffle(auto& list) {
    const int count = static_cast<int>(std::size(list));
    for (int i = 0; i < count; ++i) std::ranges::swap(list[i], list[Random::Range(0, count)]);
}

/// One seed gives one order, in which every item has left its place. The shared generator is left as it is.
void Shuffle(auto& list, int seed) {
    Random::Sequence sequence(seed);
    for (int n = static_cast<int>(std::size(list)) - 1; n > 0; --n)
        std::ranges::swap(list[sequence.Range(0, n)], list[n]);
}

/// With a generator of its own, seeded from the clock: safe on any thread, and never reproducible.
void ShuffleThreadSafe(auto& list) {
    std::minstd_rand generator(static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::ranges::shuffle(list, generator);
}

/// The sum of `selector` over each item and the next.
float SumBetween(const auto& list, const auto& selector) {
    float sum = 0;
    for (std::size_t i = 1; i < std::size(list); ++i) sum += selector(list[i - 1], list[i]);
    return sum;
}

/// The last of the largest items. Throws for an empty list.
auto WithMaxValue(const auto& list, const auto& less) {
    return MaxBy(list | std::views::reverse, std::identity{}, less);
}

/// The first of the smallest items. Throws for an empty list.
auto WithMinValue(const auto& list, const auto& less) { return MinBy(list, std::identity{}, less); }

}  // namespace QFN::inline ListExtensions
