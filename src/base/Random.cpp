#include "base/Random.h"

#include <random>

namespace QFN::Random {
namespace {

std::mt19937 generator{std::random_device{}()};

}  // namespace

// The standard distributions differ between libraries, and a seed must give the same draws everywhere.
int Range(int min, int max) {
    if (max <= min) return min;
    const auto span = static_cast<uint64_t>(int64_t{max} - min);
    return static_cast<int>(min + static_cast<int64_t>(generator() * span >> 32));
}

float Range(float min, float max) {
    const double share = static_cast<double>(generator()) / std::mt19937::max();
    return static_cast<float>(min + (static_cast<double>(max) - min) * share);
}

void Seed(int seed) { generator.seed(seed); }

}  // namespace QFN::Random
