#include "match3/model/RandomSystem.h"

#include <random>

namespace QFN::Match3 {

std::string NetRandomGenerationValues::ToString() const { return fmt::format("{}, {}, {}, {}", MX, MY, MZ, MW); }

void RandomSystem::Reset(std::uint32_t seed) {
    Seed = seed != 0 ? seed : FreshSeed(std::random_device{}());
    _state = {Seed, 362436069, 0, 88675123};
}

std::string RandomSystem::SeedToString() const {
    return fmt::format("Seed: {}\nSeed values: {}", Seed, _state.ToString());
}

}  // namespace QFN::Match3
