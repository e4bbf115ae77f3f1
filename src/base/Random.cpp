/*
 * Adds a constant to a 64-bit state for each draw and scrambles the sum. The shared draws, the
 * board seeds and each Sequence advance a state of their own through the same Step, so drawing
 * from one does not shift another.
 */
#include "base/Random.h"

namespace QFN::Random {
namespace {

uint64_t state = 0;
uint64_t boardSeeds = 0;
/// Keeps the boards' seeds off the shared sequence of the same seed.
constexpr uint64_t BoardSeedsSalt = 0xB0A4D5EED5B0A4D5;

uint64_t Step(uint64_t& from) {
    uint64_t mixed = from += 0x9E3779B97F4A7C15;
    mixed = (mixed ^ mixed >> 30) * 0xBF58476D1CE4E5B9;
    mixed = (mixed ^ mixed >> 27) * 0x94D049BB133111EB;
    return mixed ^ mixed >> 31;
}

int Between(uint64_t& from, int min, int max) {
    // Widened first, since max - min can overflow an int. A negative span counts down: from 5 to 2
    // gives 5, 4 or 3.
    const int64_t span = int64_t{max} - min;
    if (span == 0) return min;
    const auto step = static_cast<int64_t>(Step(from) % static_cast<uint64_t>(std::abs(span)));
    return static_cast<int>(span > 0 ? min + step : min - step);
}

}  // namespace

void Seed(uint64_t seed) {
    state = seed;
    boardSeeds = seed ^ BoardSeedsSalt;
}

uint64_t Next() { return Step(state); }

uint64_t NextBoardSeed() { return Step(boardSeeds); }

int Range(int min, int max) { return Between(state, min, max); }

uint64_t Sequence::Next() { return Step(_state); }

int Sequence::Range(int min, int max) { return Between(_state, min, max); }

// A float holds 24 bits exactly, and this divisor lets the result reach 1 itself.
float Value() { return static_cast<float>(Next() >> 40) / static_cast<float>((1 << 24) - 1); }
float Range(float min, float max) { return Lerp(min, max, Value()); }

}  // namespace QFN::Random
