#pragma once

#include <cstdint>
#include <iterator>
#include <ranges>
#include <string>
#include <utility>

namespace QFN::Match3 {

/// The generator's whole state.
struct NetRandomGenerationValues {
    std::uint32_t MX = 0;
    std::uint32_t MY = 0;
    std::uint32_t MZ = 0;
    std::uint32_t MW = 0;

    bool operator==(const NetRandomGenerationValues&) const = default;
    [[nodiscard]] std::string ToString() const;
};

/// The xorshift128 generator behind every random choice of the rules: the same state, board and input give the same
/// game. Owned by the attempt. Nearby seeds start alike, so mix seeds that come from a counter.
class RandomSystem {
public:
    std::uint32_t Seed = 0;

    /// Seed 0 asks for a fresh seed from the platform.
    explicit RandomSystem(std::uint32_t seed = 1) { Reset(seed); }
    void Reset(std::uint32_t seed);
    /// The seed that stands in for 0, made from random bits. It is never 0 itself: a replay that stores it must start
    /// the same sequence again.
    [[nodiscard]] static constexpr std::uint32_t FreshSeed(std::uint64_t entropy) {
        return static_cast<std::uint32_t>(1 + entropy % 999'999'998u);
    }

    /// In [from, to).
    int Next(int from, int to) {
        return int(std::uint32_t(from) +
                   std::uint32_t(int(NextDouble() * int(std::uint32_t(to) - std::uint32_t(from)))));
    }
    int Next(int to) { return Next(0, to); }
    float Next(float to) { return NextSingle() * to; }
    /// One of 0.00, 0.01 ... 1.00.
    float Next() { return float(Next(0, 101)) / 100.0f; }
    /// In [from, to).
    float Range(float from, float to) { return (to - from) * NextSingle() + from; }

    /// One element at random. An empty collection gives the default value and draws nothing.
    template <std::ranges::sized_range Collection>
    std::ranges::range_value_t<Collection> DeterministicRandomInSelf(const Collection& collection) {
        const int count = int(std::ranges::size(collection));
        if (count == 0) return {};
        return *std::ranges::next(std::ranges::begin(collection), Next(count));
    }

    /// Shuffles with one float draw an element.
    void DeterministicShuffle(std::ranges::random_access_range auto&& list) {
        Shuffle(list, [this](int count) { return int(Range(0.0f, float(count))); });
    }
    /// Makes the draws of `DeterministicShuffle` on that many elements, for a caller that needs no order.
    void SkipDeterministicShuffle(int count) {
        for (int index = 0; index < count; ++index) {
            // The draws that `NextSingle` makes again: from this one on, a draw rounds to 1 as a float.
            while (NextBits() >= 0x7FFFFFC0u) {
            }
        }
    }
    /// Moves on as that many draws of `Next(int)` would, each of which takes one number, without making them.
    void SkipDraws(int count);
    /// Shuffles with one integer draw an element.
    void ShuffleRandomSystem(std::ranges::random_access_range auto&& list) {
        Shuffle(list, [this](int count) { return Next(count); });
    }

    [[nodiscard]] NetRandomGenerationValues GetRandomGenerationValues() const { return _state; }
    void SetRandomGenerationValues(NetRandomGenerationValues values) { _state = values; }
    [[nodiscard]] std::string SeedToString() const;

private:
    static void Shuffle(auto& list, auto draw) {
        const auto first = std::ranges::begin(list);
        const int count = int(std::ranges::size(list));
        for (int index = 0; index < count; ++index) std::iter_swap(first + index, first + draw(count));
    }

    /// The state one number on.
    static constexpr NetRandomGenerationValues Step(const NetRandomGenerationValues& state) {
        const std::uint32_t t = state.MX ^ (state.MX << 11);
        return {state.MY, state.MZ, state.MW, state.MW ^ (state.MW >> 19) ^ t ^ (t >> 8)};
    }
    /// 31 random bits.
    std::uint32_t NextBits() {
        _state = Step(_state);
        return _state.MW & 0x7FFFFFFFu;
    }

    double NextDouble() { return double(NextBits()) * 0x1p-31; }

    float NextSingle() {
        float value = float(NextDouble());
        while (value == 1.0f) value = float(NextDouble());
        return value;
    }

    NetRandomGenerationValues _state;
};

}  // namespace QFN::Match3
