#include "match3/model/RandomSystem.h"

#include <random>

namespace QFN::Match3 {
namespace {

/// How many numbers one jump of `SkipDraws` passes over.
constexpr int JumpLength = 64;

/// A step of the generator is linear on the 128 bits of its state, taken as a vector over the two-element field: a
/// state that many steps on is the exclusive or of what they make of each of its bits alone. Kept for each byte of the
/// state and each value of that byte, a jump is sixteen looks into the table.
using JumpTable = std::array<std::array<NetRandomGenerationValues, 256>, 16>;

constexpr std::uint32_t& WordOf(NetRandomGenerationValues& state, int word) {
    return word == 0 ? state.MX : word == 1 ? state.MY : word == 2 ? state.MZ : state.MW;
}

constexpr NetRandomGenerationValues Xor(NetRandomGenerationValues first, const NetRandomGenerationValues& second) {
    return {first.MX ^ second.MX, first.MY ^ second.MY, first.MZ ^ second.MZ, first.MW ^ second.MW};
}

}  // namespace

void RandomSystem::SkipDraws(int count) {
    static const JumpTable jumps = [] {
        // The state that each single bit becomes.
        std::array<NetRandomGenerationValues, 128> ofBit{};
        for (int bit = 0; bit < 128; ++bit) {
            NetRandomGenerationValues state{};
            WordOf(state, bit / 32) = std::uint32_t{1} << (bit % 32);
            for (int step = 0; step < JumpLength; ++step) state = Step(state);
            ofBit[std::size_t(bit)] = state;
        }
        JumpTable table{};
        for (std::size_t byte = 0; byte < 16; ++byte) {
            for (unsigned value = 1; value < 256; ++value) {
                const auto lowest = std::size_t(std::countr_zero(value));
                table[byte][value] = Xor(table[byte][value & (value - 1)], ofBit[byte * 8 + lowest]);
            }
        }
        return table;
    }();
    for (; count >= JumpLength; count -= JumpLength) {
        NetRandomGenerationValues jumped{};
        for (std::size_t byte = 0; byte < 16; ++byte) {
            const unsigned value = WordOf(_state, int(byte / 4)) >> (byte % 4 * 8) & 0xFFu;
            jumped = Xor(jumped, jumps[byte][value]);
        }
        _state = jumped;
    }
    for (; count > 0; --count) _state = Step(_state);
}

std::string NetRandomGenerationValues::ToString() const { return fmt::format("{}, {}, {}, {}", MX, MY, MZ, MW); }

void RandomSystem::Reset(std::uint32_t seed) {
    Seed = seed != 0 ? seed : FreshSeed(std::random_device{}());
    _state = {Seed, 362436069, 0, 88675123};
}

std::string RandomSystem::SeedToString() const {
    return fmt::format("Seed: {}\nSeed values: {}", Seed, _state.ToString());
}

}  // namespace QFN::Match3
