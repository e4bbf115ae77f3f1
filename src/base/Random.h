#pragma once

#include <cstdint>
#include <iterator>
#include <utility>

#include "base/Math.h"

/// The shared generator for everything but the board's rules, which have their own. Main thread only. Each runtime
/// starts from the same seed; a real window reseeds it.
namespace QFN::Random {

void Seed(uint64_t seed);
[[nodiscard]] uint64_t Next();

/// From `min` up to but excluding `max`; `min` when they are equal.
[[nodiscard]] int Range(int min, int max);
[[nodiscard]] float Range(float min, float max);
/// From 0 to 1.
[[nodiscard]] float Value();
[[nodiscard]] Vec2 InsideUnitCircle();

/// One item of a list that is not empty.
template <class List>
[[nodiscard]] auto& Pick(List& list) {
    return list[Range(0, static_cast<int>(std::size(list)))];
}

template <class List>
void Shuffle(List& list) {
    for (int left = static_cast<int>(std::size(list)); left > 1; --left)
        std::swap(list[left - 1], list[Range(0, left)]);
}

}  // namespace QFN::Random
