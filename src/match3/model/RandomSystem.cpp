#include "match3/model/RandomSystem.h"

#include <random>

namespace QFN::Match3 {

std::string NetRandomGenerationValues::ToString() const { return fmt::format("{}, {}, {}, {}", MX, MY, MZ, MW); }

void RandomSystem::Reset(std::uint32_t seed) {
    // A fresh seed is never 0 itself: a replay that stores it must start the same sequence again.
    Seed = seed != 0 ? seed : 1 + std::random_device{}() % 999'999'998u;
    _state = {Seed, 362436069, 0, 88675123};
}

std::string RandomSystem::SeedToString() const {
    return fmt::format("Seed: {}\nSeed values: {}", Seed, _state.ToString());
}

}  // namespace QFN::Match3
