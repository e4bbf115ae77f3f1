// The step of a direction read from a table, for the loops of the rules whose direction differs from call to call.
#pragma once

#include <bit>

#include "match3/model/CardinalDirections.h"

namespace QFN::Match3 {

/// As `ToXY`, without the jump on the direction, which such loops mispredict.
[[nodiscard]] inline Coords StepOf(CardinalDirections direction) {
    // Clockwise from north, after (0, 0) for no direction or several.
    static constexpr std::array<Coords, 9> Steps = {Coords{},       Coords{0, 1},  Coords{1, 1},
                                                    Coords{1, 0},   Coords{1, -1}, Coords{0, -1},
                                                    Coords{-1, -1}, Coords{-1, 0}, Coords{-1, 1}};
    const auto bits = unsigned(direction);
    return Steps[std::has_single_bit(bits) && bits <= 128u ? std::size_t(std::countr_zero(bits)) + 1 : 0];
}

/// As `GoSingleCardinalDirection`.
[[nodiscard]] inline Coords StepFrom(Coords coords, CardinalDirections direction, int distance = 1) {
    const Coords step = StepOf(direction);
    if (step == Coords::Zero && direction != CardinalDirections::None)
        ThrowNotSingleDirection("cardinalDirections", direction);
    return coords + distance * step;
}

}  // namespace QFN::Match3
