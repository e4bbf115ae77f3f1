#include "match3/model/RandomSystem.h"

#include <random>

namespace QFN::Match3 {
namespace {

/// How many numbers one jump of `SkipDraws` passes over.
constexpr int JumpLength = 128;

/// The state's bytes, as the jumps read them.
using StateBytes = std::array<std::uint8_t, sizeof(NetRandomGenerationValues)>;

/// A step of the generator is linear on the 128 bits of its state, taken as a vector over the two-element field: a
/// state that many steps on is the exclusive or of what they make of each of its bits alone. Kept for each byte of the
/// state and each value of that byte, a jump is sixteen looks into the table.
using JumpTable = std::array<std::array<NetRandomGenerationValues, 256>, sizeof(NetRandomGenerationValues)>;

constexpr NetRandomGenerationValues Xor(NetRandomGenerationValues first, const NetRandomGenerationValues& second) {
    return {first.MX ^ second.MX, first.MY ^ second.MY, first.MZ ^ second.MZ, first.MW ^ second.MW};
}

}  // namespace

void RandomSystem::SkipDraws(int count) {
    static const JumpTable jumps = [] {
        JumpTable table{};
        for (std::size_t byte = 0; byte < table.size(); ++byte) {
            // The state that each bit of the byte becomes alone, then each value of the byte as the sum of its bits.
            std::array<NetRandomGenerationValues, 8> ofBit{};
            for (std::size_t bit = 0; bit < ofBit.size(); ++bit) {
                StateBytes bytes{};
                bytes[byte] = std::uint8_t(1u << bit);
                auto state = std::bit_cast<NetRandomGenerationValues>(bytes);
                for (int step = 0; step < JumpLength; ++step) state = Step(state);
                ofBit[bit] = state;
            }
            for (unsigned value = 1; value < 256; ++value) {
                const auto lowest = std::size_t(std::countr_zero(value));
                table[byte][value] = Xor(table[byte][value & (value - 1)], ofBit[lowest]);
            }
        }
        return table;
    }();
    for (; count >= JumpLength; count -= JumpLength) {
        const auto bytes = std::bit_cast<StateBytes>(_state);
        NetRandomGenerationValues jumped{};
        for (std::size_t byte = 0; byte < bytes.size(); ++byte) jumped = Xor(jumped, jumps[byte][bytes[byte]]);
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
