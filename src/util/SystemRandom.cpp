/*
 * Draws 64-bit values and brings them into a half-open range by remainder.
 */
#include "util/SystemRandom.h"

#include <chrono>
#include <stdexcept>

namespace QFN {

SystemRandom::SystemRandom() : _randomGen(std::chrono::system_clock::now().time_since_epoch().count()) {}

int SystemRandom::Next(int min, int max) {
    if (min > max) throw std::out_of_range("SystemRandom::Next: min must not exceed max");
    if (min == max) return min;
    // Subtracting in 64 bits keeps the span from overflowing, even from INT_MIN to INT_MAX.
    const auto span = static_cast<std::uint64_t>(std::int64_t{max} - min);
    return static_cast<int>(min + static_cast<std::int64_t>(_randomGen() % span));
}

}  // namespace QFN
