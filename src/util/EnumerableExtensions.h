#pragma once

#include "base/Random.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <functional>
#include <ranges>
#include <stdexcept>
#include <string>

// Searching, sorting and drawing from sequences. The random draws use the shared generator: main thread only.
namespace QFN::inline EnumerableExtensions {

/// A uniformly drawn element; the default value, without a draw, for an empty sequence.
template <std::ranges::forward_range Range>
std::ranges::range_value_t<Range> GetRandomItem(Range&& items) {
    const auto count = static_cast<int>(std::ranges::distance(items));
    if (count == 0) return {};
    return *std::ranges::next(std::ranges::begin(items), Random::Range(0, count));
}

/// An element drawn in proportion to its weight; the default value for an empty sequence.
template <std::ranges::forward_range Range>
std::ranges::range_value_t<Range> GetRandomItemByWeight(Range&& items, const auto& weightSelector) {
    const auto weight = [&](const auto& item) { return static_cast<float>(std::invoke(weightSelector, item)); };
    float total = 0;
    for (const auto& item : items) total += weight(item);
    const float picked = Random::Range(0.0f, total);
    float sum = 0;
    for (const auto& item : items) {
        sum += weight(item);
        if (picked <= sum) return item;
    }
    return {};
}

/// The place of the first element that equals `wanted`, or that passes it when it is a predicate; -1 when none.
template <std::ranges::range Range, class Wanted>
int IndexOf(Range&& items, const Wanted& wanted) {
    int index = 0;
    for (const auto& item : items) {
        if constexpr (std::predicate<const Wanted&, decltype(item)>) {
            if (std::invoke(wanted, item)) return index;
        } else if (item == wanted) {
            return index;
        }
        ++index;
    }
    return -1;
}

template <std::ranges::range Range>
std::ranges::range_value_t<Range> FirstOrNew(const Range& items) {
    return std::ranges::empty(items) ? std::ranges::range_value_t<Range>{} : *std::ranges::begin(items);
}

/// The default value for an empty list.
template <std::ranges::range List>
std::ranges::range_value_t<List> LastElement(const List& list) {
    return list.empty() ? std::ranges::range_value_t<List>{} : list.back();
}

/// Throws for an empty list.
auto& LastElementNoCheck(auto& list) { return list.at(list.size() - 1); }

void RequireElements(const std::ranges::range auto& source) {
    if (std::ranges::empty(source)) throw std::logic_error("Sequence contains no elements");
}

/// The first element with the largest key. Throws for an empty sequence.
template <class Less = std::ranges::less>
auto MaxBy(const std::ranges::forward_range auto& source, const auto& selector, Less less = {}) {
    RequireElements(source);
    return *std::ranges::max_element(source, less, selector);
}

/// The first element with the smallest key. Throws for an empty sequence.
template <class Less = std::ranges::less>
auto MinBy(const std::ranges::forward_range auto& source, const auto& selector, Less less = {}) {
    RequireElements(source);
    return *std::ranges::min_element(source, less, selector);
}

/// Sorts the places left..right, both included, stably and without allocating.
template <class Less = std::ranges::less>
void InsertionSort(auto& list, int left, int right, Less less = {}) {
    if (left < 0) throw std::out_of_range(fmt::format("'left'({}) shouldn't be less than 0", left));
    if (right >= std::ssize(list))
        throw std::out_of_range(fmt::format("'right'({}) shouldn't be more than {}", right, list.size()));
    for (int i = left + 1; i <= right; ++i) {
        const auto item = list.begin() + i;
        std::rotate(std::upper_bound(list.begin() + left, item, *item, less), item, item + 1);
    }
}

/// Merges the sorted runs l..m and m+1..r, stably and without allocating.
void Merge(auto& list, int l, int m, int r, const auto& less) {
    auto left = list.begin() + l;
    auto middle = list.begin() + m + 1;
    const auto end = list.begin() + r + 1;
    while (left != middle && middle != end) {
        left = std::upper_bound(left, middle, *middle, less);
        if (left == middle) return;
        const auto cut = std::lower_bound(middle, end, *left, less);
        left = std::rotate(left, middle, cut);
        middle = cut;
    }
}

template <class Less = std::ranges::less>
void MergeSort(auto& list, Less less = {}) {
    std::ranges::stable_sort(list, less);
}

/// A stable sort that allocates nothing, for short and nearly sorted lists: runs of `step`, then merges.
void TimSort(auto& list, const auto& less, int step) {
    if (step < 1) throw std::invalid_argument(fmt::format("'step'({}) can't be less than 1", step));
    const int last = static_cast<int>(list.size()) - 1;
    for (int start = 0; start < last; start += step) InsertionSort(list, start, std::min(start + step - 1, last), less);
    for (int width = step; width <= last; width *= 2)
        for (int start = 0; start + width <= last; start += 2 * width)
            Merge(list, start, start + width - 1, std::min(start + 2 * width - 1, last), less);
}

/// The place of the very handle `item` in a sorted list. -1 when only its equals are there; the complement of the
/// place where it would go when not even those.
int BinarySearchReference(const auto& list, const auto& item, const auto& less) {
    const auto [first, last] = std::equal_range(list.begin(), list.end(), item, less);
    if (first == last) return ~static_cast<int>(first - list.begin());
    const auto found = std::find(first, last, item);
    return found == last ? -1 : static_cast<int>(found - list.begin());
}

/// Constant time, at the price of the order.
void RemoveAtSwapBack(auto& list, int index) {
    auto& removed = list.at(index);  // Checked before the list's end is touched.
    std::ranges::swap(removed, list.back());
    list.pop_back();
}

bool RemoveSwapBack(auto& list, const auto& item) {
    const int index = IndexOf(list, item);
    if (index >= 0) RemoveAtSwapBack(list, index);
    return index >= 0;
}

/// Items that `newList` also has are replaced where they stand, its other items go in front, the rest leave.
template <class List>
void UpdateListWithNewValuesAndKeepExistingItemsOrder(List& original, const List& newList, const auto& same) {
    if (original.empty()) {
        original = newList;
        return;
    }
    for (const auto& fresh : newList | std::views::reverse) {
        const auto old = std::ranges::find_if(original, [&](const auto& item) { return same(item, fresh); });
        if (old != original.end())
            *old = fresh;
        else
            original.insert(original.begin(), fresh);
    }
    std::erase_if(original, [&](const auto& item) {
        return std::ranges::none_of(newList, [&](const auto& fresh) { return same(fresh, item); });
    });
}

/// A numbered listing for a log line. The renderer answers something that can be formatted.
template <class Renderer = std::identity>
std::string ToText(const std::ranges::range auto& source, std::string_view header = {}, Renderer renderer = {}) {
    std::string lines;
    int rows = 0;
    for (const auto& item : source) {
        if constexpr (requires {
                          *item;
                          item == nullptr;
                      }) {
            if (item == nullptr) {
                lines += "null\n";
                continue;
            }
        }
        lines += fmt::format("{}: {}\n", ++rows, std::invoke(renderer, item));
    }
    if (!header.empty()) lines = fmt::format("{} [rows: {}]\n{}", header, rows, lines);
    lines.erase(lines.find_last_not_of('\n') + 1);
    return lines;
}

/// An error and those nested in it, for a log line.
std::string ToText(std::exception_ptr exception);

}  // namespace QFN::inline EnumerableExtensions
