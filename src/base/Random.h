#pragma once

#include <cstdint>
#include <iterator>
#include <utility>

#include "base/Math.h"

/// The shared generator for everything but the board's rules, which have their own. Main thread only. Each runtime
/// starts from the same seed; a real window reseeds it.
namespace QFN::Random {

/// Seeds the shared generator and the one of the boards' seeds.
void Seed(uint64_t seed);
[[nodiscard]] uint64_t Next();

/// The seed of a fresh board, from a generator of its own that nothing else draws from. The views draw from the shared
/// one as they are made (a particle system as it starts, for one), so a seed drawn there would deal another board
/// whenever a level loads another set of effects.
[[nodiscard]] uint64_t NextBoardSeed();

/// Draws from a seed of its own as the shared generator would from that seed, and leaves the shared one as it is, so
/// that a seeded order does not make every later draw of the game the same for each player.
class Sequence {
public:
    explicit Sequence(uint64_t seed) : _state(seed) {}
    [[nodiscard]] uint64_t Next();
    /// As `Random::Range`.
    [[nodiscard]] int Range(int min, int max);

private:
    uint64_t _state;
};

/// From `min` up to but excluding `max`; `min` when they are equal.
[[nodiscard]] int Range(int min, int max);
[[nodiscard]] float Range(float min, float max);
/// From 0 to 1.
[[nodiscard]] float Value();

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
