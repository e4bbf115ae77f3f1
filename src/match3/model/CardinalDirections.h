#pragma once

#include <array>
#include <optional>

#include "base/Enum.h"
#include "match3/model/Coords.h"
#include "match3/model/InlineVector.h"

namespace QFN::Match3 {

/// The eight board directions, clockwise from north, as a set. Tiles fall towards S.
QFN_FLAGS(CardinalDirections, int, None = 0, N = 1, NE = 2, E = 4, SE = 8, S = 16, SW = 32, W = 64, NW = 128,
          N_S = N | S, E_W = E | W, N_E_S_W = N_S | E_W);

QFN_ENUM(SimplifiedDirections, int, Horizontal, Vertical, DiagonalNEToSW, DiagonalNWToSE);

inline namespace CardinalDirectionsHelper {

struct DirectionAndDistance {
    CardinalDirections Direction;
    int Distance;
};

struct HorVer {
    CardinalDirections Hor;
    CardinalDirections Ver;
};

/// Throws unless exactly one direction is set.
void CheckForSingleCardinalDirection(CardinalDirections direction);
[[noreturn]] void ThrowNotSingleDirection(const char* parameter, CardinalDirections direction);

/// N, E, W, S: the order decides tie-breaks of the rules.
[[nodiscard]] constexpr std::array<CardinalDirections, 4> GetAllStraight() {
    using enum CardinalDirections;
    return {N, E, W, S};
}

/// The step of a single direction; (0, 0) for anything else.
[[nodiscard]] constexpr Coords ToXY(CardinalDirections direction) {
    using enum CardinalDirections;
    switch (direction) {
        case N: return {0, 1};
        case NE: return {1, 1};
        case E: return {1, 0};
        case SE: return {1, -1};
        case S: return {0, -1};
        case SW: return {-1, -1};
        case W: return {-1, 0};
        case NW: return {-1, 1};
        default: return {};
    }
}

/// `None` stays in place; several directions at once throw.
[[nodiscard]] inline Coords GoSingleCardinalDirection(Coords coords, CardinalDirections direction, int distance = 1) {
    const Coords step = ToXY(direction);
    if (step == Coords::Zero && direction != CardinalDirections::None) {
        ThrowNotSingleDirection("cardinalDirections", direction);
    }
    return coords + distance * step;
}

/// Where `to` lies as seen from `from`; only the signs of the differences count.
[[nodiscard]] constexpr CardinalDirections GetCardinalDirectionFromCoords(Coords from, Coords to) {
    using enum CardinalDirections;
    const Coords delta = from - to;
    if (delta.X < 0) return delta.Y < 0 ? NE : delta.Y == 0 ? E : SE;
    if (delta.X > 0) return delta.Y < 0 ? NW : delta.Y == 0 ? W : SW;
    return delta.Y < 0 ? N : delta.Y == 0 ? None : S;
}

[[nodiscard]] Vec2 ToVector2(CardinalDirections direction);
/// Every direction replaced by its opposite. Throws for `None`.
[[nodiscard]] CardinalDirections Reversed(CardinalDirections set);
/// The diagonal between two straight directions at a right angle.
[[nodiscard]] CardinalDirections Join(CardinalDirections first, CardinalDirections second);
[[nodiscard]] HorVer DecomposeToHorVer(CardinalDirections diagonal);
/// Clockwise from north.
[[nodiscard]] InlineVector<CardinalDirections, 8> SplitIntoSingleDirections(CardinalDirections set);
[[nodiscard]] SimplifiedDirections GetSimplifiedDirections(CardinalDirections direction);
/// Throws unless the two share a row or a column. Equal positions give S.
[[nodiscard]] CardinalDirections GetCardinalDirectionInSameLineFromCoords(Coords from, Coords to);
/// Empty unless the two differ and share a row or a column.
[[nodiscard]] std::optional<DirectionAndDistance> GetDistanceAndDirrection(Coords from, Coords to);

}  // namespace CardinalDirectionsHelper
}  // namespace QFN::Match3
