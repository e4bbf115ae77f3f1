/*
 * Turns, joins and splits board directions and derives them from pairs of cells. A direction is
 * one bit of a set, so sets are handled on their bits, while single directions mostly go through
 * `ToXY`, where the signs of the step decide. `ToXY` answers (0, 0) for `None` and for several
 * directions at once, which is how bad input is noticed here.
 */
#include "match3/model/CardinalDirections.h"

#include <bit>
#include <stdexcept>

namespace QFN::Match3 {
inline namespace CardinalDirectionsHelper {

static void CheckNotEmpty(CardinalDirections set) {
    if (set == CardinalDirections::None) throw std::invalid_argument("[CardinalDirections]: Empty CardinalDirections");
}

void CheckForSingleCardinalDirection(CardinalDirections direction) {
    CheckNotEmpty(direction);
    // `None` is caught first, since it has no bit set and would be reported here as more than one
    // direction.
    if (!std::has_single_bit(unsigned(direction))) {
        throw std::invalid_argument("[CardinalDirections]: CardinalDirections has more than one direction");
    }
}

void ThrowNotSingleDirection(const char* parameter, CardinalDirections direction) {
    throw std::out_of_range(fmt::format("{} must be a single direction, not {}", parameter, QFN::ToString(direction)));
}

Vec2 ToVector2(CardinalDirections direction) {
    // `None` passes and gives a zero vector; a set such as `N_S` has no step and throws.
    if (direction != CardinalDirections::None && ToXY(direction) == Coords::Zero)
        ThrowNotSingleDirection("cd", direction);
    return ToXY(direction).ToVector2();
}

CardinalDirections Reversed(CardinalDirections set) {
    CheckNotEmpty(set);
    // Opposites lie four bits apart, so half a turn of the eight bits swaps them: N (1) becomes S
    // (16), and SW (32) wraps round to NE (2). The wrap needs the 8-bit type.
    return CardinalDirections(std::rotl(std::uint8_t(set), 4));
}

CardinalDirections Join(CardinalDirections first, CardinalDirections second) {
    // Each right angle is listed in both orders, so the arguments can be swapped. N and S match no
    // row and reach the last throw.
    static constexpr CardinalDirections rules[][3] = {
        {CardinalDirections::N, CardinalDirections::E, CardinalDirections::NE},
        {CardinalDirections::N, CardinalDirections::W, CardinalDirections::NW},
        {CardinalDirections::E, CardinalDirections::N, CardinalDirections::NE},
        {CardinalDirections::E, CardinalDirections::S, CardinalDirections::SE},
        {CardinalDirections::S, CardinalDirections::E, CardinalDirections::SE},
        {CardinalDirections::S, CardinalDirections::W, CardinalDirections::SW},
        {CardinalDirections::W, CardinalDirections::N, CardinalDirections::NW},
        {CardinalDirections::W, CardinalDirections::S, CardinalDirections::SW}};
    for (const auto& [a, b, diagonal] : rules) {
        if (HasAny(first, a) && HasAny(second, b)) return diagonal;
    }
    if (first == second) throw std::invalid_argument("[CardinalDirections]: Two simple directions are equal!");
    throw std::invalid_argument(fmt::format("[CardinalDirections]: Can't join this two simple directions - {} and {}",
                                            QFN::ToString(first), QFN::ToString(second)));
}

HorVer DecomposeToHorVer(CardinalDirections diagonal) {
    const Coords step = ToXY(diagonal);
    // A straight direction has one zero axis, `None` and sets have two, so only diagonals pass. SE
    // steps (1, -1) and gives E and S.
    if (step.X == 0 || step.Y == 0) throw std::invalid_argument(fmt::format("{} is not diag", QFN::ToString(diagonal)));
    return {step.X > 0 ? CardinalDirections::E : CardinalDirections::W,
            step.Y > 0 ? CardinalDirections::N : CardinalDirections::S};
}

InlineVector<CardinalDirections, 8> SplitIntoSingleDirections(CardinalDirections set) {
    InlineVector<CardinalDirections, 8> singles;
    for (const CardinalDirections direction :
         {CardinalDirections::N, CardinalDirections::NE, CardinalDirections::E, CardinalDirections::SE,
          CardinalDirections::S, CardinalDirections::SW, CardinalDirections::W, CardinalDirections::NW}) {
        // `None` matches nothing and gives an empty list.
        if (HasAny(set, direction)) singles.push_back(direction);
    }
    return singles;
}

SimplifiedDirections GetSimplifiedDirections(CardinalDirections direction) {
    const Coords step = ToXY(direction);
    if (step == Coords::Zero) ThrowNotSingleDirection("cardinalDirections", direction);
    if (step.X == 0) return SimplifiedDirections::Vertical;
    if (step.Y == 0) return SimplifiedDirections::Horizontal;
    // NE (1, 1) and SW (-1, -1) have equal parts; SE (1, -1) does not.
    return step.X == step.Y ? SimplifiedDirections::DiagonalNEToSW : SimplifiedDirections::DiagonalNWToSE;
}

CardinalDirections GetCardinalDirectionInSameLineFromCoords(Coords from, Coords to) {
    if (from.X == to.X) return to.Y > from.Y ? CardinalDirections::N : CardinalDirections::S;
    if (from.Y == to.Y) return to.X > from.X ? CardinalDirections::E : CardinalDirections::W;
    throw std::invalid_argument(
        fmt::format("[CardinalDirections]: Cells are not on the same line {} and {}", from.ToString(), to.ToString()));
}

std::optional<DirectionAndDistance> GetDistanceAndDirrection(Coords from, Coords to) {
    // Both true means the same cell, both false no shared line. Past this exactly one axis
    // differs, so the direction is straight.
    if ((from.X == to.X) == (from.Y == to.Y)) return std::nullopt;
    return DirectionAndDistance{GetCardinalDirectionFromCoords(from, to), DistanceBetweenCoordsOnTheSameLine(from, to)};
}

}  // namespace CardinalDirectionsHelper
}  // namespace QFN::Match3
